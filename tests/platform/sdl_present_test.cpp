// The SDL backend's present path in a real X server (run under tests/e2e/x_server.sh): frames
// handed over with the rectangles that changed, into a window's own surface at scale 1 and at
// scale 2, and moved between the two as the full-screen view moves them. After every show the
// server's copy of the window is read back: it must be the whole frame, whatever was copied and
// sent of it. The surface is an image shared with the server where it offers MIT-SHM (SDL's own
// surface otherwise), scaled by the server where it offers RENDER too (by our copy otherwise):
// the test is run against servers with and without them.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/sdl/sdl_present.h"

namespace {

constexpr int kWidth = 480, kHeight = 640;

class SdlPresentTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    // As the backend's start-up has it: window surfaces are shared-memory images, not textures.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void TearDown() override {
    for (sdl::View* view : {&window_, &scaled_}) sdl::CloseView(*view);
  }

  // A window of the given size at x on the screen's top edge, shown, showing frames on its own
  // surface. The two windows lie side by side: neither hides a pixel of the other.
  void Open(sdl::View& view, int x, int width, int height) {
    view.window = SDL_CreateWindow("present", x, 0, width, height, SDL_WINDOW_BORDERLESS);
    ASSERT_NE(view.window, nullptr) << SDL_GetError();
    ASSERT_TRUE(sdl::OpenRenderer(view));
    ASSERT_TRUE(view.ownSurface) << "no graphics chip here: the window's own surface";
    // Mapped once the server has it viewable.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(view.window, &info));
    Display* display = info.info.x11.display;
    ASSERT_EQ(view.image != nullptr, HasExtension(display, "MIT-SHM"))
        << "an image shared with the server exactly where the server offers it";
    if (view.image) {
      ASSERT_EQ(view.image->ScalesFrames(), HasExtension(display, "RENDER"))
          << "frames scaled by the server exactly where it offers RENDER";
    }
    for (int i = 0; i < 500; ++i) {
      XWindowAttributes attributes;
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
      if (attributes.map_state == IsViewable) return;
      SDL_PumpEvents();
      SDL_Delay(10);
    }
    FAIL() << "the window never became viewable";
  }

  static bool HasExtension(Display* display, const char* name) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error);
  }

  // Resizes the view's window as another client would, and waits until the server has it so.
  static void Resize(const sdl::View& view, int width, int height) {
    SDL_SetWindowSize(view.window, width, height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(view.window, &info));
    for (int i = 0; i < 500; ++i) {
      XWindowAttributes attributes;
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes);
      int known = 0, knownHeight = 0;
      SDL_PumpEvents();
      SDL_GetWindowSize(view.window, &known, &knownHeight);
      if (attributes.width == width && attributes.height == height && known == width &&
          knownHeight == height) {
        return;
      }
      SDL_Delay(10);
    }
    FAIL() << "the window never took its new size";
  }

  // The server's copy of the window's pixels, 0x00RRGGBB.
  static std::vector<std::uint32_t> ServerPixels(const sdl::View& view, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    std::vector<std::uint32_t> out;
    if (!SDL_GetWindowWMInfo(view.window, &info)) return out;
    Display* display = info.info.x11.display;
    // Sent without waiting, on the images' own connection: drawn once the server has handled it.
    sdl::FinishX11Sends();
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return out;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) out.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return out;
  }

  static std::vector<std::uint32_t> Scaled(const std::vector<std::uint32_t>& frame, int scale) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x) out.push_back(frame[(y / scale) * kWidth + x / scale]);
    }
    return out;
  }

  // The next frame: a few rectangles of it repainted, some reaching out of it; `changed` says
  // which, as the portable code would.
  void NextFrame(std::vector<WRect>& changed) {
    changed.clear();
    const int count = std::uniform_int_distribution<int>(0, 6)(random_);
    for (int i = 0; i < count; ++i) {
      const WRect rect{std::uniform_int_distribution<int>(-20, kWidth)(random_),
                       std::uniform_int_distribution<int>(-20, kHeight)(random_),
                       std::uniform_int_distribution<int>(1, 90)(random_),
                       std::uniform_int_distribution<int>(1, 90)(random_)};
      const std::uint32_t color = random_() & 0xFFFFFF;
      const WRect inside = rect.Intersect(WRect{0, 0, kWidth, kHeight});
      for (int y = inside.y; y < inside.y + inside.h; ++y) {
        for (int x = inside.x; x < inside.x + inside.w; ++x) frame_[y * kWidth + x] = color;
      }
      changed.push_back(rect);
    }
  }

  std::mt19937 random_{20261221};
  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(kWidth * kHeight, 0x123456);
  sdl::View window_, scaled_;
  sdl::Frame shown_;
};

