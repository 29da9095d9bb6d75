#!/usr/bin/python3
"""Prints every application on the accessibility bus and its objects, as a screen reader sees
them: one line each, the fields separated by tabs: depth, role, name, extents on the screen and
in the window (x y width height, or - without the Component interface), states, and the text (or
- without the Text interface)."""
import sys

import pyatspi


def extents(accessible, coordinates):
    if "Component" not in pyatspi.listInterfaces(accessible):
        return "-"
    box = accessible.queryComponent().getExtents(coordinates)
    return f"{box.x} {box.y} {box.width} {box.height}"


def text(accessible):
    if "Text" not in pyatspi.listInterfaces(accessible):
        return "-"
    return accessible.queryText().getText(0, -1)


def states(accessible):
    return ",".join(sorted(state.value_nick for state in accessible.getState().getStates()))


def print_tree(accessible, depth):
    fields = [str(depth), accessible.getRoleName(), accessible.name,
              extents(accessible, pyatspi.DESKTOP_COORDS),
              extents(accessible, pyatspi.WINDOW_COORDS), states(accessible), text(accessible)]
    print("\t".join(fields))
    for index in range(accessible.childCount):
        print_tree(accessible.getChildAtIndex(index), depth + 1)


desktop = pyatspi.Registry.getDesktop(0)
for application in desktop:
    print_tree(application, 0)
sys.stdout.flush()
