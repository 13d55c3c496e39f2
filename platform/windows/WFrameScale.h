#pragma once
// Where a window's finished frame lands in the pixels the window system gives it.
//
// A window's frame is drawn pixel for pixel at its size in screen units. The display may hold
// more device pixels than that (a high-density display, a full-screen view): the frame is then
// shown at the largest whole-number scale that fits, every frame pixel a square of k x k device
// pixels, centred, the rest black. A whole number keeps every pixel the same size, which a
// fractional scale would not. Only when not even one whole scale fits (an output smaller than the
// frame) is the frame fitted as large as it goes without changing its proportions, centred; the
// renderer then samples by nearest pixel.
//
// At the window's own size the rectangle is the whole output, as when the frame was copied
// unscaled to the window's corner.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/WResource.h"

// The output rectangle for a `frameWidth` x `frameHeight` frame in an `outputWidth` x
// `outputHeight` output, in output pixels; empty (all zero) when either has no pixels.
constexpr WRect WFrameScaleRect(int frameWidth, int frameHeight, int outputWidth,
                                int outputHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
  const int scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
  int width = frameWidth * scale, height = frameHeight * scale;
  if (scale == 0) {
    // The side that limits: width / frameWidth against height / frameHeight, in integers. The
    // other side is rounded to the nearest pixel.
    const std::int64_t across = std::int64_t{outputWidth} * frameHeight;
    const std::int64_t down = std::int64_t{outputHeight} * frameWidth;
    if (across <= down) {
      width = outputWidth;
      height = static_cast<int>((across * 2 + frameWidth) / (frameWidth * std::int64_t{2}));
    } else {
      height = outputHeight;
      width = static_cast<int>((down * 2 + frameHeight) / (frameHeight * std::int64_t{2}));
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
  }
  return WRect{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

// Copies a `width` x `height` frame (row-major) into `out` at the whole-number `scale` (at least
// 1), every pixel a `scale` x `scale` square: each row is widened once and copied to the rows
// below it. `out` points at the rectangle's top-left pixel; `outPitch` is its row length in
// pixels.
// The rows of `frame` are `framePitch` pixels apart (a rectangle of a larger frame).
inline void WFrameScaleCopy(const std::uint32_t* frame, std::ptrdiff_t framePitch, int width,
                            int height, int scale, std::uint32_t* out, std::ptrdiff_t outPitch) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * sizeof *out;
  for (int y = 0; y < height; ++y, frame += framePitch) {
    std::uint32_t* row = out + y * scale * outPitch;
    if (scale == 1) {
      std::memcpy(row, frame, rowBytes);
      continue;
    }
    if (scale == 2) {
      // The full-screen view's usual scale, in a loop the compiler can widen.
      for (int x = 0; x < width; ++x) row[2 * x] = row[2 * x + 1] = frame[x];
    } else {
      std::uint32_t* to = row;
      for (int x = 0; x < width; ++x) {
        for (int i = 0; i < scale; ++i) *to++ = frame[x];
      }
    }
    for (int i = 1; i < scale; ++i) std::memcpy(row + i * outPitch, row, rowBytes);
  }
}

inline void WFrameScaleCopy(const std::uint32_t* frame, int width, int height, int scale,
                            std::uint32_t* out, std::ptrdiff_t outPitch) {
  WFrameScaleCopy(frame, width, width, height, scale, out, outPitch);
}

// The changed rectangles of a `width` x `height` frame (which may overlap, or reach out of it) as
// the few rectangles that a copy and a window system's update take best: the 16 x 16 tiles they
// touch, each row of tiles in runs, and runs of the same columns in rows one below the other made
// one. Where that covers most of the frame, the whole frame. None overlap; all lie in the frame.
inline std::vector<WRect> WFrameChangedTiles(const std::vector<WRect>& changed, int width,
                                             int height) {
  constexpr int kTile = 16;
  std::vector<WRect> out;
  if (width <= 0 || height <= 0) return out;
  const int across = (width + kTile - 1) / kTile, down = (height + kTile - 1) / kTile;
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(across) * down, 0);
  const WRect frame{0, 0, width, height};
  for (const WRect& rect : changed) {
    const WRect area = rect.Intersect(frame);
    if (area.IsEmpty()) continue;
    const int c1 = (area.x + area.w - 1) / kTile, r1 = (area.y + area.h - 1) / kTile;
    for (int r = area.y / kTile; r <= r1; ++r) {
      std::fill(marked.begin() + r * across + area.x / kTile, marked.begin() + r * across + c1 + 1,
                std::uint8_t{1});
    }
  }
  const auto tiles = std::count(marked.begin(), marked.end(), std::uint8_t{1});
  if (tiles == 0) return out;
  if (tiles * 4 >= static_cast<std::ptrdiff_t>(marked.size()) * 3) return {frame};

  // Runs in tile units; `open` holds the index in `out` of each run of the row above, to grow.
  std::vector<std::size_t> open, next;
  for (int r = 0; r < down; ++r) {
    next.clear();
    for (int c = 0; c < across;) {
      if (!marked[r * across + c]) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < across && marked[r * across + c]) ++c;
      const WRect run{start * kTile, r * kTile, (c - start) * kTile, kTile};
      std::size_t at = out.size();
      for (std::size_t index : open) {
        if (out[index].x == run.x && out[index].w == run.w) at = index;
      }
      if (at == out.size()) {
        out.push_back(run);
      } else {
        out[at].h += kTile;
      }
      next.push_back(at);
    }
    open.swap(next);
  }
  for (WRect& rect : out) rect = rect.Intersect(frame);
  return out;
}