// The high-score window in the real program on the headless backend: its layout to the pixel, the
// two ways it opens, the name box, OK, the close box and F4, DeathCounter and the restart that
// waits, and the table it leaves.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/windows/WControl.h"
#include "platform/windows/WInput.h"
#include "records/high_score_window.h"
#include "tests/support/test_support.h"

namespace {

// The helpers below know the high-score window by its caption alone, compared as exact UTF-8 text,
// so a change of caption in the program makes the window look closed to them.
const std::string kCaption = "ハイスコア";

// The live high-score window's record, or nullptr.
const headless::WindowRecord* HighScoreRecord() {
  for (const headless::WindowRecord* record : headless::LiveWindows()) {
    if (record->captionUtf8 == kCaption) return record;
  }
  return nullptr;
}

// HighScoreRecord stops at its first match and cannot tell one window from two. Here a match adds
// 1, so a leftover window shows up as a count of 2.
int CountHighScoreWindows() {
  int count = 0;
  for (const headless::WindowRecord* record : headless::LiveWindows()) count += record->captionUtf8 == kCaption;
  return count;
}

// The result points into the caller's vector: keep that vector in a local for as long as the
// pointer is used. Null means no control has that name.
const headless::ControlRecord* Control(const std::vector<headless::ControlRecord>& controls,
                                       const std::string& name) {
  for (const auto& control : controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

// One line of the high-score list, name in UTF-8. The table in the game state and the labels on
// the screen are both turned into rows, so they can be compared with the same expected lists.
struct Row {
  std::string name;
  std::uint32_t score;
  friend bool operator==(const Row&, const Row&) = default;
};

// Lets gtest print a readable name and score when a comparison of rows fails.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name << " " << row.score; }

class HighScoreWindowTest : public ProgramTest {
 protected:
  // Reads the game state, not the window, so it shows what is stored even while a name is being
  // typed or no window exists.
  std::vector<Row> Table() {
    std::vector<Row> rows;
    for (const HighScoreEntry& entry : state().highScores.entries) rows.push_back({entry.Name().ToUtf8(), entry.score});
    return rows;
  }
  int Handle() {
    const headless::WindowRecord* record = HighScoreRecord();
    return record ? record->handle : 0;
  }
  std::vector<headless::ControlRecord> Controls() { return headless::Controls(Handle()); }
  // A copy of the window's control named `name`, if it has one.
  std::optional<headless::ControlRecord> ControlNamed(const std::string& name) {
    // The vector dies with this call, which is why the control is handed out as a copy and not as
    // a pointer into it.
    const auto controls = Controls();
    const auto* control = Control(controls, name);
    return control ? std::optional<headless::ControlRecord>(*control) : std::nullopt;
  }
  // The ship dies now with `score` on the scoreboard, as the enemy pass or the player step kills it.
  void DieWith(std::uint32_t score) {
    // The score must be set before the kill, because the death decides whether it enters the
    // table. DeathCounter goes back to 0, its value in a running game, so a second call in one
    // test starts like the first.
    game().world.score = score;
    game().world.DeathCounter = 0;
    KillPlayer(game());
    PumpPending();
  }
  void ClickOk() {
    // ASSERT_TRUE leaves just this helper when the click finds no button; the calling test goes on
    // to its own checks.
    ASSERT_TRUE(headless::ClickControl(Handle(), " OK "));
    PumpPending();
  }
  // The texts of the rows as the window shows them: name label (or the name box) and score label.
  std::vector<Row> Shown() {
    // Row i uses label_(2i+1) for its name and label_(2i+2) for its score, so row 2 reads label_5
    // and label_6. The window must be open, since the scores come from its labels.
    std::vector<Row> rows;
    const auto controls = Controls();
    for (int i = 0; i < 4; ++i) {
      const auto* name = Control(controls, "label_" + std::to_string(2 * i + 1));
      const auto* score = Control(controls, "label_" + std::to_string(2 * i + 2));
      const auto* box = Control(controls, "textb_1");
      // The mark stays when a row has neither a name label nor the name box beside it, so such a
      // row matches no expected name.
      std::string shownName = "?";
      if (name) {
        // The name box replaces the name label of its row and is matched to it by having the same
        // top as the score label. The brackets tell a name in the box from one in a label.
        shownName = name->textUtf8;
      } else if (box && box->rect.y == score->rect.y) {
        shownName = "[" + box->textUtf8 + "]";
      }
      rows.push_back({shownName, static_cast<std::uint32_t>(std::stoul(score->textUtf8))});
    }
    return rows;
  }
};

// The table as the tests find it at the start, best score first. The fourth score, 300, is the one
// a new score has to beat.
const std::vector<Row> kBuiltIn = {{"ミヨ", 600}, {"NORIE", 500}, {"ノリエ", 400}, {"SAYAKO", 300}};

TEST_F(HighScoreWindowTest, F4WithNoGameShowsTheFourEntriesAndOkClosesItLeavingTheTable) {
  Press(vk::kF4);
  const headless::WindowRecord* record = HighScoreRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(form().HighScoreWindowOpen());
  EXPECT_EQ(record->owner, window().handle);
  EXPECT_EQ(record->outerX, 200 + 70);
  EXPECT_EQ(record->outerY, 20 + 70);
  EXPECT_TRUE(record->shown);
  EXPECT_TRUE(record->closeBox);
  EXPECT_FALSE(record->sizingBorder);
  EXPECT_FALSE(record->minimizeBox);
  EXPECT_FALSE(record->maximizeBox);
  EXPECT_TRUE(record->topmost);
  EXPECT_FALSE(record->toolWindow);
  EXPECT_EQ(Shown(), kBuiltIn);
  EXPECT_FALSE(ControlNamed("textb_1")) << "no name box for viewing";
  const auto ok = ControlNamed("cb_1");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->textUtf8, " OK ");
  // Without a name box the button is the first control that can take the focus, so the keyboard
  // can close the window straight away.
  EXPECT_TRUE(ok->focused);
  EXPECT_EQ(headless::FocusedWindow(), record->handle) << "the window takes the keyboard";
  EXPECT_FALSE(record->textInput);

  ClickOk();
  EXPECT_FALSE(form().HighScoreWindowOpen());
  EXPECT_EQ(HighScoreRecord(), nullptr);
  EXPECT_EQ(Table(), kBuiltIn);
  // An owned window that closes with the focus gives it back to its owner, so this depends on the
  // owner checked above.
  EXPECT_EQ(headless::FocusedWindow(), window().handle) << "the main window has the keyboard back";
  EXPECT_FALSE(TimerArmed()) << "the title screen still waits";
}

TEST_F(HighScoreWindowTest, ReturnOrSpaceOnTheViewingWindowClosesIt) {
  for (const std::uint32_t key : {vk::kReturn, vk::kSpace}) {
    Press(vk::kF4);
    ASSERT_NE(HighScoreRecord(), nullptr);
    headless::PushKeyDown(headless::kFocusedWindow, key);
    headless::PushKeyUp(headless::kFocusedWindow, key);
    PumpPending();
    EXPECT_EQ(HighScoreRecord(), nullptr) << key;
    // Return on the title screen starts a game, which would arm the timer; an unarmed timer shows
    // that the key did not reach the main window as well.
    EXPECT_FALSE(TimerArmed()) << "the key went to the window, not to the game";
  }
}

// Steps 3 to 6 of the layout, worked out from the fonts' measurements.
TEST_F(HighScoreWindowTest, TheLayoutArithmeticHoldsToThePixel) {
  DieWith(1234);  // place 0: a new best score
  const auto controls = Controls();
  const WFont& font = WDefaultControlFont();
  const int digits = font.TextWidth("0123456789"), cell = font.CellHeight();
  // The scores after the insertion: 1234 enters at the top and 300 drops out.
  const std::uint32_t scores[4] = {1234, 600, 500, 400};
  // Rows start at 5 and step by the cell height plus 5, and after the loop y is the button's top.
  // With a cell height of 12 the rows lie at 5, 22, 39 and 56 and the button at 73.
  int y = 5, right = 0;
  for (int i = 0; i < 4; ++i) {
    const auto* score = Control(controls, "label_" + std::to_string(2 * i + 2));
    ASSERT_NE(score, nullptr);
    // After the insertion each score label is fitted to the score it shows now.
    const int left = 20 + digits + 30;
    EXPECT_EQ(score->rect, (WRect{left, y, font.TextWidth(WString::Format("%u", scores[i])), cell})) << i;
    EXPECT_EQ(score->textUtf8, std::to_string(scores[i]));
    // Row 0 has the name box in place of its label, so its name is checked apart, below.
    if (i > 0) {
      const auto* name = Control(controls, "label_" + std::to_string(2 * i + 1));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->rect, (WRect{20, y, digits, cell})) << "every name label as wide as ten digits";
    }
    y += cell + 5;
  }
  // R comes from the rows as built before the insertion: 600, 500, 400, 300.
  for (const std::uint32_t s : {600u, 500u, 400u, 300u}) {
    // 1234 is left out although it is on the screen: the window keeps the width measured for the
    // rows it was built with.
    right = std::max(right, 20 + digits + 30 + font.TextWidth(WString::Format("%u", s)));
  }
  EXPECT_EQ(Control(controls, "label_1"), nullptr) << "the new row's name label is gone";
  const auto* box = Control(controls, "textb_1");
  ASSERT_NE(box, nullptr);
  // The box is 3 pixels taller than a label and rows are 5 apart, so it still ends 2 pixels above
  // row 1.
  EXPECT_EQ(box->rect, (WRect{20, 5, digits + 5, cell + 3}));
  EXPECT_EQ(box->textUtf8, "ミヨ") << "pre-filled with the former best player's name";
  const auto* ok = Control(controls, "cb_1");
  ASSERT_NE(ok, nullptr);
  const int okWidth = font.TextWidth(" OK ") + 2 * font.AverageCharWidth();
  const int okHeight = cell + cell / 2;
  // The button is centred in right + 5, not in the full form width of right + 10, and the halves
  // round down: with right 150 and a button 40 wide, x is (155 - 40) / 2 = 57.
  EXPECT_EQ(ok->rect, (WRect{(right + 5 - okWidth) / 2, y, okWidth, okHeight}));
  const WForm* hs = form().HighScores().Form();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->GetWidth(), right + 10);
  EXPECT_EQ(hs->GetHeight(), y + okHeight + 40);
  // The form's own width and height include the frame and the caption; the client area is what
  // remains without them.
  EXPECT_EQ(HighScoreRecord()->clientWidth, right + 10 - kNonClientWidth);
  EXPECT_EQ(HighScoreRecord()->clientHeight, y + okHeight + 40 - kNonClientHeight);
}

