#pragma once
// Windows. A WForm is a top-level window, made from a template resource or from a style; its
// controls (picture box, labels, text box, buttons: WControl.h) have no window of their own and
// are drawn by the platform into the form's client area. Geometry of a form is its outer rectangle
// in screen pixels; of a control, its rectangle in the parent's client pixels.
//
// The outer size of a form is its client size plus its non-client frame (kNonClientWidth x
// kNonClientHeight, the same for every look); its outer position is the client's position less the
// borders the window manager actually puts around it, so a position that was read comes back the
// same when set.
//
// Input. Every event the backend delivers names its form. Keys go to the form's focused control
// when it has one: first to that control's own KeyDownEvent and KeyUpEvent handlers, then to the
// control itself (a button presses on Return or Space, a text box edits); a key the control leaves
// is a dialog key of the form: Tab and Shift+Tab, and the arrow keys, move the focus through the
// controls that take it, in the order they were made (Left and Up back, Right and Down on), round
// the end; Return presses the form's default button, Esc its cancel button; a letter or digit, with
// Alt or without, presses the button whose mnemonic it is (WCommandButton.h). A focused control
// that takes typed text keeps the arrows and the letters without Alt. A form with a
// focused control answers new presses only: the auto-repeats of a key that was already held when
// the form took the keyboard reach neither its controls nor its handlers, and the text they type
// is dropped; a new press of the key counts as usual. A form without a focused control raises its
// own KeyDownEvent and KeyUpEvent (the main window's game keys, repeats included). A left button
// pressed over a control that takes the focus focuses it; the control under the press gets the
// press and, wherever the button is let go, the release. Other presses, and presses beside every
// control, raise the form's MouseDownEvent and MouseUpEvent. Typed text goes to the focused
// control, converted to code page 932: characters the code page cannot hold are refused there and
// then. Game controllers' buttons go to the form that has the keyboard (WControllers.h): first to
// its ControllerDownEvent and ControllerUpEvent handlers, and when those leave them, as dialog keys.
//
// A disabled form (the owner of a modal message box, WMessageBox.h) takes no key presses, clicks,
// typed text or close requests; releases and focus changes still reach it.
//
// Focus. A form learns that it has the keyboard from the backend (GotFocus, LostFocus); when it
// gains it without a focused control, its first control that takes the focus gets it. Text input
// is switched on in the backend only while the form has the keyboard and its focused control
// takes typed text, so that an input method never swallows the keys of the game's window.
//
// Owners. A form made with an owner stays above it and goes with it: destroying the owner destroys
// its owned forms first. When a form that has the keyboard is destroyed, the window system hands
// it back to the owner (backend/windows.h), as the one the game was made for does.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/WEvent.h"
#include "platform/graphics/WBitmap.h"
#include "platform/graphics/WColor.h"
#include "platform/graphics/WResource.h"
#include "platform/text/WFont.h"
#include "platform/text/WString.h"

class WCanvas;
class WControl;
class WCommandButton;

constexpr int kNonClientWidth = 5;    // outer width less client width
constexpr int kNonClientHeight = 25;  // outer height less client height

class WWindow : public WObject {
 public:
  WWindow();
  ~WWindow() override;

  bool IsValid() const;  // a native window (or control) exists
  bool IsShown() const;
  // Between the start of Destroy and its end (its DestroyEvent handlers run then).
  bool IsBeingDestroyed() const;

  int GetLeft() const;
  int GetTop() const;
  int GetWidth() const;
  int GetHeight() const;
  bool SetLeft(int left);
  bool SetTop(int top);
  bool SetWidth(int width);
  bool SetHeight(int height);
  WRect GetRect() const;
  WRect ClientRect() const;  // in the window's own client pixels (0, 0, w, h)

  // A form's caption, a control's text. Text equal to what is shown already changes nothing and
  // reaches no backend.
  virtual void SetText(const WString& text);
  WString GetText() const;
  void SetFont(const WFont& font);
  const WFont* GetFont() const;
  void SetBackColor(WColor color);
  WColor GetBackColor() const { return backColor_; }
  void SetName(const WString& name);
  const WString& GetName() const;

  // Shows the window; a form also asks for the keyboard focus.
  bool Show();
  // Raises DestroyEvent, destroys the children and the native window.
  bool Destroy();
  // Queues a close request: CloseEvent is raised once the current handler has returned.
  void PostClose();

  WWindow* GetParent() const { return parent_; }
  // The controls on this window, in the order they were made.
  const std::vector<WWindow*>& Children() const { return children_; }
  // Redraws the client area (background, then the controls) and presents it.
  void Repaint();

