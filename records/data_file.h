#pragma once
// What the two data files share: the line-end translation of a text file, and a reader that takes
// values from bytes the way the standard formatted input takes them for "%d", "%u", "%c" and a
// space in the format.
//
// Line ends. Both files are written as text files of the system the game comes from: every byte
// 0x0A is written as the two bytes 0x0D 0x0A, inside WINDOW.DAT's raw fields too (SCORE.DAT's name
// fields alone are written raw, as they are read; high_scores.h). WINDOW.DAT is read back
// through the same translation: 0x0D 0x0A becomes 0x0A, and a byte 0x1A ends the file. A 0x0D that
// does not stand before 0x0A is kept: the writer put it there itself, as a key bound to Return
// (code 13), and dropping it would shift every later field of the file by one byte. So everything
// the writer makes reads back exactly as it was, Return bindings included, and a file written with
// bare 0x0A line ends reads the same as one with 0x0D 0x0A. SCORE.DAT is read as raw bytes.
//
// Formatted reading, with the white space of the C locale (space, tab, line feed, vertical tab,
// form feed, carriage return):
// - SkipWhiteSpace, a space in the format: skips any amount of white space, none included.
// - ReadDecimal, "%d" and "%u": skips white space, then takes an optional sign and one or more
//   decimal digits, as many as stand there. The value is kept modulo 2^32, as a 32-bit accumulator
//   holds it, and a minus sign negates it in 32 bits: "%u" of "-1" is 4294967295, the standard's
//   rule for "%u", and "%d" of "70000" keeps its low 16 bits 4464 when cut to 16 bits. Fails, with
//   nothing more to read, when no digit follows.
// - ReadByte, "%c": the next byte unchanged, white space included; fails at the end.
// The caller stops at the first failure; the values not yet read keep what they held.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The bytes to put on disk for `text`: each 0x0A as 0x0D 0x0A.
std::vector<std::uint8_t> TextFileBytes(std::span<const std::uint8_t> text);
// The text a file's bytes read as: 0x0D 0x0A as 0x0A, a lone 0x0D kept, the end at the first 0x1A.
std::vector<std::uint8_t> TextFromFileBytes(std::span<const std::uint8_t> file);

class FormattedInput {
 public:
  explicit FormattedInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  void SkipWhiteSpace();
  bool ReadDecimal(std::uint32_t& value);
  bool ReadByte(std::uint8_t& value);

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};