TEST_F(HighScoreWindowTest, AScoreEqualToTheFourthOpensNothingAndOneMoreOpensRowThree) {
  // An equal score does not qualify: 300 against the fourth entry's 300 leaves the table as it
  // was, while 301 below takes the fourth place.
  DieWith(300);
  EXPECT_EQ(HighScoreRecord(), nullptr);
  EXPECT_FALSE(form().HighScoreWindowOpen());
  EXPECT_EQ(Table(), kBuiltIn);

  DieWith(301);
  ASSERT_NE(HighScoreRecord(), nullptr);
  EXPECT_EQ(Shown(), (std::vector<Row>{{"ミヨ", 600}, {"NORIE", 500}, {"ノリエ", 400}, {"[SAYAKO]", 301}}))
      << "pre-filled with the name that just dropped out";
  // The new score goes in when the ship dies, under the name that held the place before. OK
  // changes the name, not the score.
  EXPECT_EQ(Table()[3], (Row{"SAYAKO", 301})) << "the table holds the new score at once";
  const auto box = ControlNamed("textb_1");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->focused);
  EXPECT_EQ(headless::FocusedWindow(), HighScoreRecord()->handle);
  EXPECT_TRUE(HighScoreRecord()->textInput) << "the name box takes typed text";
}

TEST_F(HighScoreWindowTest, ANewBestScoreMovesTheRowsDownAndOkWithoutTypingKeepsTheName) {
  DieWith(700);
  // The former best keeps its entry one row lower and its name is also offered in the box, so it
  // appears twice; 300 has dropped out.
  EXPECT_EQ(Shown(), (std::vector<Row>{{"[ミヨ]", 700}, {"ミヨ", 600}, {"NORIE", 500}, {"ノリエ", 400}}));
  ClickOk();
  EXPECT_EQ(Table(), (std::vector<Row>{{"ミヨ", 700}, {"ミヨ", 600}, {"NORIE", 500}, {"ノリエ", 400}}));
}

