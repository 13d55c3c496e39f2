/*
 * Opens an audio file by what its first bytes show and serves it as 44.1 kHz stereo 16-bit frames,
 * whatever rate and channel count it was stored with. KindOf picks the format, Opened builds the
 * matching decoder and runs its Open, and DiscRateFile wraps the result. Decoders count frames at
 * the file's own rate; DiscRateFile alone translates positions and samples to the disc's rate,
 * through an SDL audio stream when the two differ. Open has to succeed before Seek or Read is
 * called on a decoder, and Start has to run before the wrapper is read.
 */
#include "platform/sdl/cd_audio_file.h"

#include <FLAC/stream_decoder.h>
#include <SDL.h>
#include <mpg123.h>
#include <opus/opusfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace sdlmedia {
namespace {

constexpr int kDiscRate = 44100;

// One decoder at the file's own rate and channel count, 16-bit samples in the machine's order.
class Decoder {
 public:
  // Virtual because Opened hands each decoder on as a unique_ptr to this base, through which its
  // library handle is released.
  virtual ~Decoder() = default;
  // Filled in by Open and fixed from then on; the buffer arithmetic in Read and in DiscRateFile
  // depends on them.
  int rate = 0, channels = 0;
  std::int64_t frames = 0;
  // Counts frames at the file's rate, not the disc's. Where the next Read begins is undefined for
  // callers after a false return.
  virtual bool Seek(std::int64_t frame) = 0;
  // `out` needs room for frames * channels samples. A short count means the end or a failure, and
  // the two are not told apart.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
};

// Goes from the last byte down so the first ends up lowest: 44 AC 00 00 gives 0xAC44, or 44100.
// `count` is at most 4, the width of the result.
std::uint32_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// --- WAV: 16-bit PCM read straight from the file.

class WaveDecoder final : public Decoder {
 public:
  ~WaveDecoder() override {
    if (file_) SDL_RWclose(file_);
  }

  // Walks the chunks until the sound data is found, leaving the file at its first byte. On failure
  // the handle stays in file_ for the destructor to close.
  bool Open(const std::string& path, std::string& why) {
    file_ = SDL_RWFromFile(path.c_str(), "rb");
    if (!file_) return Fail(why, "cannot be read");
    std::uint8_t header[12];
    if (SDL_RWread(file_, header, 1, 12) != 12 || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
      return Fail(why, "is not a WAV file");
    }
    const Sint64 size = SDL_RWsize(file_);
    bool format = false;
    while (true) {
      std::uint8_t chunk[8];
      if (SDL_RWread(file_, chunk, 1, 8) != 8) return Fail(why, "is a WAV file without sound data");
      const std::uint32_t length = LittleEndian(chunk + 4, 4);
      const Sint64 body = SDL_RWtell(file_);
      if (std::memcmp(chunk, "fmt ", 4) == 0) {
        // Zeroed, with room for the 40-byte extensible form. A longer chunk is read only in part,
        // which is harmless because the step to the next chunk is measured from `body`.
        std::uint8_t fmt[40] = {};
        if (length < 16 ||
            SDL_RWread(file_, fmt, 1, std::min<std::size_t>(length, sizeof fmt)) < 16) {
          return Fail(why, "is a damaged WAV file");
        }
        const std::uint32_t tag = LittleEndian(fmt, 2);
        // Tag 1 is plain PCM. 0xFFFE is the extensible form, whose real tag is the first two bytes
        // of the subformat at offset 24, hence the need for at least 26 bytes.
        const bool pcm =
            tag == 1 || (tag == 0xFFFE && length >= 26 && LittleEndian(fmt + 24, 2) == 1);
        channels = static_cast<int>(LittleEndian(fmt + 2, 2));
        rate = static_cast<int>(LittleEndian(fmt + 4, 4));
        const std::uint32_t bits = LittleEndian(fmt + 14, 2);
        // These limits also protect later arithmetic: channels is a divisor below, and a rate too
        // big for an int turns negative and is refused here.
        if (!pcm || bits != 16 || channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
          return Fail(why, "is a WAV file of another kind than 16-bit PCM");
        }
        format = true;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        if (!format) return Fail(why, "is a damaged WAV file (sound data before its format)");
        data_ = body;
        const Sint64 held = size - body;
        // A writer that cannot go back to fill in the length leaves 0 or all ones; the data then
        // runs to the end of the file.
        const std::int64_t bytes = length == 0 || length == 0xFFFFFFFF ? held : length;  // streamed
        if (bytes > held) return Fail(why, "is cut off: it ends before the sound its header gives");
        // Rounds down, so a partial last frame is dropped: 1003 bytes of stereo give 250 frames.
        frames = bytes / (2 * channels);
        return true;
      }
      // Chunks are padded to an even length that the header does not count: a 5-byte chunk is
      // followed by the next one 6 bytes after `body`.
      if (SDL_RWseek(file_, body + length + (length & 1), RW_SEEK_SET) < 0) {
        return Fail(why, "is a damaged WAV file");
      }
    }
  }

