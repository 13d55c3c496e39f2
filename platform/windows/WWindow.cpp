#include "platform/windows/WWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/core/WMessageLoop.h"
#include "platform/core/internal/event_sink.h"
#include "platform/graphics/WCanvas.h"
#include "platform/windows/WFormTemplate.h"
#include "platform/windows/internal/window_registry.h"

namespace {
std::unordered_map<backend::WindowHandle, WWindow*>& Handles() {
  static std::unordered_map<backend::WindowHandle, WWindow*> handles;
  return handles;
}
}  // namespace

void WWindowRegistry::Add(backend::WindowHandle handle, WWindow& window) {
  WSetBackendEventSink(&WWindowRegistry::Deliver);
  Handles()[handle] = &window;
}
void WWindowRegistry::Remove(backend::WindowHandle handle) { Handles().erase(handle); }
WWindow* WWindowRegistry::Find(backend::WindowHandle handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : it->second;
}
backend::WindowHandle WWindowRegistry::OwnerHandle(const WWindow* window) {
  if (!window || !window->IsValid() || !window->native_->shown) return 0;
  return window->native_->handle;
}

backend::WindowHandle WWindowRegistry::HandleOf(const WWindow* window) {
  return window && window->IsValid() ? window->native_->handle : 0;
}

void WWindowRegistry::AddChild(WWindow& parent, WWindow& child) {
  child.parent_ = &parent;
  parent.children_.push_back(&child);
}

void WWindowRegistry::ForgetAll() {
  for (auto& [handle, window] : Handles()) {
    window->native_->alive = false;
    window->native_->handle = 0;
  }
  Handles().clear();
}

void WWindowRegistry::Deliver(const backend::Event& event) {
  WWindow* window = Find(event.window);
  if (!window) return;
  switch (event.kind) {
    case backend::EventKind::KeyDown:
    case backend::EventKind::KeyUp: {
      WEventData data{event.kind == backend::EventKind::KeyDown ? WEventID::KeyDown : WEventID::KeyUp,
                      event.virtualKey};
      window->CallEventHandlers(data);
      break;
    }
    case backend::EventKind::CloseRequest:
      Close(*window);
      break;
  }
}

void WWindowRegistry::Close(WWindow& window) {
  const auto life = window.LifeToken();
  if (!window.CallEventHandlers(WEventID::Close) && !life.expired()) window.Destroy();
}

const WControlTemplate* WFormTemplate::FindControl(int controlId) const {
  for (const auto& control : controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

bool WDisplayCanvas::Attach(WWindow& window) {
  attached_ = window.IsValid();
  return attached_;
}

WWindow::WWindow() = default;

WWindow::~WWindow() {
  for (WWindow* child : children_) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->children_, this);
  if (native_ && native_->handle) {
    WWindowRegistry::Remove(native_->handle);
    backend::DestroyWindow(native_->handle);
  }
}

bool WWindow::IsValid() const { return native_ && native_->alive; }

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
    backend::ShowWindow(native_->handle);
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
  CallEventHandlers(WEventID::Destroy);
  if (life.expired()) return true;  // a handler deleted the window, which destroyed it
  native_->alive = false;
  // The children go with their parent; their objects stay with their owners, and a child's
  // handlers may delete a sibling, so each is looked up again before it goes.
  for (WWindow* child : std::vector<WWindow*>(children_)) {
    if (std::find(children_.begin(), children_.end(), child) != children_.end()) child->Destroy();
  }
  if (native_->handle) {
    WWindowRegistry::Remove(native_->handle);
    backend::DestroyWindow(native_->handle);
    native_->handle = 0;
  }
  return true;
}

void WWindow::PostClose() {
  if (!IsValid() || !native_->handle) return;
  const backend::WindowHandle handle = native_->handle;
  // The window may be gone by the time the message runs: look it up then.
  WPostMessage([handle] {
    if (WWindow* window = WWindowRegistry::Find(handle)) WWindowRegistry::Close(*window);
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
      backend::Present(native_->handle, shown->Pixels(), client.w, client.h);
      return;
    }
  }
  WBitmap& pixels = native_->client;
  if (pixels.Width() != client.w || pixels.Height() != client.h) {
    WDisplayCanvas screen;
    screen.AttachScreen();
    if (!pixels.CreateCompatible(screen, client.w, client.h)) return;
  }
  std::fill_n(pixels.Pixels(), static_cast<std::size_t>(client.w) * client.h,
              backColor_.DrawValue());
  for (const WWindow* child : children_) {
    if (child->IsValid()) child->PaintInto(pixels, child->rect_.x, child->rect_.y);
  }
  backend::Present(native_->handle, pixels.Pixels(), client.w, client.h);
}

