#pragma once
// The program's own resources: the main window's template and the icons.

// The main window's template: a tool window captioned "Sorakage" with picture box 102.
constexpr int ID_Form1 = 1000;
constexpr int kPictureBoxControlId = 102;

struct WResourceTable;

// The program's table of templates and icons.
const WResourceTable& ProgramResources();
// Makes the templates and icons available to the platform; once, before the first window.
void RegisterProgramResources();
