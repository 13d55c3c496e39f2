#pragma once
// Finding a window's controls: the focus order and the control under a point. Internal to
// platform/.

#include <vector>

class WControl;
class WWindow;

// The controls of `window` that take the focus now (live, shown, of a kind that takes it), in the
// order they were made: the order Tab walks.
std::vector<WControl*> FocusStops(const WWindow& window);
// The first of them, or nullptr: the control a form focuses when it has none.
WControl* FirstFocusStop(const WWindow& window);
// The topmost live, shown control whose rectangle holds the client point: the one made last.
WControl* ControlAt(const WWindow& window, int x, int y);
