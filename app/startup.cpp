#include "app/startup.h"

#include "app/form1.h"
#include "app/resources.h"
#include "platform/windows/WDisplays.h"
#include "platform/windows/WMessageBox.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "render/title.h"
#include "sound/music.h"
#include "sound/sound.h"

MessagePromptStyle MessagePromptStyleFor(int buttons, int icon, int defaultButton, int modality) {
  static constexpr WMessageButtons kButtons[] = {
      WMessageButtons::Ok,          WMessageButtons::OkCancel, WMessageButtons::AbortRetryIgnore,
      WMessageButtons::YesNoCancel, WMessageButtons::YesNo,    WMessageButtons::RetryCancel};
  static constexpr WMessageIcon kIcons[] = {WMessageIcon::None,        WMessageIcon::Information,
                                            WMessageIcon::Question,    WMessageIcon::Exclamation,
                                            WMessageIcon::Exclamation, WMessageIcon::Stop};
  static constexpr int kDefaults[] = {0, 1, 2, 3, 0, 0};
  static constexpr WMessageModality kModalities[] = {
      WMessageModality::Task, WMessageModality::System, WMessageModality::NoFocus,
      WMessageModality::Task, WMessageModality::Owner,  WMessageModality::Owner};
  auto pick = [](const auto& table, int code, auto fallback) {
    return code >= 0 && code < 6 ? table[code] : fallback;
  };
  return {pick(kButtons, buttons, WMessageButtons::Ok), pick(kIcons, icon, WMessageIcon::None),
          pick(kDefaults, defaultButton, 0), pick(kModalities, modality, WMessageModality::Task)};
}

WString MessagePromptAnswerName(int pressed) {
  static const char* const kNames[] = {"Ok", "Cancel", "Abort", "Retry", "Ignore",
                                       "Yes", "No", "Close", "Help"};
  return pressed >= 1 && pressed <= 9 ? WString(kNames[pressed - 1]) : WString("Help");
}

WString MessagePrompt(WWindow* owner, const WString& title, const WString& text,
                      PromptButtons buttons, PromptIcon icon, PromptDefault defaultButton,
                      PromptModality modality) {
  const MessagePromptStyle style =
      MessagePromptStyleFor(static_cast<int>(buttons), static_cast<int>(icon),
                            static_cast<int>(defaultButton), static_cast<int>(modality));
  return MessagePromptAnswerName(WMessageBox(owner, text, title, style.buttons, style.icon,
                                             style.defaultButton, style.modality));
}

void Form1::StartupSequence() {
  Game& game = state_.game;

  // 1. No high-score window is open at start-up: the main window's HighScoreWindow holds none
  //    before its first opening (HighScoreWindowOpen), so there is no reference to clear yet.

  // 2. The settings: the defaults, then WINDOW.DAT over them.
  const StoredSettings settings = LoadSettings(game.options, game.bindings);
  state_.placement = WindowPlacement{settings.left, settings.top};
  state_.storedSoundEffects = settings.soundEffects;
  game.InputMode = 0;
  state_.music.cdTrackCount = 0;

  // 3. The high scores: the built-in table, then SCORE.DAT over it.
  LoadHighScores(state_.highScores);

  // 4. The sound-file probe, together with the saved switch.
  game.options.soundEffectsOn = SoundFileProbe(state_.storedSoundEffects);

  // 5-9. The tables are the GameWorld's own arrays (see startup.h); the stars are placed, then the
  //      ship's sprite and the six enemy sprites are loaded.
  SeedStarField(game);
  state_.sprites.ship.Load(WResourceID{kShipIconId});
  for (int kind = 0; kind < 6; ++kind) {
    state_.sprites.enemy[kind].Load(WResourceID{kFirstEnemyIconId + kind});
  }

  // 10. Window geometry: each call changes one value and keeps the other three. A stored place
  //     that no display shows any more is brought back within reach.
  const WindowPlacement place =
      PlaceOnDisplays(WRect{state_.placement.left, state_.placement.top, kMainWindowWidth,
                            kMainWindowHeight},
                      WDisplayBounds(), kNonClientHeight);
  SetTop(place.top);
  SetLeft(place.left);
  SetWidth(kMainWindowWidth);
  SetHeight(kMainWindowHeight);
  pictb_1()->SetTop(0);
  pictb_1()->SetLeft(0);
  pictb_1()->SetWidth(kFrameBitmapWidth);
  pictb_1()->SetHeight(kFrameBitmapHeight);

  // 11. The FrameBitmap, compatible with the main window's display canvas.
  state_.frame.Create(*this);

  // 12, 13. The title screen on the FrameCanvas; start-up goes on when the picture is missing.
  ShowTitleScreen();

  // 14. The first game is set up; it does not run yet.
  GameReset(game);

  // 15. The music plays over the title screen. The window timer stays stopped: the title screen
  //     waits for Return or F1.
  if (game.options.musicOn) MusicStartSequence(state_.music, game.options, game.random);
}

void Form1::ShowTitleScreen() {
  DrawTitleScreen(state_.frame.Open(), [this] {
    MessagePrompt(this, WString("ERROR"), WString("Cannot Open Title"), PromptButtons::Ok,
                  PromptIcon::None, PromptDefault::First, PromptModality::Task);
  });
  state_.frame.Close();
  ShowFrame();
}

bool Form1::ConfirmQuit() {
  StopTimer();
  const WString answer = state_.input->AnswerQuitQuestion([this] {
    return MessagePrompt(this, WString::FromUtf8("確認"), WString::FromUtf8("本当に終了しますか？"),
                         PromptButtons::YesNo, PromptIcon::Question, PromptDefault::First,
                         PromptModality::Task);
  });
  if (answer == WString("No")) {
    StartTimer(state_.game.options.tickInterval);
    return true;
  }
  return false;
}

void Form1::ShutdownSequence() {
  // First the media device is stopped and then closed, neither waiting for completion.
  StopAndCloseMusic(state_.music);

  // Then the files, each on its own: a failed save leaves that file as it was and goes on.
  SaveSettings(*this, state_.game.options, state_.game.bindings);
  SaveHighScores(state_.highScores);
}
