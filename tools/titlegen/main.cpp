// sorakage-titlegen OUT.bmp: draws the program's own title picture and writes it as a 24-bit BMP;
// the build packs it with askimage into Title.ask.

#include <cstdio>

#include "tools/titlegen/title_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sorakage-titlegen OUT.bmp\n");
    return 2;
  }
  const WBitmap picture = DrawTitleArt();
  if (picture.Width() != kTitleArtWidth || picture.Height() != kTitleArtHeight) {
    std::fprintf(stderr, "sorakage-titlegen: the picture could not be drawn\n");
    return 1;
  }
  const std::vector<std::uint8_t> bmp = EncodeBmp24(picture);
  std::FILE* file = std::fopen(argv[1], "wb");
  const bool written = file && std::fwrite(bmp.data(), 1, bmp.size(), file) == bmp.size();
  if (!file || std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "sorakage-titlegen: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
