#include "platform/windows/WWindow.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "platform/core/WMessageLoop.h"
#include "platform/core/internal/event_sink.h"
#include "platform/graphics/WCanvas.h"
#include "platform/windows/WCommandButton.h"
#include "platform/windows/WControl.h"
#include "platform/windows/WFormTemplate.h"
#include "platform/windows/WInput.h"
#include "platform/windows/internal/controllers.h"
#include "platform/windows/internal/window_registry.h"

namespace {
std::unordered_map<backend::WindowHandle, WForm*>& Handles() {
  static std::unordered_map<backend::WindowHandle, WForm*> handles;
  return handles;
}

WEventData FromBackend(const backend::Event& event, WEventID id) {
  WEventData data{id};
  data.key = event.virtualKey;
  data.modifiers = event.modifiers;
  data.x = event.x;
  data.y = event.y;
  data.button = event.button;
  data.cursor = event.cursor;
  return data;
}
}  // namespace

void WWindowRegistry::Add(backend::WindowHandle handle, WForm& form) {
  WSetBackendEventSink(&WWindowRegistry::Deliver);
  Handles()[handle] = &form;
}
void WWindowRegistry::Remove(backend::WindowHandle handle) { Handles().erase(handle); }
WForm* WWindowRegistry::Find(backend::WindowHandle handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : it->second;
}

std::vector<WForm*> WWindowRegistry::OwnedBy(backend::WindowHandle owner) {
  std::vector<std::pair<backend::WindowHandle, WForm*>> owned;
  for (const auto& [handle, form] : Handles()) {
    if (owner != 0 && form->native_->owner == owner) owned.emplace_back(handle, form);
  }
  std::sort(owned.begin(), owned.end());
  std::vector<WForm*> forms;
  for (const auto& entry : owned) forms.push_back(entry.second);
  return forms;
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
  WControllerHub::ForgetAll();
  for (auto& [handle, form] : Handles()) {
    form->native_->alive = false;
    form->native_->handle = 0;
  }
  Handles().clear();
}

WForm* WWindowRegistry::KeyboardForm() {
  WForm* oldest = nullptr;
  backend::WindowHandle oldestHandle = 0;
  for (const auto& [handle, form] : Handles()) {
    if (form->native_->active) return form;
    if (form->native_->shown && form->native_->owner == 0 && (!oldest || handle < oldestHandle)) {
      oldest = form;
      oldestHandle = handle;
    }
  }
  return oldest;
}

void WWindowRegistry::ControllerEvent(WForm& form, const WEventData& event) {
  form.ControllerEvent(event);
}

void WWindowRegistry::Deliver(const backend::Event& event) {
  switch (event.kind) {
    case backend::EventKind::ControllerAdded:
    case backend::EventKind::ControllerRemoved:
    case backend::EventKind::ControllerButtonDown:
    case backend::EventKind::ControllerButtonUp:
    case backend::EventKind::ControllerAxis:
      WControllerHub::Deliver(event);
      return;
    default:
      break;
  }
  WForm* form = Find(event.window);
  if (!form) return;
  switch (event.kind) {
    case backend::EventKind::KeyDown:
      form->KeyEvent(FromBackend(event, WEventID::KeyDown));
      break;
    case backend::EventKind::KeyUp:
      form->KeyEvent(FromBackend(event, WEventID::KeyUp));
      break;
    case backend::EventKind::CloseRequest:
      Close(*form);
      break;
    case backend::EventKind::MouseDown:
      form->MouseEvent(FromBackend(event, WEventID::MouseDown));
      break;
    case backend::EventKind::MouseUp:
      form->MouseEvent(FromBackend(event, WEventID::MouseUp));
      break;
    case backend::EventKind::TextInput: {
      WEventData data = FromBackend(event, WEventID::TextInput);
      data.text = WString::FromUtf8Refusing(event.textUtf8).Bytes();
      form->TextEvent(data);
      break;
    }
    case backend::EventKind::TextComposition: {
      // Shown only, never stored: a character the code page lacks shows as '?' until committed.
      WEventData data = FromBackend(event, WEventID::Composition);
      data.text = WString::FromUtf8(event.textUtf8).Bytes();
      form->TextEvent(data);
      break;
    }
    case backend::EventKind::FocusGained:
      form->FocusEvent(true);
      break;
    case backend::EventKind::FocusLost:
      form->FocusEvent(false);
      break;
    default:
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
      backend::Present(native_->handle, shown->Pixels(), client.w, client.h);
      return;
    }
  }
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
  WFormStyle style;
  style.visible = false;  // a template's form is shown by its creator, once it is built
  style.toolWindow = form->toolWindow;
  style.sizingBorder = form->sizingBorder;
  style.systemMenu = form->systemMenu;
  style.minimizeBox = form->minimizeBox;
  style.maximizeBox = form->maximizeBox;
  if (!MakeNative(style, form->iconId, owner)) return false;
  CallEventHandlers(WEventID::Create);
  return IsValid();
}

