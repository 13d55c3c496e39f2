// The CD on the SDL backend: libcdio reads the table of contents and the audio sectors of a drive,
// cd_image.cpp those of a disc image (a CUE sheet and its files), and the sound goes out through
// SDL_mixer's music stream.
//
// Play starts a reader thread, which reads the sectors from the position to the end of the run of
// audio tracks in steps of a tenth of a second, converts them from the disc's 44.1 kHz 16-bit
// stereo to the mixer's format when the two differ, and puts them into a ring buffer of about a
// second. The mixer's music hook, on the audio thread, takes from the ring what each buffer
// needs: no lock is shared between the two sides, and a slow drive only leaves gaps of silence.
// When everything read has been heard the device stops by itself at the end. A stop silences the
// hook at once and asks the reader to end; only a stop that waits (and every command that needs
// the drive again) waits for it. Positions while playing count what the hook has taken.

#include <SDL_mixer.h>
#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/sdl/cd_image.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_media_device.h"

namespace {

constexpr int kSectorBytes = CDIO_CD_FRAMESIZE_RAW;  // 588 stereo frames of 16-bit samples
constexpr int kSectorsPerSecond = CDIO_CD_FRAMES_PER_SEC;
constexpr int kFramesPerMinute = 60 * kSectorsPerSecond;
using Sector = std::int64_t;
constexpr Sector kLeadIn = CDIO_PREGAP_SECTORS;  // MSF 00:02:00 is the first sector
constexpr int kSectorsPerRead = 8;
constexpr int kDiscRate = 44100;
constexpr int kDiscChannels = 2;

// Bytes from one writer thread to one reader thread without a lock: the totals written and read
// only grow, and each side owns its end.
class ByteRing {
 public:
  explicit ByteRing(std::size_t capacity) : bytes_(capacity) {}

  std::size_t Readable() const {
    return static_cast<std::size_t>(written_.load(std::memory_order_acquire) -
                                    read_.load(std::memory_order_relaxed));
  }

  // The writer's side; returns how much fitted.
  std::size_t Write(const Uint8* data, std::size_t size) {
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    const std::size_t room =
        bytes_.size() - static_cast<std::size_t>(written - read_.load(std::memory_order_acquire));
    size = std::min(size, room);
    for (std::size_t done = 0; done < size;) {
      const std::size_t at = static_cast<std::size_t>((written + done) % bytes_.size());
      const std::size_t part = std::min(size - done, bytes_.size() - at);
      std::copy_n(data + done, part, bytes_.begin() + static_cast<std::ptrdiff_t>(at));
      done += part;
    }
    written_.store(written + size, std::memory_order_release);
    return size;
  }

  // The reader's side: hands `size` readable bytes to `take(data, size, offset)` in one or two
  // pieces.
  template <typename Take>
  void Read(std::size_t size, Take take) {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    for (std::size_t done = 0; done < size;) {
      const std::size_t at = static_cast<std::size_t>((read + done) % bytes_.size());
      const std::size_t part = std::min(size - done, bytes_.size() - at);
      take(bytes_.data() + at, part, done);
      done += part;
    }
    read_.store(read + size, std::memory_order_release);
  }

  // Only while neither side runs.
  void Clear() {
    written_.store(0);
    read_.store(0);
  }

 private:
  std::vector<Uint8> bytes_;
  std::atomic<std::uint64_t> written_{0}, read_{0};
};

void QuietLog(cdio_log_level_t, const char*) {}

// A drive, through libcdio.
class Drive final : public sdlmedia::DiscSource {
 public:
  ~Drive() override {
    if (cdio_) cdio_destroy(cdio_);
  }