TEST_F(HighScoreWindowTest, TypedTextReplacesTheSelectedNameAndReturnPressesOk) {
  DieWith(450);  // place 2
  // The pre-filled name is selected when the window opens, so the first text typed replaces it
  // instead of being added to it.
  headless::PushText(headless::kFocusedWindow, "山田Taro");
  PumpPending();
  EXPECT_EQ(Shown()[2].name, "[山田Taro]");
  headless::PushText(headless::kFocusedWindow, "XY");  // 8 bytes typed: two more fit, the limit is 10
  // The limit counts code page 932 bytes: two kanji take 4 and Taro 4, so XY fills it to 10 and Z
  // is refused. Z is sent as a text of its own so that its refusal cannot touch XY.
  headless::PushText(headless::kFocusedWindow, "Z");
  PumpPending();
  EXPECT_EQ(Shown()[2].name, "[山田TaroXY]");
  headless::PushKeyDown(headless::kFocusedWindow, vk::kReturn);
  headless::PushKeyUp(headless::kFocusedWindow, vk::kReturn);
  PumpPending();
  EXPECT_EQ(HighScoreRecord(), nullptr);
  EXPECT_EQ(Table(), (std::vector<Row>{{"ミヨ", 600}, {"NORIE", 500}, {"山田TaroXY", 450}, {"ノリエ", 400}}));
  // A name of the full 10 bytes is still followed by its terminating zero, at index 10.
  EXPECT_EQ(state().highScores.entries[2].name[10], 0);
}

