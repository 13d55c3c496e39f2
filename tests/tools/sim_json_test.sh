#!/usr/bin/env bash
# sorakage-sim's report is one valid JSON object a line, with the fields and table sizes promised.
set -euo pipefail
sim=$1
keys=$(mktemp)
printf '1 down 90\n3 down 39\n20 up 39\n30 mods shift\n' >"$keys"
"$sim" --ticks 400 --clock 2500 --keys "$keys" 2>/dev/null | python3 -c '
import json, sys
count = 0
for number, line in enumerate(sys.stdin, 1):
    world = json.loads(line)
    assert list(world) == ["tick", "clock", "score", "player", "death", "held", "shots", "enemies",
                           "stars", "caption"], list(world)
    assert world["tick"] == number and world["clock"] == 2500 + 10 * number, (number, world["clock"])
    assert len(world["player"]) == 2 and len(world["held"]) == 5
    assert len(world["shots"]) == 10 and all(len(s) == 3 for s in world["shots"])
    assert len(world["enemies"]) == 20 and all(len(e) == 3 for e in world["enemies"])
    assert len(world["stars"]) == 20 and all(len(s) == 2 for s in world["stars"])
    assert world["caption"].startswith("SCORE :")
    count += 1
assert count == 400, count
print("PASS: 400 lines of valid JSON")
'