  // `device` empty: the system's default drive. False when it does not open; a drive without a
  // disc opens with no tracks.
  bool Open(const std::string& device) {
    static const bool quiet = [] {
      cdio_log_set_handler(QuietLog);
      return true;
    }();
    (void)quiet;
    cdio_ = cdio_open(device.empty() ? nullptr : device.c_str(), DRIVER_DEVICE);
    if (!cdio_) return false;
    const track_t first = cdio_get_first_track_num(cdio_);
    const track_t count = cdio_get_num_tracks(cdio_);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) return true;  // no disc
    sdlmedia::DiscToc toc;
    toc.firstTrack = first;
    for (int track = first; track < first + count; ++track) {
      const lsn_t start = cdio_get_track_lsn(cdio_, static_cast<track_t>(track));
      if (start == CDIO_INVALID_LSN) return true;
      toc.start.push_back(start);
      toc.begin.push_back(start);
      toc.audio.push_back(cdio_get_track_format(cdio_, static_cast<track_t>(track)) ==
                          TRACK_FORMAT_AUDIO);
    }
    const lsn_t leadOut = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LSN) return true;
    toc.leadOut = leadOut;
    toc_ = std::move(toc);
    return true;
  }

  const sdlmedia::DiscToc& Toc() const override { return toc_; }

  void ReadAudio(std::int64_t sector, int count, std::uint8_t* out) override {
    // A sector that cannot be read sounds as silence.
    if (cdio_read_audio_sectors(cdio_, out, static_cast<lsn_t>(sector),
                                static_cast<uint32_t>(count)) != DRIVER_OP_SUCCESS) {
      std::fill_n(out, static_cast<std::size_t>(count) * kSectorBytes, std::uint8_t{0});
    }
  }

 private:
  CdIo_t* cdio_ = nullptr;
  sdlmedia::DiscToc toc_;
};

// What SORAKAGE_CDROM names: a drive (a device file), else a disc image.
bool IsDrive(const std::string& source) {
  std::error_code failed;
  const auto status = std::filesystem::status(source, failed);
  return std::filesystem::is_block_file(status) || std::filesystem::is_character_file(status);
}

