// WINDOW.DAT through LoadSettings, from a file held in memory. Whatever the bytes: the window place
// is a pair of signed 16-bit numbers, music and screen flash are on exactly when their stored byte
// is 0x01, the interval and the keys are the bytes read, and the same as the bytes alone give;
// what SaveSettings would write for that reads back as the same settings, up to a byte 0x1A, which
// ends a text file: that field and the ones after it read back as their defaults.

#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/files/WFiles.h"
#include "records/settings.h"

namespace {

WMemoryFileSystem files;

bool SameSettings(const StoredSettings& a, const StoredSettings& b) {
  return a.left == b.left && a.top == b.top && a.soundEffects == b.soundEffects &&
         a.music == b.music && a.screenFlash == b.screenFlash && a.tickInterval == b.tickInterval &&
         a.keys == b.keys;
}

StoredSettings Load(const std::vector<std::uint8_t>& bytes, GameOptions& options, KeyBindings& bindings) {
  files.files.clear();
  files.files["WINDOW.DAT"] = bytes;
  // Whatever the game held before is replaced.
  options = GameOptions{0xEE, 0xEE, 0xEE, 0xEE};
  bindings.keys.fill(0xEEEE);
  return LoadSettings(options, bindings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WSetFileSystem(&files);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  GameOptions options;
  KeyBindings bindings;
  const StoredSettings stored = Load(bytes, options, bindings);

  FUZZ_CHECK(SameSettings(stored, SettingsFromFileBytes(bytes)));
  FUZZ_CHECK(stored.left >= -32768 && stored.left <= 32767);
  FUZZ_CHECK(stored.top >= -32768 && stored.top <= 32767);
  FUZZ_CHECK(options.musicOn == (stored.music == 0x01 ? 1 : 0));
  FUZZ_CHECK(options.screenFlashOn == (stored.screenFlash == 0x01 ? 1 : 0));
  FUZZ_CHECK(options.soundEffectsOn == 1);  // decided later, with the sound file
  FUZZ_CHECK(options.tickInterval == stored.tickInterval);
  for (int i = 0; i < kHeldKeyCount; ++i) FUZZ_CHECK(bindings.keys[i] == stored.keys[i]);

  // Saved as the game saves it, with the switches as the start-up sequence would leave them.
  options.soundEffectsOn = stored.soundEffects != 0 ? 1 : 0;
  const std::vector<std::uint8_t> saved = SettingsFileBytes(stored.left, stored.top, options, bindings);
  char numbers[32];
  const int length = std::snprintf(numbers, sizeof numbers, "%d %d ", stored.left, stored.top);
  FUZZ_CHECK(saved.size() >= static_cast<std::size_t>(length) + 9);
  FUZZ_CHECK(std::string(saved.begin(), saved.begin() + length) == numbers);

  GameOptions reloadedOptions;
  KeyBindings reloadedBindings;
  const StoredSettings reloaded = Load(saved, reloadedOptions, reloadedBindings);
  StoredSettings expected = stored;
  expected.soundEffects = options.soundEffectsOn;
  expected.music = options.musicOn;
  expected.screenFlash = options.screenFlashOn;
  const StoredSettings defaults;
  std::uint8_t* const written[] = {&expected.soundEffects, &expected.music,   &expected.screenFlash,
                                   &expected.tickInterval, &expected.keys[0], &expected.keys[1],
                                   &expected.keys[2],      &expected.keys[3], &expected.keys[4]};
  const std::uint8_t* const fallback[] = {&defaults.soundEffects, &defaults.music,   &defaults.screenFlash,
                                          &defaults.tickInterval, &defaults.keys[0], &defaults.keys[1],
                                          &defaults.keys[2],      &defaults.keys[3], &defaults.keys[4]};
  bool ended = false;
  for (int i = 0; i < 9; ++i) {
    ended = ended || *written[i] == 0x1A;
    if (ended) *written[i] = *fallback[i];
  }
  FUZZ_CHECK(SameSettings(reloaded, expected));
  FUZZ_CHECK(reloadedOptions.tickInterval == expected.tickInterval);
  for (int i = 0; i < kHeldKeyCount; ++i) FUZZ_CHECK(reloadedBindings.keys[i] == expected.keys[i]);
  return 0;
}
