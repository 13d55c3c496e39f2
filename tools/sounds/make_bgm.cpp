// Writes BGM.mid, the background music: an original tune of about a minute in A minor at 150 beats
// a minute, for General MIDI. Five tracks: the tempo, a square-wave lead (channel 1), a saw
// arpeggio (channel 2), an octave-jumping synth bass (channel 3), soft synth strings (channel 4)
// and drums (channel 10). Form: intro, A, B, A with a higher answer, a rising bridge, the A
// phrase again as the ending, and a final chord. The music plays once; it does not loop.
// Usage: make_bgm OUTPUT.mid

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 480 divides evenly by four, so a sixteenth is exactly 120 ticks and a bar 1920. The same number
// goes into the file header, where it tells the player how long a tick is.
constexpr int kTicksPerQuarter = 480;
constexpr int kTicksPerStep = kTicksPerQuarter / 4;  // one sixteenth
constexpr int kStepsPerBar = 16;
constexpr int kTicksPerBar = kTicksPerStep * kStepsPerBar;
// 60,000,000 / 400,000 = 150. The tempo event carries this value in three bytes, so it must stay
// below 2^24.
constexpr std::uint32_t kMicrosPerQuarter = 400000;  // 150 beats a minute

// Channels count from 0 here, as they do in the low four bits of a status byte. General MIDI keeps
// index 9 for drums, where the key picks the instrument instead of a pitch.
constexpr int kLead = 0, kArp = 1, kBass = 2, kPad = 3, kDrums = 9;

// General MIDI drum keys.
constexpr int kKick = 36, kSnare = 38, kClosedHat = 42, kOpenHat = 46, kCrash = 49, kLowTom = 45,
              kMidTom = 47, kHighTom = 50;

// One message at an absolute tick, status byte included. WriteTrack turns the ticks into the delta
// times the file needs.
struct Event {
  int tick;
  // If a key is released and struck again at one tick, a note-off written second would silence the
  // new note at once.
  int order;  // at one tick, note-offs (0) go before everything else (1)
  std::vector<unsigned char> bytes;
};

struct Track {
  std::vector<Event> events;
  void Add(int tick, std::vector<unsigned char> bytes, int order = 1) {
    events.push_back({tick, order, std::move(bytes)});
  }
  // Adds the note-on and its note-off together, so no key is left sounding. The length must be
  // above zero, or the note-off would sort before its own note-on; the velocity too, since a
  // note-on with velocity 0 means a release. Note(kLead, 480, 216, 69, 104) adds 90 45 68 at tick
  // 480 and 80 45 00 at tick 696.
  void Note(int channel, int tick, int length, int key, int velocity) {
    Add(tick, {static_cast<unsigned char>(0x90 | channel), static_cast<unsigned char>(key),
               static_cast<unsigned char>(velocity)});
    Add(tick + length, {static_cast<unsigned char>(0x80 | channel), static_cast<unsigned char>(key), 0},
        0);
  }
};

// "C#5" -> 73 (C4 is 60); "r" is a rest (-1).
int Key(const std::string& name) {
  if (name == "r") return -1;
  static const int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::size_t i = 0;
  // Octave numbers change at C, so A and B lie 9 and 11 semitones above the C of their octave. The
  // letter indexes the table directly and must be a capital from A to G.
  int key = kOffsets[name[i++] - 'A'];
  if (name[i] == '#') ++key, ++i;
  else if (name[i] == 'b') --key, ++i;
  // Key 0 is the C of octave -1, hence the + 1: G#4 is 7 + 1 + 12 * 5 = 68. A flat on C crosses
  // the octave correctly, as Cb4 gives -1 + 60 = 59, the key of B3.
  const int octave = std::atoi(name.c_str() + i);
  return key + 12 * (octave + 1);
}

struct Chord {
  const char* name;
  int root;              // the bass's low note
  int tones[4];          // the arpeggio: root, third, fifth, octave, around middle C
};

