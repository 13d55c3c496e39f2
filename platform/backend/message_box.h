#pragma once
// The backend's message boxes: modal for the whole program, shown over their owner. Which buttons a
// box has and what its keys do is decided by the portable code (WMessageBox.h); the backend shows
// them as it is told.

#include <string>
#include <vector>

#include "platform/backend/windows.h"
#include "platform/windows/WMessageBox.h"

namespace backend {

struct MessageBoxButton {
  int id;
  std::string label;
  bool returnKey;  // Return presses it
  bool escapeKey;  // Esc presses it; with no such button Esc does nothing
};

constexpr int kMessageBoxClosed = -1;  // closed without a button (its close box)
constexpr int kMessageBoxFailed = 0;   // it could not be shown

// WMessageBox: blocks until answered and gives the pressed button's id, kMessageBoxClosed, or
// kMessageBoxFailed with the reason in `error`. `owner` is 0 or a shown window.
int MessageBox(WindowHandle owner, const std::string& textUtf8, const std::string& captionUtf8,
               const std::vector<MessageBoxButton>& buttons, WMessageIcon icon, std::string& error);

}  // namespace backend
