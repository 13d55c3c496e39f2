/*
 * Translates line ends between memory and disk and reads numbers and bytes in sequence from a
 * buffer. The reader keeps one position, at_, which only moves forward, and it views the caller's
 * bytes without copying them, so they must outlive it.
 */
#include "records/data_file.h"

namespace {

bool IsWhiteSpace(std::uint8_t b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }
bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }

}  // namespace

std::vector<std::uint8_t> TextFileBytes(std::span<const std::uint8_t> text) {
  std::vector<std::uint8_t> file;
  file.reserve(text.size() + 8);
  for (const std::uint8_t b : text) {
    if (b == 0x0A) file.push_back(0x0D);
    file.push_back(b);
  }
  return file;
}

std::vector<std::uint8_t> TextFromFileBytes(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> text;
  text.reserve(file.size());
  for (std::size_t i = 0; i < file.size() && file[i] != 0x1A; ++i) {
    // Only the 0x0D directly before 0x0A is dropped. A stored 0x0D 0x0A goes to disk as 0x0D 0x0D
    // 0x0A and comes back as 0x0D 0x0A.
    if (file[i] == 0x0D && i + 1 < file.size() && file[i + 1] == 0x0A) continue;
    text.push_back(file[i]);
  }
  return text;
}

void FormattedInput::SkipWhiteSpace() {
  while (at_ < bytes_.size() && IsWhiteSpace(bytes_[at_])) ++at_;
}

bool FormattedInput::ReadDecimal(std::uint32_t& value) {
  SkipWhiteSpace();
  bool negative = false;
  if (at_ < bytes_.size() && (bytes_[at_] == '+' || bytes_[at_] == '-')) {
    negative = bytes_[at_] == '-';
    ++at_;
  }
  if (at_ >= bytes_.size() || !IsDigit(bytes_[at_])) {
    // Jumping to the end makes every later read fail too.
    at_ = bytes_.size();
    return false;
  }
  std::uint32_t number = 0;
  while (at_ < bytes_.size() && IsDigit(bytes_[at_])) {
    // Unsigned arithmetic wraps, so 4294967297 reads as 1.
    number = number * 10u + static_cast<std::uint32_t>(bytes_[at_++] - '0');
  }
  value = negative ? 0u - number : number;
  return true;
}

bool FormattedInput::ReadByte(std::uint8_t& value) {
  if (at_ >= bytes_.size()) return false;
  value = bytes_[at_++];
  return true;
}