// The names must match those used in kTune. E and Em differ in their third alone, G# against G.
const Chord kChords[] = {
    {"Am", Key("A2"), {Key("A3"), Key("C4"), Key("E4"), Key("A4")}},
    {"F", Key("F2"), {Key("F3"), Key("A3"), Key("C4"), Key("F4")}},
    {"G", Key("G2"), {Key("G3"), Key("B3"), Key("D4"), Key("G4")}},
    {"Em", Key("E2"), {Key("E3"), Key("G3"), Key("B3"), Key("E4")}},
    {"E", Key("E2"), {Key("E3"), Key("G#3"), Key("B3"), Key("E4")}},
    {"Dm", Key("D2"), {Key("D3"), Key("F3"), Key("A3"), Key("D4")}},
    {"C", Key("C2"), {Key("C3"), Key("E3"), Key("G3"), Key("C4")}},
};

// The reference stays valid because kChords lives for the whole run. An unknown name ends the
// program before main opens the output, so a slip in the tune leaves an earlier file untouched.
const Chord& ChordNamed(const std::string& name) {
  for (const Chord& chord : kChords) {
    if (name == chord.name) return chord;
  }
  std::fprintf(stderr, "make_bgm: unknown chord %s\n", name.c_str());
  std::exit(1);
}

enum class Drums { Pulse, Groove, Fill, Build, Roll, Hit };

// kTune fills these fields by position, so their order matters. A row may drop trailing flags and
// take the defaults, but to set crash it must spell out the three flags before it.
struct Bar {
  const char* chord;
  const char* melody;  // "KEY/STEPS ...", sixteen steps in all
  Drums drums;
  bool arp = true;
  bool pad = false;
  // False gives one held bass note instead of the octave jumps. The last bar ignores this flag,
  // since WriteBar tests for that bar first.
  bool fullBass = true;
  bool crash = false;
};

// The tune, bar by bar.
const Bar kTune[] = {
    // Intro: the arpeggio and a pulse, then the bass and a fanfare into A.
    {"Am", "r/16", Drums::Pulse, true, false, false, true},
    {"F", "r/16", Drums::Pulse, true, false, false},
    {"G", "r/8 D5/2 G5/2 B5/2 D6/2", Drums::Groove},
    {"E", "E6/4 r/2 B5/2 G#5/2 E5/2 D5/2 B4/2", Drums::Fill},
    // A
    {"Am", "A4/2 C5/2 E5/2 A5/4 G5/2 E5/2 C5/2", Drums::Groove, true, false, true, true},
    {"F", "F5/4 E5/2 C5/2 A4/4 C5/4", Drums::Groove},
    {"G", "D5/2 G5/2 B5/4 A5/2 G5/2 D5/4", Drums::Groove},
    {"Em", "E5/6 D5/2 B4/4 G4/4", Drums::Groove},
    {"Am", "A4/2 C5/2 E5/2 A5/4 B5/2 C6/4", Drums::Groove},
    {"F", "C6/2 A5/2 F5/2 A5/2 C6/4 A5/4", Drums::Groove},
    {"G", "B5/4 G5/2 B5/2 D6/4 B5/4", Drums::Groove},
    {"E", "G#5/4 E5/2 B4/2 G#4/4 B4/4", Drums::Fill},
    // B: longer notes over the strings.
    {"F", "A5/6 G5/2 F5/4 C5/4", Drums::Groove, true, true, true, true},
    {"G", "D5/4 G5/4 B5/6 A5/2", Drums::Groove, true, true},
    {"Em", "G5/6 E5/2 B4/4 E5/4", Drums::Groove, true, true},
    {"Am", "C6/8 B5/2 A5/2 E5/4", Drums::Groove, true, true},
    {"Dm", "F5/6 E5/2 D5/4 A5/4", Drums::Groove, true, true},
    {"G", "B5/4 D6/4 G5/4 B5/4", Drums::Groove, true, true},
    {"C", "C6/4 G5/2 E5/2 C5/4 E5/2 G5/2", Drums::Groove, true, true},
    {"E", "B5/4 G#5/4 E5/4 D5/2 C5/1 B4/1", Drums::Fill, true, true},
    // A again, its second half an octave higher.
    {"Am", "A4/2 C5/2 E5/2 A5/4 G5/2 E5/2 C5/2", Drums::Groove, true, true, true, true},
    {"F", "F5/4 E5/2 C5/2 A4/4 C5/4", Drums::Groove, true, true},
    {"G", "D5/2 G5/2 B5/4 A5/2 G5/2 D5/4", Drums::Groove, true, true},
    {"Em", "E5/6 D5/2 B4/4 G4/4", Drums::Groove, true, true},
    {"Am", "E6/2 C6/2 A5/2 E6/4 D6/2 C6/4", Drums::Groove, true, true},
    {"F", "A5/2 C6/2 F6/4 E6/2 C6/2 A5/4", Drums::Groove, true, true},
    {"G", "B5/2 D6/2 G6/4 F6/2 D6/2 B5/4", Drums::Groove, true, true},
    {"E", "G#5/4 B5/4 E6/8", Drums::Fill, true, true},
    // Bridge: broken chords climbing over a snare build.
    {"Dm", "D5/2 F5/2 A5/2 D6/2 A5/2 F5/2 A5/2 D6/2", Drums::Build, false, true, true, true},
    {"Em", "E5/2 G5/2 B5/2 E6/2 B5/2 G5/2 B5/2 E6/2", Drums::Build, false, true},
    {"F", "F5/2 A5/2 C6/2 F6/2 C6/2 A5/2 C6/2 F6/2", Drums::Build, false, true},
    {"G", "G5/2 B5/2 D6/2 G6/2 F6/2 D6/2 B5/2 G5/2", Drums::Roll, false, true},
    // Ending: the opening phrase once more, then the final chord.
    {"Am", "A4/2 C5/2 E5/2 A5/4 G5/2 E5/2 C5/2", Drums::Groove, true, true, true, true},
    {"F", "F5/4 E5/2 C5/2 A4/4 C5/4", Drums::Groove, true, true},
    {"G", "D5/2 G5/2 B5/4 A5/2 G5/2 D5/4", Drums::Groove, true, true},
    {"E", "G#5/4 B5/4 D6/4 E6/4", Drums::Fill, true, true},
    {"Am", "A5/16", Drums::Hit, false, true, false, true},
};

