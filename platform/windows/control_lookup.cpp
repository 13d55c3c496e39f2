/*
 * Answers focus and hit-test queries by scanning a window's child list afresh on each call,
 * keeping no state, and looks up a form template's controls by id.
 */
#include "platform/windows/internal/control_lookup.h"

#include "platform/windows/WControl.h"
#include "platform/windows/WFormTemplate.h"

namespace {

WControl* LiveShownControl(WWindow* child) {
  // The cast gives null for a child that is not a WControl, so callers test one pointer for kind,
  // validity and visibility.
  auto* control = dynamic_cast<WControl*>(child);
  return control && control->IsValid() && control->IsShown() ? control : nullptr;
}

}  // namespace

std::vector<WControl*> FocusStops(const WWindow& window) {
  std::vector<WControl*> stops;
  for (WWindow* child : window.Children()) {
    if (WControl* control = LiveShownControl(child); control && control->TakesFocus())
      stops.push_back(control);
  }
  return stops;
}

WControl* FirstFocusStop(const WWindow& window) {
  const std::vector<WControl*> stops = FocusStops(window);
  return stops.empty() ? nullptr : stops.front();
}

WControl* ControlAt(const WWindow& window, int x, int y) {
  const auto& children = window.Children();
  // Repaint paints children front to back of the list, so where two overlap the later one is on
  // top and must be tested first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (WControl* control = LiveShownControl(*it); control && control->GetRect().Contains(x, y))
      return control;
  }
  return nullptr;
}

const WControlTemplate* WFormTemplate::FindControl(int controlId) const {
  for (const auto& control : controls) {
    // With duplicate ids the first entry wins; the pointer refers into `controls`, so it lasts
    // only as long as that element.
    if (control.id == controlId) return &control;
  }
  return nullptr;
}
