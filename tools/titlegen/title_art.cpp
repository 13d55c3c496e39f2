/*
 * Paints the title picture in memory and encodes bitmaps as BMP files. DrawTitleArt lays one layer
 * over another in a Picture of floating-point colours: sky, stars, name, rule, flares, then
 * sprites, a burst and shots. Layers either add light or cover what is there, so their order
 * shapes the result. Sums may pass 255 along the way; they are clamped once, when the Picture
 * becomes a WBitmap. Letters and sprite glows go through Masks, which are spread and blurred
 * before they tint the frame. Fixed seeds and hashes supply the randomness.
 */
#include "tools/titlegen/title_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/WCanvas.h"
#include "platform/graphics/WColor.h"
#include "platform/text/WFont.h"
#include "render/sprites.h"

namespace {

constexpr int W = kTitleArtWidth;
constexpr int H = kTitleArtHeight;

// Channels use the scale 0 to 255 but have no upper limit, so overlapping glows can add up before
// ToBitmap clamps them.
struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Rgb Mix(Rgb a, Rgb b, float t) { return a * (1 - t) + b * t; }
// The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte. EncodeBmp24
// relies on the same layout.
Rgb FromPixel(WPixel p) {
  return {static_cast<float>(p >> 16 & 0xFF), static_cast<float>(p >> 8 & 0xFF), static_cast<float>(p & 0xFF)};
}

// 0 up to edge0, 1 from edge1 on, and an S-curve between: a quarter of the way gives 0.156,
// halfway 0.5. The edges must differ, as their distance is the divisor.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A small fixed generator, so that the picture never depends on the library's.
class Dice {
 public:
  // The seed must not be 0: shifts and XORs of zero stay zero, and Next would return 0 for good.
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  float Next() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly. With all 32, rounding could yield 1.0,
    // and an index such as Next() * 5 would run past its array.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  std::uint32_t state_;
};

// Value noise: smoothly interpolated random values on a unit lattice, summed over octaves.
float Lattice(int x, int y) {
  // A hash stands in for a stored table, so the cells that share a corner get the same value for
  // it and the noise has no seams. Unsigned arithmetic lets the products wrap without undefined
  // behaviour, also for negative coordinates.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
float ValueNoise(float x, float y) {
  // floor, not a plain cast, which would round negative coordinates towards zero and break the
  // pattern there.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  // The S-curve is flat at both ends, so the slope has no kink where two cells meet.
  const float fx = Smoothstep(0, 1, x - x0), fy = Smoothstep(0, 1, y - y0);
  const float top = Lattice(x0, y0) * (1 - fx) + Lattice(x0 + 1, y0) * fx;
  const float bottom = Lattice(x0, y0 + 1) * (1 - fx) + Lattice(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}
float Clouds(float x, float y) {
  float sum = 0, amplitude = 0.5f;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude * ValueNoise(x, y);
    // Each octave is about twice as fine and half as strong. The odd factor and the offsets keep
    // the lattices from lining up, which would show as a grid.
    x = x * 2.03f + 17.0f;
    y = y * 2.03f + 5.0f;
    amplitude *= 0.5f;
  }
  // The five amplitudes sum to 0.96875, so this brings the range back to nearly 0 to 1.
  return sum / 0.97f;
}

class Picture {
 public:
  Picture() : pixels_(static_cast<std::size_t>(W) * H) {}
  // Does no bounds check: callers must stay in the frame or ask Inside first. Add and Blend do
  // that themselves and drop pixels outside, so shapes may run over the edge.
  Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * W + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  void Add(int x, int y, Rgb c) {
    if (Inside(x, y)) At(x, y) = At(x, y) + c;
  }
  // Alpha 1 replaces the pixel and 0 leaves it alone; values beyond are clamped so that Mix can't
  // overshoot.
  void Blend(int x, int y, Rgb c, float alpha) {
    if (Inside(x, y)) At(x, y) = Mix(At(x, y), c, std::clamp(alpha, 0.0f, 1.0f));
  }
  WBitmap ToBitmap() const;

 private:
  std::vector<Rgb> pixels_;
};

WBitmap Picture::ToBitmap() const {
  WDisplayCanvas screen;
  screen.AttachScreen();
  WBitmap bitmap;
  bitmap.CreateCompatible(screen, W, H);
  // Clamping must come before the narrowing cast, or a bright 300 would wrap round to a dark 44.
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    // One index walks both buffers, so the bitmap must hold its pixels in the same row order with
    // no gaps between rows.
    bitmap.Pixels()[i] = WRgb(channel(pixels_[i].r), channel(pixels_[i].g), channel(pixels_[i].b));
  }
  return bitmap;
}

// A grey mask (0 to 1 per pixel) of the frame's size, for glows and letters.
using Mask = std::vector<float>;

// A Gaussian blur done as a row pass and a column pass, which equals the full square kernel at far
// less cost: sigma 7 gives radius 21, so 2 * 43 reads per pixel instead of 43 * 43. Sigma must be
// above zero and the mask of the frame's size.
void Blur(Mask& mask, float sigma) {
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<float> kernel(2 * radius + 1);
  float total = 0;
  for (int k = -radius; k <= radius; ++k) total += kernel[k + radius] = std::exp(-0.5f * k * k / (sigma * sigma));
  // Weights that sum to 1 keep an evenly lit area at its brightness.
  for (float& k : kernel) k /= total;
  Mask pass(mask.size());
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float sum = 0;
      // Past the border the edge pixel is repeated, so the glow doesn't darken there. The result
      // goes to a second buffer because later pixels still need the unblurred neighbours.
      for (int k = -radius; k <= radius; ++k) sum += kernel[k + radius] * mask[y * W + std::clamp(x + k, 0, W - 1)];
      pass[y * W + x] = sum;
    }
  }
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float sum = 0;
      for (int k = -radius; k <= radius; ++k) sum += kernel[k + radius] * pass[std::clamp(y + k, 0, H - 1) * W + x];
      mask[y * W + x] = sum;
    }
  }
}

