#pragma once
// The backend's message boxes: modal for the whole program, shown over their owner.

#include <string>

#include "platform/backend/windows.h"
#include "platform/windows/WMessageBox.h"

namespace backend {

// WMessageBox: blocks until answered and gives the number of the pressed button (1 to 9), or 10
// when the box could not be shown. `owner` is 0 or a shown window.
int MessageBox(WindowHandle owner, const std::string& textUtf8, const std::string& captionUtf8,
               WMessageButtons buttons, WMessageIcon icon, int defaultButton);

}  // namespace backend
