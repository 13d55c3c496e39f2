// Writes the seed inputs of the AskImage target into the folder given. Each starts with the byte
// that chooses the check (0: decode a file, 1: store data and read it back): the example file of
// the format, the files the image tool's writer makes from a small bitmap and from runs and repeats
// (one long enough for the decoder's unchecked middle stretch and for copies from the window's far
// end), and the same data to store.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool Write(const std::string& path, std::uint8_t check, const Bytes& bytes) {
  Bytes out{check};
  out.insert(out.end(), bytes.begin(), bytes.end());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  return file && std::fwrite(out.data(), 1, out.size(), file) == out.size() && std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  // "ABC" four times, then "X": N = 13, the stored "ABC", one copy (3 back, 9 long), one literal.
  const Bytes example = {0x0D, 0x00, 0x00, 0x00, 0x41, 0x42, 0x43, 0x01, 0x02, 0x60, 0x58};
  Bytes runs(300, 0x00);
  for (std::size_t i = 100; i < runs.size(); ++i) runs[i] = static_cast<std::uint8_t>(i % 7 == 0 ? i : 0x55);
  Bytes far(5000);
  for (std::size_t i = 0; i < far.size(); ++i) far[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  for (std::size_t i = 4096; i < far.size(); ++i) far[i] = far[i - 4096];  // copies from the far end
  // A 2 x 2 bitmap at 24 bits with its file header: 14 + 40 header bytes, two rows of 6 + 2.
  Bytes bitmap = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};
  bitmap.resize(54, 0);
  for (const std::uint8_t b : {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00})
    bitmap.push_back(b);
  bool ok = Write(folder + "/example.ask", 0, example) && Write(folder + "/example-data", 1, {'A', 'B', 'C'});
  const std::pair<const char*, const Bytes*> data[] = {{"runs", &runs}, {"far", &far}, {"bitmap", &bitmap}};
  for (const auto& [name, bytes] : data) {
    const std::optional<Bytes> file = askimage::Encode(*bytes);
    ok = ok && file && Write(folder + "/" + name + ".ask", 0, *file) &&
         Write(folder + "/" + name + "-data", 1, *bytes);
  }
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
    return 1;
  }
  return 0;
}
