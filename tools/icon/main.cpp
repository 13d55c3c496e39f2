// sorakage-icon: writes the program icon as a PNG file of a given size, for the desktop icon theme.
// See icon_png.h for how it is scaled.

#include <cstdio>
#include <cstdlib>

#include "tools/icon/icon_png.h"

int main(int argc, char** argv) {
  char* end = nullptr;
  const long size = argc == 3 ? std::strtol(argv[1], &end, 10) : 0;
  if (argc != 3 || end == argv[1] || *end != '\0' || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: sorakage-icon SIZE OUT.png   (SIZE in pixels, 16 to 1024)\n");
    return 2;
  }
  if (auto problem = WriteProgramIconPng(argv[2], static_cast<int>(size))) {
    std::fprintf(stderr, "sorakage-icon: %s\n", problem->c_str());
    return 1;
  }
  return 0;
}
