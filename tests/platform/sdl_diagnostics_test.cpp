// What the player reads on standard error about a system that lacks something, on the SDL backend
// and the font layer as the program links them: one line each, naming the remedy, once a run.
// Each case sets up the lack before the service first starts, so each runs in its own process
// (as CTest runs them) or first in a run of this executable.

#include <alsa/asoundlib.h>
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

// ALSA configured for a machine without sound: its library has no PCM "default" to open, and
// would say so in lines of its own before SDL gives up. Standard error holds the game's line alone.
// A configuration of its own makes any machine such a machine for ALSA.
std::string AlsaConfiguration(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / name;
  std::ofstream(path) << text;
  return path.string();
}

TEST(Diagnostics, NoSoundCardGivesTheGamesLineAndNothingOfAlsa) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", AlsaConfiguration("no-card.conf", "").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(WPlaySound("BAKUON.wav", kSndAsync | kSndFilename));
  EXPECT_FALSE(WPlaySound("BAKUON.wav", kSndAsync | kSndFilename));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Lines(said), 1) << said;
  EXPECT_EQ(said.rfind("no audio device (", 0), 0u) << said;
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
}

// With a device that opens (ALSA's null device), what ALSA's library says afterwards still reaches
// standard error in its own form: the game quiets only the failed opening.
TEST(Diagnostics, AlsaStillSpeaksOnceTheDeviceIsOpen) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH",
         AlsaConfiguration("null.conf", "pcm.!default { type null }\nctl.!default { type hw card 0 }\n").c_str(), 1);
  testing::internal::CaptureStderr();
  WPlaySound("no such sound.wav", kSndAsync | kSndFilename);
  snd_pcm_t* pcm = nullptr;
  EXPECT_LT(snd_pcm_open(&pcm, "sorakage_no_such_pcm", SND_PCM_STREAM_PLAYBACK, 0), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find("no audio device"), std::string::npos) << said;
  EXPECT_NE(said.find("ALSA lib "), std::string::npos) << said;
  EXPECT_NE(said.find("sorakage_no_such_pcm"), std::string::npos) << said;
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
