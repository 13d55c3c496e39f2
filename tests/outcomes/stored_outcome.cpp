/*
 * Stores pictures as PNG and reports as gzip text, reads them back, and puts into words where two
 * of them first differ. The PNG code builds and walks the chunks itself and leaves compression to
 * zlib; it writes unfiltered rows but can undo the five row filters when reading. Reports are
 * split into lines, one per tick, and a differing pair is followed down through the raw JSON text,
 * with no parsed tree. Readers return false and fill in an error text on failure, while the
 * comparisons return an empty optional when both sides agree.
 */
#include "tests/outcomes/stored_outcome.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

bool RefreshingOutcomes() {
  // Only the exact value 1 turns refreshing on; unset, empty or "true" all leave the comparison in
  // force.
  const char* value = std::getenv("SORAKAGE_REFRESH_OUTCOMES");
  return value && std::strcmp(value, "1") == 0;
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void PutBigEndian(std::string& out, std::uint32_t value) {
  // The highest byte goes first and the cast keeps the low eight bits of each shift: 320 becomes
  // 00 00 01 40.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

std::uint32_t GetBigEndian(const unsigned char* bytes) {
  // Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not
  // fit a signed int. The caller must have four bytes to read.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
         bytes[3];
}

// The length counts the data alone, but the checksum covers type and data, which is why the two
// are joined first. Empty data still gives a 12-byte chunk.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  out += typed;
  PutBigEndian(out, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size())));
}

// Picks the neighbour nearest to left + up - upLeft. For 10, 20 and 12 the estimate is 18, the
// distances are 8, 2 and 6, and up wins. Ties go to left, then up; another order would decode
// wrong pixels.
int Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
            toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the row filters of `rows` in place: each row is its filter byte and `stride` bytes.
bool Unfilter(std::vector<unsigned char>& rows, int height, std::size_t stride) {
  constexpr std::size_t kBytesPerPixel = 3;
  for (int y = 0; y < height; ++y) {
    unsigned char* row = &rows[y * (stride + 1)];
    // The row above has already been restored, and the prediction needs its restored values, so
    // rows must be handled from top to bottom. The pointer is at that row's filter byte, hence the
    // 1 + i below.
    const unsigned char* previous = y > 0 ? row - (stride + 1) : nullptr;
    const int filter = row[0];
    unsigned char* line = row + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      const int left = i >= kBytesPerPixel ? line[i - kBytesPerPixel] : 0;
      const int up = previous ? previous[1 + i] : 0;
      const int upLeft = previous && i >= kBytesPerPixel ? previous[1 + i - kBytesPerPixel] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        // The sum is an int, so 255 + 255 does not wrap before it is halved.
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: return false;
      }
      // The addition is modulo 256: 250 with a prediction of 10 gives 4.
      line[i] = static_cast<unsigned char>(line[i] + predicted);
    }
  }
  return true;
}

std::string Hex(std::uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06X", pixel & 0xFFFFFFu);
  return text;
}

// The end of the JSON value that starts at `pos` (a string, an array, an object or a bare word).
std::size_t ValueEnd(const std::string& text, std::size_t pos) {
  // In {"a":[1,2],"b":3} a start at 1 returns 4, the colon, and a start at 5 returns 10, the comma
  // after the array.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      // A closing bracket at depth 0 belongs to the surrounding container and ends a bare word, as
      // for the 2 in [1,2].
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return text.size();
}

// The members of a JSON array or object as raw texts; for an object each member is a key and a
// value. An empty result for anything else.
struct Member {
  std::string key, value;
};
std::vector<Member> Members(const std::string& text) {
  std::vector<Member> members;
  if (text.size() < 2 || (text.front() != '[' && text.front() != '{')) return members;
  const bool object = text.front() == '{';
  std::size_t pos = 1;
  // The last character is the closing bracket, so "[]" has no members. The steps of one assume
  // compact JSON, without spaces between tokens.
  while (pos < text.size() - 1) {
    Member member;
    if (object) {
      const std::size_t keyEnd = ValueEnd(text, pos);
      // Cuts off both quotes: a key "a" from 1 to 4 leaves one character, taken from 2.
      member.key = text.substr(pos + 1, keyEnd - pos - 2);
      pos = keyEnd + 1;  // past the colon
    }
    const std::size_t end = ValueEnd(text, pos);
    member.value = text.substr(pos, end - pos);
    members.push_back(member);
    pos = end + 1;
  }
  return members;
}

