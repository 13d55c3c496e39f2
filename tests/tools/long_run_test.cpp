// A long game with random keys: every range that the rules keep between ticks holds after every
// one of 200,000 ticks.

#include <gtest/gtest.h>

#include <random>

#include "app/program_state.h"
#include "platform/windows/WInput.h"
#include "tools/sim/sim_runner.h"

namespace {

std::vector<KeyScriptEvent> RandomKeys(long ticks, unsigned seed) {
  std::mt19937 random(seed);
  const std::uint32_t keys[] = {vk::kUp, vk::kDown, vk::kLeft, vk::kRight, 'Z'};
  std::vector<KeyScriptEvent> events;
  for (long tick = 1; tick <= ticks; ++tick) {
    const unsigned roll = random() % 1000;
    if (roll < 60) {
      events.push_back({tick, KeyScriptEvent::Kind::Down, keys[random() % 5]});
    } else if (roll < 110) {
      events.push_back({tick, KeyScriptEvent::Kind::Up, keys[random() % 5]});
    } else if (roll < 112) {
      KeyScriptEvent mods{tick, KeyScriptEvent::Kind::Mods};
      mods.mods.shift = random() % 2;
      mods.mods.ctrl = random() % 4 == 0;
      events.push_back(mods);
    } else if (roll == 112) {
      events.push_back({tick, KeyScriptEvent::Kind::Down, vk::kF5});
    } else if (roll == 113) {
      events.push_back({tick, KeyScriptEvent::Kind::Down, vk::kF6});
    } else if (roll == 114) {  // a pause and its resume
      events.push_back({tick, KeyScriptEvent::Kind::Down, vk::kReturn});
      events.push_back({tick, KeyScriptEvent::Kind::Down, vk::kReturn});
    }
  }
  return events;
}

// The first broken range, or an empty string.
std::string BrokenRange(const GameWorld& world) {
  const int px = world.player.X(), py = world.player.Y();
  if (px < 0 || px > 480 || px % 16 || py < 0 || py > 640 || py % 16) return "player position";
  for (int i = 0; i < kShotCount; ++i) {
    const int x = world.shotPos[i].X(), y = world.shotPos[i].Y();
    if (world.shotActive[i] && (y < 0 || (x - 8) % 16 || x < 8 || x > 488)) return "shot " + std::to_string(i);
  }
  for (int i = 0; i < kEnemyCount; ++i) {
    const std::uint8_t state = world.enemyState[i];
    if (state == 0) continue;
    const int x = world.enemyPos[i].X(), y = world.enemyPos[i].Y();
    if (EnemyKind(state) > 5 || x < 0 || x > 480 || y < 0 || y > 640) return "enemy " + std::to_string(i);
  }
  for (int i = 0; i < kStarCount; ++i) {
    const int x = world.starPos[i].X(), y = world.starPos[i].Y();
    if (x < 0 || x > 479 || y < 0 || y > 640) return "star " + std::to_string(i);
  }
  return {};
}

TEST(LongRun, EveryRangeHoldsAfterEveryTick) {
  constexpr long kTicks = 200'000;
  SimOptions options;
  options.ticks = kTicks;
  options.clockMs = 31'337;
  long checked = 0, deaths = 0, restarts = 0;
  std::uint32_t bestScore = 0;
  std::uint8_t lastDeath = 0;
  const SimResult result = RunSimulation(options, RandomKeys(kTicks, 2026), [&](const SimTick& tick) {
    const GameWorld& world = tick.state.game.world;
    const std::string broken = BrokenRange(world);
    if (!broken.empty()) {
      ADD_FAILURE() << broken << " out of range after tick " << tick.tick;
      return;
    }
    deaths += lastDeath == 0 && world.DeathCounter != 0;
    restarts += lastDeath != 0 && world.DeathCounter == 0;
    lastDeath = world.DeathCounter;
    bestScore = std::max(bestScore, world.score);
    ++checked;
  });
  ASSERT_TRUE(result.started);
  EXPECT_EQ(result.ticks, kTicks);
  EXPECT_EQ(checked, kTicks);
  // The run covered what it should: deaths, restarts and scoring.
  EXPECT_GT(deaths, 10);
  EXPECT_GT(restarts, 10);
  EXPECT_GT(bestScore, 0u);
}

}  // namespace
