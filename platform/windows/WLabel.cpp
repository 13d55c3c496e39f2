/*
 * Cuts a label's text into pieces, packs them into lines no wider than the wrap width, and
 * measures or paints those lines. Nothing is cached: measuring and painting each lay the text out
 * again through the same function, so both break it at the same places. With no wrap width that
 * function gives the text back as one line.
 */
#include "platform/windows/WLabel.h"

#include <algorithm>

#include "platform/graphics/WCanvas.h"

namespace {

// What a line is laid out from: a word (single-byte characters without a space), one double-byte
// character, a run of spaces, or a line feed.
struct Piece {
  std::string bytes;
  bool space = false, lineFeed = false;
};

std::vector<Piece> Pieces(const std::string& text) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r') continue;
    if (byte == '\n') {
      pieces.push_back({{}, false, true});
    } else if (IsCp932LeadByte(byte) && i + 1 < text.size()) {
      pieces.push_back({text.substr(i, 2)});
      ++i;
    } else {
      const bool space = byte == ' ';
      // A byte joins the piece before it only when both are of one kind, so "ab  c" gives "ab",
      // two spaces and "c". The line-feed test keeps a word out of the break's piece, whose bytes
      // the layout skips.
      const bool joins = !pieces.empty() && !pieces.back().lineFeed &&
                         pieces.back().space == space &&
                         (space || !IsCp932LeadByte(static_cast<unsigned char>(pieces.back().bytes[0])));
      if (joins) {
        pieces.back().bytes += text[i];
      } else {
        pieces.push_back({std::string(1, text[i]), space});
      }
    }
  }
  return pieces;
}

}  // namespace

void WLabel::SetWrapWidth(int width) {
  wrapWidth_ = std::max(0, width);
  Invalidate();
}

std::vector<WString> WLabel::Lines() const {
  if (wrapWidth_ == 0) return {text_};
  const WFont& font = TextFont();
  auto width = [&font](const std::string& bytes) { return font.TextWidth(WString(bytes)); };
  std::vector<WString> lines;
  std::string line;
  auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.emplace_back(line);
    line.clear();
  };
  for (const Piece& piece : Pieces(text_.Bytes())) {
    if (piece.lineFeed) {
      endLine();
      continue;
    }
    if (piece.space) {
      if (!line.empty()) line += piece.bytes;
      continue;
    }
    // With characters 10 wide and a wrap width of 50, "ab cde" measures 60, so "ab" ends its line,
    // its space trimmed, and "cde" opens the next.
    if (!line.empty() && width(line + piece.bytes) > wrapWidth_) endLine();
    if (width(piece.bytes) <= wrapWidth_) {
      line += piece.bytes;
      continue;
    }
    for (char c : piece.bytes) {  // a word wider than a line: as many characters as fit
      if (!line.empty() && width(line + c) > wrapWidth_) endLine();
      line += c;
    }
  }
  // The last line is closed even when empty, so an empty text still has one line and keeps the
  // height of one cell.
  endLine();
  return lines;
}

WSize WLabel::FittedSize() const {
  const WFont& font = TextFont();
  const std::vector<WString> lines = Lines();
  int widest = 0;
  for (const WString& line : lines) widest = std::max(widest, font.TextWidth(line));
  return {widest, font.CellHeight() * static_cast<int>(lines.size())};
}

void WLabel::Paint(WCanvas& canvas) const {
  const WFont& font = TextFont();
  canvas.SetFont(font);
  canvas.SetBackMode(WBackMode::Transparent);
  canvas.SetTextColor(WColor(scheme_color::kWindowText));
  int y = 0;
  for (const WString& line : Lines()) {
    canvas.DrawText(0, y, line);
    y += font.CellHeight();
  }
}