// A string starts with its quote, so brackets inside a string do not make it nested.
bool Nested(const std::string& value) {
  return !value.empty() && (value.front() == '[' || value.front() == '{');
}

std::optional<std::string> Difference(const std::string& path, const std::string& expected,
                                      const std::string& actual) {
  // Raw texts are compared, so equal branches are passed over without being split, and 1 and 1.0
  // count as different.
  if (expected == actual) return std::nullopt;
  const std::string values = ": expected " + expected + ", actual " + actual;
  if (!Nested(expected) || !Nested(actual) || expected.front() != actual.front()) return path + values;
  const std::vector<Member> want = Members(expected), got = Members(actual);
  const bool object = expected.front() == '{';
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    // Members are paired by position, so the same fields in another order are reported as a
    // difference.
    if (object && want[i].key != got[i].key) {
      return (path.empty() ? "" : path + ": ") + "expected the field " + want[i].key + ", actual the field " +
             got[i].key;
    }
    const std::string inner =
        object ? (path.empty() ? "" : path + ".") + want[i].key : path + "[" + std::to_string(i) + "]";
    if (auto found = Difference(inner, want[i].value, got[i].value)) {
      // An element several levels down is shown with the top-level field's element around it.
      if (!object && path.find('[') == std::string::npos && Nested(want[i].value)) {
        *found += " (in " + inner + ": expected " + want[i].value + ", actual " + got[i].value + ")";
      }
      return found;
    }
  }
  // The shared members agree, so for compact JSON one side is longer: [1,2] against [1,2,3] gives
  // 2 and 3.
  return path + ": expected " + std::to_string(want.size()) + " members, actual " +
         std::to_string(got.size());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a newline still counts, and a final newline adds no empty line. Empty
    // lines in between are kept, so positions still match ticks.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  std::string raw;
  raw.reserve((stride + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // no filter: the frames are mostly runs of one colour, which deflate well as they are
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
      raw += static_cast<char>(pixel >> 16);
      raw += static_cast<char>(pixel >> 8);
      raw += static_cast<char>(pixel);
    }
  }
  // zlib takes this variable as the room available and sets it to the length used, so the string
  // is shortened afterwards.
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
  PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
  // The explicit length 5 keeps the zero bytes; without it the string would end after the first
  // two.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter set, no interlace
  std::string file(reinterpret_cast<const char*>(kPngSignature), sizeof kPngSignature);
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", "");

  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  // Flushing before the test brings a late write error into the result instead of losing it in the
  // destructor.
  return static_cast<bool>(out.flush());
}

