// The headless media devices: scripted media, and every command written down as a line of text.

#include <map>

#include "platform/backend/media.h"
#include "platform/headless/HeadlessControl.h"
#include "platform/headless/HeadlessMedia.h"
#include "platform/headless/headless_internal.h"

namespace {

// An open device as MediaOpen stores it. A repeated open assigns a fresh one, which puts the time
// format back to MSF.
struct HeadlessDevice {
  std::string type;
  bool cd = false;
  WMediaTimeFormat format = WMediaTimeFormat::Msf;
};

struct MediaState {
  // Tracks on the scripted disc. A negative count keeps the CD device from opening; with 0 it
  // opens, but play fails.
  int cdTracks = -1;
  bool midiOpens = true;
  std::map<backend::MediaDeviceId, HeadlessDevice> open;
  // Kept in step with open: MediaOpen adds to both maps and MediaClose erases from both.
  std::map<std::string, backend::MediaDeviceId> idOfType;
  // Counts up until ResetMedia, so a closed identifier is not given out again. 0 stays free to
  // mean a failed open.
  backend::MediaDeviceId nextId = 1;
  // One identifier for all devices, 0 for silence: playing a second device takes the place of the
  // first.
  backend::MediaDeviceId playing = 0;
  std::vector<std::string> commands;
};

MediaState& State() {
  static MediaState state;
  return state;
}

// The pointer leads into the map and holds until that device is closed or the state is reset; null
// for an identifier that is not open.
HeadlessDevice* Find(backend::MediaDeviceId id) {
  auto& open = State().open;
  auto it = open.find(id);
  return it == open.end() ? nullptr : &it->second;
}

std::string Lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

const char* FormatName(WMediaTimeFormat format) {
  switch (format) {
    case WMediaTimeFormat::Milliseconds: return "milliseconds";
    case WMediaTimeFormat::Msf: return "msf";
    case WMediaTimeFormat::Tmsf: return "tmsf";
  }
  return "?";
}

// Writes the line and hands ok back, so that a command can log and return at once. A waiting seek
// gives "seek 1 to 2 wait -> ok".
bool Record(const std::string& command, bool wait, bool ok) {
  State().commands.push_back(command + (wait ? " wait" : "") + (ok ? " -> ok" : " -> failed"));
  return ok;
}

}  // namespace

namespace backend {

MediaDeviceId MediaOpen(const std::string& deviceTypeUtf8, bool wait) {
  MediaState& state = State();
  const bool cd = Lowercase(deviceTypeUtf8) == "cdaudio";
  const bool opens = headless::internal::AudioDevicePresent() && (cd ? state.cdTracks >= 0 : state.midiOpens);
  MediaDeviceId id = 0;
  if (opens) {
    auto known = state.idOfType.find(deviceTypeUtf8);
    // A type still open keeps its identifier; one closed before, or never opened, takes the next
    // number.
    id = known != state.idOfType.end() ? known->second : state.nextId++;
    state.idOfType[deviceTypeUtf8] = id;
    state.open[id] = HeadlessDevice{deviceTypeUtf8, cd};
    // Opening a device again also silences it, as its state starts over.
    if (state.playing == id) state.playing = 0;
  }
  state.commands.push_back("open " + deviceTypeUtf8 + (wait ? " wait" : "") + " -> " +
                           std::to_string(id));
  return id;
}

bool MediaSetTimeFormat(MediaDeviceId id, WMediaTimeFormat format, bool wait) {
  HeadlessDevice* device = Find(id);
  // A device other than the CD accepts milliseconds alone; a refused format leaves the old one in
  // force.
  const bool ok = device && (device->cd || format == WMediaTimeFormat::Milliseconds);
  if (ok) device->format = format;
  return Record("set time format " + std::to_string(id) + " " + FormatName(format), wait, ok);
}

std::uint32_t MediaNumberOfTracks(MediaDeviceId id, bool wait) {
  HeadlessDevice* device = Find(id);
  const std::uint32_t tracks =
      !device ? 0 : device->cd ? static_cast<std::uint32_t>(State().cdTracks) : 1;
  State().commands.push_back("number of tracks " + std::to_string(id) + (wait ? " wait" : "") +
                             " -> " + std::to_string(tracks));
  return tracks;
}

bool MediaSeek(MediaDeviceId id, std::uint32_t position, bool wait) {
  HeadlessDevice* device = Find(id);
  bool ok = device != nullptr;
  if (ok && device->cd && device->format == WMediaTimeFormat::Tmsf) {
    // The track sits in the low byte: position 0x0102 is track 2, minute 1. The remaining bytes
    // are not checked here.
    const int track = static_cast<int>(position & 0xFF);
    ok = track >= 1 && track <= State().cdTracks;
  } else if (ok && !device->cd) {
    // Such a device can seek to its start and nowhere else.
    ok = position == 0;
  }
  // A seek that fails leaves the device playing.
  if (ok && State().playing == id) State().playing = 0;
  return Record("seek " + std::to_string(id) + " to " + std::to_string(position), wait, ok);
}

bool MediaPlay(MediaDeviceId id) {
  HeadlessDevice* device = Find(id);
  const bool ok = device && (!device->cd || State().cdTracks > 0);
  if (ok) State().playing = id;
  return Record("play " + std::to_string(id), false, ok);
}

bool MediaStop(MediaDeviceId id, bool wait) {
  const bool ok = Find(id) != nullptr;
  if (ok && State().playing == id) State().playing = 0;
  return Record("stop " + std::to_string(id), wait, ok);
}

bool MediaClose(MediaDeviceId id, bool wait) {
  MediaState& state = State();
  HeadlessDevice* device = Find(id);
  const bool ok = device != nullptr;
  if (ok) {
    // The type is read through device, so this must come before the entry it points to is erased.
    state.idOfType.erase(device->type);
    state.open.erase(id);
    if (state.playing == id) state.playing = 0;
  }
  return Record("close " + std::to_string(id), wait, ok);
}

bool MediaPosition(MediaDeviceId id, std::uint32_t& position) {
  // The scripted media do not move: an open device reports position 0. The query leaves no line
  // among the commands.
  position = 0;
  return Find(id) != nullptr;
}

// Without the test for 0, the identifier of no device would count as playing whenever all is
// silent.
bool MediaPlaying(MediaDeviceId id) { return id != 0 && State().playing == id; }

}  // namespace backend

namespace headless {

// Forgets the scripted settings and the command lines too, and numbering starts again at 1.
void internal::ResetMedia() { State() = MediaState{}; }

void SetCdTracks(int tracks) { State().cdTracks = tracks; }
void SetMidiOpens(bool opens) { State().midiOpens = opens; }

const std::vector<std::string>& MediaCommands() { return State().commands; }
void ClearMediaCommands() { State().commands.clear(); }

int OpenMediaDevices() { return static_cast<int>(State().open.size()); }
std::uint32_t PlayingMediaDevice() { return State().playing; }

}  // namespace headless