// A running step count places each note: in "r/8 D5/2 G5/2" the rest adds no event but moves D5 to
// step 8 and G5 to step 10.
void WriteMelody(Track& track, int barTick, const char* melody, bool lastBar) {
  std::istringstream tokens(melody);
  std::string token;
  int step = 0;
  while (tokens >> token) {
    const std::size_t slash = token.find('/');
    const int key = Key(token.substr(0, slash));
    const int steps = std::atoi(token.c_str() + slash + 1);
    if (key >= 0) {
      // A gap of 24 ticks separates a note from the next, so A4/2 sounds for 240 - 24 = 216 ticks.
      // The final note has nothing after it and is held in full.
      const int length = lastBar ? steps * kTicksPerStep : steps * kTicksPerStep - 24;
      // Notes that start on a beat, at steps 0, 4, 8 and 12, are struck harder.
      track.Note(kLead, barTick + step * kTicksPerStep, length, key, step % 4 == 0 ? 104 : 92);
    }
    step += steps;
  }
  // A wrong total would leave a hole or run into the next bar, because each bar starts at a fixed
  // tick whatever the one before it holds.
  if (step != kStepsPerBar) {
    std::fprintf(stderr, "make_bgm: the bar \"%s\" has %d steps, not %d\n", melody, step,
                 kStepsPerBar);
    std::exit(1);
  }
}