TEST_F(HighScoreWindowTest, AnEmptyNameIsStoredAndShowsAsAnEmptyLabel) {
  DieWith(550);  // place 1
  headless::PushKeyDown(headless::kFocusedWindow, vk::kBack);  // the selected name goes
  PumpPending();
  ClickOk();
  EXPECT_EQ(Table()[1], (Row{"", 550}));
  Press(vk::kF4);
  // An empty name, and not the question mark of Shown, proves that the label exists and has no
  // text.
  EXPECT_EQ(Shown()[1], (Row{"", 550}));
}

TEST_F(HighScoreWindowTest, F4OverAPendingEntryLeavesThePreFilledNameAndOpensAViewingWindow) {
  DieWith(450);
  headless::PushText(headless::kFocusedWindow, "Typed");
  PumpPending();
  // F4 reaches the main window whatever has the focus (the key goes where the player sends it).
  Press(vk::kF4);
  // The second opening replaces the first window instead of adding one, and the text typed so far
  // goes with the old name box.
  EXPECT_EQ(CountHighScoreWindows(), 1);
  EXPECT_FALSE(ControlNamed("textb_1"));
  EXPECT_EQ(Table()[2], (Row{"ノリエ", 450})) << "only OK stores what was typed";
  EXPECT_EQ(Shown()[2], (Row{"ノリエ", 450}));
}

TEST_F(HighScoreWindowTest, TwoF4sInARowLeaveOneWindowAndTheOldDestroyEventClosesNothing) {
  // The presses are queued together before any is handled, so windows are replaced while messages
  // about their predecessors may still be waiting.
  headless::PushKeyDown(vk::kF4);
  headless::PushKeyDown(vk::kF4);
  headless::PushKeyDown(vk::kF4);
  PumpPending();
  EXPECT_EQ(CountHighScoreWindows(), 1);
  // The end of a replaced window must not mark its successor as closed, or the game would go on as
  // if no window were there.
  EXPECT_TRUE(form().HighScoreWindowOpen());
  ASSERT_NE(HighScoreRecord(), nullptr);
  EXPECT_EQ(headless::FocusedWindow(), HighScoreRecord()->handle);
}

TEST_F(HighScoreWindowTest, AScoreWithMoreDigitsWidensItsLabelButNotTheWindow) {
  Press(vk::kF4);
  // The viewing window is built from the four built-in scores, as the one opened by the death is
  // before its insertion, so its size is the measure for both.
  const int width = form().HighScores().Form()->GetWidth();
  const int height = form().HighScores().Form()->GetHeight();
  ClickOk();
  DieWith(12345678);
  const WForm* hs = form().HighScores().Form();
  ASSERT_NE(hs, nullptr);
  EXPECT_EQ(hs->GetWidth(), width);
  EXPECT_EQ(hs->GetHeight(), height);
  const auto score = ControlNamed("label_2");
  ASSERT_TRUE(score);
  EXPECT_EQ(score->textUtf8, "12345678");
  // The form is 10 wider than the widest measured row, so width - 10 is where that row ends; eight
  // digits go past it.
  EXPECT_GT(score->rect.x + score->rect.w, width - 10) << "the label reaches past the measured rows";
}

