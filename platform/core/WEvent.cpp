#include "platform/core/WEvent.h"

#include <algorithm>

WObject::~WObject() {
  // A dispatch under way holds a snapshot of the entries; it must not call them for a dead object.
  for (auto& entry : entries_) entry->detached = true;
}

int WObject::AddEventHandlers(WEventTable table) {
  const int handle = nextHandle_++;
  for (auto& entry : table) {
    entries_.push_back(std::make_shared<Entry>(Entry{handle, entry.id, std::move(entry.handler)}));
  }
  return handle;
}

void WObject::RemoveEventHandlers(int handle) {
  for (auto& entry : entries_) {
    if (entry->handle == handle) entry->detached = true;
  }
  std::erase_if(entries_, [handle](const auto& entry) { return entry->handle == handle; });
}

bool WObject::CallEventHandlers(WEventData& event) {
  // A handler may attach or detach tables, or delete other handlers' owners: walk a snapshot of
  // the matching entries, newest first, and skip any detached meanwhile.
  std::vector<std::shared_ptr<Entry>> matching;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if ((*it)->id == event.id) matching.push_back(*it);
  }
  for (const auto& entry : matching) {
    if (entry->detached) continue;
    if (entry->handler(*this, event)) return true;
  }
  return false;
}