bool ReadPng(const std::string& path, Picture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
  if (file.size() < 8 || std::memcmp(file.data(), kPngSignature, 8) != 0) {
    error = path + " is not a PNG file";
    return false;
  }
  std::vector<unsigned char> packed;
  bool haveHeader = false;
  for (std::size_t pos = 8; pos + 12 <= file.size();) {
    const std::uint32_t length = GetBigEndian(&file[pos]);
    // Written as a subtraction because the loop condition keeps it from going below zero, whereas
    // adding a huge length could wrap. A cut-off chunk ends the walk.
    if (length > file.size() - pos - 12) break;
    const unsigned char* type = &file[pos + 4];
    const unsigned char* data = &file[pos + 8];
    if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
      picture.width = static_cast<int>(GetBigEndian(data));
      picture.height = static_cast<int>(GetBigEndian(data + 4));
      // A size above the int range turns negative in the cast and is refused here. The 8192 limit
      // keeps the row buffer to about 201 MB. On this failure the picture's width and height have
      // already been overwritten.
      if (data[8] != 8 || data[9] != 2 || data[12] != 0 || picture.width <= 0 || picture.height <= 0 ||
          picture.width > 8192 || picture.height > 8192) {
        error = path + ": only 8-bit RGB PNG files without interlace are read";
        return false;
      }
      haveHeader = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The compressed stream may be split over several chunks, so their data is joined before
      // unpacking.
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    pos += 12 + length;
  }
  if (!haveHeader) {
    error = path + " has no PNG header";
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  std::vector<unsigned char> rows((stride + 1) * picture.height);
  uLongf rowsSize = rows.size();
  // A stream that unpacks to too few bytes still returns Z_OK, so the size is checked too.
  // Unfilter comes last because it needs complete rows.
  if (uncompress(rows.data(), &rowsSize, packed.data(), packed.size()) != Z_OK || rowsSize != rows.size() ||
      !Unfilter(rows, picture.height, stride)) {
    error = path + ": damaged image data";
    return false;
  }
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (int y = 0; y < picture.height; ++y) {
    const unsigned char* line = &rows[y * (stride + 1) + 1];
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          std::uint32_t{line[3 * x]} << 16 | std::uint32_t{line[3 * x + 1]} << 8 | line[3 * x + 2];
    }
  }
  return true;
}

bool WriteGzipText(const std::string& path, const std::string& text) {
  // zlib's gzip header carries no time and no name, so equal texts give equal files.
  gzFile file = gzopen(path.c_str(), "wb9");
  if (!file) return false;
  const bool written =
      text.empty() || gzwrite(file, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  // Closing comes first in the condition so that it happens after a failed write too; it also
  // writes out buffered data, so its result counts.
  return gzclose(file) == Z_OK && written;
}

bool ReadGzipText(const std::string& path, std::string& text, std::string& error) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  text.clear();
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, got);
  // The loop stops at 0 for the end and below 0 for an error; after an error the text keeps what
  // was read before it.
  const bool ok = got == 0;
  gzclose(file);
  if (!ok) error = path + ": damaged gzip data";
  return ok;
}

std::optional<std::string> FirstJsonDifference(const std::string& expected, const std::string& actual) {
  auto found = Difference("", expected, actual);
  if (!found) return found;
  // With an empty path a difference between whole values starts with the separator, as in ":
  // expected 1, actual 2", which is cut here.
  if (found->rfind(": ", 0) == 0) return found->substr(2);  // the lines as a whole
  if (found->rfind("expected", 0) == 0) return found;
  return "field " + *found;
}

std::optional<std::string> FirstReportDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    if (auto found = FirstJsonDifference(want[i], got[i])) {
      // The tick number is the line's position counted from 1, not the line's own tick field.
      return "tick " + std::to_string(i + 1) + ", " + *found;
    }
  }
  // Checked after the shared lines, so a differing tick is reported ahead of a run that ended
  // early.
  if (want.size() != got.size()) {
    return "expected " + std::to_string(want.size()) + " ticks, actual " + std::to_string(got.size()) +
           " (the first " + std::to_string(std::min(want.size(), got.size())) + " agree)";
  }
  return std::nullopt;
}

std::optional<std::string> FirstPixelDifference(const Picture& expected, const Picture& actual) {
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size: expected " + std::to_string(expected.width) + "x" + std::to_string(expected.height) +
           ", actual " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
  }
  std::size_t first = expected.pixels.size(), count = 0;
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    if (expected.pixels[i] != actual.pixels[i]) {
      // Only the first hit sets the position, while the loop goes on to count the rest.
      if (count++ == 0) first = i;
    }
  }
  if (count == 0) return std::nullopt;
  // Index 4 in a picture 3 wide is x = 1, y = 1.
  const int x = static_cast<int>(first % expected.width), y = static_cast<int>(first / expected.width);
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): expected " + Hex(expected.pixels[first]) +
         ", actual " + Hex(actual.pixels[first]) + "; " + std::to_string(count) + " pixels differ";
}
