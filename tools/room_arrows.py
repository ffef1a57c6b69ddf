#!/usr/bin/env python3
"""The include arrows between the rooms (top-level folders) of src/, and which run up.

Every `#include "..."` of a header or source under src/ is an arrow from the including class
(a header and its source count as one, src/editor/Foo.h and .cpp are `editor/Foo`) to the room
of the file it includes. A room may use the rooms below it; an arrow into a room above is listed
as running up. Folders inside a room belong to it (src/editor/single_view is editor).

    python3 tools/room_arrows.py            # the rooms in order, the arrows that run up, a count per pair
    python3 tools/room_arrows.py --all      # every arrow between rooms, with the headers behind it
    python3 tools/room_arrows.py --check    # exit 1 if an arrow not in ALLOWED_UP runs up

Exit codes: 0 fine (always without --check), 1 an arrow runs up that ALLOWED_UP does not name,
2 a room that has no floor in FLOORS, or src/ not found.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

# The floors, bottom first. Rooms on one floor may use each other; a room uses only its own floor
# and those below. The rules room (the metadata rules several subsystems share) links Qt Core
# only; the platform is our layer over Qt; the modules are loaded at run time and reach only the
# platform's tables; app holds the plain records and module-wide state every subsystem reads.
# Then the subsystems, each above those it uses: the batch driver and its writers, the main
# window that hands files to it, the pickers the main window, the editors and the sets open,
# the information windows, the editors built on them, the sets that fill an editor, the update
# checker. The wiring that builds the windows and connects the subsystems is on top, with
# main.cpp (files directly in src/ are the room "main").
FLOORS = [
    ["rules"],
    ["platform"],
    ["modules"],
    ["app"],
    ["batch"],
    ["main_window"],
    ["pickers"],
    ["info"],
    ["editor"],
    ["user_sets"],
    ["update"],
    ["wiring"],
    ["main"],
]

# Arrows that may run up: "including class -> room" (the class as printed, without .h or
# .cpp) mapped to the reason it cannot run down. None does.
ALLOWED_UP: dict[str, str] = {}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".cxx")


def floor_of():
    floors = {}
    for level, rooms in enumerate(FLOORS):
        for room in rooms:
            floors[room] = level
    return floors


def room_of(relative):
    parts = relative.split("/")
    return parts[0] if len(parts) > 1 else "main"


def class_of(relative):
    return os.path.splitext(relative)[0]


def read_arrows(src):
    """{(class, room): {included header, ...}} for every include whose room is not the class's own."""
    arrows = defaultdict(set)
    unknown = set()
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = match.group(1)
                    if "/" not in included:
                        # A file next to the includer (or one the build makes): its own room.
                        continue
                    to_room = room_of(included)
                    if not os.path.isdir(os.path.join(src, to_room)):
                        unknown.add((relative, included))
                        continue
                    if to_room != room_of(relative):
                        arrows[(class_of(relative), to_room)].add(included)
    return arrows, unknown


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--src", default=os.path.join(here, "..", "src"), help="the source folder (default: ../src)")
    parser.add_argument("--all", action="store_true", help="list every arrow between rooms")
    parser.add_argument("--check", action="store_true", help="exit 1 when an arrow runs up that ALLOWED_UP does not name")
    options = parser.parse_args()

    src = os.path.normpath(options.src)
    if not os.path.isdir(src):
        print(f"room_arrows: no folder {src}", file=sys.stderr)
        return 2
    floors = floor_of()
    arrows, unknown = read_arrows(src)

    rooms = {room_of(os.path.relpath(os.path.join(folder, n), src).replace(os.sep, "/"))
             for folder, _, names in os.walk(src) for n in names if n.endswith(SOURCE_ENDINGS)}
    homeless = sorted(r for r in rooms if r not in floors)
    for room in homeless:
        print(f"room {room} has no floor: add it to FLOORS in {os.path.relpath(__file__)}", file=sys.stderr)
    for including, included in sorted(unknown):
        print(f"{including}: includes {included}, in no room of src/", file=sys.stderr)

    def runs_up(key):
        from_room, to_room = room_of(key[0]), key[1]
        return floors.get(to_room, -1) > floors.get(from_room, len(FLOORS))

    up = sorted(k for k in arrows if runs_up(k))
    not_allowed = [k for k in up if f"{k[0]} -> {k[1]}" not in ALLOWED_UP]
    stale = sorted(a for a in ALLOWED_UP if tuple(a.split(" -> ")) not in arrows)

    order = " < ".join(" = ".join(rooms_) for rooms_ in FLOORS)
    print(f"Rooms, bottom first: {order}")
    pairs = defaultdict(list)
    for key in arrows:
        pairs[(room_of(key[0]), key[1])].append(key)
    print(f"{len(arrows)} arrows between rooms ({len(pairs)} pairs of rooms), {len(up)} run up"
          f" ({len(up) - len(not_allowed)} of them allowed)")

    if up:
        print("\nRunning up:")
        for key in up:
            reason = ALLOWED_UP.get(f"{key[0]} -> {key[1]}")
            mark = f"  allowed: {reason}" if reason else ""
            print(f"  {key[0]} -> {key[1]} ({', '.join(sorted(arrows[key]))}){mark}")
    for entry in stale:
        print(f"  allowed but no longer there: {entry}")

    print("\nPairs of rooms (arrows):")
    for (from_room, to_room), keys in sorted(pairs.items(),
                                             key=lambda p: (floors.get(p[0][0], 99), floors.get(p[0][1], 99))):
        direction = "up" if runs_up(keys[0]) else "down" if floors.get(to_room, 99) < floors.get(from_room, 99) else "same floor"
        print(f"  {from_room} -> {to_room}: {len(keys)} ({direction})")
        if options.all:
            for key in sorted(keys):
                print(f"      {key[0]} ({', '.join(sorted(arrows[key]))})")

    if not options.check:
        return 0
    if homeless:
        return 2
    return 1 if not_allowed else 0


if __name__ == "__main__":
    sys.exit(main())
