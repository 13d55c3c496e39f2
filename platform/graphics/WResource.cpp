#include "platform/graphics/WResource.h"

namespace {
WResourceTable& Table() {
  static WResourceTable table;
  return table;
}
}  // namespace

const WControlTemplate* WFormTemplate::FindControl(int controlId) const {
  for (const auto& control : controls) {
    if (control.id == controlId) return &control;
  }
  return nullptr;
}

void WRegisterResources(const WResourceTable& table) { Table() = table; }

const WFormTemplate* WFindFormTemplate(WResourceID id) {
  return Table().findForm ? Table().findForm(id.id) : nullptr;
}

const WIconImage* WFindIconImage(WResourceID id) {
  return Table().findIcon ? Table().findIcon(id.id) : nullptr;
}