TEST_F(HighScoreWindowTest, TheCloseBoxDuringTheDeathExplosionSetsDeathCounterToOne) {
  Press(vk::kReturn);
  RunTicks(1);
  DieWith(301);
  // A value in the middle of the count, so that the 1 expected after closing can come neither from
  // the death itself nor from a few steps of counting.
  game().world.DeathCounter = 77;
  headless::PushCloseRequest(Handle());
  PumpPending();
  EXPECT_EQ(HighScoreRecord(), nullptr);
  EXPECT_FALSE(form().HighScoreWindowOpen());
  // Closing sets 1 and not 0: the ship stays dead and the wait for the restart begins again, where
  // 0 would stand for a running game.
  EXPECT_EQ(game().world.DeathCounter, 1);
  EXPECT_EQ(Table()[3], (Row{"SAYAKO", 301})) << "the close box stores no name";

  // With a new game running (DeathCounter 0) closing changes nothing in the game.
  game().world.DeathCounter = 0;
  Press(vk::kF4);
  headless::PushCloseRequest(Handle());
  PumpPending();
  EXPECT_EQ(HighScoreRecord(), nullptr);
  EXPECT_EQ(game().world.DeathCounter, 0);
}

TEST_F(HighScoreWindowTest, TheGameRunsOnUnderAnF4Window) {
  Press(vk::kReturn);
  RunTicks(3);
  Press(vk::kF4);
  ASSERT_NE(HighScoreRecord(), nullptr);
  const std::int64_t before = headless::ClockMicros();
  const int presents = window().presentCount;
  RunTicks(20);
  // Each step takes 10 ms of the headless clock and presents one picture, so 20 steps last 200 ms
  // and the open window neither slows nor skips them.
  EXPECT_EQ(headless::ClockMicros() - before, 20 * 10'000);
  EXPECT_EQ(window().presentCount, presents + 20);
  EXPECT_NE(HighScoreRecord(), nullptr) << "game steps leave the window alone";
}

// While the window exists the restart waits: the counter cycles 255 to 1, Shift does nothing; once
// it closes the count starts again from 1, and 254 death steps later the game restarts.
TEST_F(HighScoreWindowTest, TheRestartWaitsWhileTheWindowExists) {
  Press(vk::kReturn);
  RunTicks(1);
  DieWith(320);
  game().world.DeathCounter = 250;
  RunTicks(10);
  // Five steps bring 250 to 255, the sixth wraps to 1 and the tenth gives 5. The wrap passes over
  // 0, which would mean a restarted game.
  EXPECT_EQ(game().world.DeathCounter, 5) << "250 + 10 steps: 255, then 1 to 5";
  headless::SetModifiers(WModifierState{.shift = true});
  RunTicks(1);
  EXPECT_EQ(game().world.DeathCounter, 6) << "Shift does not restart either";
  // Shift has to be up before the window closes, so that the restart below can come from the count
  // alone.
  headless::SetModifiers(WModifierState{});

  ClickOk();
  EXPECT_EQ(game().world.DeathCounter, 1);
  // From 1, 253 steps give 254, the last value before the restart; one more step gives 0 and
  // clears the score.
  RunTicks(253);
  EXPECT_EQ(game().world.DeathCounter, 254);
  RunTicks(1);
  EXPECT_EQ(game().world.DeathCounter, 0) << "restarted";
  EXPECT_EQ(game().world.score, 0u);
}

// A qualifying death through the game's own step, as the enemy pass finds it.
TEST_F(HighScoreWindowTest, AQualifyingDeathInAGameStepOpensTheWindowWithTheNameBox) {
  Press(vk::kReturn);
  RunTicks(1);
  GameWorld& world = game().world;
  // Above the fourth entry's 300, so the death takes the last place in the table.
  world.score = 305;
  // A kind-5 explosion, which stays put and reaches 128 pixels, over the ship.
  world.enemyState[0] = EnemyState(2, 5);
  world.enemyPos[0] = world.player;
  RunTicks(1);
  ASSERT_NE(world.DeathCounter, 0);
  ASSERT_NE(HighScoreRecord(), nullptr);
  // Compared with the score as it stands after the step, not with the 305 set above, so points won
  // in that step would not upset the check.
  EXPECT_EQ(Table()[3].score, world.score);
  EXPECT_TRUE(ControlNamed("textb_1"));
}

TEST_F(HighScoreWindowTest, QuittingWithAPendingEntrySavesItUnderThePreFilledName) {
  DieWith(999);
  headless::PushText(headless::kFocusedWindow, "Nobody");
  PumpPending();
  Quit();
  EXPECT_EQ(HighScoreRecord(), nullptr);
  // The table is read back from the file and not from the game state, which shows that quitting
  // wrote the entry. The typed text was never confirmed with OK, so the pre-filled name is the one
  // saved.
  HighScoreTable saved = HighScoresFromFileBytes(ReadFileBytes("SCORE.DAT"));
  EXPECT_EQ(saved.entries[0].Name().ToUtf8(), "ミヨ");
  EXPECT_EQ(saved.entries[0].score, 999u);
  EXPECT_EQ(saved.entries[1].score, 600u);
}

TEST_F(HighScoreWindowTest, AWindowThatCannotBeMadeLeavesNoneAndTheScoreStillCounts) {
  headless::FailWindowCreation(true);
  // Capturing has to start before the death, since the message is written while the window is
  // being opened.
  testing::internal::CaptureStderr();
  DieWith(450);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create a window"), std::string::npos);
  EXPECT_FALSE(form().HighScoreWindowOpen()) << "the restart is not held back for ever";
  // The insertion does not depend on the window: the score has its place, under the name that was
  // there before.
  EXPECT_EQ(Table()[2], (Row{"ノリエ", 450}));
}

// The picture: the labels, the name box and the button where the arithmetic puts them, in their
// colours, and the Japanese names drawn.
TEST_F(HighScoreWindowTest, ThePictureShowsEachControlInItsPlace) {
  DieWith(450);
  const headless::WindowRecord& record = *HighScoreRecord();
  const int width = record.clientWidth;
  // Pixels are stored row by row across the client width, and the controls' rectangles use the
  // same client coordinates.
  auto at = [&](int x, int y) { return record.pixels[static_cast<std::size_t>(y) * width + x]; };
  // Counts the pixels that differ from the background: 0 means an empty area, and a larger number
  // that something is drawn there.
  auto ink = [&](const WRect& r, std::uint32_t background) {
    int count = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) count += at(x, y) != background;
    return count;
  };
  const std::uint32_t face = WColor(standard_color::kLightGrey).DrawValue();
  const auto controls = Controls();
  // Ink in every label, none between the rows.
  for (int i : {1, 2, 3, 4, 6, 7, 8}) {  // label_5, row 2's name label, is gone
    const auto* label = Control(controls, "label_" + std::to_string(i));
    ASSERT_NE(label, nullptr) << i;
    EXPECT_GT(ink(label->rect, face), 10) << label->textUtf8;
  }
  const auto* first = Control(controls, "label_1");
  // The gap under row 0 is used because the name box is in row 2, where its extra height reaches 3
  // pixels into the gap below.
  EXPECT_EQ(ink(WRect{0, first->rect.y + first->rect.h, width, 5}, face), 0) << "the gap under row 0";
  // The strip runs the full client height, so it also shows that the button keeps at least 20
  // pixels from the left edge.
  EXPECT_EQ(ink(WRect{0, 0, 20, record.clientHeight}, face), 0) << "left of the name labels";
  // The name box's sunken border, and the button's frame, on their rectangles' edges.
  const auto* box = Control(controls, "textb_1");
  // A sunken border is dark at the top left and light at the bottom right. The last pixel inside
  // is at x + w - 1 and y + h - 1; the one just left of the box must still be the form's colour.
  EXPECT_EQ(at(box->rect.x, box->rect.y), WColor(scheme_color::kButtonShadow).DrawValue());
  EXPECT_EQ(at(box->rect.x + box->rect.w - 1, box->rect.y + box->rect.h - 1),
            WColor(scheme_color::kButtonHighlight).DrawValue());
  EXPECT_EQ(at(box->rect.x - 1, box->rect.y), face);
  const auto* ok = Control(controls, "cb_1");
  EXPECT_EQ(at(ok->rect.x, ok->rect.y), WColor(scheme_color::kWindowFrame).DrawValue()) << "the default button";
  EXPECT_EQ(at(ok->rect.x - 1, ok->rect.y), face);
  // x + w and y + h are the first column and row outside the button, so this pixel lies diagonally
  // past its corner and shows that the frame does not spill over.
  EXPECT_EQ(at(ok->rect.x + ok->rect.w, ok->rect.y + ok->rect.h), face);
}

}  // namespace
