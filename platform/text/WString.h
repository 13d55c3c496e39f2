#pragma once
// A text as the program holds it: bytes in code page 932, exactly as the data files store them.
// Conversion to and from Unicode happens only at the platform's edge (captions, glyphs, typed text).

#include <string>
#include <string_view>

#if defined(__GNUC__)
#define WSTRING_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define WSTRING_PRINTF_FORMAT
#endif

class WString {
 public:
  WString() = default;
  WString(const char* bytes) : bytes_(bytes ? bytes : "") {}
  explicit WString(std::string bytes) : bytes_(std::move(bytes)) {}

  // printf-style formatting ("%u", "%d", "%s"); the format and the arguments are code page 932.
  static WString Format(const char* format, ...) WSTRING_PRINTF_FORMAT;

  // The program's own texts are written in UTF-8 in the source and held as code page 932.
  // Characters code page 932 cannot hold become '?'.
  static WString FromUtf8(std::string_view utf8);

  std::string ToUtf8() const;      // invalid byte sequences become U+FFFD
  std::u32string ToUtf32() const;  // the same text as code points

  const std::string& Bytes() const { return bytes_; }
  const char* c_str() const { return bytes_.c_str(); }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

  WString& operator+=(const WString& more) { bytes_ += more.bytes_; return *this; }
  friend bool operator==(const WString&, const WString&) = default;

 private:
  std::string bytes_;
};

// True when byte `b` opens a double-byte character of code page 932.
constexpr bool IsCp932LeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
