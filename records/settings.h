#pragma once
// WINDOW.DAT, in the working directory: where the main window stood, the three option switches, the
// tick interval and the five key bindings, kept from one run to the next. Read once at start-up,
// before the main window is placed; written once at shutdown, before SCORE.DAT.
//
// Layout: the format "%d %d %c%c%c%c%c%c%c%c%c" written with the line-end translation of
// data_file.h. The window's outer left and top edges as signed decimal numbers, each followed by
// one space; then one raw byte each, without separators, for the sound-effects, music and
// screen-flash switches (0x00 off, 0x01 on), the tick interval, and the low 8 bits of the up, down,
// left, right and shot keys; no line end. The defaults make the 17 bytes
//     32 30 30 20 32 30 20 01 01 01 0D 0A 26 28 25 27 5A
// ("200 20 ", three switches on, the interval 10 written as 0D 0A, the keys 38 40 37 39 90).
//
// Reading takes the values in that order as formatted input does (data_file.h), on the translated
// bytes, and stops at the first value that cannot be read or at the end; the values not read keep
// their defaults. Then:
// - left and top are the low 16 bits of the numbers read, as signed 16-bit values;
// - each byte replaces the low 8 bits of its field, so the interval and the keys (whose defaults
//   are below 256) become exactly the byte read, 0 to 255;
// - music and screen flash are on exactly when their byte is 0x01 (0x02 and '1' mean off);
// - the sound-effects byte goes to the start-up sequence, which switches the effects on for any
//   nonzero byte when BAKUON.wav can be opened.
// A file that is missing or unreadable gives all the defaults.
//
// Writing takes the switches as they stand at shutdown: effects that were off because BAKUON.wav
// was missing are written as 0, and effects switched on with F3 in such a run as 1.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/world.h"

class WWindow;

// Where the main window opens while no WINDOW.DAT says otherwise: its outer top-left corner, in
// screen pixels.
constexpr int kDefaultWindowLeft = 200;
constexpr int kDefaultWindowTop = 20;

struct StoredSettings {
  int left = kDefaultWindowLeft, top = kDefaultWindowTop;  // the main window's outer top-left corner
  std::uint8_t soundEffects = 1, music = 1, screenFlash = 1;  // the stored switch bytes
  std::uint8_t tickInterval = 10;                             // milliseconds
  std::array<std::uint8_t, kHeldKeyCount> keys{38, 40, 37, 39, 90};
};

// The values in the bytes of a WINDOW.DAT, over the defaults.
StoredSettings SettingsFromFileBytes(std::span<const std::uint8_t> file);
// The bytes of WINDOW.DAT for the main window at `left`, `top` and the options and keys given.
std::vector<std::uint8_t> SettingsFileBytes(int left, int top, const GameOptions& options,
                                            const KeyBindings& bindings);

// The defaults, then WINDOW.DAT over them: sets the tick interval, the five keys and the music and
// screen-flash switches, leaves the sound-effects switch on, and returns what was read (the window
// position and the stored sound-effects byte are the start-up sequence's to use).
StoredSettings LoadSettings(GameOptions& options, KeyBindings& bindings);
// Writes WINDOW.DAT with the main window's current position and the options and keys as they
// stand. False when it could not be written: the old file then stays as it was.
bool SaveSettings(const WWindow& mainWindow, const GameOptions& options,
                  const KeyBindings& bindings);
