#include "platform/text/WString.h"

#include <iconv.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One conversion direction, opened on first use and kept for the run. The program has one thread,
// so sharing a descriptor (which carries shift state) is safe as long as each call resets it.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of [in, in + inLeft) as possible, appending to `out`. Returns 0 when all was
  // converted, otherwise the errno that stopped it (EILSEQ or EINVAL) with `in` at the bad byte.
  int Run(const char*& in, std::size_t& inLeft, std::string& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buffer[256];
    while (inLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t r = iconv(cd_, const_cast<char**>(&in), &inLeft, &dst, &dstLeft);
      const int error = r == static_cast<std::size_t>(-1) ? errno : 0;
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (error == E2BIG) continue;
      if (error != 0) return error;
    }
    return 0;
  }

 private:
  iconv_t cd_;
};

Converter& ToCp932() {
  static Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromCp932() {
  static Converter converter("UTF-32LE", "CP932");
  return converter;
}

bool IsCp932TrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The length of the UTF-8 sequence that byte `b` opens, or 1 for a byte that opens none, so that a
// bad character is skipped whole where its shape allows.
std::size_t Utf8SequenceLength(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf32Le(std::u32string& out, const std::string& bytes) {
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i + k])); };
    out += byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
  }
}

bool IsAscii(std::string_view text) {
  for (unsigned char b : text)
    if (b >= 0x80) return false;
  return true;
}

}  // namespace

WString WString::Format(const char* format, ...) {
  if (!format) return WString();
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string bytes;
  if (length > 0) {
    bytes.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(bytes.data(), bytes.size(), format, again);
    bytes.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return WString(std::move(bytes));
}

WString WString::FromUtf8(std::string_view utf8) {
  // Code page 932 holds ASCII as it is (0x5C and 0x7E included), so most texts need no converter.
  if (IsAscii(utf8)) return WString(std::string(utf8));
  std::string out;
  Converter& converter = ToCp932();
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  while (left > 0) {
    int error = 0;
    if (converter.Ok()) {
      error = converter.Run(in, left, out);
      if (error == 0) break;
    } else if (static_cast<unsigned char>(*in) < 0x80) {
      out += *in++;
      --left;
      continue;
    }
    // A character the code page lacks, a damaged sequence, or no converter at all: one '?' for
    // the character, then carry on after it.
    out += '?';
    std::size_t skip = error == EINVAL ? left : Utf8SequenceLength(static_cast<unsigned char>(*in));
    if (skip > left) skip = left;
    for (std::size_t k = 1; k < skip; ++k) {
      if ((static_cast<unsigned char>(in[k]) & 0xC0) != 0x80) {
        skip = k;
        break;
      }
    }
    in += skip;
    left -= skip;
  }
  return WString(std::move(out));
}

std::u32string WString::ToUtf32() const {
  std::u32string out;
  out.reserve(bytes_.size());
  if (IsAscii(bytes_)) {
    for (unsigned char b : bytes_) out += static_cast<char32_t>(b);
    return out;
  }
  Converter& converter = FromCp932();
  const char* in = bytes_.data();
  std::size_t left = bytes_.size();
  std::string raw;
  while (left > 0) {
    int error = 0;
    if (converter.Ok()) {
      raw.clear();
      error = converter.Run(in, left, raw);
      AppendUtf32Le(out, raw);
      if (error == 0) break;
    } else if (static_cast<unsigned char>(*in) < 0x80) {
      out += static_cast<char32_t>(static_cast<unsigned char>(*in++));
      --left;
      continue;
    }
    out += kReplacement;
    // A lead byte with a trail byte in range but no character is one bad character; a trail byte
    // that is ASCII is kept as its own character, so damage never swallows plain text.
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t skip = 1;
    if (left >= 2 && IsCp932LeadByte(lead)) {
      const auto trail = static_cast<unsigned char>(in[1]);
      if (IsCp932TrailByte(trail) && trail >= 0x80) skip = 2;
    }
    in += skip;
    left -= skip;
  }
  return out;
}

std::string WString::ToUtf8() const {
  if (IsAscii(bytes_)) return bytes_;
  std::string out;
  for (char32_t c : ToUtf32()) AppendUtf8(out, c);
  return out;
}
