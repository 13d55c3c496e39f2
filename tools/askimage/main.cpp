// askimage: packs a Windows bitmap into the AskImage format of the title picture, and back.
//
//   askimage encode IN.bmp OUT.ask   the smallest AskImage file of the bitmap's bytes
//   askimage decode IN.ask OUT.bmp   the decoded bytes, exactly as stored (through the game's own
//                                    decoder)
//
// Both refuse data the title screen could not show, so that a file the tool writes is one the game
// draws. Exit codes: 0 done, 1 bad input or a file that cannot be written, 2 wrong usage.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/WBitmap.h"
#include "render/ask_image.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

int Usage() {
  std::fprintf(stderr,
               "usage: askimage encode IN.bmp OUT.ask\n"
               "       askimage decode IN.ask OUT.bmp\n");
  return 2;
}

int Fail(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "askimage: %s: %s\n", path.c_str(), why.c_str());
  return 1;
}

std::optional<Bytes> ReadWhole(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  Bytes bytes;
  std::uint8_t piece[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) bytes.insert(bytes.end(), piece, piece + got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    error = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

bool WriteWhole(const std::string& path, const Bytes& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) {
    error = "cannot be written";
    std::remove(path.c_str());
    return false;
  }
  return true;
}

bool ShowableBitmap(const Bytes& bytes) {
  WBitmap bitmap;
  return bitmap.CreateFromPacked(bytes);
}

constexpr char kNotABitmap[] =
    "not a bitmap the title screen can show (it takes a Windows BMP, with or without its 14-byte "
    "file header, with a 40- or 12-byte information header and all its rows)";

int EncodeFile(const std::string& in, const std::string& out) {
  std::string error;
  const std::optional<Bytes> bitmap = ReadWhole(in, error);
  if (!bitmap) return Fail(in, error);
  if (!ShowableBitmap(*bitmap)) return Fail(in, kNotABitmap);
  const std::optional<Bytes> packed = askimage::Encode(*bitmap);
  if (!packed) return Fail(in, "too large for the format's 32-bit size");
  // The game's own decoder must give the bitmap back, byte for byte.
  const std::optional<WBuffer> check = DecodeAskImage(packed->data(), packed->size());
  if (!check || *check != *bitmap) return Fail(out, "internal error: the encoded file does not decode back");
  if (!WriteWhole(out, *packed, error)) return Fail(out, error);
  return 0;
}

int DecodeFile(const std::string& in, const std::string& out) {
  AskImageStatus status = AskImageStatus::kOk;
  const std::optional<WBuffer> decoded = LoadAskImage(in, &status);
  if (!decoded) {
    if (status == AskImageStatus::kCannotOpen) return Fail(in, std::strerror(errno));
    return Fail(in, DescribeAskImageStatus(status));
  }
  if (!ShowableBitmap(*decoded)) return Fail(in, std::string("decodes to data that is ") + kNotABitmap);
  std::string error;
  if (!WriteWhole(out, *decoded, error)) return Fail(out, error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "encode") return EncodeFile(argv[2], argv[3]);
    if (command == "decode") return DecodeFile(argv[2], argv[3]);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "askimage: out of memory\n");
    return 1;
  }
  return Usage();
}