  bool Seek(std::int64_t frame) override {
    // The position just past the last frame is allowed; Read then returns 0.
    if (frame < 0 || frame > frames) return false;
    at_ = frame;
    return SDL_RWseek(file_, data_ + frame * 2 * channels, RW_SEEK_SET) >= 0;
  }

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    // Stops at the end of the sound data, so that chunks stored after it are not played as
    // samples.
    count = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(count), frames - at_));
    const std::size_t got = SDL_RWread(file_, out, static_cast<std::size_t>(2 * channels), count);
    for (std::size_t i = 0; i < got * static_cast<std::size_t>(channels); ++i)
      out[i] = static_cast<std::int16_t>(SDL_SwapLE16(static_cast<Uint16>(out[i])));
    at_ += static_cast<std::int64_t>(got);
    return got;
  }

 private:
  static bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
  }
  SDL_RWops* file_ = nullptr;
  Sint64 data_ = 0;
  std::int64_t at_ = 0;
};

// --- FLAC, through libFLAC: the write callback hands whole blocks, kept until read.

class FlacDecoder final : public Decoder {
 public:
  ~FlacDecoder() override {
    if (decoder_) FLAC__stream_decoder_delete(decoder_);
  }

  // The metadata callback fills rate, channels and frames while the headers are processed, so a
  // rate still at 0 means no stream information arrived. The closing check moves the position to
  // the end, so a caller must seek before reading.
  bool Open(const std::string& path, std::string& why) {
    decoder_ = FLAC__stream_decoder_new();
    if (!decoder_ || FLAC__stream_decoder_init_file(decoder_, path.c_str(), &FlacDecoder::Write,
                                                    &FlacDecoder::Metadata, &FlacDecoder::Error,
                                                    this) != FLAC__STREAM_DECODER_INIT_STATUS_OK) {
      why = "cannot be read";
      return false;
    }
    if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder_) || rate == 0) {
      why = "is a damaged FLAC file";
      return false;
    }
    // STREAMINFO uses a total of 0 for an unknown length.
    if (frames == 0) {
      why = "is a FLAC file that does not give its length";
      return false;
    }
    // A file cut short ends before the length its header gives: its last sample cannot be found.
    if (!Seek(frames - 1) || Read(last_.data(), 1) != 1) {
      why = "is cut off: it ends before the length its header gives";
      return false;
    }
    return true;
  }

  // A successful libFLAC seek already delivers the target's block through Write, starting at the
  // wanted frame. Old samples must therefore be dropped before the call, not after it.
  bool Seek(std::int64_t frame) override {
    pending_.clear();
    taken_ = 0;
    if (frame < 0 || frame > frames) return false;
    // libFLAC cannot seek to the position after the last sample, so that one is kept as a flag
    // which makes Read return 0.
    if (frame == frames) {
      atEnd_ = true;
      return true;
    }
    atEnd_ = false;
    if (FLAC__stream_decoder_seek_absolute(decoder_, static_cast<FLAC__uint64>(frame))) return true;
    // A failed seek leaves the decoder to be flushed before it decodes again.
    FLAC__stream_decoder_flush(decoder_);
    pending_.clear();
    return false;
  }

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      // Decodes another block only once the last is used up. process_single can succeed without
      // yielding audio, as at the end of the stream, so an empty buffer also ends the loop.
      if (taken_ == pending_.size()) {
        pending_.clear();
        taken_ = 0;
        if (atEnd_ ||
            FLAC__stream_decoder_get_state(decoder_) == FLAC__STREAM_DECODER_END_OF_STREAM ||
            !FLAC__stream_decoder_process_single(decoder_) || pending_.empty()) {
          break;
        }
      }
      const std::size_t samples =
          std::min((count - done) * static_cast<std::size_t>(channels), pending_.size() - taken_);
      std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(taken_), samples,
                  out + done * static_cast<std::size_t>(channels));
      taken_ += samples;
      done += samples / static_cast<std::size_t>(channels);
    }
    return done;
  }

 private:
  static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                              const FLAC__int32* const buffer[], void* self) {
    auto& me = *static_cast<FlacDecoder*>(self);
    // Brings any depth to 16 bits: a 24-bit sample is shifted right by 8, an 8-bit one multiplied
    // by 256. Multiplying avoids a left shift of a negative number.
    const int shift = static_cast<int>(frame->header.bits_per_sample) - 16;
    for (unsigned i = 0; i < frame->header.blocksize; ++i) {
      for (int c = 0; c < me.channels; ++c) {
        // Keeps pending_ in frames of me.channels samples even if a block has fewer channels, by
        // repeating its last one; Read relies on that width.
        const FLAC__int32 sample =
            buffer[std::min<unsigned>(static_cast<unsigned>(c), frame->header.channels - 1)][i];
        me.pending_.push_back(
            static_cast<std::int16_t>(shift >= 0 ? sample >> shift : sample * (1 << -shift)));
      }
    }
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
  }

  static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata,
                       void* self) {
    if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
    auto& me = *static_cast<FlacDecoder*>(self);
    const auto& info = metadata->data.stream_info;
    me.rate = static_cast<int>(info.sample_rate);
    me.channels = static_cast<int>(info.channels);
    me.frames = static_cast<std::int64_t>(info.total_samples);
  }

  // libFLAC refuses to start without an error callback. Failures show up instead as failed calls
  // or missing samples.
  static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

  FLAC__StreamDecoder* decoder_ = nullptr;
  std::vector<std::int16_t> pending_;
  // Samples of pending_ already handed out, counted singly rather than in frames.
  std::size_t taken_ = 0;
  bool atEnd_ = false;
  // Receives the one frame read by the check in Open; eight samples fit the most channels FLAC
  // allows.
  std::array<std::int16_t, 8> last_{};
};