// Standard error hears of each thing SORAKAGE_CDROM names that does not play once a run.
void ReportUnplayable(const std::string& source, const std::string& why) {
  static std::set<std::string>* told = new std::set<std::string>;
  const std::string line = "sorakage: SORAKAGE_CDROM names " + source +
                           ", which cannot be played: " + why + "; BGM.mid plays instead";
  if (!told->insert(line).second) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

class CdAudio final : public sdlmedia::Device {
 public:
  explicit CdAudio(std::string source)
      : source_(std::move(source)),
        output_(sdlaudio::OutputFormat()),
        ring_(static_cast<std::size_t>(output_.frequency) * output_.BytesPerFrame() * 5 / 4) {}

  ~CdAudio() override {
    EndReader();
    if (hooked_) Unhook();
    sdlmedia::ReleaseMusicOutput(*this);
  }

  // Reads the table of contents of the drive or image again; false, with `error` set for an image,
  // when it no longer opens.
  bool ReadDisc(std::string& error) {
    toc_ = nullptr;
    disc_.reset();
    format_ = WMediaTimeFormat::Msf;
    if (source_.empty() || IsDrive(source_)) {
      auto drive = std::make_unique<Drive>();
      if (!drive->Open(source_)) {
        error = "the CD drive does not open";
        return false;
      }
      disc_ = std::move(drive);
    } else {
      disc_ = sdlmedia::OpenDiscImage(source_, error);
      if (!disc_) return false;
    }
    toc_ = &disc_->Toc();
    position_ = TrackCount() ? toc_->start.front() : 0;
    return true;
  }

  bool Reset() override {
    EndReader();
    playing_ = false;
    std::string error;
    if (ReadDisc(error)) return true;
    if (!source_.empty()) ReportUnplayable(source_, error);
    return false;
  }

  bool SetTimeFormat(WMediaTimeFormat format) override {
    format_ = format;
    return true;
  }

  std::uint32_t NumberOfTracks() override { return TrackCount(); }

  bool Seek(std::uint32_t position) override {
    Sector lsn = 0;
    if (!ToSector(position, lsn)) return false;
    Stop(true);
    position_ = lsn;
    return true;
  }

  bool Play() override {
    if (TrackCount() == 0) return false;
    CatchUp();
    if (playing_) return true;
    EndReader();
    const int track = TrackAt(position_);
    if (position_ < LeadOut() && !toc_->audio[track]) return false;
    Sector end = LeadOut();
    for (int later = track + 1; later < TrackCount(); ++later) {
      if (!toc_->audio[later]) {
        end = toc_->begin[later];
        break;
      }
    }
    if (position_ >= end) return true;  // at the end: nothing is left to play

    sdlmedia::TakeMusicOutput(*this);
    // Setting the hook takes the audio lock, so the hook is not running while the ring is cleared.
    Mix_HookMusic(&CdAudio::Hook, this);
    hooked_ = true;
    ring_.Clear();
    playFrom_ = position_;
    playTo_ = end;
    taken_.store(0);
    ended_.store(false);
    readerDone_.store(false);
    stopReading_.store(false);
    reader_ = std::thread(&CdAudio::ReadLoop, this, playFrom_, playTo_);
    sounding_.store(true, std::memory_order_release);
    playing_ = true;
    return true;
  }

  void Stop(bool wait) override {
    CatchUp();
    if (playing_) {
      sounding_.store(false);
      // Setting the hook again waits out a buffer the hook may be mixing, so the position counts
      // all that was heard.
      if (hooked_) Mix_HookMusic(&CdAudio::Hook, this);
      position_ = SoundingSector();
      playing_ = false;
    }
    stopReading_.store(true);
    if (wait) EndReader();
  }

  std::uint32_t Position() override {
    CatchUp();
    return FromSector(playing_ ? SoundingSector() : position_);
  }

  bool Playing() override {
    CatchUp();
    return playing_;
  }

  void LoseMusicOutput() override {
    Stop(false);
    Unhook();
  }

 private:
  int TrackCount() const { return toc_ ? static_cast<int>(toc_->audio.size()) : 0; }
  Sector LeadOut() const { return toc_->leadOut; }

  // The index of the track holding `sector`; the last track for the lead-out.
  int TrackAt(Sector sector) const {
    int track = 0;
    while (track + 1 < TrackCount() && toc_->start[track + 1] <= sector) ++track;
    return track;
  }

  bool ToSector(std::uint32_t position, Sector& sector) const {
    if (TrackCount() == 0) return false;
    const int a = position & 0xFF, b = (position >> 8) & 0xFF, c = (position >> 16) & 0xFF,
              d = (position >> 24) & 0xFF;
    switch (format_) {
      case WMediaTimeFormat::Tmsf:
        if (a < toc_->firstTrack || a >= toc_->firstTrack + TrackCount() || c >= 60 ||
            d >= kSectorsPerSecond) {
          return false;
        }
        sector =
            toc_->start[a - toc_->firstTrack] + b * kFramesPerMinute + c * kSectorsPerSecond + d;
        break;
      case WMediaTimeFormat::Msf:
        if (b >= 60 || c >= kSectorsPerSecond) return false;
        sector = a * kFramesPerMinute + b * kSectorsPerSecond + c - kLeadIn;
        break;
      case WMediaTimeFormat::Milliseconds:
        sector = static_cast<Sector>(position) * kSectorsPerSecond / 1000 - kLeadIn;
        break;
    }
    return sector >= toc_->start.front() && sector <= LeadOut();
  }

  std::uint32_t FromSector(Sector sector) const {
    if (TrackCount() == 0) return 0;
    auto minutesSecondsFrames = [](std::int64_t frames, int shift) {
      return static_cast<std::uint32_t>(frames / kFramesPerMinute & 0xFF) << shift |
             static_cast<std::uint32_t>(frames / kSectorsPerSecond % 60) << (shift + 8) |
             static_cast<std::uint32_t>(frames % kSectorsPerSecond) << (shift + 16);
    };
    switch (format_) {
      case WMediaTimeFormat::Tmsf: {
        const int track = TrackAt(sector);
        return static_cast<std::uint32_t>(toc_->firstTrack + track) |
               minutesSecondsFrames(sector - toc_->start[track], 8);
      }
      case WMediaTimeFormat::Msf:
        return minutesSecondsFrames(sector + kLeadIn, 0);
      case WMediaTimeFormat::Milliseconds:
        return static_cast<std::uint32_t>((static_cast<std::int64_t>(sector) + kLeadIn) * 1000 /
                                          kSectorsPerSecond);
    }
    return 0;
  }

  // The sector being heard: where play began plus what the hook has taken.
  Sector SoundingSector() const {
    const std::int64_t bytesPerSecond =
        static_cast<std::int64_t>(output_.frequency) * output_.BytesPerFrame();
    const auto heard = static_cast<std::int64_t>(taken_.load()) * kSectorsPerSecond / bytesPerSecond;
    return std::min<Sector>(playFrom_ + heard, playTo_);
  }

  // Notices the end of the disc reached by the hook.
  void CatchUp() {
    if (playing_ && ended_.load(std::memory_order_acquire)) {
      playing_ = false;
      position_ = playTo_;
    }
  }

  void EndReader() {
    stopReading_.store(true);
    if (reader_.joinable()) reader_.join();
  }

  void Unhook() {
    Mix_HookMusic(nullptr, nullptr);
    hooked_ = false;
  }

  void ReadLoop(Sector from, Sector to) {
    const bool same = output_.frequency == kDiscRate && output_.channels == kDiscChannels &&
                      output_.format == AUDIO_S16LSB;
    SDL_AudioStream* convert =
        same ? nullptr
             : SDL_NewAudioStream(AUDIO_S16LSB, kDiscChannels, kDiscRate, output_.format,
                                  static_cast<Uint8>(output_.channels), output_.frequency);
    std::vector<Uint8> sectors(static_cast<std::size_t>(kSectorsPerRead) * kSectorBytes);
    std::vector<Uint8> converted;
    for (Sector sector = from; sector < to && !stopReading_.load();) {
      const int count = static_cast<int>(std::min<Sector>(kSectorsPerRead, to - sector));
      const std::size_t size = static_cast<std::size_t>(count) * kSectorBytes;
      disc_->ReadAudio(sector, count, sectors.data());
      sector += count;
      if (!convert) {
        Deliver(sectors.data(), size);
        continue;
      }
      SDL_AudioStreamPut(convert, sectors.data(), static_cast<int>(size));
      if (sector >= to) SDL_AudioStreamFlush(convert);
      converted.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(convert), 0)));
      const int got = SDL_AudioStreamGet(convert, converted.data(), static_cast<int>(converted.size()));
      if (got > 0) Deliver(converted.data(), static_cast<std::size_t>(got));
    }
    if (convert) SDL_FreeAudioStream(convert);
    readerDone_.store(true, std::memory_order_release);
  }

  // Waits for room in the ring, unless asked to stop.
  void Deliver(const Uint8* data, std::size_t size) {
    while (size > 0 && !stopReading_.load()) {
      const std::size_t written = ring_.Write(data, size);
      data += written;
      size -= written;
      if (size > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  static void SDLCALL Hook(void* self, Uint8* stream, int length) {
    static_cast<CdAudio*>(self)->Mix(stream, static_cast<std::size_t>(length));
  }

  void Mix(Uint8* stream, std::size_t length) {
    if (!sounding_.load(std::memory_order_acquire)) return;
    const bool done = readerDone_.load(std::memory_order_acquire);
    const std::size_t frame = static_cast<std::size_t>(output_.BytesPerFrame());
    std::size_t size = std::min(length, ring_.Readable());
    size -= size % frame;
    ring_.Read(size, [&](const Uint8* data, std::size_t part, std::size_t offset) {
      SDL_MixAudioFormat(stream + offset, data, output_.format, static_cast<Uint32>(part),
                         SDL_MIX_MAXVOLUME);
    });
    taken_.fetch_add(size, std::memory_order_relaxed);
    if (done && ring_.Readable() < frame) {
      sounding_.store(false, std::memory_order_relaxed);
      ended_.store(true, std::memory_order_release);
    }
  }

  std::string source_;
  sdlaudio::Format output_;
  std::unique_ptr<sdlmedia::DiscSource> disc_;
  const sdlmedia::DiscToc* toc_ = nullptr;
  WMediaTimeFormat format_ = WMediaTimeFormat::Msf;
  Sector position_ = 0;  // where play starts while the device rests
  bool playing_ = false;
  bool hooked_ = false;

  // Shared with the reader thread and the hook.
  Sector playFrom_ = 0, playTo_ = 0;
  ByteRing ring_;
  std::thread reader_;
  std::atomic<bool> stopReading_{false}, readerDone_{false};
  std::atomic<bool> sounding_{false}, ended_{false};
  std::atomic<std::uint64_t> taken_{0};
};

}  // namespace

namespace sdlmedia {

std::unique_ptr<Device> OpenCd(const std::string& source) {
  auto cd = std::make_unique<CdAudio>(source);
  std::string error;
  if (cd->ReadDisc(error)) return cd;
  if (!source.empty()) ReportUnplayable(source, error);
  return nullptr;
}

}  // namespace sdlmedia
