// The music's start sequence over the real media devices of the SDL backend: a CD image named by
// SORAKAGE_CDROM plays from a random track to the end of the disc; without a CD, BGM.mid plays;
// with neither, the music switch goes off. The F2 key's restart opens the same devices again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "input/keyboard.h"
#include "sound/music.h"
#include "tests/platform/disk_audio.h"

namespace {

// The music key needs of the program only the caption.
class CaptionHost : public GameHost {
 public:
  std::vector<std::string> captions;  // code page 932 bytes, oldest first

  std::int32_t GameClock() override { return 0; }
  void PlayExplosionSound() override {}
  bool ShiftAloneHeld() override { return false; }
  bool StopTimer() override { return false; }
  void StartTimer(unsigned) override {}
  std::uint32_t FourthHighScore() override { return 0; }
  bool HighScoreWindowOpen() override { return false; }
  void OpenHighScoreWindow(bool) override {}
  void ShowFrame() override {}
  void SetCaption(const WString& caption) override { captions.push_back(caption.Bytes()); }
};

class MusicStartTest : public DiskAudioTest {
 protected:
  void SetUp() override {
    DiskAudioTest::SetUp();
    random_.Seed(1);  // the first value is 16838: on four tracks, track 16838 % 4 + 1 = 3
  }
  void NoCd() { setenv("SORAKAGE_CDROM", (Folder() / "no-disc.cue").c_str(), 1); }
  void WithBgm() { std::filesystem::copy_file(SORAKAGE_RUN_DIR "/BGM.mid", "BGM.mid"); }

  BackgroundMusic music_;
  GameOptions options_;
  GameRandom random_;
};

TEST_F(MusicStartTest, ACdPlaysFromARandomTrackToTheEndOfTheDisc) {
  const CdImage image = WriteCdImage(Folder(), {{true, 20}, {true, 20}, {true, 30}, {true, 20}});
  setenv("SORAKAGE_CDROM", image.cue.c_str(), 1);
  WithBgm();
  MusicStartSequence(music_, options_, random_);
  EXPECT_EQ(music_.MusicState, 2);
  EXPECT_EQ(music_.cdTrackCount, 4);
  EXPECT_EQ(options_.musicOn, 1);
  ASSERT_TRUE(music_.mediaDevice.IsPlaying());
  ASSERT_TRUE(WaitUntil([&] { return !music_.mediaDevice.IsPlaying(); }));
  EXPECT_EQ(WithoutSilence(CloseAndReadOutput()), image.Samples(image.trackStart[2], 90));
}

TEST_F(MusicStartTest, WithoutACdBgmMidPlays) {
  NoCd();
  WithBgm();
  MusicStartSequence(music_, options_, random_);
  EXPECT_EQ(music_.MusicState, 1);
  EXPECT_EQ(music_.cdTrackCount, 0);
  EXPECT_EQ(options_.musicOn, 1);
  EXPECT_EQ(random_.State(), 1u) << "no track was drawn";
  ASSERT_TRUE(music_.mediaDevice.IsPlaying());
  ASSERT_TRUE(WaitForMoreOutput(2 * 44100 * 4));
  EXPECT_GT(Peak(CloseAndReadOutput()), 2000);
}

TEST_F(MusicStartTest, WithNeitherSourceTheMusicSwitchGoesOff) {
  NoCd();
  MusicStartSequence(music_, options_, random_);
  EXPECT_EQ(music_.MusicState, 0);
  EXPECT_EQ(options_.musicOn, 0);
  EXPECT_EQ(music_.mediaDevice.DeviceID(), 0u);
  EXPECT_EQ(Peak(CloseAndReadOutput()), 0);
}

TEST_F(MusicStartTest, TheMusicKeyStopsAndStartsAgainOnTheSameDevices) {
  const CdImage image = WriteCdImage(Folder(), {{true, 200}, {true, 200}});
  setenv("SORAKAGE_CDROM", image.cue.c_str(), 1);
  MusicStartSequence(music_, options_, random_);
  const std::uint32_t cd = music_.mediaDevice.DeviceID();
  ASSERT_TRUE(music_.mediaDevice.IsPlaying());
  CaptionHost host;
  Game game;
  game.host = &host;
  game.music = &music_;
  game.options = options_;
  game.random = random_;
  for (int press = 0; press < 10; ++press) {
    MusicKey(game);
    EXPECT_EQ(music_.mediaDevice.IsPlaying(), press % 2 == 1) << "press " << press;
    EXPECT_EQ(music_.mediaDevice.DeviceID(), cd);
  }
  EXPECT_EQ(host.captions.back(), "BGM ON");
  StopAndCloseMusic(music_);
  EXPECT_FALSE(music_.mediaDevice.IsPlaying());
  EXPECT_EQ(music_.mediaDevice.DeviceID(), 0u);
}

}  // namespace