void WWindow::PaintInto(WBitmap&, int, int) const {}

const WBitmap* WWindow::CoveringBitmap(const WRect&) const { return nullptr; }

WForm::~WForm() = default;

bool WForm::Create(WResourceID templateId, WWindow* owner, const WFont* font) {
  const WFormTemplate* form = WFindFormTemplate(templateId);
  if (!form) {
    std::fprintf(stderr, "cannot create a window: no window template %d\n", templateId.id);
    return false;
  }
  rect_ = form->rect;
  text_ = form->caption;
  if (font) SetFont(*font);

  backend::WindowDesc desc;
  desc.captionUtf8 = text_.ToUtf8();
  desc.outerX = rect_.x;
  desc.outerY = rect_.y;
  desc.clientWidth = std::max(0, rect_.w - kNonClientWidth);
  desc.clientHeight = std::max(0, rect_.h - kNonClientHeight);
  desc.toolWindow = form->toolWindow;
  desc.sizingBorder = form->sizingBorder;
  desc.icon = form->iconId ? WFindIconImage(WResourceID{form->iconId}) : nullptr;
  desc.owner = WWindowRegistry::HandleOf(owner);

  std::string error;
  const backend::WindowHandle handle = backend::CreateWindow(desc, error);
  if (!handle) {
    std::fprintf(stderr, "cannot create a window: %s\n", error.c_str());
    return false;
  }
  native_ = std::make_unique<Native>();
  native_->handle = handle;
  WWindowRegistry::Add(handle, *this);
  CallEventHandlers(WEventID::Create);
  return IsValid();
}

void WForm::SetFullScreenView(bool on) {
  if (IsValid() && native_->handle) backend::SetFullScreenView(native_->handle, on);
}

bool WForm::IsFullScreenView() const {
  return IsValid() && native_->handle && backend::IsFullScreenView(native_->handle);
}

bool WPictureBox::Create(WWindow& parent, WResourceID templateId, int controlId, const WFont* font) {
  const WFormTemplate* form = WFindFormTemplate(templateId);
  const WControlTemplate* control = form ? form->FindControl(controlId) : nullptr;
  if (!control || control->kind != WControlKind::PictureBox || !parent.IsValid()) return false;
  rect_ = control->rect;
  if (font) SetFont(*font);
  native_ = std::make_unique<Native>();
  WWindowRegistry::AddChild(parent, *this);
  return true;
}

void WPictureBox::SetBitmap(const WBitmap* bitmap) {
  bitmap_ = bitmap;
  Repaint();
}

void WPictureBox::PaintInto(WBitmap& client, int originX, int originY) const {
  if (!bitmap_ || bitmap_->IsEmpty()) return;
  // Unscaled at the box's top-left corner, clipped to the box and to the client area; worked out
  // in 64 bits so that no position overflows.
  const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t{originX});
  const std::int64_t y0 = std::max<std::int64_t>(0, -std::int64_t{originY});
  const std::int64_t x1 = std::min<std::int64_t>({rect_.w, bitmap_->Width(), std::int64_t{client.Width()} - originX});
  const std::int64_t y1 = std::min<std::int64_t>({rect_.h, bitmap_->Height(), std::int64_t{client.Height()} - originY});
  if (x0 >= x1) return;
  for (std::int64_t row = y0; row < y1; ++row) {
    std::memcpy(client.Pixels() + (originY + row) * client.Width() + (originX + x0),
                bitmap_->Pixels() + row * bitmap_->Width() + x0,
                static_cast<std::size_t>(x1 - x0) * sizeof(WPixel));
  }
}

const WBitmap* WPictureBox::CoveringBitmap(const WRect& client) const {
  const bool covers = bitmap_ && rect_ == client && bitmap_->Width() == client.w &&
                      bitmap_->Height() == client.h;
  return covers ? bitmap_ : nullptr;
}