bool WForm::Create(WWindow* owner, const WRect& outer, const WString& caption,
                   const WFormStyle& style) {
  rect_ = outer;
  rect_.w = std::max(0, rect_.w);
  rect_.h = std::max(0, rect_.h);
  text_ = caption;
  if (!MakeNative(style, 0, owner)) return false;
  CallEventHandlers(WEventID::Create);
  if (style.visible && IsValid()) Show();
  return IsValid();
}

bool WForm::MakeNative(const WFormStyle& style, int iconId, WWindow* owner) {
  backend::WindowDesc desc;
  desc.captionUtf8 = text_.ToUtf8();
  desc.outerX = rect_.x;
  desc.outerY = rect_.y;
  desc.clientWidth = std::max(0, rect_.w - kNonClientWidth);
  desc.clientHeight = std::max(0, rect_.h - kNonClientHeight);
  desc.toolWindow = style.toolWindow;
  desc.sizingBorder = style.sizingBorder;
  desc.closeBox = style.systemMenu;
  desc.minimizeBox = style.minimizeBox;
  desc.maximizeBox = style.maximizeBox;
  desc.topmost = style.topmost;
  desc.icon = iconId ? WFindIconImage(WResourceID{iconId}) : nullptr;
  desc.owner = WWindowRegistry::HandleOf(owner);

  std::string error;
  const backend::WindowHandle handle = backend::CreateWindow(desc, error);
  if (!handle) {
    std::fprintf(stderr, "cannot create a window: %s\n", error.c_str());
    return false;
  }
  native_ = std::make_unique<Native>();
  native_->handle = handle;
  native_->owner = desc.owner;
  WWindowRegistry::Add(handle, *this);
  return true;
}

void WForm::SetFullScreenView(bool on) {
  if (IsValid() && native_->handle) backend::SetFullScreenView(native_->handle, on);
}

bool WForm::IsFullScreenView() const {
  return IsValid() && native_->handle && backend::IsFullScreenView(native_->handle);
}

bool WForm::Activate() {
  if (!IsShown() || !native_->handle) return false;
  backend::FocusWindow(native_->handle);
  return true;
}

bool WForm::IsActive() const { return IsValid() && native_->active; }

WWindow* WForm::GetOwner() const {
  return IsValid() ? WWindowRegistry::Find(native_->owner) : nullptr;
}

void WForm::ChildGone(WWindow& child) {
  if (static_cast<WWindow*>(focus_) == &child) {
    focus_ = nullptr;
    UpdateTextInput();
  }
  if (static_cast<WWindow*>(capture_) == &child) capture_ = nullptr;
  if (static_cast<WWindow*>(defaultButton_) == &child) defaultButton_ = nullptr;
}

void WForm::SetFocusedControl(WControl* control) {
  if (control == focus_) return;
  WControl* previous = focus_;
  focus_ = control;
  if (previous) {
    previous->FocusChanged();
    previous->CallEventHandlers(WEventID::LostFocus);
  }
  if (focus_) {
    focus_->FocusChanged();
    focus_->CallEventHandlers(WEventID::GotFocus);
  }
  UpdateTextInput();
  Repaint();
}

void WForm::UpdateTextInput() {
  if (!IsValid() || !native_->handle) return;
  const bool wanted = native_->active && focus_ && focus_->IsValid() && focus_->TakesTypedText();
  if (wanted == native_->textInput) return;
  native_->textInput = wanted;
  WRect caret;
  if (wanted) {
    caret = focus_->CaretRect();
    caret.x += focus_->GetLeft();
    caret.y += focus_->GetTop();
  }
  backend::SetTextInput(native_->handle, wanted, caret);
}