// Hits are added instrument by instrument, not in order of time; the sort in WriteTrack puts them
// in line.
void WriteDrums(Track& track, int barTick, Drums style, bool crash) {
  // A hit lasts a whole step, so its note-off shares a tick with a hit on the following step, as
  // happens throughout the snare roll.
  auto hit = [&](int step, int key, int velocity) {
    track.Note(kDrums, barTick + step * kTicksPerStep, kTicksPerStep, key, velocity);
  };
  if (crash) hit(0, kCrash, 110);
  switch (style) {
    case Drums::Pulse:
      for (int step = 0; step < 16; step += 4) hit(step, kKick, 100);
      for (int step = 2; step < 16; step += 4) hit(step, kClosedHat, 60);
      break;
    // Both styles share the first half, with the kick on steps 0 and 6 and the snare on 4. From
    // step 8 Fill leaves the beat for the toms.
    case Drums::Groove:
    case Drums::Fill:
      hit(0, kKick, 112);
      hit(6, kKick, 90);
      hit(4, kSnare, 108);
      if (style == Drums::Groove) {
        hit(8, kKick, 104);
        hit(10, kKick, 88);
        hit(12, kSnare, 108);
        // The closed hat stops at step 12, which leaves step 14 to the open one.
        for (int step = 0; step < 14; step += 2) hit(step, kClosedHat, step % 4 == 0 ? 72 : 58);
        hit(14, kOpenHat, 70);
      } else {
        for (int step = 0; step < 8; step += 2) hit(step, kClosedHat, 66);
        const int toms[] = {kSnare, kSnare, kHighTom, kHighTom, kMidTom, kMidTom, kLowTom, kLowTom};
        // One stroke per sixteenth over the second half, rising from 84 to 84 + 3 * 7 = 105.
        for (int i = 0; i < 8; ++i) hit(8 + i, toms[i], 84 + 3 * i);
      }
      break;
    case Drums::Build:
      for (int step = 0; step < 16; step += 4) hit(step, kKick, 108);
      // Eighths that grow from 70 at step 0 to 98 at step 14.
      for (int step = 0; step < 16; step += 2) hit(step, kSnare, 70 + 2 * step);
      break;
    case Drums::Roll:
      for (int step = 0; step < 16; step += 4) hit(step, kKick, 110);
      // Sixteenths that climb from 64 to 64 + 4 * 15 = 124, just inside the 127 a data byte can
      // hold.
      for (int step = 0; step < 16; ++step) hit(step, kSnare, 64 + 4 * step);
      break;
    case Drums::Hit:
      hit(0, kKick, 120);
      break;
  }
}

// Each part goes to the track that main prepared for it: the lead to 1, then arpeggio, bass,
// strings and drums to 2 to 5. The bar's place follows from its index alone, so bar 3 starts at
// tick 5760.
void WriteBar(std::vector<Track>& tracks, int index) {
  const Bar& bar = kTune[index];
  const Chord& chord = ChordNamed(bar.chord);
  const int barTick = index * kTicksPerBar;
  const bool lastBar = index + 1 == static_cast<int>(std::size(kTune));

  WriteMelody(tracks[1], barTick, bar.melody, lastBar);

  if (bar.arp) {
    // Indexes into chord.tones: an eight-step figure played twice. Over Am it runs A3 C4 E4 A4 E4
    // C4 E4 A4.
    static const int kPattern[16] = {0, 1, 2, 3, 2, 1, 2, 3, 0, 1, 2, 3, 2, 1, 2, 3};
    for (int step = 0; step < 16; ++step) {
      tracks[2].Note(kArp, barTick + step * kTicksPerStep, kTicksPerStep - 20,
                     chord.tones[kPattern[step]], step % 4 == 0 ? 62 : 50);
    }
  }

  if (lastBar) {
    // The final bar holds the root in two octaves, keys 33 and 45 for Am, through the full 1920
    // ticks.
    tracks[3].Note(kBass, barTick, kTicksPerBar, chord.root - 12, 110);
    tracks[3].Note(kBass, barTick, kTicksPerBar, chord.root, 100);
  } else if (bar.fullBass) {
    // Octave jumps in eighths; the last eighth before a new chord walks toward it.
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int key = eighth % 2 == 0 ? chord.root : chord.root + 12;
      // Each note fills 200 of its 240 ticks, which keeps the eighths apart.
      tracks[3].Note(kBass, barTick + eighth * 2 * kTicksPerStep, 2 * kTicksPerStep - 40, key,
                     eighth % 2 == 0 ? 108 : 92);
    }
  } else {
    tracks[3].Note(kBass, barTick, kTicksPerBar - 40, chord.root, 100);
  }

  if (bar.pad) {
    // The first three tones, an octave up: Am sounds keys 69, 72 and 76. The fourth would only
    // double the root. Ending 10 ticks early releases a key shared with the next chord before it
    // is struck again.
    for (int i = 0; i < 3; ++i) {
      tracks[4].Note(kPad, barTick, kTicksPerBar - 10, chord.tones[i] + 12, 52);
    }
  }

  WriteDrums(tracks[5], barTick, bar.drums, bar.crash);
}

// Must run before any note is added to the track. These events and the first notes share tick 0
// and order 1, and the stable sort then keeps them in the order they were added.
void SetUpChannel(Track& track, int channel, int program, int volume, int pan, int reverb) {
  const auto status = static_cast<unsigned char>(0xB0 | channel);
  // Programs count from 0. A negative one sends no program change, as main does for the drums.
  if (program >= 0) {
    track.Add(0, {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)});
  }
  // Controllers 7, 10 and 91 are volume, pan (64 is the centre) and reverb depth. Their values
  // must stay within 0 to 127.
  track.Add(0, {status, 7, static_cast<unsigned char>(volume)});
  track.Add(0, {status, 10, static_cast<unsigned char>(pan)});
  track.Add(0, {status, 91, static_cast<unsigned char>(reverb)});
}

