#pragma once
// The title screen: the frame cleared to black and "Hit Return Key" over its lower part. It stays
// until the first game step redraws the frame. (The title picture is not loaded yet.)

#include "render/frame.h"

class WPictureBox;

void ShowTitleScreen(FrameSurface& frame, WPictureBox& pictureBox);