// Grows the shape: each pixel takes the highest value within the radius, so soft edges keep their
// partial coverage further out.
Mask Dilate(const Mask& mask, int radius) {
  Mask out(mask.size(), 0);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // The extra radius rounds off the disc. For radius 2 the limit is 6: the offset (1, 2)
          // with 5 is in, the corner (2, 2) with 8 is out.
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          const int sx = x + dx, sy = y + dy;
          if (sx >= 0 && sy >= 0 && sx < W && sy < H) best = std::max(best, mask[sy * W + sx]);
        }
      }
      out[y * W + x] = best;
    }
  }
  return out;
}

float LaneShade(int y) {
  // 1 far from the title line, 0.45 on it, with soft edges.
  const float inside = Smoothstep(kTitleLaneTop - 14.0f, kTitleLaneTop, y) *
                       (1 - Smoothstep(kTitleLaneBottom, kTitleLaneBottom + 14.0f, y));
  // Seven rows outside the lane the ramp is at 0.5, so the sky there keeps 1 - 0.275 = 0.725 of
  // its light.
  return 1 - 0.55f * inside;
}

bool InLane(int y, int margin = 0) { return y >= kTitleLaneTop - margin && y <= kTitleLaneBottom + margin; }

// Sets each pixel outright instead of adding to it, so it has to be the first layer.
void DrawBackdrop(Picture& picture) {
  const Rgb top{3, 5, 22}, middle{10, 9, 34}, bottom{1, 1, 7};
  const Rgb violet{95, 28, 120}, teal{16, 72, 118};
  for (int y = 0; y < H; ++y) {
    const float t = static_cast<float>(y) / (H - 1);
    // Both ramps meet at the middle colour at 42% of the height, so no edge shows.
    const Rgb sky = t < 0.42f ? Mix(top, middle, t / 0.42f) : Mix(middle, bottom, (t - 0.42f) / 0.58f);
    for (int x = 0; x < W; ++x) {
      const float clouds = Clouds(x / 150.0f, y / 150.0f);
      const float dx1 = (x - 310) / 250.0f, dy1 = (y - 200) / 170.0f;
      const float dx2 = (x - 110) / 210.0f, dy2 = (y - 430) / 130.0f;
      // Each cloud of colour is an ellipse that fades smoothly: one radius from its centre, about
      // 37% of the strength is left.
      const float near1 = std::exp(-(dx1 * dx1 + dy1 * dy1));
      const float near2 = std::exp(-(dx2 * dx2 + dy2 * dy2));
      // Noise below 0.38 gives no colour at all, which tears the clouds into wisps.
      const float wisps = Smoothstep(0.38f, 0.85f, clouds);
      Rgb c = sky + violet * (0.62f * near1 * wisps) + teal * (0.55f * near2 * wisps);
      picture.At(x, y) = c * LaneShade(y);
    }
  }
}

