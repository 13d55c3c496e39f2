#pragma once
// Where the message loop hands the backend's events. The loop knows timers and posted messages
// only; the window layer, above it, installs the sink that finds each event's window and raises
// its handlers, as soon as it makes its first window. Until then no event has a window to reach,
// and the loop drops them. Internal to platform/.

#include "platform/backend/events.h"

using WBackendEventSink = void (*)(const backend::Event& event);

void WSetBackendEventSink(WBackendEventSink sink);
