/*
 * Holds pixels that copies share until one is written to, beside a numbered log of the rectangles
 * written. PixelsWithin logs its area and then hands out unshared pixels, while Pixels drops the
 * log because the writes could land anywhere. Fill and ChangesSince both search that log by
 * number, one to repaint little, the other to report changes. A new picture takes a new id, which
 * makes earlier marks useless. Writes are logged when the pointer is handed out, so a pointer kept
 * past a later Mark changes pixels unnoticed.
 */
#include "platform/graphics/WBitmap.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/graphics/WCanvas.h"

namespace {

// Sizes beyond these are taken as damage rather than pictures; they also keep every size
// computation below far from overflow. 2^25 pixels are 128 MiB of 32-bit pixels.
constexpr std::int64_t kMaxSide = 32768;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

// Both limits count: 32768 by 1024 is exactly 2^25 pixels and passes, 32768 by 1025 does not.
bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         width * height <= kMaxPixels;
}

// The history keeps at most this many writes; past it the older half is forgotten. A game step
// makes about sixty.
constexpr std::size_t kHistoryLimit = 4096;

// Ids start at 1, so a default WBitmapMark, with bitmap 0, matches no bitmap.
std::uint64_t NewBitmapId() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

WBitmap::WBitmap() : id_(NewBitmapId()) {}

WBitmap::WBitmap(const WBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), id_(NewBitmapId()) {}

WBitmap& WBitmap::operator=(const WBitmap& other) {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  Recreated();
  return *this;
}

// The id and the log move along, so marks taken of `other` now hold for this bitmap.
WBitmap::WBitmap(WBitmap&& other) noexcept
    : width_(other.width_), height_(other.height_), pixels_(std::move(other.pixels_)),
      id_(other.id_), writes_(other.writes_), knownAfter_(other.knownAfter_),
      history_(std::move(other.history_)), filledWith_(other.filledWith_),
      filledAt_(other.filledAt_) {
  other.Emptied();
}

WBitmap& WBitmap::operator=(WBitmap&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  id_ = other.id_;
  writes_ = other.writes_;
  knownAfter_ = other.knownAfter_;
  history_ = std::move(other.history_);
  filledWith_ = other.filledWith_;
  filledAt_ = other.filledAt_;
  other.Emptied();
  return *this;
}

// What a move leaves behind: no pixels, and no history shared with the bitmap that took them.
void WBitmap::Emptied() {
  width_ = height_ = 0;
  pixels_.reset();
  Recreated();
}

// A hold counts as a sharer too. The copy moves the pixels, so pointers fetched earlier may then
// show the old ones.
std::vector<WPixel>& WBitmap::Own() {
  if (!pixels_) return Fresh();
  if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<WPixel>>(*pixels_);
  return *pixels_;
}

std::vector<WPixel>& WBitmap::Fresh() {
  pixels_ = std::make_shared<std::vector<WPixel>>();
  return *pixels_;
}

void WBitmap::Recreated() {
  id_ = NewBitmapId();
  ForgetWrites();
}

// Counts as a write itself: with writes_ at 5 both numbers become 6, so a mark at 5 is refused and
// one taken now is good.
void WBitmap::ForgetWrites() {
  ++writes_;
  knownAfter_ = writes_;
  history_.clear();
  filledWith_.reset();
}

WPixel* WBitmap::Pixels() {
  ForgetWrites();
  return Own().data();
}

void WBitmap::Note(const WRect& area) {
  const WRect clipped = area.Intersect(WRect{0, 0, width_, height_});
  if (clipped.IsEmpty()) return;
  if (history_.size() >= kHistoryLimit) {
    const auto half = history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2);
    // Read before the erase, which invalidates `half`. With numbers 1 to 4096 this gives 2048, and
    // a mark at 2048 can still be answered from 2049 on.
    knownAfter_ = (half - 1)->number;
    history_.erase(history_.begin(), half);
    // Some writes since that fill are no longer listed, so the next Fill must paint everything.
    if (filledAt_ < knownAfter_) filledWith_.reset();
  }
  history_.push_back(Write{++writes_, clipped});
}

WPixel* WBitmap::PixelsWithin(const WRect& area) {
  Note(area);
  return Own().data();
}

void WBitmap::Fill(WPixel color) {
  if (IsEmpty()) return;
  if (filledWith_ == color) {
    // Only what was drawn since the last fill differs from it.
    const auto since = std::upper_bound(
        history_.begin(), history_.end(), filledAt_,
        [](std::uint64_t number, const Write& write) { return number < write.number; });
    // Copied out first, because PixelsWithin below adds to history_ and may erase from it, which
    // would invalidate `since`.
    std::vector<WRect> drawn;
    drawn.reserve(static_cast<std::size_t>(history_.end() - since));
    for (auto it = since; it != history_.end(); ++it) drawn.push_back(it->area);
    for (const WRect& area : drawn) {
      // Note clipped the area when it was logged, and a change of size clears the log, so the rows
      // lie within the pixels.
      WPixel* row = PixelsWithin(area) + static_cast<std::size_t>(area.y) * width_ + area.x;
      for (int y = 0; y < area.h; ++y, row += width_) std::fill_n(row, area.w, color);
    }
  } else {
    std::fill_n(PixelsWithin(WRect{0, 0, width_, height_}), pixels_->size(), color);
  }
  // Needed after a refill as well, since Note may have reset it on the way.
  filledWith_ = color;
  // Taken after the refill's own writes: a fill at 7, shapes at 8 and 9 and their refill at 10 and
  // 11 give 11, so the next Fill skips all four.
  filledAt_ = writes_;
}

bool WBitmap::ChangesSince(const WBitmapMark& mark, std::vector<WRect>& out) const {
  // A refusal leaves `out` untouched.
  if (mark.bitmap != id_ || mark.write < knownAfter_ || mark.write > writes_) return false;
  const auto since = std::upper_bound(
      history_.begin(), history_.end(), mark.write,
      [](std::uint64_t number, const Write& write) { return number < write.number; });
  for (auto it = since; it != history_.end(); ++it) out.push_back(it->area);
  return true;
}

bool WBitmap::CreateCompatible(const WDisplayCanvas& model, int width, int height) {
  // Even a refused call drops the old picture and its marks; copies and holds keep their pixels,
  // as Fresh makes a new vector.
  Recreated();
  std::vector<WPixel>& pixels = Fresh();
  width_ = height_ = 0;
  if (!model.IsAttached() || !SizeAllowed(width, height)) return false;
  pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), WRgb(0, 0, 0));
  // Set only once the pixels exist, so that a failed allocation leaves the bitmap empty.
  width_ = width;
  height_ = height;
  return true;
}
