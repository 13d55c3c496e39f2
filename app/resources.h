#pragma once
// The program's own resources: the main window's template and the icons.

#include "platform/windows/WWindow.h"
#include "render/frame.h"

// The main window's template: a tool window captioned "Sorakage" with picture box 102.
constexpr int ID_Form1 = 1000;
constexpr int kPictureBoxControlId = 102;

// The main window's outer size, 485 x 665: the frame in the picture box, which fills the client
// area, and the platform's non-client frame around it.
constexpr int kMainWindowWidth = kFrameBitmapWidth + kNonClientWidth;
constexpr int kMainWindowHeight = kFrameBitmapHeight + kNonClientHeight;

struct WResourceTable;

// The program's table of templates and icons.
const WResourceTable& ProgramResources();
// Makes the templates and icons available to the platform; once, before the first window.
void RegisterProgramResources();