void DrawStars(Picture& picture) {
  Dice dice(0x50A4A6E5u);
  const Rgb tints[] = {{255, 255, 255}, {200, 220, 255}, {255, 240, 210}, {180, 200, 255}, {255, 220, 190}};
  for (int i = 0; i < 460; ++i) {
    const int x = static_cast<int>(dice.Next() * W), y = static_cast<int>(dice.Next() * H);
    // The cube makes most stars faint: a roll of 0.5 gives 0.23. It takes a roll of about 0.79 to
    // pass the 0.55 needed for a halo, so roughly one star in five has one.
    const float brightness = 0.12f + 0.88f * std::pow(dice.Next(), 3.0f);
    const Rgb tint = tints[static_cast<int>(dice.Next() * 5)];
    // The star is skipped only after its four rolls are taken, so moving the lane doesn't shift
    // the stars that follow.
    if (InLane(y, 4)) continue;
    picture.Add(x, y, tint * brightness);
    if (brightness > 0.55f) {
      const Rgb halo = tint * (brightness * 0.3f);
      picture.Add(x - 1, y, halo);
      picture.Add(x + 1, y, halo);
      picture.Add(x, y - 1, halo);
      picture.Add(x, y + 1, halo);
    }
  }
}

// A bright star with a soft core and four fading rays.
void DrawFlare(Picture& picture, int cx, int cy, float size, Rgb tint) {
  const int reach = static_cast<int>(size * 3);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const float d2 = static_cast<float>(dx * dx + dy * dy);
      float light = std::exp(-d2 / (0.35f * size * size)) * 1.1f;
      // The rays lie on the centre's own row and column. At the centre core and ray add up to 2.0,
      // which burns even a tinted star to white.
      if (dx == 0 || dy == 0) light += std::exp(-std::sqrt(d2) / (0.55f * size)) * 0.9f;
      picture.Add(cx + dx, cy + dy, tint * light);
    }
  }
}

// The name in large letters: supersampled glyphs (the font draws unsmoothed), a wide soft glow, a
// dark rim and a chrome fill that turns from white to deep blue at its middle.
void DrawName(Picture& picture, int& nameBottom) {
  constexpr int kSamples = 4;
  const WString name("Sorakage");
  WFont font;
  int points = 84;
  // Takes the largest size whose text fits 416 frame pixels, measured at four times the scale. If
  // none fits, the loop ends with the last font tried, at 22.
  for (; points > 20; points -= 2) {
    WString fontString(std::to_string(points * kSamples));
    fontString += WString::FromUtf8(".ＭＳ Ｐゴシック.Bold.Italic.CharSet=128");
    font.Create(fontString);
    if (font.IsValid() && font.TextWidth(name) <= 416 * kSamples) break;
  }
  WDisplayCanvas screen;
  screen.AttachScreen();
  // Leaves four frame rows free above and below the text cell, for strokes that reach outside it.
  const int bigWidth = W * kSamples, bigHeight = font.CellHeight() + 8 * kSamples;
  WBitmap big;
  big.CreateCompatible(screen, bigWidth, bigHeight);
  WCanvas canvas;
  canvas.CreateCompatible(screen);
  canvas.SelectBitmap(big);
  canvas.SetFont(font);
  canvas.SetTextColor(WColor(standard_color::kWhite));
  canvas.SetBackMode(WBackMode::Transparent);
  canvas.SetTextAlign(WTextAlign::Center);
  canvas.DrawText(bigWidth / 2, 4 * kSamples, name);
  canvas.Release();

  // Coverage at the frame's scale, then centred on x 240 with its top at y 118.
  const int smallHeight = bigHeight / kSamples;
  std::vector<float> coverage(static_cast<std::size_t>(W) * smallHeight, 0);
  // The box starts inside out, so the first lit pixel sets all four sides, and right stays -1 if
  // there is none.
  int left = W, right = -1, top = smallHeight, bottom = -1;
  for (int y = 0; y < smallHeight; ++y) {
    for (int x = 0; x < W; ++x) {
      int lit = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        // Any nonzero pixel counts as ink, which relies on the bitmap being black around the text.
        // Ten lit samples of the sixteen give a coverage of 0.625.
        for (int sx = 0; sx < kSamples; ++sx) lit += big.At(x * kSamples + sx, y * kSamples + sy) != 0;
      }
      const float c = static_cast<float>(lit) / (kSamples * kSamples);
      coverage[y * W + x] = c;
      if (c > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  // With no ink, nameBottom keeps the caller's value, so the rule still has a place to go.
  if (right < 0) return;
  // Centres the ink itself, not the text cell: a box from 50 to 449 has its middle at 250 and
  // moves by -10.
  const int shiftX = 240 - (left + right + 1) / 2, shiftY = 118 - top;
  Mask letters(static_cast<std::size_t>(W) * H, 0);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int fx = x + shiftX, fy = y + shiftY;
      if (fx >= 0 && fx < W && fy >= 0 && fy < H) letters[fy * W + fx] = coverage[y * W + x];
    }
  }
  const int nameTop = top + shiftY;
  nameBottom = bottom + shiftY;
  const float height = static_cast<float>(nameBottom - nameTop + 1);

  Mask glow = Dilate(letters, 3);
  // Copied before the first blur, so that both glows spread from the same sharp shape.
  Mask wide = glow;
  Blur(glow, 7);
  Blur(wide, 20);
  const Mask rim = Dilate(letters, 2);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * W + x;
      picture.Add(x, y, Rgb{30, 110, 255} * (1.1f * glow[i]) + Rgb{120, 40, 200} * (0.7f * wide[i]));
      // The order matters: the dark rim covers the glow just added, and the fill then covers the
      // rim within the letters. The two pixels of rim left outside set the name off from its
      // light.
      picture.Blend(x, y, Rgb{6, 8, 34}, rim[i]);
      if (letters[i] > 0) {
        const float t = (y - nameTop) / height;
        Rgb fill;
        // The two ramps don't meet. At 0.52 the colour jumps from pale to deep blue, and that hard
        // line is what makes the letters look like chrome.
        if (t < 0.52f) {
          fill = Mix(Rgb{255, 255, 255}, Rgb{150, 225, 255}, t / 0.52f);
        } else {
          fill = Mix(Rgb{25, 95, 220}, Rgb{150, 205, 255}, (t - 0.52f) / 0.48f);
        }
        picture.Blend(x, y, fill, letters[i]);
      }
    }
  }
}

