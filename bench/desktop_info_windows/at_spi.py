#!/usr/bin/python3
"""Drives the running app through the accessibility bridge, as an assistive tool would.

  at_spi.py setup PID           Info mode, "Open in files multiple windows"; prints "ready"
  at_spi.py answer LABEL PID    presses LABEL in the first question box that shows up; prints
                                "answered T", T the CLOCK_MONOTONIC seconds just before the press
PID is the app's process: another Quorvel on the same bus is left alone.
"""
import sys
import time

import pyatspi


PID = 0


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.name == "Quorvel" and app.get_process_id() == PID:
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def find(node, role, name, depth=0):
    if node is None or depth > 14:
        return None
    try:
        if node.getRoleName() == role and node.name == name:
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), role, name, depth + 1)
            if hit is not None:
                return hit
    except Exception:  # a node that went away while it was looked at
        return None
    return None


def wait_for(what, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = what()
        if found is not None:
            return found
        time.sleep(0.02)
    return None


def press(node):
    node.queryAction().doAction(0)


def setup():
    app = wait_for(application)
    info = app and wait_for(lambda: find(application(), "check box", "Info"))
    if info is None:
        sys.exit("the main window's Info mode was not found")
    press(info)
    radio = wait_for(lambda: find(application(), "radio button", "Open in files multiple windows"))
    if radio is None:
        sys.exit("the Info page's radio button was not found")
    if not radio.getState().contains(pyatspi.STATE_CHECKED):
        press(radio)
    if wait_for(lambda: True if radio.getState().contains(pyatspi.STATE_CHECKED) else None, 10) is None:
        sys.exit("the radio button did not take")
    print("ready", flush=True)


def answer(label):
    def button():
        app = application()
        if app is None:
            return None
        for i in range(app.childCount):
            top = app.getChildAtIndex(i)
            if top is not None and top.getRoleName() in ("dialog", "alert"):
                hit = find(top, "push button", label)
                if hit is not None:
                    return hit
        return None

    found = wait_for(button, 120)
    if found is None:
        sys.exit("no question with " + label)
    moment = time.monotonic()
    press(found)
    print("answered %.6f" % moment, flush=True)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "setup":
        PID = int(sys.argv[2])
        setup()
    elif len(sys.argv) == 4 and sys.argv[1] == "answer":
        PID = int(sys.argv[3])
        answer(sys.argv[2])
    else:
        sys.exit(__doc__)
