#!/usr/bin/env python3
"""Reads the game's present log (SORAKAGE_PRESENT_LOG) and prints facts about it as KEY=VALUE.

The log has a line for every frame handed over by a step, "frame N T", and for every frame that
reached the screen after it, "show N T0 T1" (times in microseconds of the game's clock).

Usage: present_log.py check LOG FIRST_LINE [SECONDS]
         the frames from line FIRST_LINE (1-based) on, for SECONDS of the game's clock from the
         first of them (all of them without SECONDS):
  frames=N             frames handed over
  shown=N              shows of those frames
  missing=N            frames never shown before the next was handed over
  repeated=N           frames shown more than once
  out_of_order=N       shows of a frame other than the last handed over
  span_us=N            from the first frame to the last
  closest_us=N         the shortest time between two frames handed over
       present_log.py stats LOG FIRST_LINE LAST_LINE INTERVAL_MS
         the frames between the two lines (LAST_LINE 0: to the end):
  frames=N
  period_mean=R period_p99=R   the time between frames handed over, over the interval
  present_mean_ms=X present_p99_ms=X   the show's own time
"""
import sys


def events(path, first, last=0):
    """The log's frames and shows in file order, as ("frame", n, t) and ("show", n, t0, t1)."""
    out = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if number < first or (last and number > last):
                continue
            fields = line.split()
            if len(fields) == 3 and fields[0] == "frame" or len(fields) == 4 and fields[0] == "show":
                out.append((fields[0], *map(int, fields[1:])))
            elif fields:
                raise SystemExit(f"{path}:{number}: not a present log line: {line!r}")
    return out


def percentile(values, percent):
    ordered = sorted(values)
    rank = max(1, min(len(ordered), (len(ordered) * percent + 99) // 100))
    return ordered[rank - 1]


def check(path, first, seconds=None):
    lines = events(path, first)
    start = next((e[2] for e in lines if e[0] == "frame"), None)
    if start is not None and seconds is not None:
        end = start + int(seconds * 1e6)
        # The frames within the span, and the shows up to the next frame after it.
        cut = next((i for i, e in enumerate(lines) if e[0] == "frame" and e[2] > end), len(lines))
        lines = lines[:cut]
    frames = shown = missing = repeated = out_of_order = 0
    times, last_frame, shows_of_last = [], None, 0
    for e in lines:
        if e[0] == "frame":
            if last_frame is not None and shows_of_last == 0:
                missing += 1
            frames += 1
            last_frame, shows_of_last = e[1], 0
            times.append(e[2])
        elif last_frame is not None:
            shown += 1
            if e[1] != last_frame:
                out_of_order += 1
            else:
                shows_of_last += 1
                if shows_of_last == 2:
                    repeated += 1
    if last_frame is not None and shows_of_last == 0:
        missing += 1
    gaps = [b - a for a, b in zip(times, times[1:])]
    print(f"frames={frames}")
    print(f"shown={shown}")
    print(f"missing={missing}")
    print(f"repeated={repeated}")
    print(f"out_of_order={out_of_order}")
    print(f"span_us={times[-1] - times[0] if times else 0}")
    print(f"closest_us={min(gaps) if gaps else 0}")


def stats(path, first, last, interval_ms):
    lines = events(path, first, last)
    frames = [e[1:] for e in lines if e[0] == "frame"]
    shows = [e[1:] for e in lines if e[0] == "show"]
    interval = interval_ms * 1000.0
    periods = [b[1] - a[1] for a, b in zip(frames, frames[1:])]
    durations = [t1 - t0 for _, t0, t1 in shows]
    print(f"frames={len(frames)}")
    if periods:
        print(f"period_mean={sum(periods) / len(periods) / interval:.3f}")
        print(f"period_p99={percentile(periods, 99) / interval:.3f}")
    if durations:
        print(f"present_mean_ms={sum(durations) / len(durations) / 1000:.3f}")
        print(f"present_p99_ms={percentile(durations, 99) / 1000:.3f}")


def main(argv):
    if len(argv) >= 3 and argv[0] == "check":
        check(argv[1], int(argv[2]), float(argv[3]) if len(argv) > 3 else None)
    elif len(argv) == 5 and argv[0] == "stats":
        stats(argv[1], int(argv[2]), int(argv[3]), float(argv[4]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