// A thin line under the name, brightest in the middle.
void DrawRule(Picture& picture, int y) {
  for (int x = 70; x < W - 70; ++x) {
    // A parabola: 1 at x 240, 0.75 at 155 and 0 at 70, so the line starts without a visible end.
    const float fade = 1 - std::pow(std::abs(x - 240) / 170.0f, 2.0f);
    picture.Add(x, y, Rgb{140, 210, 255} * (0.9f * fade));
    picture.Add(x, y - 1, Rgb{60, 120, 255} * (0.25f * fade));
    picture.Add(x, y + 1, Rgb{60, 120, 255} * (0.25f * fade));
  }
}

// A sprite of the game at `scale` times its size through its mask, with a faint glow of its body
// colour behind it; (cx, cy) is its centre.
void DrawSpriteArt(Picture& picture, int id, int cx, int cy, int scale, Rgb glowColor) {
  const WIconImage* image = SpriteImage(id);
  if (!image) return;
  // The 32 by 32 sprite becomes 64 pixels wide at scale 2, so a centre of (240, 318) puts its
  // corner at (208, 286).
  const int size = 32 * scale, x0 = cx - size / 2, y0 = cy - size / 2;
  Mask glow(static_cast<std::size_t>(W) * H, 0);
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      // A nonzero mask value marks a transparent pixel.
      if (image->mask[r * 32 + c]) continue;
      for (int sy = 0; sy < scale; ++sy) {
        for (int sx = 0; sx < scale; ++sx) {
          const int x = x0 + c * scale + sx, y = y0 + r * scale + sy;
          if (picture.Inside(x, y)) glow[y * W + x] = 1;
        }
      }
    }
  }
  Mask body = glow;
  Blur(glow, 5);
  for (int y = 0; y < H; ++y) {
    // The glow is added before the sprite is painted, and the opaque pixels then replace it, so
    // the sprite keeps its exact palette colours.
    for (int x = 0; x < W; ++x) picture.Add(x, y, glowColor * (0.5f * glow[y * W + x]));
  }
  for (int r = 0; r < 32; ++r) {
    for (int c = 0; c < 32; ++c) {
      if (image->mask[r * 32 + c]) continue;
      const Rgb color = FromPixel(kIconPalette[image->color[r * 32 + c]]);
      for (int sy = 0; sy < scale; ++sy) {
        for (int sx = 0; sx < scale; ++sx) {
          const int x = x0 + c * scale + sx, y = y0 + r * scale + sy;
          if (picture.Inside(x, y)) picture.At(x, y) = color;
        }
      }
    }
  }
}

