#pragma once
// A masked 32 x 32 icon taken from the program's resources.

#include "platform/WResource.h"

class WIcon {
 public:
  // Takes the icon from the program's resources; an unknown number leaves the icon empty.
  bool Load(WResourceID id);
  bool IsEmpty() const { return image_ == nullptr; }
  const WIconImage* Image() const { return image_; }

 private:
  const WIconImage* image_ = nullptr;
};
