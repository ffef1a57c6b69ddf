#!/usr/bin/env python3
"""What CTest will run, as CTest itself reads it: every GoogleTest case headless with its time
limit, and the second registration ("OneShotExifTool:...") asking its executable for ExifTool
run one command at a time, beside a first one that asks nothing.

A property list written wrongly in tests/CMakeLists.txt does not fail the build: CTest takes the
pieces for other properties and runs the tests without them. Only the registrations show it.

    python3 tools/ctest_registrations.py --ctest /usr/bin/ctest --build build

Exit codes: 0 fine, 1 a registration is not as it should be (each is printed), 2 CTest could not
tell.
"""

import argparse
import json
import subprocess
import sys

PREFIX = "OneShotExifTool:"
ONE_SHOT_ARGUMENT = "--exiftool=one-shot"
ENVIRONMENT = ["QT_QPA_PLATFORM=offscreen"]
TIMEOUT = 300


def registrations(ctest, build):
    run = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return None
    return json.loads(run.stdout)["tests"]


def problems(tests):
    found = []
    gtest = {}
    for test in tests:
        command = test.get("command", [])
        if not any(a.startswith("--gtest_filter=") for a in command):
            continue
        gtest[test["name"]] = test
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        name = test["name"]
        if properties.get("ENVIRONMENT") != ENVIRONMENT:
            found.append(f"{name}: environment {properties.get('ENVIRONMENT')}, not {ENVIRONMENT}")
        if properties.get("TIMEOUT") != TIMEOUT:
            found.append(f"{name}: time limit {properties.get('TIMEOUT')}, not {TIMEOUT}")
        if "SKIP_REGULAR_EXPRESSION" not in properties:
            found.append(f"{name}: a skipped case would count as passed")
        for unknown in (p for p in properties if "=" in p or p.isdigit()):
            found.append(f"{name}: property {unknown!r} is a piece of another one's value")
        asks = [a for a in command if a.startswith("--exiftool=")]
        if name.startswith(PREFIX):
            if asks != [ONE_SHOT_ARGUMENT]:
                found.append(f"{name}: asks {asks}, not [{ONE_SHOT_ARGUMENT!r}]")
        elif asks:
            found.append(f"{name}: the first registration asks {asks}")
    # Paired by what they run: a parameter's printed bytes in a name differ from one listing to
    # the next.
    first = {tuple(t["command"]): n for n, t in gtest.items() if not n.startswith(PREFIX)}
    second = [n for n in gtest if n.startswith(PREFIX)]
    if not second:
        found.append(f"no test is registered a second time as {PREFIX}...")
    for name in second:
        command = tuple(a for a in gtest[name]["command"] if a != ONE_SHOT_ARGUMENT)
        if command not in first:
            found.append(f"{name}: no first registration runs {list(command)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ctest", required=True)
    parser.add_argument("--build", required=True)
    args = parser.parse_args()
    tests = registrations(args.ctest, args.build)
    if tests is None:
        return 2
    found = problems(tests)
    for problem in found:
        print(problem)
    print(f"{len(tests)} registrations read, {len(found)} not as they should be")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