// An explosion as the game draws one, a red disc, here with a hot core and a glow.
void DrawBurst(Picture& picture, int cx, int cy, float radius) {
  const int reach = static_cast<int>(radius * 2.5f);
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      // The distance in radii: 1 is the rim of the disc. Outside it the glow starts at 0.8 and is
      // down to 0.04 at 2, so the square cut at 2.5 hardly shows.
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / radius;
      if (d <= 1) {
        picture.Blend(cx + dx, cy + dy, Mix(Rgb{255, 230, 150}, Rgb{255, 0, 0}, Smoothstep(0.1f, 0.8f, d)), 1);
      } else {
        picture.Add(cx + dx, cy + dy, Rgb{255, 40, 10} * (0.8f * std::exp(-3 * (d - 1))));
      }
    }
  }
}

// A shot as the game draws one, a green bar, twice its size like the sprites here.
void DrawShot(Picture& picture, int cx, int top) {
  for (int y = top; y < top + 32; ++y) {
    for (int x = cx - 3; x < cx + 3; ++x) picture.Blend(x, y, Rgb{0, 255, 0}, 1);
    for (int x = cx - 8; x < cx + 8; ++x) {
      // The half pixel makes both sides match, because the six-wide bar is centred between two
      // columns. The nearest column on either side gets 0.35 / 1.5, the fifth 0.35 / 5.5.
      if (x < cx - 3 || x >= cx + 3) picture.Add(x, y, Rgb{0, 160, 40} * (0.35f / (1 + std::abs(x - cx + 0.5f) - 3)));
    }
  }
}

}  // namespace

// The layers go from back to front, and only DrawName decides where the rule below it goes.
WBitmap DrawTitleArt() {
  Picture picture;
  DrawBackdrop(picture);
  DrawStars(picture);
  // Used as it stands if the name leaves no ink; the rule then lies at y 218.
  int nameBottom = 200;
  DrawName(picture, nameBottom);
  DrawRule(picture, nameBottom + 18);
  DrawFlare(picture, 62, 92, 3.2f, {200, 225, 255});
  DrawFlare(picture, 421, 236, 2.4f, {255, 235, 200});
  DrawFlare(picture, 378, 58, 1.8f, {220, 230, 255});
  DrawFlare(picture, 40, 600, 2.2f, {210, 220, 255});
  DrawFlare(picture, 452, 470, 1.6f, {255, 240, 220});

  // A formation comes down on the ship: the leader, its wings, the odd one out, one just hit.
  DrawSpriteArt(picture, kFirstEnemyIconId + 1, 240, 318, 2, {255, 40, 40});
  DrawSpriteArt(picture, kFirstEnemyIconId + 0, 150, 352, 2, {0, 220, 255});
  DrawSpriteArt(picture, kFirstEnemyIconId + 2, 330, 352, 2, {255, 230, 0});
  DrawSpriteArt(picture, kFirstEnemyIconId + 3, 66, 392, 2, {0, 255, 60});
  DrawSpriteArt(picture, kFirstEnemyIconId + 4, 414, 404, 2, {160, 160, 200});
  DrawSpriteArt(picture, kFirstEnemyIconId + 5, 318, 436, 2, {160, 160, 200});
  DrawBurst(picture, 150, 430, 17);
  DrawShot(picture, 240, 396);
  DrawShot(picture, 240, 452);
  DrawSpriteArt(picture, kShipIconId, 240, 588, 2, {120, 190, 255});
  return picture.ToBitmap();
}

// Writes a 14-byte file header, a 40-byte info header and the rows, with the numbers low byte
// first.
std::vector<std::uint8_t> EncodeBmp24(const WBitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t size = 54 + stride * height;
  std::vector<std::uint8_t> out;
  out.reserve(size);
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  out.push_back('B');
  out.push_back('M');
  put(static_cast<std::uint32_t>(size), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  // A positive height declares the rows as stored bottom up, which is why the loop below starts at
  // the last one.
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);  // no compression
  put(static_cast<std::uint32_t>(stride * height), 4);
  put(3780, 4);  // 96 DPI in pixels per metre
  put(3780, 4);
  put(0, 4);
  put(0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const WPixel p = bitmap.At(x, y);
      // The format wants blue, green, red, which is the pixel's own byte order from the low end.
      out.push_back(static_cast<std::uint8_t>(p));
      out.push_back(static_cast<std::uint8_t>(p >> 8));
      out.push_back(static_cast<std::uint8_t>(p >> 16));
    }
    // Fills the row with zeros up to the stride; when the width is a multiple of four this adds
    // nothing.
    out.resize(out.size() + (stride - static_cast<std::size_t>(width) * 3), 0);
  }
  return out;
}
