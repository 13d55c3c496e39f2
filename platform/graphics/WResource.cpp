/*
 * Finds forms and icons through one shared table of callbacks, replaced whole at registration.
 */
#include "platform/graphics/WResource.h"

namespace {
WResourceTable& Table() {
  static WResourceTable table;
  return table;
}
}  // namespace

void WRegisterResources(const WResourceTable& table) { Table() = table; }

const WFormTemplate* WFindFormTemplate(WResourceID id) {
  // Until a callback is registered, every number yields null.
  return Table().findForm ? Table().findForm(id.id) : nullptr;
}

const WIconImage* WFindIconImage(WResourceID id) {
  return Table().findIcon ? Table().findIcon(id.id) : nullptr;
}
