#!/usr/bin/env python3
"""Writes a random key script for sorakage-sim (the format of app/key_script.h).

    soak_keys.py --ticks N [--seed S]

The same ticks and seed give the same script, byte for byte, on every machine: the script draws
only from Python's own Mersenne Twister, seeded with S, and the first ticks of a longer script are
those of a shorter one.

Over the ticks it plays as a restless player would: the five game keys going down and up, other
keys, modifier states (Shift alone restarts after a death), pauses with option keys pressed while
paused, every option key (F2 to F6), the key configuration (F7 followed by the five keys it takes),
the high-score window (F4, a name typed, its OK) and the quit question, by Esc or the close box,
answered No. The soak starts the runner with --fourth 0 and --zero-scores-every, so that deaths
with points qualify for the high-score table throughout; the restart waits while a high-score
window is open, until the script presses its OK.

The script follows the bindings it gives with F7, so the game keys it presses are the bound ones.
F7 binds only keys without a fixed meaning: a bound Return, F1 to F7 or Esc would lose it (a bound
F7 for good, as the configuration could not be reached again), and the rest of the run would no
longer press what it means to press. A quit question always comes after "answer no": without an
answer it takes its default, Yes, and ends the run.
"""

import argparse
import random
import sys

UP, DOWN, LEFT, RIGHT, Z = 38, 40, 37, 39, 90
DEFAULTS = [UP, DOWN, LEFT, RIGHT, Z]
RETURN, ESCAPE = 13, 27
F1, F2, F3, F4, F5, F6, F7 = range(112, 119)
FIXED = {RETURN, ESCAPE, F1, F2, F3, F4, F5, F6, F7}
# Keys with no fixed meaning: every other virtual-key code a key event can carry.
FREE = [code for code in range(256) if code not in FIXED]
MODS = ["none", "shift", "shift", "shift", "ctrl", "shift,ctrl", "alt", "shift,lbutton",
        "rbutton", "mbutton"]

# Chance per tick of each act, in thousandths; the rest of the ticks bring nothing.
ACTS = [
    ("game_down", 60), ("game_up", 50), ("other_key", 5), ("mods", 4), ("pause", 2),
    ("f2", 1), ("f3", 1), ("f5", 1), ("f6", 1), ("f4", 2), ("f7", 1), ("quit_no", 1),
    ("name", 2), ("scores_ok", 3),
]
# Names typed into a high-score window's name box: more bytes than it holds, double-byte
# characters, characters code page 932 has not.
NAMES = ["SOAK", "ABCDEFGHIJKLM", "山田", "ミヨノリエ太郎", "x€y", "😀"]


def script(ticks, seed):
    rng = random.Random(seed)
    bindings = list(DEFAULTS)
    lines = []

    def key(tick, code):
        lines.append(f"{tick} down {code}")
        lines.append(f"{tick} up {code}")

    for tick in range(1, ticks + 1):
        roll = rng.randrange(1000)
        act = None
        for name, share in ACTS:
            if roll < share:
                act = name
                break
            roll -= share
        if act == "game_down":
            lines.append(f"{tick} down {rng.choice(bindings)}")
        elif act == "game_up":
            lines.append(f"{tick} up {rng.choice(bindings)}")
        elif act == "other_key":
            key(tick, rng.choice(FREE))
        elif act == "mods":
            lines.append(f"{tick} mods {rng.choice(MODS)}")
        elif act == "pause":
            key(tick, rng.choice([RETURN, F1]))
            for _ in range(rng.randrange(3)):
                key(tick, rng.choice([F2, F3, F4, F5, F6]))
            key(tick, rng.choice([RETURN, F1]))
        elif act in ("f2", "f3", "f4", "f5", "f6"):
            key(tick, {"f2": F2, "f3": F3, "f4": F4, "f5": F5, "f6": F6}[act])
        elif act == "f7":
            choice = rng.randrange(4)
            if choice < 2:
                bindings = list(DEFAULTS)
            elif choice == 2:
                bindings = rng.sample(DEFAULTS, 5)
            else:
                # Any free keys, a key bound twice among them now and then.
                bindings = [rng.choice(FREE) for _ in range(5)]
            key(tick, F7)
            for code in bindings:
                key(tick, code)
        elif act == "name":
            lines.append(f"{tick} text {rng.choice(NAMES)}")
        elif act == "scores_ok":
            lines.append(f"{tick} scores-closed")
        elif act == "quit_no":
            lines.append(f"{tick} answer no")
            if rng.randrange(2):
                key(tick, ESCAPE)
            else:
                lines.append(f"{tick} close")
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ticks", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    out = sys.stdout
    out.reconfigure(encoding="utf-8", newline="\n")
    out.write(f"# soak_keys.py --ticks {args.ticks} --seed {args.seed}\n")
    for line in script(args.ticks, args.seed):
        out.write(line + "\n")


if __name__ == "__main__":
    main()
