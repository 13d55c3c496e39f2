#pragma once
// Windows. A WForm is a top-level window made from a template resource; its controls (picture box,
// labels, text box, buttons) are drawn by the platform into the form's client area. Geometry of a
// form is its outer rectangle in screen pixels; of a control, its rectangle in the parent's client
// pixels.
//
// The outer size of a form is its client size plus its non-client frame (kNonClientWidth x
// kNonClientHeight, the same for every look); its outer position is the client's position less the
// borders the window manager actually puts around it, so a position that was read comes back the
// same when set.

#include <memory>
#include <vector>

#include "platform/graphics/WBitmap.h"
#include "platform/graphics/WColor.h"
#include "platform/core/WEvent.h"
#include "platform/text/WFont.h"
#include "platform/graphics/WResource.h"
#include "platform/text/WString.h"

constexpr int kNonClientWidth = 5;    // outer width less client width
constexpr int kNonClientHeight = 25;  // outer height less client height

class WWindow : public WObject {
 public:
  WWindow();
  ~WWindow() override;

  bool IsValid() const;  // a native window (or control) exists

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
  void SetText(const WString& text);
  WString GetText() const;
  void SetFont(const WFont& font);
  const WFont* GetFont() const;
  void SetBackColor(WColor color);
  void SetName(const WString& name);
  const WString& GetName() const;

  bool Show();
  // Raises DestroyEvent, destroys the children and the native window.
  bool Destroy();
  // Queues a close request: CloseEvent is raised once the current handler has returned.
  void PostClose();

  WWindow* GetParent() const { return parent_; }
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

  virtual void PaintInto(WBitmap& clientPixels, int originX, int originY) const;
  // The bitmap this control shows when it alone covers `client` exactly, pixel for pixel: the
  // window then presents that bitmap as it is, without composing a copy.
  virtual const WBitmap* CoveringBitmap(const WRect& client) const;
};

class WForm : public WWindow {
 public:
  ~WForm() override;
  // Creates the native window from template `templateId`, owned by `owner` (none: top-level);
  // CreateEvent is raised while it is being created, before it is shown. Returns false when no
  // window could be made (the reason is written to standard error).
  bool Create(WResourceID templateId, WWindow* owner, const WFont* font = nullptr);

  // The borderless full-screen view: the form's frame covers the display the form is on, at the
  // largest whole-number scale that fits (see WFrameScale.h), centred on black. The form keeps its
  // size and place in screen units, so nothing the program reads of it changes. Alt+Enter switches
  // it too, in the platform, before any key handler; keys and closing work the same in either view.
  void SetFullScreenView(bool on);
  bool IsFullScreenView() const;
};

class WPictureBox : public WWindow {
 public:
  // Creates control `controlId` of template `templateId` as a child of `parent`.
  bool Create(WWindow& parent, WResourceID templateId, int controlId, const WFont* font = nullptr);
  // Shares the bitmap (no copy; it must outlive the picture box or be replaced) and repaints the
  // parent at once, before returning. The bitmap is drawn unscaled at the box's top-left corner.
  void SetBitmap(const WBitmap* bitmap);

 protected:
  void PaintInto(WBitmap& clientPixels, int originX, int originY) const override;
  const WBitmap* CoveringBitmap(const WRect& client) const override;

 private:
  const WBitmap* bitmap_ = nullptr;
};
