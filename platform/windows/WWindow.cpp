#include "platform/windows/WWindow.h"

#include <algorithm>

#include "platform/core/WMessageLoop.h"
#include "platform/graphics/WCanvas.h"
#include "platform/windows/internal/window_registry.h"

bool WDisplayCanvas::Attach(WWindow& window) {
  attached_ = window.IsValid();
  return attached_;
}

WWindow::WWindow() = default;

WWindow::~WWindow() {
  for (WWindow* child : children_) child->parent_ = nullptr;
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->ChildGone(*this);
  }
  if (native_ && native_->handle) {
    WWindowRegistry::Remove(native_->handle);
    backend::DestroyWindow(native_->handle);
  }
}

bool WWindow::IsValid() const { return native_ && native_->alive; }
bool WWindow::IsShown() const { return IsValid() && native_->shown; }
bool WWindow::IsBeingDestroyed() const { return IsValid() && native_->destroying; }

int WWindow::GetLeft() const { return Position().x; }
int WWindow::GetTop() const { return Position().y; }

WRect WWindow::Position() const {
  WRect position{rect_.x, rect_.y, 0, 0};
  // A form's place is where the window system has it now: the user may have moved it.
  if (IsValid() && native_->handle) backend::GetOuterPosition(native_->handle, position.x, position.y);
  return position;
}

int WWindow::GetWidth() const { return rect_.w; }
int WWindow::GetHeight() const { return rect_.h; }

WRect WWindow::GetRect() const { return {GetLeft(), GetTop(), GetWidth(), GetHeight()}; }

WRect WWindow::ClientRect() const {
  if (native_ && native_->handle) {
    return {0, 0, std::max(0, rect_.w - kNonClientWidth), std::max(0, rect_.h - kNonClientHeight)};
  }
  return {0, 0, rect_.w, rect_.h};
}

bool WWindow::SetLeft(int left) { return SetPosition(left, GetTop()); }
bool WWindow::SetTop(int top) { return SetPosition(GetLeft(), top); }

bool WWindow::SetPosition(int left, int top) {
  if (!IsValid()) return false;
  rect_.x = left;
  rect_.y = top;
  if (native_->handle) backend::SetOuterPosition(native_->handle, left, top);
  else if (parent_) parent_->Repaint();
  return true;
}

bool WWindow::SetWidth(int width) { return SetSize(width, rect_.h); }
bool WWindow::SetHeight(int height) { return SetSize(rect_.w, height); }

bool WWindow::SetSize(int width, int height) {
  if (!IsValid()) return false;
  rect_.w = std::max(0, width);
  rect_.h = std::max(0, height);
  if (native_->handle) {
    const WRect client = ClientRect();
    backend::SetClientSize(native_->handle, client.w, client.h);
    if (native_->shown) Repaint();
  } else if (parent_) {
    parent_->Repaint();
  }
  return true;
}

void WWindow::SetText(const WString& text) {
  // The game sets its caption at every step, nearly always to the text already shown; each call
  // that reaches the window system costs it and the window manager a round of work for nothing.
  if (text == text_) return;
  text_ = text;
  if (IsValid() && native_->handle) backend::SetCaption(native_->handle, text_.ToUtf8());
}

WString WWindow::GetText() const { return text_; }

void WWindow::SetFont(const WFont& font) { font_ = std::make_unique<WFont>(font); }
const WFont* WWindow::GetFont() const { return font_.get(); }
void WWindow::SetBackColor(WColor color) { backColor_ = color; }
void WWindow::SetName(const WString& name) { name_ = name; }
const WString& WWindow::GetName() const { return name_; }

bool WWindow::Show() {
  if (!IsValid()) return false;
  native_->shown = true;
  if (native_->handle) {
    backend::ShowWindow(native_->handle, true);
    Repaint();
  } else if (parent_) {
    parent_->Repaint();
  }
  return true;
}

bool WWindow::Destroy() {
  // The window stays valid while its destroy handlers run (they may still read its geometry); a
  // Destroy from inside them is the one already under way.
  if (!IsValid() || native_->destroying) return false;
  native_->destroying = true;
  const auto life = LifeToken();
  // Owned windows go before their owner, as in the window system the game was made for.
  if (native_->handle) {
    for (WForm* owned : WWindowRegistry::OwnedBy(native_->handle)) {
      const auto ownerLife = LifeToken();
      owned->Destroy();
      if (ownerLife.expired()) return true;  // a handler of the owned window deleted its owner
    }
  }
  CallEventHandlers(WEventID::Destroy);
  if (life.expired()) return true;  // a handler deleted the window, which destroyed it
  native_->alive = false;
  // The children go with their parent; their objects stay with their owners, and a child's
  // handlers may delete a sibling, so each is looked up again before it goes.
  for (WWindow* child : std::vector<WWindow*>(children_)) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) child->Destroy();
  }
  if (native_->handle) {
    if (native_->textInput) backend::SetTextInput(native_->handle, false, WRect{});
    WWindowRegistry::Remove(native_->handle);
    backend::DestroyWindow(native_->handle);
    native_->handle = 0;
    native_->active = false;
  } else if (parent_) {
    parent_->ChildGone(*this);
    parent_->Repaint();
  }
  return true;
}

void WWindow::PostClose() {
  if (!IsValid() || !native_->handle) return;
  const backend::WindowHandle handle = native_->handle;
  // The window may be gone by the time the message runs: look it up then.
  WPostMessage([handle] {
    if (WForm* form = WWindowRegistry::Find(handle)) WWindowRegistry::Close(*form);
  });
}

void WWindow::Repaint() {
  if (!IsValid()) return;
  if (!native_->handle) {
    if (parent_) parent_->Repaint();
    return;
  }
  const WRect client = ClientRect();
  if (children_.size() == 1 && children_[0]->IsValid()) {
    if (const WBitmap* shown = children_[0]->CoveringBitmap(client)) {
      std::vector<WRect>& changes = native_->changes;
      changes.clear();
      const bool known = shown->ChangesSince(native_->presented, changes);
      backend::Present(native_->handle, shown->Pixels(), client.w, client.h,
                       known ? &changes : nullptr, shown->PixelsHold());
      native_->presented = shown->Mark();
      return;
    }
  }
  native_->presented = WBitmapMark{};
  WBitmap& pixels = native_->client;
  WDisplayCanvas screen;
  screen.AttachScreen();
  if (pixels.Width() != client.w || pixels.Height() != client.h) {
    if (!pixels.CreateCompatible(screen, client.w, client.h)) return;
  }
  std::fill_n(pixels.Pixels(), static_cast<std::size_t>(client.w) * client.h,
              backColor_.DrawValue());
  for (const WWindow* child : children_) {
    if (!child->IsValid() || !child->native_->shown) continue;
    // Each control starts from a canvas in its default state, as every opening of one does.
    WCanvas canvas;
    canvas.CreateCompatible(screen);
    canvas.SelectBitmap(pixels);
    canvas.SetOrigin(child->rect_.x, child->rect_.y);
    canvas.SetClip(child->rect_);
    child->Paint(canvas);
  }
  backend::Present(native_->handle, pixels.Pixels(), client.w, client.h);
}

void WWindow::Paint(WCanvas&) const {}

const WBitmap* WWindow::CoveringBitmap(const WRect&) const { return nullptr; }

void WWindow::ChildGone(WWindow&) {}