 protected:
  friend struct WWindowRegistry;
  struct Native;
  WRect Position() const;  // x and y only
  bool SetPosition(int left, int top);
  bool SetSize(int width, int height);
  WWindow* parent_ = nullptr;
  std::unique_ptr<Native> native_;
  std::vector<WWindow*> children_;
  WString text_;
  WString name_;
  WColor backColor_{10};
  std::unique_ptr<WFont> font_;
  WRect rect_;  // outer rect for a form (screen), client-relative rect for a control

  // A control paints itself in its own coordinates: the canvas's origin is the control's top-left
  // corner and its clip the control's rectangle within the client area.
  virtual void Paint(WCanvas& canvas) const;
  // The bitmap this control shows when it alone covers `client` exactly, pixel for pixel: the
  // window then presents that bitmap as it is, without composing a copy.
  virtual const WBitmap* CoveringBitmap(const WRect& client) const;
  // A child is being destroyed or deleted: forget every reference to it.
  virtual void ChildGone(WWindow& child);
};

// The look of a form made without a template: what a window's style and extended style say.
struct WFormStyle {
  bool visible = true;       // shown as soon as it is made
  bool toolWindow = false;   // small title bar, no task-bar button
  bool sizingBorder = true;
  bool systemMenu = true;    // with a close box
  bool minimizeBox = true;
  bool maximizeBox = true;
  bool topmost = false;      // kept above its owner
  bool modal = false;        // a message box: the window manager keeps it above the owner it blocks
};

class WForm : public WWindow {
 public:
  ~WForm() override;
  // Creates the native window from template `templateId`, owned by `owner` (none: top-level);
  // CreateEvent is raised while it is being created, before it is shown. Returns false when no
  // window could be made (the reason is written to standard error).
  bool Create(WResourceID templateId, WWindow* owner, const WFont* font = nullptr);
  // Creates a top-level window at the outer rectangle, owned by `owner` (none: top-level), with a
  // caption and a style; visible in the style means shown (and focused) at once.
  bool Create(WWindow* owner, const WRect& outer, const WString& caption, const WFormStyle& style);

  // The borderless full-screen view: the form's frame covers the display the form is on, at the
  // largest whole-number scale that fits (see WFrameScale.h), centred on black. The form keeps its
  // size and place in screen units, so nothing the program reads of it changes. Alt+Enter switches
  // it too, in the platform, before any key handler; keys and closing work the same in either view.
  void SetFullScreenView(bool on);
  bool IsFullScreenView() const;

  // Asks the window system for the keyboard focus; GotFocus follows when it is given.
  bool Activate();
  // Whether the form has the keyboard (between GotFocus and LostFocus).
  bool IsActive() const;
  WWindow* GetOwner() const;

  // The control that receives the keys, or nullptr.
  WControl* FocusedControl() const { return focus_; }
  // The button Return presses when the focused control does not use it.
  void SetDefaultButton(WCommandButton* button) { defaultButton_ = button; }
  WCommandButton* DefaultButton() const { return defaultButton_; }
  // The button Esc presses when the focused control does not use it (none: Esc does nothing).
  void SetCancelButton(WCommandButton* button) { cancelButton_ = button; }

  // See "A disabled form" above. A form is enabled when made.
  void SetEnabled(bool enabled);
  bool IsEnabled() const;
  // Why the last Create failed, as the window system said.
  const std::string& CreateError() const { return createError_; }

 protected:
  void ChildGone(WWindow& child) override;

 private:
  friend struct WWindowRegistry;
  friend class WControl;
  bool MakeNative(const WFormStyle& style, int iconId, WWindow* owner);
  void SetFocusedControl(WControl* control);
  // Backend events, from the registry.
  void KeyEvent(const WEventData& event);
  void MouseEvent(const WEventData& event);
  void TextEvent(const WEventData& event);
  void FocusEvent(bool gained);
  void ControllerEvent(const WEventData& event);
  bool DialogKey(const WEventData& event);
  // Whether a key-down is the repeat of a key held since before the form took the keyboard.
  bool HeldOver(const WEventData& event);
  // Text input on exactly while the form has the keyboard and its focused control takes text.
  void UpdateTextInput();

  WControl* focus_ = nullptr;
  WControl* capture_ = nullptr;  // the control a left press went to, until its release
  WCommandButton* defaultButton_ = nullptr;
  WCommandButton* cancelButton_ = nullptr;
  std::set<std::uint32_t> keysPressedHere_;  // gone down since the form took the keyboard
  bool textAfterHeldOverKey_ = false;        // the text of a held-over repeat is still to come
  std::string createError_;
  // The dialog key each controller button pressed (WControllers.h), until its release; key 0: none.
  struct ControllerKey {
    std::uint32_t key = 0;
    unsigned modifiers = 0;
  };
  std::array<ControllerKey, kControllerButtonCount> controllerKeys_{};
};
