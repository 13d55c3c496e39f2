#pragma once
// The title screen: the frame cleared to black, the title picture, and "Hit Return Key" over its
// lower part. It stays until the first game step redraws the frame.

#include "render/frame.h"

class WPictureBox;

void ShowTitleScreen(FrameSurface& frame, WPictureBox& pictureBox);
