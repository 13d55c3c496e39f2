// The media commands on the SDL backend, and MIDI files played by SDL_mixer through FluidSynth.
//
// Devices are kept by what they play: the CD source ("cdaudio" and the drive or image it means)
// or the MIDI file's full path. Opening one that is open resets it and returns its identifier, so
// a program that opens again without closing (as the music switch does) holds one device per
// source however often it opens. A device closed without waiting is destroyed at the next open or
// at exit, so a CD read in progress can end on its own meanwhile.
//
// SDL_mixer finds only one soundfont file by default. Unless the player names soundfonts in
// SDL_SOUNDFONTS, MIDI plays with the system's General MIDI soundfont, Debian's alternative
// default-GM.sf2 (from timgm6mb-soundfont, fluid-soundfont-gm and others). Without one the first
// MIDI open says so on standard error, once.

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/backend/media.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_media_device.h"

namespace {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
#if defined(_WIN32)
constexpr char kSoundFontSeparator = ';';
#else
constexpr char kSoundFontSeparator = ':';
#endif

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void UseGeneralMidiSoundFont() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* named = SDL_getenv("SDL_SOUNDFONTS");
  const std::string fonts = named && *named ? named : kDefaultSoundFont;
  // Set even when the player named them: SDL_mixer would otherwise prefer its own guesses.
  Mix_SetSoundFonts(fonts.c_str());
  std::size_t start = 0;
  while (start <= fonts.size()) {
    const std::size_t end = std::min(fonts.find(kSoundFontSeparator, start), fonts.size());
    std::error_code error;
    if (end > start && std::filesystem::is_regular_file(fonts.substr(start, end - start), error)) {
      return;
    }
    start = end + 1;
  }
  std::fprintf(stderr,
               "sorakage: no General MIDI soundfont at %s, so MIDI music cannot play; install the "
               "package timgm6mb-soundfont, or name a soundfont file in SDL_SOUNDFONTS\n",
               fonts.c_str());
}

// SDL_mixer's music stream plays one Mix_Music at a time; `current` is the one it was last given.
// SDL_mixer cannot tell a MIDI file's position, so the device counts the time it has played.
// Opening the file again rewinds it, and reads it again only when it has changed on disk: loading
// makes FluidSynth load the whole soundfont, which takes a noticeable moment.
class MidiFile final : public sdlmedia::Device {
 public:
  explicit MidiFile(std::string path) : path_(std::move(path)) {}
  ~MidiFile() override { Unload(); }

  bool Load() {
    where_ = Where::Start;
    played_ = Clock::duration::zero();
    if (!Stamp(stamp_)) return false;
    SDL_RWops* file = SDL_RWFromFile(path_.c_str(), "rb");
    if (!file) return false;
    // SDL_mixer takes any bytes for MIDI; a standard MIDI file or a RIFF MIDI file is asked for.
    char magic[4] = {};
    if (SDL_RWread(file, magic, 1, 4) != 4 ||
        (std::string_view(magic, 4) != "MThd" && std::string_view(magic, 4) != "RIFF") ||
        SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
      SDL_RWclose(file);
      return false;
    }
    UseGeneralMidiSoundFont();
    music_ = Mix_LoadMUSType_RW(file, MUS_MID, 1);
    return music_ != nullptr;
  }

  bool Reset() override {
    FileStamp now;
    if (music_ && Stamp(now) && now == stamp_) {
      Halt();
      where_ = Where::Start;
      played_ = Clock::duration::zero();
      return true;
    }
    Unload();
    return Load();
  }

  // Positions are milliseconds; the only one a MIDI file can seek to is its start.
  bool SetTimeFormat(WMediaTimeFormat format) override {
    return format == WMediaTimeFormat::Milliseconds;
  }
  std::uint32_t NumberOfTracks() override { return 1; }
  bool Seek(std::uint32_t position) override {
    if (position != 0) return false;
    Halt();
    where_ = Where::Start;
    played_ = Clock::duration::zero();
    return true;
  }

  bool Play() override {
    Update();
    if (where_ == Where::Playing || where_ == Where::End) return true;  // the end plays nothing
    sdlmedia::TakeMusicOutput(*this);
    Mix_HookMusic(nullptr, nullptr);
    if (where_ == Where::Paused && current == music_) {
      Mix_ResumeMusic();
    } else {
      if (Mix_PlayMusic(music_, 1) != 0) return false;  // once, not looped
      Mix_ResumeMusic();  // the stream may have been left paused by another file
      current = music_;
    }
    where_ = Where::Playing;
    resumed_ = Clock::now();
    return true;
  }

  void Stop(bool) override { Pause(); }