// The length is written as a single byte, which is valid for up to 127 bytes of data; longer data
// would need PutVariableLength.
void Meta(Track& track, int tick, unsigned char type, const std::vector<unsigned char>& data) {
  std::vector<unsigned char> bytes{0xFF, type, static_cast<unsigned char>(data.size())};
  bytes.insert(bytes.end(), data.begin(), data.end());
  track.Add(tick, std::move(bytes));
}

void Name(Track& track, const std::string& name) {
  Meta(track, 0, 0x03, std::vector<unsigned char>(name.begin(), name.end()));
}

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Writes seven bits per byte, highest group first, with the top bit set on all but the last: 480
// is 3 * 128 + 96 and becomes 83 60. The groups are collected from the low end, so they are
// written backwards. Five hold any 32-bit value, and the do loop makes 0 one byte.
void PutVariableLength(std::vector<unsigned char>& out, std::uint32_t value) {
  unsigned char groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

// Adds the end-of-track event to the track itself, so call it once per track. endTick must not lie
// before the last event, or the end mark would sort ahead of music.
void WriteTrack(std::vector<unsigned char>& file, Track& track, int endTick) {
  Meta(track, endTick, 0x2F, {});
  std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<unsigned char> body;
  int last = 0;
  for (const Event& event : track.events) {
    // The sort guarantees that this difference is not negative; a negative one would turn into a
    // huge delay.
    PutVariableLength(body, static_cast<std::uint32_t>(event.tick - last));
    body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    last = event.tick;
  }
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  // The chunk's length comes before its data, which is why the body is built separately first.
  PutBigEndian(file, static_cast<std::uint32_t>(body.size()), 4);
  file.insert(file.end(), body.begin(), body.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bgm OUTPUT.mid\n");
    return 2;
  }
  std::vector<Track> tracks(6);
  Name(tracks[0], "Sorakage BGM");
  // The denominator is a power of two, so 2 stands for quarters; then 24 MIDI clocks per metronome
  // click and 8 thirty-seconds per quarter.
  Meta(tracks[0], 0, 0x58, {4, 2, 24, 8});  // 4/4
  // The tempo, high byte first: 400000 is 06 1A 80.
  Meta(tracks[0], 0, 0x51,
       {static_cast<unsigned char>(kMicrosPerQuarter >> 16),
        static_cast<unsigned char>(kMicrosPerQuarter >> 8),
        static_cast<unsigned char>(kMicrosPerQuarter)});
  Name(tracks[1], "Lead");
  SetUpChannel(tracks[1], kLead, 80, 54, 64, 40);
  Name(tracks[2], "Arpeggio");
  SetUpChannel(tracks[2], kArp, 81, 52, 40, 50);
  Name(tracks[3], "Bass");
  SetUpChannel(tracks[3], kBass, 38, 64, 64, 20);
  Name(tracks[4], "Strings");
  SetUpChannel(tracks[4], kPad, 50, 40, 88, 70);
  Name(tracks[5], "Drums");
  SetUpChannel(tracks[5], kDrums, -1, 54, 64, 30);

  // The 37 bars take 71040 ticks; with the half bar added below the file lasts 72000 ticks, or 150
  // quarters, exactly one minute.
  const int bars = static_cast<int>(std::size(kTune));
  for (int index = 0; index < bars; ++index) WriteBar(tracks, index);

  // The final chord rings for its bar; the file ends half a bar later.
  const int endTick = bars * kTicksPerBar + kTicksPerBar / 2;
  std::vector<unsigned char> file{'M', 'T', 'h', 'd'};
  PutBigEndian(file, 6, 4);
  PutBigEndian(file, 1, 2);  // format 1: tracks played together
  PutBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBigEndian(file, kTicksPerQuarter, 2);
  for (Track& track : tracks) WriteTrack(file, track, endTick);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose comes first in the test so that the file is closed even after a short write. It can
  // fail by itself, when buffered bytes reach the disk only now.
  if (std::fclose(out) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