// --- Ogg Vorbis, through vorbisfile.

class VorbisDecoder final : public Decoder {
 public:
  ~VorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }

  // The length is asked for only after the file proves seekable, since vorbisfile cannot give a
  // total otherwise.
  bool Open(const std::string& path, std::string& why) {
    open_ = ov_fopen(path.c_str(), &file_) == 0;
    const vorbis_info* info = open_ ? ov_info(&file_, -1) : nullptr;
    if (!info || !ov_seekable(&file_) || (frames = ov_pcm_total(&file_, -1)) <= 0) {
      why = "is a damaged Ogg Vorbis file";
      return false;
    }
    rate = static_cast<int>(info->rate);
    channels = info->channels;
    return true;
  }

  bool Seek(std::int64_t frame) override { return ov_pcm_seek(&file_, frame) == 0; }

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    std::size_t done = 0;
    while (done < count) {
      int section = 0;
      // Asks for signed 16-bit samples in the machine's byte order. ov_read may return less than
      // requested, hence the loop, and the 64 KiB cap keeps the size within an int.
      const long got =
          ov_read(&file_, reinterpret_cast<char*>(out) + done * frameBytes,
                  static_cast<int>(std::min<std::size_t>((count - done) * frameBytes, 1 << 16)),
                  SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
      // A hole reports a gap in the data, not the end; decoding carries on after it.
      if (got == OV_HOLE) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got) / frameBytes;
    }
    return done;
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
};

// --- Opus, through opusfile, which decodes at 48 kHz.

class OpusDecoder final : public Decoder {
 public:
  ~OpusDecoder() override {
    if (file_) op_free(file_);
  }

  bool Open(const std::string& path, std::string& why) {
    int error = 0;
    file_ = op_open_file(path.c_str(), &error);
    if (!file_ || !op_seekable(file_) || (frames = op_pcm_total(file_, -1)) <= 0) {
      why = "is a damaged Opus file";
      return false;
    }
    // Fixed values: opusfile decodes at 48 kHz, and op_read_stereo mixes to two channels whatever
    // the file has.
    rate = 48000;
    channels = 2;
    return true;
  }

