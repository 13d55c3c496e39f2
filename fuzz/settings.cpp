// WINDOW.DAT through LoadSettings, from a file held in memory. Whatever the bytes: the window place
// is a pair of signed 16-bit numbers, music and screen flash are on exactly when their stored byte
// is 0x01, the interval and the keys are the bytes read, and the same as the bytes alone give;
// what SaveSettings would write for that reads back as the same settings.
//
// Written against records/settings.h: SettingsFromFileBytes, SettingsFileBytes and LoadSettings
// over the file system seam of platform/files/WFiles.h (WMemoryFileSystem, WSetFileSystem).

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
  FUZZ_CHECK(SameSettings(reloaded, expected));
  return 0;
}