// Frames at scale 1 and 2 in turn: some with their changes, some without (any pixel may have
// changed), some copied at once and some held until shown, the view switched now and then as the
// full-screen view does (the frame taken back from the surface that held it, or from its hold),
// and the new view drawn whole.
TEST_F(SdlPresentTest, TheServerHoldsEveryFrameWholeWhateverWasSentOfIt) {
  Open(window_, 0, kWidth, kHeight);
  Open(scaled_, kWidth, kWidth * 2, kHeight * 2);
  std::vector<WRect> changed;
  sdl::View* view = &window_;
  for (int step = 0; step < 80; ++step) {
    NextFrame(changed);
    const bool known = step % 7 != 3;
    if (step % 3 == 0) {
      sdl::HandOver(*view, shown_, frame_.data(), kWidth, kHeight, known ? &changed : nullptr);
    } else {
      // Held: only the backend keeps this copy of the pixels.
      auto held = std::make_shared<const std::vector<std::uint32_t>>(frame_);
      sdl::HandOver(*view, shown_, held->data(), kWidth, kHeight, known ? &changed : nullptr, held);
    }
    if (step % 10 == 9 || step % 10 == 4) {
      sdl::TakeBack(shown_);
      view = view == &window_ ? &scaled_ : &window_;
      sdl::Draw(*view, shown_, true);  // a view shown anew is drawn whole
    } else {
      sdl::Draw(*view, shown_, false);
    }
    const int scale = view == &window_ ? 1 : 2;
    const std::vector<std::uint32_t> server = ServerPixels(*view, kWidth * scale, kHeight * scale);
    ASSERT_TRUE(server == Scaled(frame_, scale)) << "step " << step << " at scale " << scale;
  }
  EXPECT_GT(shown_.number, 0u);
}

// A window resized under the frame (by a window manager, say) shows it again whole when its size
// change is drawn: scaled to the new size, and back, with no step in between. The frame lives in
// the window's image only, so it must be taken back from that image before a new one is made.
// SDL's own surfaces lose it on a resize (SDL drops the old one before it can be read).
TEST_F(SdlPresentTest, AWindowResizedUnderItsFrameShowsTheFrameAgain) {
  Open(window_, 0, kWidth, kHeight);
  if (!window_.image) GTEST_SKIP() << "SDL's own surface: a resize loses the frame";
  std::vector<WRect> changed;
  for (int step = 0; step < 3; ++step) {
    NextFrame(changed);
    sdl::HandOver(window_, shown_, frame_.data(), kWidth, kHeight, step ? &changed : nullptr);
    sdl::Draw(window_, shown_, false);
  }
  for (const int scale : {2, 1}) {
    Resize(window_, kWidth * scale, kHeight * scale);
    sdl::Draw(window_, shown_, true);  // as the size change's event has it drawn
    const std::vector<std::uint32_t> server = ServerPixels(window_, kWidth * scale, kHeight * scale);
    ASSERT_TRUE(server == Scaled(frame_, scale)) << "at scale " << scale;
  }
}

}  // namespace
