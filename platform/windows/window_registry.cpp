// The registry of native windows and the delivery of the backend's events to their forms.

#include "platform/windows/internal/window_registry.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/internal/event_sink.h"
#include "platform/windows/internal/controllers.h"

namespace {

// The map holds plain pointers and owns no form, so an entry must go before its form does. A
// function-local static is built at the first call, so a form registered during start-up finds it
// ready. Its iteration order is unspecified, which is why the listing functions sort by handle.
std::unordered_map<backend::WindowHandle, WForm*>& Handles() {
  static std::unordered_map<backend::WindowHandle, WForm*> handles;
  return handles;
}

// Returned by reference so that SetModal and Remove can write through it; null means that no form
// is modal.
WForm*& ModalForm() {
  static WForm* modal = nullptr;
  return modal;
}

// Copies everything but the text, which arrives as UTF-8 and has to be converted; the two text
// cases in Deliver fill data.text themselves.
WEventData FromBackend(const backend::Event& event, WEventID id) {
  WEventData data{id};
  data.key = event.virtualKey;
  data.modifiers = event.modifiers;
  data.x = event.x;
  data.y = event.y;
  data.button = event.button;
  data.cursor = event.cursor;
  data.repeat = event.repeat;
  return data;
}

// What a disabled form still takes: releases (so that nothing stays held or captured in it) and
// the news of the keyboard coming and going.
bool ReachesDisabledForm(backend::EventKind kind) {
  switch (kind) {
    case backend::EventKind::KeyUp:
    case backend::EventKind::MouseUp:
    case backend::EventKind::FocusGained:
    case backend::EventKind::FocusLost:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The sink is set before the handle is entered, and setting it again for each later form changes
// nothing. Adding a handle that is already listed replaces its form.
void WWindowRegistry::Add(backend::WindowHandle handle, WForm& form) {
  WSetBackendEventSink(&WWindowRegistry::Deliver);
  Handles()[handle] = &form;
}

void WWindowRegistry::Remove(backend::WindowHandle handle) {
  auto it = Handles().find(handle);
  if (it == Handles().end()) return;
  // Cleared along with the entry, or Modal would go on handing out a form that is no longer
  // registered.
  if (ModalForm() == it->second) ModalForm() = nullptr;
  Handles().erase(it);
}

WForm* WWindowRegistry::Find(backend::WindowHandle handle) {
  auto it = Handles().find(handle);
  return it == Handles().end() ? nullptr : it->second;
}

// Gives the forms owned by this handle in ascending handle order. Handle 0 stands for no owner, so
// asking for it gives an empty list rather than every unowned form.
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

std::vector<WForm*> WWindowRegistry::All() {
  std::vector<std::pair<backend::WindowHandle, WForm*>> all(Handles().begin(), Handles().end());
  // Handles are unique keys, so the order is settled by the handle alone and is the same on every
  // call for the same set of forms.
  std::sort(all.begin(), all.end());
  std::vector<WForm*> forms;
  for (const auto& entry : all) forms.push_back(entry.second);
  return forms;
}

WForm* WWindowRegistry::ActiveForm() {
  // All returns a separate list, so this walk doesn't depend on the map staying unchanged.
  for (WForm* form : All()) {
    if (form->IsActive()) return form;
  }
  return nullptr;
}

void WWindowRegistry::SetModal(WForm* form) { ModalForm() = form; }
WForm* WWindowRegistry::Modal() { return ModalForm(); }

backend::WindowHandle WWindowRegistry::OwnerHandle(const WWindow* window) {
  // A window that is missing, invalid or not shown gives 0, meaning no owner, and so does a
  // disabled form. HandleOf below asks only for validity.
  if (!window || !window->IsValid() || !window->native_->shown) return 0;
  if (const auto* form = dynamic_cast<const WForm*>(window); form && !form->IsEnabled()) return 0;
  return window->native_->handle;
}

backend::WindowHandle WWindowRegistry::HandleOf(const WWindow* window) {
  return window && window->IsValid() ? window->native_->handle : 0;
}

void WWindowRegistry::AddChild(WWindow& parent, WWindow& child) {
  // Both directions are linked with plain pointers, and neither side takes ownership.
  child.parent_ = &parent;
  parent.children_.push_back(&child);
}

void WWindowRegistry::ForgetAll() {
  // The controllers are forgotten first, while the forms are still registered. Each form is then
  // marked dead and loses its handle before the map is cleared, since afterwards there would be no
  // way to reach it from here.
  WControllerHub::ForgetAll();
  for (auto& [handle, form] : Handles()) {
    form->native_->alive = false;
    form->native_->handle = 0;
  }
  Handles().clear();
  ModalForm() = nullptr;
}

// Picks the form that gets controller input: a shown modal form first, then an enabled active
// form, and failing both, the enabled, shown, unowned form with the lowest handle. Returns null
// when none fits.
WForm* WWindowRegistry::KeyboardForm() {
  // While a modal box shows, the buttons are the box's, as the keys are.
  if (WForm* modal = Modal(); modal && modal->IsShown()) return modal;
  WForm* oldest = nullptr;
  backend::WindowHandle oldestHandle = 0;
  for (const auto& [handle, form] : Handles()) {
    if (!form->IsEnabled()) continue;
    if (form->native_->active) return form;
    // The map has no order, so the lowest handle is searched for: with handles 7 and 3 both
    // eligible, 3 wins whichever comes up first.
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
      // Controller events skip the window lookup and the disabled check below, because the hub
      // handles them.
      WControllerHub::Deliver(event);
      return;
    default:
      break;
  }
  WForm* form = Find(event.window);
  // An event can still name a window that has left the registry; it is dropped.
  if (!form) return;
  if (!form->IsEnabled() && !ReachesDisabledForm(event.kind)) return;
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
    case backend::EventKind::FocusGained: {
      // The focus handler may destroy the form, so the token is taken before the call and tested
      // before the form is touched again. Modal is also read after the handler, so a box that the
      // handler opened or closed is taken into account.
      const auto life = form->LifeToken();
      form->FocusEvent(true);
      // A window the user activates while a modal box shows hands the keyboard straight back to
      // the box, as the window system the game was made for does.
      WForm* modal = Modal();
      if (!life.expired() && !form->IsEnabled() && modal && modal != form) modal->Activate();
      break;
    }
    case backend::EventKind::FocusLost:
      form->FocusEvent(false);
      break;
    default:
      break;
  }
}

void WWindowRegistry::Close(WWindow& window) {
  // A true result from the handlers means that the request was dealt with and the window stays.
  // The token covers a handler that destroys the window itself and returns false: Destroy must not
  // then be called on it.
  const auto life = window.LifeToken();
  if (!window.CallEventHandlers(WEventID::Close) && !life.expired()) window.Destroy();
}
