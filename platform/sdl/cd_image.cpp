/*
 * Turns a CUE sheet and its files into a DiscSource. OpenDiscImage settles on one sheet, and
 * DiscImage::Open checks and measures the files it names, has cue::LayOutDisc arrange them into
 * pieces and fills the table of contents from the result. ReadAudio later maps a run of sectors
 * onto those pieces and fetches raw bytes or decoded samples. Both ways of reading share one open
 * file and its position, so sequential play neither reopens nor seeks.
 */
#include "platform/sdl/cd_image.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/media/cue_sheet.h"
#include "platform/sdl/cd_audio_file.h"

namespace sdlmedia {
namespace {

namespace fs = std::filesystem;

constexpr int kSectorBytes = 2352;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsSheetName(const fs::path& path) {
  std::string extension = path.extension().string();
  // Only ASCII letters are folded, so ".CUE" matches whatever the locale.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == ".cue";
}

// The one CUE sheet in a folder.
bool SheetInFolder(const fs::path& folder, fs::path& sheet, std::string& error) {
  std::vector<std::string> found;
  std::error_code failed;
  // A failed increment also makes the iterator equal to end, so the loop stops and the error is
  // still in `failed` below. An entry whose own status fails goes to `ignored` and is merely
  // skipped.
  for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    std::error_code ignored;
    if (IsSheetName(it->path()) && it->is_regular_file(ignored))
      found.push_back(it->path().filename().string());
  }
  if (failed) {
    error = "the folder cannot be read";
    return false;
  }
  // Directory order is unspecified; sorting makes the message name the same sheets each time.
  std::sort(found.begin(), found.end());
  if (found.size() == 1) {
    // OpenDiscImage passes one object as both folder and sheet, so `folder` must not be used after
    // this assignment.
    sheet = folder / found.front();
    return true;
  }
  if (found.empty()) {
    error = "the folder holds no CUE sheet";
  } else {
    error = "the folder holds " + std::to_string(found.size()) + " CUE sheets (";
    for (std::size_t i = 0; i < found.size() && i < 3; ++i) error += (i ? ", " : "") + found[i];
    error += found.size() > 3 ? ", ...); name one of them" : "); name one of them";
  }
  return false;
}

bool ReadSheetText(const fs::path& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "the sheet cannot be read";
    return false;
  }
  // Asking for one byte past the limit bounds the memory, yet leaves an oversized sheet
  // recognisable by its length. A shorter file sets the stream's fail state, so gcount, not the
  // state, tells what arrived.
  text.resize(cue::kMaxSheetBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

class DiscImage final : public DiscSource {
 public:
  ~DiscImage() override { CloseFile(); }

  bool Open(const fs::path& sheetPath, std::string& error) {
    std::string text;
    if (!ReadSheetText(sheetPath, text, error) || !cue::ReadSheet(text, sheet_, error))
      return false;
    const fs::path folder = sheetPath.parent_path();
    std::vector<std::int64_t> lengths;
    for (const cue::SheetFile& file : sheet_.files) {
      const std::string where = "line " + std::to_string(file.line) + " of the sheet: ";
      const fs::path name(file.name);
      // Joining an absolute name to the folder would replace the folder. A name such as
      // "audio/01.wav" passes; one with a ".." part is refused, even "a/../b.wav", which would
      // stay inside.
      if (name.is_absolute() || name.has_root_name() ||
          std::any_of(name.begin(), name.end(),
                      [](const fs::path& part) { return part == ".."; })) {
        error = where + "the file " + Quoted(file.name) + " is not in the sheet's folder";
        return false;
      }
      const fs::path path = folder / name;
      std::error_code failed;
      const fs::file_status status = fs::status(path, failed);
      if (!fs::exists(status)) {
        error = where + "the file " + Quoted(file.name) + " is missing";
        return false;
      }
      if (!fs::is_regular_file(status)) {
        error = where + Quoted(file.name) + " is not a file";
        return false;
      }
      // Counted in stereo frames for a decoded file and in bytes for the others; LayOutDisc gets
      // both kinds in one list, in the order of sheet_.files.
      std::int64_t length = 0;
      if (file.type == cue::FileType::Audio) {
        std::string why;
        // Opened only to prove it decodes and to learn its length, then closed at the end of this
        // block; UseFile opens it again for playing.
        const std::unique_ptr<CdAudioFile> audio = OpenCdAudioFile(path.string(), why);
        if (!audio) {
          error = where + Quoted(file.name) + " " + why;
          return false;
        }
        length = audio->Frames();
      } else {
        length = static_cast<std::int64_t>(fs::file_size(path, failed));
        if (failed) {
          error = where + Quoted(file.name) + " cannot be read";
          return false;
        }
      }
      paths_.push_back(path.string());
      lengths.push_back(length);
    }
    if (!cue::LayOutDisc(sheet_, lengths, disc_, error)) return false;
    toc_.firstTrack = sheet_.tracks.front().number;
    for (const cue::DiscTrack& track : disc_.tracks) {
      toc_.start.push_back(track.start);
      toc_.begin.push_back(track.begin);
      toc_.audio.push_back(track.audio);
    }
    toc_.leadOut = disc_.leadOut;
    return true;
  }

  const DiscToc& Toc() const override { return toc_; }

  void ReadAudio(std::int64_t sector, int count, std::uint8_t* out) override {
    // Zeros first: gaps, failed opens and short reads below simply leave their part as silence.
    std::memset(out, 0, static_cast<std::size_t>(count) * kSectorBytes);
    const std::int64_t end = sector + count;
    // Finds the first piece that begins after `sector`, then steps back to the one that may hold
    // it. With pieces from 0, 150 and 1000, sector 200 finds 1000 and steps back to 150. This
    // needs the pieces sorted by `from`.
    auto piece = std::upper_bound(disc_.pieces.begin(), disc_.pieces.end(), sector,
                                  [](std::int64_t at, const cue::Piece& p) { return at < p.from; });
    if (piece != disc_.pieces.begin()) --piece;
    for (; piece != disc_.pieces.end() && piece->from < end; ++piece) {
      const std::int64_t from = std::max(sector, piece->from);
      const std::int64_t to = std::min(end, piece->from + piece->sectors);
      // The piece stepped back to may end before `sector`; a negative file index has no file to
      // read, and data is not played.
      if (to <= from || piece->file < 0 || !piece->audio) continue;
      std::uint8_t* into = out + (from - sector) * kSectorBytes;
      const std::int64_t within = from - piece->from;
      // A piece's offset counts sectors in a decoded file but bytes in a raw one, hence the two
      // calculations.
      if (sheet_.files[piece->file].type == cue::FileType::Audio) {
        ReadDecoded(piece->file, (piece->offset + within) * cue::kFramesPerSector,
                    (to - from) * cue::kFramesPerSector, into);
      } else {
        ReadSectors(piece->file, piece->offset + within * kSectorBytes, (to - from) * kSectorBytes,
                    into);
      }
    }
  }

 private:
  // Makes `file` the open one. A failed open is remembered too: openFile_ is set first, so further
  // reads of that file return false without retrying until another file has been used.
  bool UseFile(int file) {
    if (file == openFile_) return binary_ || audio_;
    CloseFile();
    openFile_ = file;
    if (sheet_.files[file].type == cue::FileType::Audio) {
      std::string why;
      audio_ = OpenCdAudioFile(paths_[file], why);
      next_ = 0;
      return audio_ != nullptr;
    }
    binary_ = SDL_RWFromFile(paths_[file].c_str(), "rb");
    return binary_ != nullptr;
  }

  void CloseFile() {
    if (binary_) SDL_RWclose(binary_);
    binary_ = nullptr;
    audio_.reset();
    openFile_ = -1;
  }

  void ReadSectors(int file, std::int64_t offset, std::int64_t bytes, std::uint8_t* into) {
    if (!UseFile(file) || SDL_RWseek(binary_, offset, RW_SEEK_SET) != offset) return;
    const std::size_t got = SDL_RWread(binary_, into, 1, static_cast<std::size_t>(bytes));
    if (sheet_.files[file].type == cue::FileType::Motorola) {
      // Motorola samples are big-endian: bytes 12 34 become 34 12. An odd last byte stays as it
      // is.
      for (std::size_t i = 0; i + 1 < got; i += 2) std::swap(into[i], into[i + 1]);
    }
  }

  void ReadDecoded(int file, std::int64_t frame, std::int64_t frames, std::uint8_t* into) {
    if (!UseFile(file)) return;
    // After 4704 frames read from frame 0, next_ is 4704, and a request for frame 4704 goes on
    // without a seek.
    if (frame != next_) {
      if (!audio_->Seek(frame)) {
        // No request matches -1, so the next one seeks again instead of trusting an unknown
        // position.
        next_ = -1;
        return;
      }
      next_ = frame;
    }
    samples_.resize(static_cast<std::size_t>(frames) * 2);
    const std::size_t got = audio_->Read(samples_.data(), static_cast<std::size_t>(frames));
    // Counts only what came, so after a short read the following request differs from next_ and
    // seeks.
    next_ += static_cast<std::int64_t>(got);
    for (std::size_t i = 0; i < got * 2; ++i) {
      // Splitting by value gives little-endian output on any machine: -2 is 0xFFFE and is stored
      // as FE FF.
      const auto sample = static_cast<std::uint16_t>(samples_[i]);
      into[2 * i] = static_cast<std::uint8_t>(sample & 0xFF);
      into[2 * i + 1] = static_cast<std::uint8_t>(sample >> 8);
    }
  }

  cue::Sheet sheet_;
  cue::Disc disc_;
  DiscToc toc_;
  std::vector<std::string> paths_;

  // Of the reader: the one file it has open.
  int openFile_ = -1;
  // At most one of binary_ and audio_ is set, according to the type of the open file.
  SDL_RWops* binary_ = nullptr;
  std::unique_ptr<CdAudioFile> audio_;
  std::int64_t next_ = 0;  // the frame the decoder reads next
  std::vector<std::int16_t> samples_;
};

}  // namespace

std::unique_ptr<DiscSource> OpenDiscImage(const std::string& path, std::string& error) {
  fs::path sheet(path);
  std::error_code failed;
  const fs::file_status status = fs::status(sheet, failed);
  if (!fs::exists(status)) {
    error = "there is no such file or folder";
    return nullptr;
  }
  const bool folder = fs::is_directory(status);
  if (folder) {
    if (!SheetInFolder(sheet, sheet, error)) return nullptr;
  } else if (!fs::is_regular_file(status)) {
    error = "it is neither a CUE sheet, a folder nor a CD drive";
    return nullptr;
  }
  auto image = std::make_unique<DiscImage>();
  if (!image->Open(sheet, error)) {
    // The caller named only the folder, so the message adds which sheet in it failed.
    if (folder) error = "its sheet " + sheet.filename().string() + ": " + error;
    return nullptr;
  }
  return image;
}

}  // namespace sdlmedia
