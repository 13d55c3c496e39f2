#pragma once
// Window templates, as an executable's resources carry them: a form's caption, rectangle, look and
// controls. The program's resource table hands them out (WFindFormTemplate).

#include <vector>

#include "platform/graphics/WResource.h"
#include "platform/text/WString.h"

enum class WControlKind { PictureBox, Label, TextBox, CommandButton, Icon };

struct WControlTemplate {
  int id = 0;
  WControlKind kind = WControlKind::PictureBox;
  WRect rect;  // in the parent's client pixels
  bool visible = true;
};

struct WFormTemplate {
  int id = 0;
  WString caption;
  WRect rect;  // design-time outer rectangle, usually replaced at start-up
  bool toolWindow = false;  // small title bar, no task-bar button
  bool sizingBorder = true;
  bool systemMenu = true;   // with a close box
  bool minimizeBox = true;
  bool maximizeBox = true;
  int iconId = 0;           // 0: no icon of its own
  std::vector<WControlTemplate> controls;

  const WControlTemplate* FindControl(int controlId) const;
};
