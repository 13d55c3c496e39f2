/*
 * Builds the high-score window control by control, puts a new score into the table and stores the
 * name typed for it. Open closes any earlier window, lays out the rows from the table as it
 * stands, then inserts the new score and shifts the labels to match. The handlers it registers
 * lead to StoreEnteredName and Destroyed, which both go on to Close. Close empties window_ before
 * the storage is released, so a null window_ means that no window is open, even while the old one
 * is still being taken down.
 */
#include "records/high_score_window.h"

#include <array>

#include "platform/core/WMessageLoop.h"
#include "platform/windows/WCommandButton.h"
#include "platform/windows/WLabel.h"
#include "platform/windows/WTextBox.h"
#include "platform/windows/WWindow.h"

namespace {

constexpr int kOffset = 70;
constexpr int kFirstRowTop = 5;
constexpr int kNameLeft = 20;
constexpr int kNameToScore = 30;
constexpr int kRowGap = 5;
constexpr int kWidthMargin = 10;
constexpr int kHeightMargin = 40;
constexpr int kBoxExtraWidth = 5, kBoxExtraHeight = 3;
constexpr int kNameLimit = 10;

const WFont& NameBoxFont() {
  static const WFont font(WString::FromUtf8("12.ＭＳ Ｐゴシック.Bold.CharSet=128"));
  return font;
}

WString ScoreText(std::uint32_t score) {
  return WString::Format("%u", static_cast<unsigned>(score));
}

}  // namespace

// Members are destroyed in reverse order, so the controls go before the form they were created in.
// One name label may be null: the one whose place the name box has taken.
struct HighScoreWindow::Window {
  int opening = 0;  // which opening of the run this window is
  WForm form;
  std::array<std::unique_ptr<WLabel>, 4> nameLabels;
  std::array<std::unique_ptr<WLabel>, 4> scoreLabels;
  std::unique_ptr<WTextBox> nameBox;
  std::unique_ptr<WCommandButton> okButton;
};

HighScoreWindow::HighScoreWindow(HighScoreTable& table, GameWorld& world)
    : table_(table), world_(world) {}

HighScoreWindow::~HighScoreWindow() = default;

WForm* HighScoreWindow::Form() const { return window_ ? &window_->form : nullptr; }

