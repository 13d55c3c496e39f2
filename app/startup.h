#pragma once
// The one routine through which the program shows message boxes.

#include "platform/text/WString.h"

class WWindow;

// Shows a modal message box and returns the name of the button that closed it: "Ok", "Cancel",
// "Abort", "Retry", "Ignore", "Yes", "No", "Close", or "Help" for any other outcome (a box that
// could not be shown included). The codes 0-5 choose the button set, the icon, the default button
// and the modality from their tables; any other code means OK, no icon, first, task-modal.
WString MessagePrompt(WWindow* owner, const WString& title, const WString& text, int buttons,
                      int icon, int defaultButton, int modality);