  std::uint32_t Position() override {
    Update();
    const Clock::duration played = where_ == Where::Playing ? played_ + (Clock::now() - resumed_)
                                                            : played_;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(played).count());
  }

  bool Playing() override {
    Update();
    return where_ == Where::Playing;
  }

  void LoseMusicOutput() override { Pause(); }

 private:
  enum class Where { Start, Playing, Paused, End };
  using Clock = std::chrono::steady_clock;

  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
  };
  bool Stamp(FileStamp& stamp) const {
    std::error_code error;
    stamp.size = std::filesystem::file_size(path_, error);
    if (!error) stamp.modified = std::filesystem::last_write_time(path_, error);
    return !error;
  }

  // A file that has played to its end is no longer SDL_mixer's playing music.
  void Update() {
    if (where_ == Where::Playing && (current != music_ || !Mix_PlayingMusic())) {
      where_ = Where::End;
      played_ += Clock::now() - resumed_;
    }
  }

  void Pause() {
    Update();
    if (where_ != Where::Playing) return;
    Mix_PauseMusic();
    where_ = Where::Paused;
    played_ += Clock::now() - resumed_;
  }

  void Halt() {
    if (current != music_) return;
    Mix_HaltMusic();
    current = nullptr;
  }

  void Unload() {
    Halt();
    sdlmedia::ReleaseMusicOutput(*this);
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }

  static inline Mix_Music* current = nullptr;

  std::string path_;
  Mix_Music* music_ = nullptr;
  FileStamp stamp_;
  Where where_ = Where::Start;
  Clock::duration played_{};  // before the last resume
  Clock::time_point resumed_;
};

struct OpenDevice {
  std::string source;
  std::unique_ptr<sdlmedia::Device> device;
};

struct MediaState {
  bool releaseRegistered = false;
  std::map<backend::MediaDeviceId, OpenDevice> open;
  std::vector<std::unique_ptr<sdlmedia::Device>> closing;
  backend::MediaDeviceId nextId = 1;
  sdlmedia::Device* musicOwner = nullptr;
};

// Never destroyed: the mixer's close at exit closes what is still open.
MediaState& State() {
  static MediaState* state = new MediaState;
  return *state;
}

void CloseAll() {
  MediaState& state = State();
  state.closing.clear();
  state.open.clear();
}

sdlmedia::Device* Find(backend::MediaDeviceId id) {
  auto& open = State().open;
  auto it = open.find(id);
  return it == open.end() ? nullptr : it->second.device.get();
}

bool IsMidiFileName(const std::string& name) {
  const std::string extension = Lowercase(std::filesystem::path(name).extension().string());
  return extension == ".mid" || extension == ".midi" || extension == ".rmi";
}

}  // namespace

namespace sdlmedia {

void TakeMusicOutput(Device& device) {
  MediaState& state = State();
  if (state.musicOwner && state.musicOwner != &device) state.musicOwner->LoseMusicOutput();
  state.musicOwner = &device;
}

void ReleaseMusicOutput(Device& device) {
  MediaState& state = State();
  if (state.musicOwner == &device) state.musicOwner = nullptr;
}

}  // namespace sdlmedia

namespace backend {

MediaDeviceId MediaOpen(const std::string& deviceTypeUtf8, bool) {
  MediaState& state = State();
  state.closing.clear();
  if (!sdlaudio::EnsureAudio()) return 0;
  if (!state.releaseRegistered) {
    state.releaseRegistered = true;
    sdlaudio::AtClose(CloseAll);
  }

  const bool cd = Lowercase(deviceTypeUtf8) == "cdaudio";
  std::string source;
  if (cd) {
    const char* named = SDL_getenv("SORAKAGE_CDROM");
    source = std::string("cdaudio:") + (named ? named : "");
  } else {
    if (!IsMidiFileName(deviceTypeUtf8)) return 0;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(deviceTypeUtf8, error);
    if (error) return 0;
    source = path.lexically_normal().string();
  }

  for (auto it = state.open.begin(); it != state.open.end(); ++it) {
    if (it->second.source != source) continue;
    if (it->second.device->Reset()) return it->first;
    state.open.erase(it);
    return 0;
  }

  std::unique_ptr<sdlmedia::Device> device;
  if (cd) {
    device = sdlmedia::OpenCd(source.substr(std::string_view("cdaudio:").size()));
  } else {
    auto midi = std::make_unique<MidiFile>(source);
    if (midi->Load()) device = std::move(midi);
  }
  if (!device) return 0;
  const MediaDeviceId id = state.nextId++;
  state.open.emplace(id, OpenDevice{std::move(source), std::move(device)});
  return id;
}

bool MediaSetTimeFormat(MediaDeviceId id, WMediaTimeFormat format, bool) {
  sdlmedia::Device* device = Find(id);
  return device && device->SetTimeFormat(format);
}

std::uint32_t MediaNumberOfTracks(MediaDeviceId id, bool) {
  sdlmedia::Device* device = Find(id);
  return device ? device->NumberOfTracks() : 0;
}

bool MediaSeek(MediaDeviceId id, std::uint32_t position, bool) {
  sdlmedia::Device* device = Find(id);
  return device && device->Seek(position);
}

bool MediaPlay(MediaDeviceId id) {
  sdlmedia::Device* device = Find(id);
  return device && device->Play();
}

bool MediaStop(MediaDeviceId id, bool wait) {
  sdlmedia::Device* device = Find(id);
  if (!device) return false;
  device->Stop(wait);
  return true;
}

bool MediaClose(MediaDeviceId id, bool wait) {
  MediaState& state = State();
  auto it = state.open.find(id);
  if (it == state.open.end()) return false;
  std::unique_ptr<sdlmedia::Device> device = std::move(it->second.device);
  state.open.erase(it);
  device->Stop(false);
  if (!wait) state.closing.push_back(std::move(device));
  return true;
}

bool MediaPosition(MediaDeviceId id, std::uint32_t& position) {
  sdlmedia::Device* device = Find(id);
  if (!device) return false;
  position = device->Position();
  return true;
}

bool MediaPlaying(MediaDeviceId id) {
  sdlmedia::Device* device = Find(id);
  return device && device->Playing();
}

}  // namespace backend
