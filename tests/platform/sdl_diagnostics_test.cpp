// What the player reads on standard error about a system that lacks something, on the SDL backend
// and the font layer as the program links them: one line each, naming the remedy, once a run.
// Each case sets up the lack before the service first starts, so each runs in its own process
// (as CTest runs them) or first in a run of this executable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/media/WSound.h"
#include "platform/text/WFont.h"

namespace {

int Lines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(Diagnostics, NoAudioDeviceNamesThePackagesOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WPlaySound("BAKUON.wav", kSndAsync | kSndFilename));
  EXPECT_FALSE(WPlaySound("BAKUON.wav", kSndAsync | kSndFilename));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("no audio device"), std::string::npos) << said;
  EXPECT_NE(said.find("install pulseaudio or pipewire-pulse"), std::string::npos) << said;
  EXPECT_NE(said.find("SDL_AUDIODRIVER"), std::string::npos) << said;
}

// A fontconfig that knows no font at all: not even IPA P Gothic stands in for the game's face.
TEST(Diagnostics, AMissingStandInFontNamesItsPackageOnce) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "no-fonts";
  std::filesystem::create_directories(dir / "fonts");
  const std::filesystem::path conf = dir / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir / "fonts").string()
                      << "</dir><cachedir>" << (dir / "cache").string()
                      << "</cachedir></fontconfig>\n";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);

  testing::internal::CaptureStderr();
  WFont panel, window;
  panel.Create(WString::FromUtf8("16.ＭＳ Ｐゴシック.Bold.CharSet=128"));
  window.Create(WString::FromUtf8("10.ＭＳ Ｐゴシック"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(panel.IsValid());
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_NE(said.find("IPA P Gothic"), std::string::npos) << said;
  EXPECT_NE(said.find("install the package fonts-ipafont-gothic"), std::string::npos) << said;
}

}  // namespace
