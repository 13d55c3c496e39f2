/*
 * Keeps the window position, options and key bindings in a small file of two decimal numbers
 * followed by single bytes. Saving and loading both go through the text translation of data_file.
 * A short or damaged file is accepted as far as it reads, with defaults for the rest.
 */
#include "records/settings.h"

#include <cstdio>

#include "platform/windows/WWindow.h"
#include "platform/files/WFiles.h"
#include "records/data_file.h"

namespace {

constexpr const char* kSettingsFile = "WINDOW.DAT";
// Far more than the file ever holds; a larger file is not looked at beyond it.
constexpr std::size_t kMaxFileBytes = 1 << 20;

}  // namespace

StoredSettings SettingsFromFileBytes(std::span<const std::uint8_t> file) {
  StoredSettings stored;
  const std::vector<std::uint8_t> text = TextFromFileBytes(file);
  FormattedInput in(text);
  std::uint32_t number = 0;
  if (!in.ReadDecimal(number)) return stored;
  // Keeps the low 16 bits as a signed value: "-8" reads as 4294967288, is cut to 0xFFF8 and
  // becomes -8.
  stored.left = static_cast<std::int16_t>(number & 0xFFFF);
  if (!in.ReadDecimal(number)) return stored;
  stored.top = static_cast<std::int16_t>(number & 0xFFFF);
  // Skips any run of white space, so the byte written next must never be a white-space code; the
  // flag there is 0 or 1.
  in.SkipWhiteSpace();
  // The order is that of the file and must match the order in which SettingsFileBytes appends.
  std::uint8_t* const bytes[] = {&stored.soundEffects, &stored.music,   &stored.screenFlash,
                                 &stored.tickInterval, &stored.keys[0], &stored.keys[1],
                                 &stored.keys[2],      &stored.keys[3], &stored.keys[4]};
  for (std::uint8_t* field : bytes) {
    if (!in.ReadByte(*field)) break;
  }
  return stored;
}

std::vector<std::uint8_t> SettingsFileBytes(int left, int top, const GameOptions& options,
                                            const KeyBindings& bindings) {
  char numbers[32];
  // Two 32-bit numbers take at most 11 characters each, so with the spaces and the final zero 25
  // bytes are enough.
  const int length = std::snprintf(numbers, sizeof numbers, "%d %d ", left, top);
  std::vector<std::uint8_t> text(numbers, numbers + length);
  text.push_back(options.soundEffectsOn ? 1 : 0);
  text.push_back(options.musicOn ? 1 : 0);
  text.push_back(options.screenFlashOn ? 1 : 0);
  text.push_back(options.tickInterval);
  for (const std::uint32_t key : bindings.keys) text.push_back(static_cast<std::uint8_t>(key));
  return TextFileBytes(text);
}

StoredSettings LoadSettings(GameOptions& options, KeyBindings& bindings) {
  options = GameOptions{};
  bindings = KeyBindings{};
  std::vector<std::uint8_t> file;
  const StoredSettings stored = WReadFile(kSettingsFile, kMaxFileBytes, file)
                                    ? SettingsFromFileBytes(file)
                                    : StoredSettings{};
  options.tickInterval = stored.tickInterval;
  for (int i = 0; i < kHeldKeyCount; ++i) {
    // Only the low byte of a key is stored, so the upper bits come from the default binding: 0x125
    // with a stored 0x41 gives 0x141.
    bindings.keys[i] = (bindings.keys[i] & ~0xFFu) | stored.keys[i];
  }
  // Only a byte of exactly 1 switches the option on; any other value counts as off.
  options.musicOn = stored.music == 0x01 ? 1 : 0;
  options.screenFlashOn = stored.screenFlash == 0x01 ? 1 : 0;
  return stored;
}

bool SaveSettings(const WWindow& mainWindow, const GameOptions& options,
                  const KeyBindings& bindings) {
  return WSaveFile(kSettingsFile,
                   SettingsFileBytes(mainWindow.GetLeft(), mainWindow.GetTop(), options, bindings));
}