  bool Seek(std::int64_t frame) override { return op_pcm_seek(file_, frame) == 0; }

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      // The buffer size is given in samples over both channels but the result counts frames: a
      // request for 16384 frames passes 32768.
      const int got =
          op_read_stereo(file_, out + 2 * done,
                         static_cast<int>(std::min<std::size_t>(count - done, 1 << 14) * 2));
      if (got == OP_HOLE) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

 private:
  OggOpusFile* file_ = nullptr;
};

// --- MP3, through mpg123, gapless, scanned once for its exact length.

class Mp3Decoder final : public Decoder {
 public:
  ~Mp3Decoder() override {
    if (handle_) {
      mpg123_close(handle_);
      mpg123_delete(handle_);
    }
  }

  bool Open(const std::string& path, std::string& why) {
    // A function-local static, so the library is initialised once, on the first MP3 opened.
    static const int initialised = mpg123_init();
    long fileRate = 0;
    int fileChannels = 0, encoding = 0;
    // Set ahead since every failure below shares it; it is left filled on success too, so only the
    // return value tells the outcome.
    why = "is not an MP3 file that can be decoded";
    handle_ = initialised == MPG123_OK ? mpg123_new(nullptr, nullptr) : nullptr;
    if (!handle_) return false;
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Forces 16-bit stereo output, which is why Read can count 4 bytes to a frame. The scan then
    // walks the whole file so that mpg123_length is exact rather than estimated.
    if (mpg123_open_fixed(handle_, path.c_str(), MPG123_STEREO, MPG123_ENC_SIGNED_16) !=
            MPG123_OK ||
        mpg123_getformat(handle_, &fileRate, &fileChannels, &encoding) != MPG123_OK ||
        mpg123_scan(handle_) != MPG123_OK) {
      return false;
    }
    frames = mpg123_length(handle_);
    rate = static_cast<int>(fileRate);
    channels = 2;
    return frames > 0 && rate > 0;
  }

  bool Seek(std::int64_t frame) override {
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
  }

  std::size_t Read(std::int16_t* out, std::size_t count) override {
    std::size_t done = 0;
    while (done < count) {
      std::size_t bytes = 0;
      const int status = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out + 2 * done),
                                     (count - done) * 4, &bytes);
      // Counted before the status is looked at, because the call that reports the end can still
      // deliver bytes. A new-format status is not an end, and the loop goes on.
      done += bytes / 4;
      if (status != MPG123_OK && status != MPG123_NEW_FORMAT) break;
      // Without this, a call that succeeds but yields nothing would loop forever.
      if (bytes == 0 && status == MPG123_OK) break;
    }
    return done;
  }

 private:
  mpg123_handle* handle_ = nullptr;
};

// --- The disc's rate and channels from whatever the decoder gives.

class DiscRateFile final : public CdAudioFile {
 public:
  explicit DiscRateFile(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
  ~DiscRateFile() override {
    if (convert_) SDL_FreeAudioStream(convert_);
  }

  // Leaves convert_ null when the file already matches the disc; Read and Seek take that as the
  // sign to pass straight through.
  bool Start(std::string& why) {
    if (decoder_->rate == kDiscRate && decoder_->channels == 2) return true;
    convert_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(decoder_->channels),
                                  decoder_->rate, AUDIO_S16SYS, 2, kDiscRate);
    if (!convert_) why = "has a rate or channels that cannot be converted to a CD's";
    return convert_ != nullptr;
  }

  // Multiplies before dividing to keep precision, and rounds down: 480000 frames at 48 kHz become
  // 441000.
  std::int64_t Frames() const override { return decoder_->frames * kDiscRate / decoder_->rate; }

  // Drops what the converter still holds, or sound from the old position would come out first.
  // Disc frame 44100 of a 48 kHz file maps to its frame 48000.
  bool Seek(std::int64_t frame) override {
    ended_ = false;
    if (convert_) SDL_AudioStreamClear(convert_);
    return decoder_->Seek(frame * decoder_->rate / kDiscRate);
  }

