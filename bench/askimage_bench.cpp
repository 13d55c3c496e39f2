// The title picture's format, measured in one run:
//  - decoding our Title.ask against a memcpy of its decoded size (goal: at least 0.03 of memcpy's
//    speed);
//  - the encoder's file size against a greedy longest-match parse, on the title BMP, the same
//    picture at 32 and at 8 bits per pixel, and a smooth photograph-like picture at 32 bits (the
//    optimal parse is never larger);
//  - the encoder's speed in MB of bitmap per second (goal: at least 10).
// Usage: askimage_bench TITLE.ask [benchmark flags]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/graphics/WBitmap.h"
#include "render/ask_image.h"
#include "tests/support/bmp_builder.h"
#include "tools/askimage/ask_encoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Inputs {
  Bytes titleFile;  // Title.ask as the build made it
  Bytes titleBmp;   // what it decodes to
  std::vector<std::pair<std::string, Bytes>> pictures;
};

Inputs& Shared() {
  static Inputs inputs;
  return inputs;
}

// The picture in at most 252 colours: each channel cut to 6, 7 and 6 levels, without dithering.
TestPicture Quantised(const TestPicture& picture) {
  TestPicture out = picture;
  auto level = [](WPixel p, int shift, int levels) {
    const int v = static_cast<int>(p >> shift & 0xFF);
    return static_cast<std::uint8_t>((v * (levels - 1) + 127) / 255 * 255 / (levels - 1));
  };
  for (WPixel& p : out.pixels) p = WRgb(level(p, 16, 6), level(p, 8, 7), level(p, 0, 6));
  return out;
}

bool Prepare(const char* titlePath) {
  Inputs& in = Shared();
  std::FILE* file = std::fopen(titlePath, "rb");
  if (!file) return false;
  std::uint8_t piece[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) in.titleFile.insert(in.titleFile.end(), piece, piece + got);
  std::fclose(file);
  const std::optional<WBuffer> decoded = DecodeAskImage(in.titleFile.data(), in.titleFile.size());
  WBitmap bitmap;
  if (!decoded || !bitmap.CreateFromPacked(*decoded)) return false;
  in.titleBmp = *decoded;

  TestPicture title{bitmap.Width(), bitmap.Height(),
                    std::vector<WPixel>(bitmap.Pixels(), bitmap.Pixels() + bitmap.Width() * bitmap.Height())};
  in.pictures.emplace_back("title, 24 bits", in.titleBmp);
  in.pictures.emplace_back("title, 32 bits", BuildBmp(title, {.bitsPerPixel = 32}));
  in.pictures.emplace_back("title, 8 bits", BuildBmp(Quantised(title), {.bitsPerPixel = 8}));
  in.pictures.emplace_back("gradient, 32 bits", BuildBmp(GradientPicture(480, 640, 1), {.bitsPerPixel = 32}));
  return true;
}

void BM_MemcpyOfTheDecodedSize(benchmark::State& state) {
  const Bytes& source = Shared().titleBmp;
  Bytes target(source.size());
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_MemcpyOfTheDecodedSize);

void BM_DecodeTitle(benchmark::State& state) {
  const Bytes& file = Shared().titleFile;
  for (auto _ : state) {
    std::optional<WBuffer> decoded = DecodeAskImage(file.data(), file.size());
    benchmark::DoNotOptimize(decoded->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Shared().titleBmp.size()));
}
BENCHMARK(BM_DecodeTitle);

void BM_Encode(benchmark::State& state) {
  const auto& [name, bmp] = Shared().pictures[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(name);
  for (auto _ : state) {
    std::optional<Bytes> file = askimage::Encode(bmp);
    benchmark::DoNotOptimize(file->data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bmp.size()));
}
BENCHMARK(BM_Encode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2 || !Prepare(argv[1])) {
    std::fprintf(stderr, "usage: askimage_bench TITLE.ask [benchmark flags] (a readable title picture)\n");
    return 2;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const Inputs& in = Shared();

  const double copy = reporter.Nanos("BM_MemcpyOfTheDecodedSize") / 1e9;
  const double decode = reporter.Nanos("BM_DecodeTitle") / 1e9;
  if (copy > 0 && decode > 0) {
    std::printf("Title.ask: %zu bytes decoding to %zu; decode %.0f us, memcpy %.1f us\n", in.titleFile.size(),
                in.titleBmp.size(), decode * 1e6, copy * 1e6);
    std::printf("decode/memcpy speed ratio: %.3f (goal: at least 0.03)\n", copy / decode);
  }
  for (std::size_t i = 0; i < in.pictures.size(); ++i) {
    const auto& [name, bmp] = in.pictures[i];
    const std::size_t optimal = askimage::Encode(bmp)->size();
    const std::size_t greedy = askimage::Encode(bmp, askimage::Parse::kGreedy)->size();
    const double seconds = reporter.Nanos("BM_Encode/" + std::to_string(i)) / 1e9;
    std::printf("%-18s %7zu bytes -> optimal %7zu, greedy %7zu: optimal/greedy %.4f; encoder %.1f MB/s "
                "(goal: at least 10)\n",
                (name + ":").c_str(), bmp.size(), optimal, greedy, static_cast<double>(optimal) / greedy,
                seconds > 0 ? bmp.size() / seconds / 1e6 : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
