#!/usr/bin/python3
"""Prints the events a screen reader hears from the applications on the accessibility bus, one
line each as they come, the fields separated by tabs: the event's type, its source's role and
name, and what it carries (bounds as x y width height, a state change's 1 or 0, a window event's
name). Prints "listening" first, once the bus has taken what it is to send us."""
import sys

import pyatspi


def heard(event):
    data = event.any_data
    if event.type == "object:bounds-changed":
        data = f"{data.x} {data.y} {data.width} {data.height}"
    elif event.type.startswith("object:state-changed"):
        data = str(event.detail1)
    fields = [event.type, event.source.getRoleName(), event.source.name, str(data)]
    print("\t".join(fields), flush=True)


pyatspi.Registry.registerEventListener(heard, "object:bounds-changed",
                                       "object:state-changed:active", "window:activate",
                                       "window:deactivate")
# A call answered on the same connection comes after the bus took the listeners' match rules.
pyatspi.Registry.getDesktop(0).childCount
print("listening", flush=True)
pyatspi.Registry.start()
