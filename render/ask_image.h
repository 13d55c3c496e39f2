#pragma once
// AskImage, the compressed format of the title picture: a byte-oriented dictionary coder of the
// LZSS family that packs the bytes of a Windows bitmap.
//
//   offset 0   4 bytes   N, the decoded size, unsigned 32-bit little-endian
//   offset 4   3 bytes   the first three decoded bytes, as they are
//   offset 7   ...       groups: a flag byte, then up to eight items, bit j for item j
//     bit 0    literal   1 byte, the next decoded byte
//     bit 1    copy      2 bytes b1 b2: distance d = b1 + 256 * (b2 & 0x0F) + 1 (1..4096),
//                        length L = (b2 >> 4) + 3 (3..18); the next L bytes repeat those that
//                        begin d bytes back, one byte at a time, so L > d repeats a pattern
//
// The file ends right after its last item; the flag bits of a short last group's missing items are
// never looked at. There is no end marker and no check value.
//
// Decoding never reads outside the input and never writes outside the N output bytes. Where a
// file breaks the format, nothing of it is kept: the file is unreadable, as a missing one is. That
// covers a copy reaching back before the first decoded byte, an item that would write past N, an
// item cut off by the end of the file (the three stored bytes included), and items that end before
// N bytes are made, which is what a file cut at an item boundary looks like and would otherwise
// leave part of the picture undefined. A decoded size the input could never produce (more than
// nine bytes out for each byte in) is refused before anything is reserved, and a size that still
// does not fit in memory makes the file unreadable too.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/WBitmap.h"

enum class AskImageStatus {
  kOk,
  kCannotOpen,         // no such file, or no permission
  kCannotRead,         // opened, but reading failed (a folder, an I/O error)
  kOutOfMemory,        // the input or the N output bytes could not be reserved
  kNoDecodedBytes,     // N = 0
  kStoredBytesCutOff,  // shorter than the 7 bytes of N and the three stored bytes
  kItemCutOff,         // a flag byte with no item after it, or a copy missing its second byte
  kCopyBeforeStart,    // a copy reaching back before the first decoded byte
  kPastDecodedSize,    // an item (or the stored bytes) would write beyond N bytes
  kShortOfDecodedSize, // the items end before N bytes are made
};

// A short English description of the status, for the image tool's messages.
const char* DescribeAskImageStatus(AskImageStatus status);

// Decodes `size` bytes of AskImage data held in memory. On success `status` (when given) is kOk
// and the result holds exactly N bytes.
std::optional<WBuffer> DecodeAskImage(const std::uint8_t* data, std::size_t size,
                                      AskImageStatus* status = nullptr);

// Reads the file whole, in binary, and decodes it. Nothing when it cannot be opened, read or
// decoded; the caller owns the bytes.
std::optional<WBuffer> LoadAskImage(const std::string& fileName, AskImageStatus* status = nullptr);
