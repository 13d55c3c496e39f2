// Labels, command buttons and text boxes: their fitting rules, their pixels in a form's client
// area, and the text box's editing through the form's real input path (events on the headless
// backend, typed text converted at the edge).

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/windows/WCommandButton.h"
#include "platform/windows/WInput.h"
#include "platform/windows/WLabel.h"
#include "platform/windows/WTextBox.h"
#include "platform/windows/internal/window_registry.h"
#include "tests/support/platform_support.h"

namespace {

// Resolves a scheme_color number through WColor to the pixel it is drawn as, so the expectations
// name a role such as kButtonFace and hold whatever shade the scheme gives it.
WPixel Scheme(int number) { return WColor(number).DrawValue(); }

// A focused form 200 x 120 (client) at the screen's corner, for controls to sit on.
class ControlsTest : public PlatformTest {
 protected:
  // The base fixture comes first, then the form, then its backend handle. Pending messages are run
  // before the active check, because the text box tests below see the caret and the highlight only
  // while the form is active.
  void SetUp() override {
    PlatformTest::SetUp();
    WFormStyle style;
    // With these three styles off, adding kNonClientWidth and kNonClientHeight to the outer size
    // leaves a client area of 200 x 120, the size that At() and the whole-form scans count on.
    style.sizingBorder = style.minimizeBox = style.maximizeBox = false;
    ASSERT_TRUE(form_.Create(nullptr, WRect{0, 0, 200 + kNonClientWidth, 120 + kNonClientHeight},
                             "form", style));
    handle_ = WWindowRegistry::HandleOf(&form_);
    PumpPending();
    ASSERT_TRUE(form_.IsActive());
  }

  // Looked up anew on each call and dereferenced unchecked, so it may be used only once SetUp has
  // created the window.
  const headless::WindowRecord& Record() const { return *headless::Window(handle_); }
  // Rows of 200 pixels, top first: (40, 50) is index 50 * 200 + 40 = 10040. Nothing checks the
  // range, and an x of 200 would read the first pixel of the next row.
  WPixel At(int x, int y) const { return Record().pixels[static_cast<std::size_t>(y) * 200 + x]; }
  // The pixels of a client rectangle that are not `background`.
  std::set<std::pair<int, int>> Ink(const WRect& r, WPixel background) const {
    // Holds client coordinates, not offsets into r, so sets taken from different rectangles can be
    // compared pixel for pixel. The right and bottom edges of r are exclusive.
    std::set<std::pair<int, int>> ink;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (At(x, y) != background) ink.insert({x, y});
    return ink;
  }