void WForm::KeyEvent(const WEventData& event) {
  WEventData data = event;
  WControl* control = focus_ && focus_->IsValid() ? focus_ : nullptr;
  if (!control) {
    CallEventHandlers(data);
    return;
  }
  const auto life = control->LifeToken();
  if (control->CallEventHandlers(data) || life.expired()) return;
  const bool used = event.id == WEventID::KeyDown ? control->KeyDown(event) : control->KeyUp(event);
  if (!used && event.id == WEventID::KeyDown) DialogKey(event);
}

bool WForm::DialogKey(const WEventData& event) {
  if (event.key == vk::kTab) {  // Tab: the next control that takes the focus, Shift+Tab the one before
    std::vector<WControl*> stops;
    for (WWindow* child : children_) {
      auto* control = dynamic_cast<WControl*>(child);
      if (control && control->IsValid() && control->IsShown() && control->TakesFocus()) {
        stops.push_back(control);
      }
    }
    if (stops.empty()) return false;
    auto at = std::find(stops.begin(), stops.end(), focus_);
    std::size_t index = at == stops.end() ? 0 : static_cast<std::size_t>(at - stops.begin());
    const bool back = (event.modifiers & kModifierShift) != 0;
    if (at != stops.end()) index = (index + (back ? stops.size() - 1 : 1)) % stops.size();
    SetFocusedControl(stops[index]);
    return true;
  }
  if (event.key == vk::kReturn && defaultButton_ && defaultButton_->IsValid()) {
    defaultButton_->Click();
    return true;
  }
  return false;
}

void WForm::MouseEvent(const WEventData& event) {
  if (event.id == WEventID::MouseUp && capture_) {
    WControl* control = capture_;
    capture_ = nullptr;
    const int x = event.x - control->GetLeft(), y = event.y - control->GetTop();
    control->MouseUp(x, y, x >= 0 && y >= 0 && x < control->GetWidth() && y < control->GetHeight());
    return;
  }
  if (event.id == WEventID::MouseDown && event.button == WMouseButton::Left) {
    // The topmost control under the point: the one made last.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      auto* control = dynamic_cast<WControl*>(*it);
      if (!control || !control->IsValid() || !control->IsShown()) continue;
      const WRect r = control->GetRect();
      if (event.x < r.x || event.y < r.y || event.x >= r.x + r.w || event.y >= r.y + r.h) continue;
      if (control->TakesFocus()) SetFocusedControl(control);
      if (!control->IsValid()) return;
      capture_ = control;
      control->MouseDown(event.x - r.x, event.y - r.y);
      return;
    }
  }
  WEventData data = event;
  CallEventHandlers(data);
}

void WForm::TextEvent(const WEventData& event) {
  WControl* control = focus_ && focus_->IsValid() && focus_->TakesTypedText() ? focus_ : nullptr;
  if (!control) return;
  WEventData data = event;
  const auto life = control->LifeToken();
  if (control->CallEventHandlers(data) || life.expired()) return;
  if (event.id == WEventID::TextInput) {
    control->TypedText(WString(event.text));
  } else {
    control->Composition(WString(event.text), event.cursor);
  }
}

void WForm::FocusEvent(bool gained) {
  if (!gained) {
    const auto life = LifeToken();
    WControllerHub::FormLosesKeyboard(*this);
    if (life.expired() || !IsValid()) return;
  }
  native_->active = gained;
  if (!gained) capture_ = nullptr;
  if (gained && !focus_) {
    for (WWindow* child : children_) {
      auto* control = dynamic_cast<WControl*>(child);
      if (control && control->IsValid() && control->IsShown() && control->TakesFocus()) {
        focus_ = control;
        control->CallEventHandlers(WEventID::GotFocus);
        break;
      }
    }
  }
  if (focus_) focus_->FocusChanged();
  UpdateTextInput();
  const auto life = LifeToken();
  CallEventHandlers(gained ? WEventID::GotFocus : WEventID::LostFocus);
  if (!life.expired()) Repaint();
}