void HighScoreWindow::Open(WForm& mainWindow, bool newEntry) {
  Close();
  owner_ = &mainWindow;
  window_ = std::make_unique<Window>();
  Window& w = *window_;
  // Numbers start at 1 and are not reused, so a late destroy notice can be told from one for the
  // current window.
  w.opening = ++openings_;

  WFormStyle style;
  style.visible = false;  // shown once built, below, rather than growing from nothing on screen
  style.sizingBorder = false;
  style.minimizeBox = false;
  style.maximizeBox = false;
  style.topmost = true;
  const bool made = w.form.Create(
      &mainWindow, WRect{mainWindow.GetLeft() + kOffset, mainWindow.GetTop() + kOffset, 0, 0},
      WString::FromUtf8("ハイスコア"), style);
  if (!made) {
    // No window (the reason went to standard error): none exists, but a new result still counts,
    // under the name of the place's previous holder, as after any closing but OK.
    window_.reset();
    if (newEntry) InsertHighScore(table_, world_.score);
    return;
  }

  int y = kFirstRowTop;
  int right = 0;
  for (int i = 0; i < 4; ++i) {
    auto& name = w.nameLabels[i];
    auto& score = w.scoreLabels[i];
    name = std::make_unique<WLabel>();
    score = std::make_unique<WLabel>();
    name->Create(w.form);
    score->Create(w.form);
    name->SetName(WString::Format("label_%d", 2 * i + 1));
    score->SetName(WString::Format("label_%d", 2 * i + 2));
    name->SetText("0123456789");
    name->FitToText();
    name->SetText(table_.entries[i].Name());
    score->SetText(ScoreText(table_.entries[i].score));
    score->FitToText();
    name->SetLeft(kNameLeft);
    name->SetTop(y);
    score->SetTop(y);
    score->SetLeft(name->GetLeft() + name->GetWidth() + kNameToScore);
    right = std::max(right, score->GetLeft() + score->GetWidth());
    y += score->GetHeight() + kRowGap;
  }

  w.okButton = std::make_unique<WCommandButton>();
  WCommandButton& ok = *w.okButton;
  ok.Create(w.form);
  ok.SetName("cb_1");
  ok.SetText(" OK ");
  ok.FitToText();
  ok.SetTop(y);
  // With right at 200 and a button 41 wide, left is (205 - 41) / 2 = 82, and the window becomes
  // 210 wide.
  ok.SetLeft((right + 5 - ok.GetWidth()) / 2);
  w.form.SetWidth(right + kWidthMargin);
  w.form.SetHeight(ok.GetTop() + ok.GetHeight() + kHeightMargin);

  if (newEntry) {
    // The labels were filled before this insertion and still show the old table, so they are
    // shifted here just as the entries were. A score that doesn't qualify leaves both alone and
    // creates no name box.
    if (const std::optional<int> place = InsertHighScore(table_, world_.score)) {
      const int j = *place;
      // Runs from the bottom up so that no row is overwritten before it has been copied. For place
      // 1, row 2 goes to row 3, then row 1 to row 2, and row 1 keeps the previous holder's name
      // for the box to pick up.
      for (int k = 3; k > j; --k) {
        w.nameLabels[k]->SetText(w.nameLabels[k - 1]->GetText());
        w.scoreLabels[k]->SetText(w.scoreLabels[k - 1]->GetText());
        w.scoreLabels[k]->FitToText();
      }
      w.nameBox = std::make_unique<WTextBox>();
      WTextBox& box = *w.nameBox;
      box.Create(w.form);
      box.SetName("textb_1");
      box.SetTextLimit(kNameLimit);
      box.SetFont(NameBoxFont());
      WLabel& covered = *w.nameLabels[j];
      box.SetTop(covered.GetTop());
      box.SetLeft(covered.GetLeft());
      box.SetWidth(covered.GetWidth() + kBoxExtraWidth);
      box.SetHeight(covered.GetHeight() + kBoxExtraHeight);
      box.SetText(covered.GetText());
      w.scoreLabels[j]->SetText(ScoreText(world_.score));
      w.scoreLabels[j]->FitToText();
      covered.Destroy();
      // The null pointer is the mark by which StoreEnteredName finds the new row. The box has
      // taken its position, size and text from the label by now, and covered must not be used
      // after this.
      w.nameLabels[j].reset();
    }
  }

  // Copied into the handler by value, because window_ may be empty or hold a newer window by the
  // time the notice arrives.
  const int opening = w.opening;
  ok.AddEventHandlers({{WEventID::Click, [this](WObject&, WEventData&) {
                          StoreEnteredName();
                          return false;
                        }}});
  w.form.AddEventHandlers({{WEventID::Destroy,
                            [this, opening](WObject&, WEventData&) {
                              Destroyed(opening);
                              return false;
                            }},
                           // A close box held shut reports the close request as handled.
                           {WEventID::Close, [this](WObject&, WEventData&) { return held_; }}});

  w.form.SetDefaultButton(&ok);
  // Tests for the box rather than newEntry, since a score that didn't qualify leaves the window as
  // one for viewing.
  if (w.nameBox) {
    w.nameBox->SetFocus();
    w.nameBox->SelectAll();
  } else {
    ok.SetFocus();
  }
  w.form.Show();
}

void HighScoreWindow::StoreEnteredName() {
  if (!window_ || held_) return;
  for (int i = 0; i < 4; ++i) {
    // In a window opened for viewing all four labels exist, so the loop ends without storing
    // anything.
    if (window_->nameLabels[i]) continue;
    if (window_->nameBox) SetHighScoreName(table_, i, window_->nameBox->GetText());
    break;
  }
  Close();
  // Called last, when window_ is already empty, so the observer finds no window open and may open
  // another.
  if (closedByItself_) closedByItself_();
}

void HighScoreWindow::Destroyed(int opening) {
  // A window already torn down by OK or F4 is gone from here; a newer one stays open.
  if (!window_ || window_->opening != opening) return;
  const bool withItsOwner = owner_ && owner_->IsBeingDestroyed();
  Close();
  if (!withItsOwner && closedByItself_) closedByItself_();
}

void HighScoreWindow::Close() {
  if (!window_) return;
  Window& w = *window_;
  for (int i = 0; i < 4; ++i) {
    // The new row has no name label left to destroy, while its score label is still there.
    if (w.nameLabels[i]) w.nameLabels[i]->Destroy();
    w.scoreLabels[i]->Destroy();
  }
  if (w.nameBox) w.nameBox->Destroy();
  w.okButton->Destroy();
  w.form.PostClose();
  // Forgotten now; released once the loop has finished the close and the handlers on the stack.
  std::shared_ptr<Window> released(std::move(window_));
  // The explicit reset frees the storage when the message runs, not whenever the loop discards the
  // message.
  WPostMessage([released]() mutable { released.reset(); });
  if (world_.DeathCounter != 0) world_.DeathCounter = 1;
}