  // Outlives the controls placed on it: those local to a test body go when the body returns, and a
  // derived fixture's members are destroyed before this one.
  WForm form_;
  int handle_ = 0;
};

TEST_F(ControlsTest, ALabelFitsItsTextInTheDefaultJapaneseFont) {
  WLabel label;
  ASSERT_TRUE(label.Create(form_));
  // Neither the label nor the form has been given a font yet, so this is the fallback at the end
  // of the chain that the rest of the test walks: own font, then the form's, then the default.
  EXPECT_EQ(label.TextFont().Spec(), WFontSpec::Parse(WString::FromUtf8("9.ＭＳ Ｐゴシック.CharSet=128")));
  EXPECT_TRUE(label.TextFont().IsValid());
  const WString name = WString::FromUtf8("ノリエ");
  label.SetText(name);
  ASSERT_TRUE(label.FitToText());
  // A label fits its text exactly, with no margin, unlike the button below.
  EXPECT_EQ(label.GetWidth(), label.TextFont().TextWidth(name));
  EXPECT_EQ(label.GetHeight(), label.TextFont().CellHeight());
  EXPECT_GT(label.GetWidth(), 0);

  // A font of the form's own is the label's too; the label's own goes first.
  form_.SetFont(WFont(WString::FromUtf8("16.ＭＳ Ｐゴシック.Bold.CharSet=128")));
  // The label was created and fitted before the form got this font, so the font must be looked up
  // when asked for rather than fixed at creation.
  EXPECT_EQ(label.TextFont().Spec().points, 16);
  label.SetFont(WFont(WString::FromUtf8("12.ＭＳ Ｐゴシック.CharSet=128")));
  EXPECT_EQ(label.TextFont().Spec().points, 12);
}

struct ButtonFitCase {
  const char* name;
  const char* font;  // empty: the default
  const char* text;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const ButtonFitCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface only adds GetParam(). TestWithParam would bring in testing::Test a second
// time beside the one from ControlsTest.
class ButtonFit : public ControlsTest, public testing::WithParamInterface<ButtonFitCase> {};

// Text width plus two average character widths, cell height plus half of it, rounded down.
TEST_P(ButtonFit, AddsTwoAverageCharacterWidthsAndHalfTheFontHeight) {
  WCommandButton button;
  ASSERT_TRUE(button.Create(form_));
  // Looks at the first character only: an empty font string leaves the button without a font of
  // its own.
  if (*GetParam().font) button.SetFont(WFont(WString::FromUtf8(GetParam().font)));
  button.SetText(WString::FromUtf8(GetParam().text));
  ASSERT_TRUE(button.FitToText());
  const WFont& font = button.TextFont();
  EXPECT_EQ(button.GetWidth(), font.TextWidth(button.GetText()) + 2 * font.AverageCharWidth());
  // Integer division drops the half row: a cell 13 high gives 13 + 6 = 19, not 20.
  EXPECT_EQ(button.GetHeight(), font.CellHeight() + font.CellHeight() / 2);
}

// The last argument turns each case into a test name, so the names must be unique and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Fonts, ButtonFit,
                         testing::Values(ButtonFitCase{"DefaultOk", "", " OK "},
                                         ButtonFitCase{"DefaultEmpty", "", ""},
                                         ButtonFitCase{"Bold16Japanese", "16.ＭＳ Ｐゴシック.Bold.CharSet=128",
                                                       "はい"},
                                         ButtonFitCase{"Odd13", "10.ＭＳ Ｐゴシック.CharSet=128", " OK "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ALabelPaintsItsGlyphsInTheWindowTextColourCutAtItsEdges) {
  // The colour the form itself fills with. Whatever differs from it anywhere in the client area
  // counts as the label's ink, so a stray pixel far from the label fails the test too.
  const WPixel back = form_.GetBackColor().DrawValue();
  WLabel label;
  ASSERT_TRUE(label.Create(form_));
  label.SetText(WString::FromUtf8("ミヨ SAYAKO"));
  label.FitToText();
  label.SetLeft(20);
  label.SetTop(30);
  // Taken after the move and before the narrowing, so r keeps the full width that the cut is
  // measured against.
  const WRect r = label.GetRect();
  const auto ink = Ink(WRect{0, 0, 200, 120}, back);
  ASSERT_FALSE(ink.empty());
  for (const auto& [x, y] : ink) {
    EXPECT_TRUE(x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) << x << "," << y;
    EXPECT_EQ(At(x, y), Scheme(scheme_color::kWindowText));
  }
  // Narrowed, it keeps its glyphs' left part and shows nothing right of its edge.
  label.SetWidth(r.w / 2);
  // No Repaint() or PumpPending() comes between, so the new width must already show in the pixels
  // when the setter returns.
  const auto cut = Ink(WRect{0, 0, 200, 120}, back);
  EXPECT_FALSE(cut.empty());
  for (const auto& [x, y] : cut) EXPECT_LT(x, r.x + r.w / 2);
  // Together with the edge check this tells cutting from rescaling or moving: each pixel left must
  // have been there before, at the same place.
  for (const auto& pixel : cut) EXPECT_TRUE(ink.count(pixel)) << "the same glyph pixels, only fewer";
}

// The button's look as documented in WCommandButton.h, pixel for pixel along its edges.
TEST_F(ControlsTest, AButtonsEdgesInEachLook) {
  using namespace scheme_color;
  // The two other controls only hold the focus. Both are needed, because a focused text box leaves
  // the default button its frame while a focused button takes it away.
  WCommandButton button, otherButton;
  WTextBox other;
  ASSERT_TRUE(other.Create(form_));
  other.SetLeft(150);
  other.SetWidth(10);
  other.SetHeight(10);
  ASSERT_TRUE(otherButton.Create(form_));
  otherButton.SetLeft(170);
  otherButton.SetWidth(10);
  otherButton.SetHeight(10);
  ASSERT_TRUE(button.Create(form_));
  button.SetText(" OK ");
  button.FitToText();
  button.SetLeft(40);
  button.SetTop(50);
  // x1 and y1 are the last column and row inside the button, hence the - 1: a width of 50 would
  // give 40 + 50 - 1 = 89.
  const int x0 = 40, y0 = 50, x1 = 40 + button.GetWidth() - 1, y1 = 50 + button.GetHeight() - 1;
  struct Probe {
    int x, y, color;
  };
  // Reads the window's pixels at the moment of the call, so the state to be checked must be
  // reached and painted first. Probe colours are scheme_color numbers; `look` only labels a
  // failure.
  auto check = [&](const char* look, std::vector<Probe> probes) {
    for (const Probe& p : probes) {
      EXPECT_EQ(At(p.x, p.y), Scheme(p.color)) << look << ": pixel (" << p.x << ", " << p.y << ")";
    }
  };
  other.SetFocus();  // neither focused nor default: the plain raised edge
  // The top right and bottom left corners belong to the dark edge, which is why the highlight is
  // probed at x1 - 1 and y1 - 1, one short of them.
  check("plain", {{x0, y0, kButtonHighlight}, {x1 - 1, y0, kButtonHighlight}, {x1, y0, kDarkShadow},
                  {x0, y1 - 1, kButtonHighlight}, {x0, y1, kDarkShadow}, {x1, y1, kDarkShadow},
                  {x0 + 1, y0 + 1, kLight}, {x1 - 1, y0 + 1, kButtonShadow}, {x1 - 1, y1 - 1, kButtonShadow},
                  {x0 + 1, y1 - 1, kButtonShadow}, {x0 + 2, y0 + 2, kButtonFace}});
  form_.SetDefaultButton(&button);
  form_.Repaint();
  // The frame takes the outermost ring and pushes the raised edge one pixel inwards: the highlight
  // that stood at x0 is now at x0 + 1, and kLight has gone from x0 + 1 to x0 + 2.
  check("default", {{x0, y0, kWindowFrame}, {x1, y0, kWindowFrame}, {x0, y1, kWindowFrame},
                    {x1, y1, kWindowFrame}, {x0 + 1, y0 + 1, kButtonHighlight},
                    {x1 - 1, y1 - 1, kDarkShadow}, {x0 + 2, y0 + 2, kLight},
                    {x1 - 2, y1 - 2, kButtonShadow}, {x0 + 4, y0 + 4, kButtonFace}});
  otherButton.SetFocus();  // the focused button is the one Return presses: the default is plain
  check("default beside a focused button", {{x0, y0, kButtonHighlight}, {x1, y1, kDarkShadow},
                                            {x0 + 1, y0 + 1, kLight}});
  button.SetFocus();  // the focus ring of dots, 4 inside the frame
  // The dots sit on every other pixel, counted from the ring's corner: offset 4 is text colour, 5
  // is face, 6 is text again, across as well as down. Offset 3 shows that the ring starts no
  // further out.
  check("focused", {{x0, y0, kWindowFrame}, {x0 + 4, y0 + 4, kButtonText}, {x0 + 5, y0 + 4, kButtonFace},
                    {x0 + 6, y0 + 4, kButtonText}, {x0 + 4, y0 + 5, kButtonFace},
                    {x0 + 4, y0 + 6, kButtonText}, {x0 + 3, y0 + 3, kButtonFace}});
  // A push only queues the event; PumpPending is what brings it to the form. The button goes up
  // are sent separately, so the pressed look can be probed in between.
  headless::PushMouseDown(handle_, x0 + 3, y0 + 3);
  PumpPending();
  ASSERT_TRUE(button.IsPressed());
  // Pressed, one shadow ring in a single colour replaces both raised rings inside the frame, so
  // all its corners match and the face begins at offset 2 already.
  check("pressed", {{x0, y0, kWindowFrame}, {x1, y1, kWindowFrame}, {x0 + 1, y0 + 1, kButtonShadow},
                    {x1 - 1, y1 - 1, kButtonShadow}, {x1 - 1, y0 + 1, kButtonShadow},
                    {x0 + 2, y0 + 2, kButtonFace}});
  headless::PushMouseUp(handle_, x0 + 3, y0 + 3);
  PumpPending();
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(ControlsTest, AButtonsTextIsCentredAndMovesOneDownRightWhilePressed) {
  WCommandButton button;
  ASSERT_TRUE(button.Create(form_));
  button.SetText("W");
  button.SetLeft(10);
  button.SetTop(10);
  button.SetWidth(61);
  button.SetHeight(40);
  const WRect r = button.GetRect();
  // Skips the outer 5 pixels on each side, since the dots of the focus ring, 4 inside, have the
  // text's colour and would count as glyph. Coordinates are relative to the button.
  auto textInk = [&] {
    std::set<std::pair<int, int>> ink;
    for (int y = r.y + 5; y < r.y + r.h - 5; ++y)
      for (int x = r.x + 5; x < r.x + r.w - 5; ++x)
        if (At(x, y) == Scheme(scheme_color::kButtonText)) ink.insert({x - r.x, y - r.y});
    return ink;
  };
  const WFont& font = button.TextFont();
  // The expected corner of the text cell, rounded down: a text 10 wide in the 61 wide button would
  // start at (61 - 10) / 2 = 25.
  const int left = (r.w - font.TextWidth("W")) / 2, top = (r.h - font.CellHeight()) / 2;
  const auto raised = textInk();
  ASSERT_FALSE(raised.empty());
  // Starting values outside the 61 x 40 button, so the first pixel found replaces them.
  int minX = 1000, maxX = -1, minY = 1000;
  for (const auto& [x, y] : raised) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
  }
  EXPECT_GE(minX, left);
  // Lets a glyph reach one column past its measured width.
  EXPECT_LT(maxX, left + font.TextWidth("W") + 1);
  EXPECT_GE(minY, top);
  // No mouse up follows, so the button is still held down when the pixels are compared.
  headless::PushMouseDown(handle_, r.x + 1, r.y + 1);
  PumpPending();
  std::set<std::pair<int, int>> moved;
  for (const auto& [x, y] : raised) moved.insert({x + 1, y + 1});
  EXPECT_EQ(textInk(), moved);
}

// ---- The text box ----

class TextBoxTest : public ControlsTest {
 protected:
  // The focus comes last and is asserted, because the tests push keys and text at the form's
  // window and count on the form passing them to this box.
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(box_.Create(form_));
    box_.SetFont(WFont(WString::FromUtf8("12.ＭＳ Ｐゴシック.Bold.CharSet=128")));
    box_.SetLeft(20);
    box_.SetTop(10);
    box_.SetWidth(85);
    box_.SetHeight(16);
    ASSERT_TRUE(box_.SetFocus());
  }
  WTextBox box_;
};

// Editing steps, through the form's input.
struct Key {
  // A virtual key code. Letters go by their upper-case character, as 'A' in the Ctrl+A case, and
  // produce no text by themselves: text arrives only through Type.
  std::uint32_t key;
  bool shift = false, ctrl = false;
};
// One push of text, which may hold several characters. The box takes or refuses them one at a
// time, so a refused one does not stop those after it.
struct Type {
  const char* utf8;
};
// Text an input method is still composing. An empty string ends the composition without entering
// anything.
struct Compose {
  const char* utf8;
  int cursor;
};
using Step = std::variant<Key, Type, Compose>;

// Offsets count bytes of the stored code page 932 text, not of the UTF-8 written here: in "AミB"
// the end of ミ is 1 + 2 = 3. The anchor stays put while the caret moves, so the anchor may be the
// larger.
struct EditCase {
  const char* name;
  const char* text;  // UTF-8, put in with SetText
  int limit;
  int anchor, caret;  // the selection before the steps, in bytes
  std::vector<Step> steps;
  const char* want;  // UTF-8
  int wantAnchor, wantCaret;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class TextBoxEditing : public TextBoxTest, public testing::WithParamInterface<EditCase> {};

TEST_P(TextBoxEditing, GivesTheTextAndTheSelection) {
  const EditCase& c = GetParam();
  // This order matters: SetText puts the caret at 0, so the selection has to be set after it.
  box_.SetText(WString::FromUtf8(c.text));
  // The limit is in bytes, and 0 means none. With 9 of 10 used, "ミZヨ" loses ミ, which needs two,
  // takes Z to reach 10 and loses ヨ. A selection gives back its own bytes: replacing all 10 leaves
  // room for "SAYAKO", but replacing one byte leaves too little for ミ, and then nothing is deleted
  // either.
  box_.SetTextLimit(c.limit);
  box_.SetSelection(c.anchor, c.caret);
  for (const Step& step : c.steps) {
    if (const Key* key = std::get_if<Key>(&step)) {
      // The modifiers are state of the backend, not part of the pushed key. They are set before
      // the push and cleared only after the pump, so they neither miss this key nor leak into the
      // next step.
      headless::SetModifiers(WModifierState{.shift = key->shift, .ctrl = key->ctrl});
      headless::PushKeyDown(handle_, key->key);
      headless::PushKeyUp(handle_, key->key);
    } else if (const Type* type = std::get_if<Type>(&step)) {
      headless::PushText(handle_, type->utf8);
    } else {
      const Compose& compose = std::get<Compose>(step);
      // While a composition is open, Backspace and Left change nothing in the box, and the Type
      // that follows is the commit. With 1..3 of "ABCD" selected, composing か and committing 火
      // gives "A火D" with the caret at 1 + 2 = 3. After an empty composition Backspace works again.
      headless::PushComposition(handle_, compose.utf8, compose.cursor);
    }
    PumpPending();
    headless::SetModifiers(WModifierState{});
  }
  EXPECT_EQ(box_.GetText().ToUtf8(), c.want);
  EXPECT_EQ(box_.GetText(), WString::FromUtf8(c.want));
  // The box reports its selection ordered, without saying which end is the anchor; it is the end
  // where the caret is not. Two Shift+Left from 4 in "AミB" give start 1, end 4 and caret 1, so the
  // anchor is 4.
  const int anchor = box_.Caret() == box_.SelectionStart() ? box_.SelectionEnd() : box_.SelectionStart();
  EXPECT_EQ(anchor, c.wantAnchor);
  EXPECT_EQ(box_.Caret(), c.wantCaret);
}

// Keys pressed without a modifier; cases that need one spell out Key{code, shift, ctrl}.
const Key kBack{vk::kBack}, kDelete{vk::kDelete}, kLeft{vk::kLeft}, kRight{vk::kRight},
    kHome{vk::kHome}, kEnd{vk::kEnd};

INSTANTIATE_TEST_SUITE_P(
    Cases, TextBoxEditing,
    testing::Values(
        EditCase{"TypedIntoAnEmptyBox", "", 10, 0, 0, {Type{"ABC"}}, "ABC", 3, 3},
        EditCase{"TheLimitStopsSingleBytes", "", 10, 0, 0, {Type{"ABCDEFGHIJKL"}}, "ABCDEFGHIJ", 10, 10},
        EditCase{"ADoubleByteCharacterCountsTwo", "", 10, 0, 0, {Type{"ミヨノリエカ"}}, "ミヨノリエ", 10, 10},
        EditCase{"ADoubleByteCharacterIsNeverSplitAtTheLimit", "ABCDEFGHI", 10, 9, 9, {Type{"ミ"}},
                 "ABCDEFGHI", 9, 9},
        EditCase{"CharactersAfterARefusedOneAreStillTried", "ABCDEFGHI", 10, 9, 9, {Type{"ミZヨ"}},
                 "ABCDEFGHIZ", 10, 10},
        EditCase{"TheSelectionIsReplacedWithinTheLimit", "ミヨノリエ", 10, 0, 10, {Type{"SAYAKO"}}, "SAYAKO",
                 6, 6},
        EditCase{"ARefusedReplacementLeavesTheSelection", "ABCDEFGHIJ", 10, 9, 10, {Type{"ミ"}},
                 "ABCDEFGHIJ", 9, 10},
        EditCase{"ControlCharactersAreRefused", "", 10, 0, 0, {Type{"A\tB\x7f\r"}}, "AB", 2, 2},
        EditCase{"WhatCodePage932CannotHoldIsRefused", "", 10, 0, 0,
                 {Type{"\xF0\x9F\x98\x80" "A\xE2\x82\xAC" "B"}}, "AB", 2, 2},
        EditCase{"NoLimitAtZero", "", 0, 0, 0, {Type{"ABCDEFGHIJKLMNOP"}}, "ABCDEFGHIJKLMNOP", 16, 16},
        EditCase{"BackspaceRemovesAWholeCharacter", "AミB", 10, 3, 3, {kBack}, "AB", 1, 1},
        EditCase{"DeleteRemovesAWholeCharacter", "AミB", 10, 1, 1, {kDelete}, "AB", 1, 1},
        EditCase{"BackspaceAndDeleteAtTheEnds", "AB", 10, 0, 0, {kBack, kEnd, kDelete}, "AB", 2, 2},
        EditCase{"BackspaceRemovesTheSelection", "ミヨノリエ", 10, 2, 6, {kBack}, "ミリエ", 2, 2},
        EditCase{"LeftAndRightStepOverDoubleByteCharacters", "AミB", 10, 4, 4, {kLeft, kLeft, kRight}, "AミB", 3,
                 3},
        // "＝" is 81 81: its second byte has a lead byte's value, so characters are found from the start.
        EditCase{"ATrailByteThatLooksLikeALeadByte", "＝＝A", 10, 5, 5, {kLeft, kLeft, kBack}, "＝A", 0, 0},
        EditCase{"HomeAndEnd", "ABC", 10, 1, 1, {kEnd, Type{"x"}, kHome, Type{"y"}}, "yABCx", 1, 1},
        EditCase{"ShiftStretchesTheSelection", "ABCD", 10, 1, 1, {Key{vk::kEnd, true}, Type{"x"}}, "Ax", 2, 2},
        EditCase{"ShiftLeftFromTheAnchor", "AミB", 10, 4, 4, {Key{vk::kLeft, true}, Key{vk::kLeft, true}},
                 "AミB", 4, 1},
        EditCase{"LeftAndRightEndASelectionAtItsEdges", "ABCD", 10, 1, 3, {kLeft, Key{vk::kRight, true},
                 Key{vk::kRight, true}, kRight}, "ABCD", 3, 3},
        EditCase{"CtrlASelectsAll", "ミヨ", 10, 2, 2, {Key{'A', false, true}, kBack}, "", 0, 0},
        EditCase{"APlainAIsNoSelectAll", "ミヨ", 10, 2, 2, {Key{'A'}}, "ミヨ", 2, 2},
        EditCase{"ReturnTabAndEscAreLeftToTheForm", "AB", 10, 1, 1, {Key{vk::kReturn}, Key{vk::kTab},
                 Key{vk::kEscape}}, "AB", 1, 1},
        EditCase{"EditingKeysWaitWhileComposing", "AB", 10, 2, 2,
                 {Compose{"にほん", 3}, kBack, kLeft, Type{"日本"}}, "AB日本", 6, 6},
        EditCase{"ACommitReplacesTheSelection", "ABCD", 10, 1, 3, {Compose{"か", 1}, Type{"火"}}, "A火D", 3,
                 3},
        EditCase{"AnEmptyCompositionEndsItWithoutText", "AB", 10, 1, 1, {Compose{"かな", 2}, Compose{"", 0},
                 kBack}, "B", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextBoxTest, SetTextIsNotHeldToTheLimitAndASelectionSnapsToCharacters) {
  box_.SetTextLimit(4);
  box_.SetText(WString::FromUtf8("ミヨノリエ"));
  EXPECT_EQ(box_.GetText().size(), 10u) << "the limit is for typing only";
  EXPECT_EQ(box_.Caret(), 0);
  // Offsets inside a character move down to its first byte: 3 becomes 2 and 7 becomes 6. Those out
  // of range are held to the text, as -5 and 99 show next.
  box_.SetSelection(3, 7);
  EXPECT_EQ(box_.SelectionStart(), 2);
  EXPECT_EQ(box_.SelectionEnd(), 6);
  box_.SetSelection(-5, 99);
  EXPECT_EQ(box_.SelectionStart(), 0);
  EXPECT_EQ(box_.SelectionEnd(), 10);
}

// The look: the sunken border, the window colour inside, the selection in the highlight colours
// while the box shows the focus, and the caret.
TEST_F(TextBoxTest, PaintsItsBorderTheSelectionAndTheCaret) {
  using namespace scheme_color;
  box_.SetText(WString::FromUtf8("ノリエ"));
  box_.SelectAll();
  const WRect r = box_.GetRect();
  const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  // The button's edge reversed: shadow at the top and left, highlight at the bottom and right,
  // with the top right and bottom left corners going to the highlight.
  EXPECT_EQ(At(r.x, r.y), Scheme(kButtonShadow));
  EXPECT_EQ(At(x1 - 1, r.y), Scheme(kButtonShadow));
  EXPECT_EQ(At(r.x, y1 - 1), Scheme(kButtonShadow));
  EXPECT_EQ(At(x1, r.y), Scheme(kButtonHighlight));
  EXPECT_EQ(At(r.x, y1), Scheme(kButtonHighlight));
  EXPECT_EQ(At(x1, y1), Scheme(kButtonHighlight));
  EXPECT_EQ(At(x1 - 1, y1 - 1), Scheme(kWindow)) << "right of the text, inside";
  const int textWidth = box_.TextFont().TextWidth(box_.GetText());
  // The text starts 2 in from the left, past one column of border and one of margin. Taking the
  // highlight as the background leaves only the glyph pixels, which must be in the highlight text
  // colour.
  const auto selected = Ink(WRect{r.x + 2, r.y + 1, textWidth, r.h - 2}, Scheme(kHighlight));
  for (const auto& [x, y] : selected) EXPECT_EQ(At(x, y), Scheme(kHighlightText)) << x << "," << y;
  EXPECT_FALSE(selected.empty()) << "the glyphs show on the highlight";
  // The caret: one column of window text at the end of the text, the inner height.
  for (int y = r.y + 1; y < y1; ++y) EXPECT_EQ(At(r.x + 2 + textWidth, y), Scheme(kWindowText)) << y;

  // Without the keyboard the selection and the caret are not shown.
  headless::FocusWindow(0);
  PumpPending();
  ASSERT_FALSE(form_.IsActive());
  EXPECT_EQ(At(r.x + 2 + textWidth, r.y + 8), Scheme(kWindow));
  EXPECT_TRUE(Ink(WRect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Scheme(kWindow)).size() > 0);
  // Counts the pixels that are not highlight. Only if none is left does the count equal the whole
  // area inside the border.
  EXPECT_EQ(Ink(WRect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, Scheme(kHighlight)).size(),
            static_cast<std::size_t>((r.w - 2) * (r.h - 2)))
      << "no highlight left";
}

TEST_F(TextBoxTest, ACompositionIsUnderlinedAtTheCaret) {
  using namespace scheme_color;
  box_.SetText("A");
  box_.SetSelection(1, 1);
  headless::PushComposition(handle_, "か", 1);
  PumpPending();
  const WRect r = box_.GetRect();
  const WFont& font = box_.TextFont();
  const int left = r.x + 2 + font.TextWidth("A");
  const int width = font.TextWidth(WString::FromUtf8("か"));
  // The extra - 1 matters when the cell is taller than the inside, since C++ division rounds
  // towards zero: 14 rows and a cell of 17 give (14 - 17 - 1) / 2 = -2, where -3 / 2 would give
  // -1.
  const int top = r.y + 1 + (r.h - 2 - font.CellHeight() - 1) / 2;  // centred, rounding down
  // The font's underline row, moved up to the last row inside the border when it falls below.
  const int underline = std::min(top + font.UnderlineRow(), r.y + r.h - 2);
  for (int x = left; x < left + width; ++x) EXPECT_EQ(At(x, underline), Scheme(kWindowText)) << x;
  EXPECT_EQ(box_.GetText(), WString("A")) << "a composition is shown, not stored";
  EXPECT_EQ(box_.CompositionText(), WString::FromUtf8("か"));
}

TEST_F(TextBoxTest, TheTextScrollsToKeepTheCaretInView) {
  using namespace scheme_color;
  box_.SetTextLimit(0);
  headless::PushText(handle_, "WWWWWWWWWWWWWWWWWWWW");
  PumpPending();
  const WRect r = box_.GetRect();
  ASSERT_GT(box_.TextFont().TextWidth(box_.GetText()), r.w) << "the text is wider than the box";
  // The caret stands inside the box, at its right margin.
  int caretColumns = 0;
  // Looks for columns that are window text over the whole inner height, as the caret is. Each one
  // found must be at the expected place, so the count below proves there is one and it is nowhere
  // else.
  for (int x = r.x + 1; x < r.x + r.w - 1; ++x) {
    bool column = true;
    for (int y = r.y + 1; y < r.y + r.h - 1; ++y) column = column && At(x, y) == Scheme(kWindowText);
    caretColumns += column;
    if (column) {
      // From the right: the border is at r.w - 1 and the margin at r.w - 2, so the caret's last
      // place is r.w - 3. For this box that is 20 + 85 - 3 = 102.
      EXPECT_EQ(x, r.x + r.w - 3) << "the caret at the last column before the margin";
    }
  }
  EXPECT_GE(caretColumns, 1);
  headless::PushKeyDown(handle_, vk::kHome);
  PumpPending();
  EXPECT_EQ(box_.Caret(), 0);
  // With the caret back at 0 the text must have scrolled back too, so the caret stands at the
  // text's left start.
  for (int y = r.y + 1; y < r.y + r.h - 1; ++y) EXPECT_EQ(At(r.x + 2, y), Scheme(kWindowText)) << y;
}

TEST_F(TextBoxTest, AClickPutsTheCaretAtTheNearestCharacterEdge) {
  box_.SetText("AAAA");
  const WFont& font = box_.TextFont();
  const int a = font.TextWidth("A");
  const WRect r = box_.GetRect();
  // With letters 8 wide the third spans 16 to 24 of the text and its middle is 20. This click
  // lands on 19 and goes to the edge before the letter, the next lands on 21 and goes to the edge
  // after it.
  headless::ClickAt(handle_, r.x + 2 + 2 * a + a / 2 - 1, r.y + 5);  // just left of the middle of the third
  PumpPending();
  EXPECT_EQ(box_.Caret(), 2);
  headless::ClickAt(handle_, r.x + 2 + 2 * a + a / 2 + 1, r.y + 5);
  PumpPending();
  EXPECT_EQ(box_.Caret(), 3);
}

}  // namespace
