#pragma once
// Test control of the headless backend's media devices: scripted media and a record of every
// media command. Only tests and tools include this.
//
// The CD drive ("cdaudio") opens when a disc is scripted, with the number of tracks scripted; a
// MIDI file's name opens when MIDI is scripted to open; nothing opens without an audio device
// (headless::SetAudioDevice). As on the real backends, opening a device that is still open gives
// its identifier back; identifiers count from 1 in the order devices first open. headless::Reset
// leaves no devices, no records, no disc, and MIDI opening.

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// A disc of `tracks` tracks in the drive (0: a disc that reports none); -1: no CD drive opens.
void SetCdTracks(int tracks);
void SetMidiOpens(bool opens);

// One line a command, oldest first:
//   "open cdaudio wait -> 1"      (the identifier, 0 when it did not open)
//   "set time format 1 tmsf -> ok", "number of tracks 1 -> 5", "seek 1 to 197379 wait -> ok",
//   "play 1 -> ok", "stop 1 -> ok", "stop 0 -> failed", "close 2 wait -> ok"
const std::vector<std::string>& MediaCommands();
void ClearMediaCommands();

// How many devices are open now.
int OpenMediaDevices();
// The identifier of the device that last began to play and has not been stopped since, or 0.
std::uint32_t PlayingMediaDevice();

}  // namespace headless
