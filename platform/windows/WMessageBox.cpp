#include "platform/windows/WMessageBox.h"

#include "platform/windows/WWindow.h"
#include "platform/backend/message_box.h"
#include "platform/windows/internal/window_registry.h"

int WMessageBox(WWindow* owner, const WString& text, const WString& caption, WMessageButtons buttons,
                WMessageIcon icon, int defaultButton, WMessageModality) {
  // Every box is modal for the program: the loop is not run while it is open.
  const int pressed = backend::MessageBox(WWindowRegistry::OwnerHandle(owner), text.ToUtf8(),
                                          caption.ToUtf8(), buttons, icon, defaultButton);
  return pressed >= 1 && pressed <= 9 ? pressed : 10;
}