  std::size_t Read(std::int16_t* out, std::size_t frames) override {
    if (!convert_) return decoder_->Read(out, frames);
    // In bytes, 4 to a stereo frame: one sector of 588 frames is 2352.
    const int wanted = static_cast<int>(frames * 4);
    while (SDL_AudioStreamAvailable(convert_) < wanted && !ended_) {
      native_.resize(4096 * static_cast<std::size_t>(decoder_->channels));
      const std::size_t got = decoder_->Read(native_.data(), 4096);
      if (got == 0) {
        // The converter holds back some input for resampling; flushing releases that tail. ended_
        // then stops further input until the next Seek.
        SDL_AudioStreamFlush(convert_);
        ended_ = true;
      } else if (SDL_AudioStreamPut(
                     convert_, native_.data(),
                     static_cast<int>(got * 2 * static_cast<std::size_t>(decoder_->channels))) !=
                 0) {
        ended_ = true;
      }
    }
    const int got = SDL_AudioStreamGet(convert_, out, wanted);
    return got > 0 ? static_cast<std::size_t>(got) / 4 : 0;
  }

 private:
  std::unique_ptr<Decoder> decoder_;
  SDL_AudioStream* convert_ = nullptr;
  std::vector<std::int16_t> native_;
  bool ended_ = false;
};

enum class Kind { Wave, Flac, Vorbis, Opus, Mp3, Unknown };

// What the file holds, from its first bytes; an ID3v2 tag before FLAC or MP3 is looked past.
Kind KindOf(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return Kind::Unknown;
  std::uint8_t head[64] = {};
  std::size_t got = SDL_RWread(file, head, 1, sizeof head);
  if (got >= 10 && std::memcmp(head, "ID3", 3) == 0) {
    // The tag's size has 7 bits in each byte and leaves out its own 10-byte header: 00 00 02 01
    // means 257, so the sound begins at 267.
    const Sint64 tag = 10 + ((head[6] & 0x7F) << 21 | (head[7] & 0x7F) << 14 |
                             (head[8] & 0x7F) << 7 | (head[9] & 0x7F));
    // A tag that reaches past the file's end leaves nothing read, and the empty view below matches
    // no format.
    got = SDL_RWseek(file, tag, RW_SEEK_SET) == tag ? SDL_RWread(file, head, 1, sizeof head) : 0;
  }
  SDL_RWclose(file);
  const std::string_view bytes(reinterpret_cast<const char*>(head), got);
  // The length test comes first because substr(8, 4) throws on a view shorter than 8 bytes.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return Kind::Wave;
  if (bytes.substr(0, 4) == "fLaC") return Kind::Flac;
  if (bytes.substr(0, 4) == "OggS") {
    // Ogg is only a container; the codec names itself in the first packet, which lies within the
    // 64 bytes read.
    if (bytes.find("\x01vorbis") != std::string_view::npos) return Kind::Vorbis;
    if (bytes.find("OpusHead") != std::string_view::npos) return Kind::Opus;
    return Kind::Unknown;
  }
  // An MPEG audio frame begins with 11 set bits: all of the first byte and the top three of the
  // second. It is the weakest signature, so it is tried last.
  if (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) return Kind::Mp3;
  return Kind::Unknown;
}

template <typename D>
std::unique_ptr<Decoder> Opened(const std::string& path, std::string& why) {
  auto decoder = std::make_unique<D>();
  if (!decoder->Open(path, why)) return nullptr;
  return decoder;
}

}  // namespace

// Returns null on failure. The texts put in `why` are predicates, such as "cannot be read", meant
// to follow the file's name.
std::unique_ptr<CdAudioFile> OpenCdAudioFile(const std::string& path, std::string& why) {
  std::unique_ptr<Decoder> decoder;
  switch (KindOf(path)) {
    case Kind::Wave: decoder = Opened<WaveDecoder>(path, why); break;
    case Kind::Flac: decoder = Opened<FlacDecoder>(path, why); break;
    case Kind::Vorbis: decoder = Opened<VorbisDecoder>(path, why); break;
    case Kind::Opus: decoder = Opened<OpusDecoder>(path, why); break;
    case Kind::Mp3: decoder = Opened<Mp3Decoder>(path, why); break;
    case Kind::Unknown: why = "is not a WAV, FLAC, Ogg Vorbis, Opus or MP3 file"; break;
  }
  if (!decoder) return nullptr;
  auto file = std::make_unique<DiscRateFile>(std::move(decoder));
  // The rewind is needed, not a formality: FlacDecoder::Open leaves its position at the end of the
  // file.
  if (!file->Start(why) || !file->Seek(0)) return nullptr;
  return file;
}

}  // namespace sdlmedia
