#pragma once
// A bitmap: 32-bit 0x00RRGGBB pixels, row-major, row 0 at the top.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/WColor.h"
#include "platform/graphics/WResource.h"

class WDisplayCanvas;

// Bytes held for the library's bitmap constructors.
using WBuffer = std::vector<std::uint8_t>;

// A point in a bitmap's history of writes (WBitmap::Mark), for asking later what was written since.
struct WBitmapMark {
  std::uint64_t bitmap = 0;  // which bitmap: every one made, copied or recreated is another
  std::uint64_t write = 0;   // how many writes it had had
};

// Copies of a bitmap share its pixels until either is written to; so does a hold on them
// (PixelsHold), which is how a window keeps a frame it has yet to copy without the step copying it.
//
// A bitmap also keeps where it was written to, so that whoever shows it again copies only the
// rectangles that changed (ChangesSince). Drawing code says where it writes (PixelsWithin); a
// writer that does not (Pixels) leaves every pixel counted as changed. Filling the whole bitmap
// with the colour it was last filled with refills only what was drawn since: a game step's black
// background costs the area of the last step's shapes, not of the frame.
class WBitmap {
 public:
  WBitmap();
  WBitmap(const WBitmap& other);
  WBitmap& operator=(const WBitmap& other);
  WBitmap(WBitmap&& other) noexcept;
  WBitmap& operator=(WBitmap&& other) noexcept;

  // A blank (black) bitmap of the display's pixel format.
  bool CreateCompatible(const WDisplayCanvas& model, int width, int height);
  // A packed Windows bitmap, as a BMP file holds it: an optional 14-byte file header ("BM", whose
  // pixel-data offset is then used), otherwise the information header first; that header of 40 or
  // 12 bytes and no other. Our check of these forms comes first, then SDL's own BMP reader builds
  // the picture (1, 4, 8, 16, 24 or 32 bits per pixel, bit fields, run-length rows, top-down
  // rows). Anything
  // else, or data too short for what its headers describe, leaves the bitmap empty and gives false.
  bool CreateFromPacked(const WBuffer& bytes);

  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixels, to write anywhere: every pixel then counts as changed.
  WPixel* Pixels();
  const WPixel* Pixels() const { return pixels_ ? pixels_->data() : nullptr; }
  WPixel At(int x, int y) const { return (*pixels_)[static_cast<std::size_t>(y) * width_ + x]; }
  // Keeps the pixels as they are now (the const Pixels()) alive and unchanged for as long as the
  // hold lasts: a write meanwhile goes to a copy of them.
  std::shared_ptr<const void> PixelsHold() const { return pixels_; }

  // The pixels, to write only within `area` (clipped to the bitmap), which is noted as written.
  WPixel* PixelsWithin(const WRect& area);
  // Every pixel set to `color`.
  void Fill(WPixel color);

  // Where the history of writes stands now.
  WBitmapMark Mark() const { return {id_, writes_}; }
  // The rectangles written to since `mark`, appended to `out` (they may overlap); false when that
  // is not known (a mark of another bitmap, one too old, or writes that did not say where): then
  // any pixel may have changed.
  bool ChangesSince(const WBitmapMark& mark, std::vector<WRect>& out) const;

 private:
  struct Write {
    std::uint64_t number;
    WRect area;
  };

  void Note(const WRect& area);
  void ForgetWrites();  // every pixel counts as changed from here
  void Recreated();     // another picture: a new bitmap as far as any mark goes
  void Emptied();
  std::vector<WPixel>& Own();    // the pixels, to write: copied first while shared
  std::vector<WPixel>& Fresh();  // new pixels, none shared, empty

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<std::vector<WPixel>> pixels_;  // none while empty from the start or moved from

  std::uint64_t id_;
  std::uint64_t writes_ = 0;
  std::uint64_t knownAfter_ = 0;  // the writes after this one are all in `history_`
  std::vector<Write> history_;    // numbers rising
  std::optional<WPixel> filledWith_;  // the colour of the last Fill, while its writes since are known
  std::uint64_t filledAt_ = 0;
};
