#!/usr/bin/env python3
"""Where the window and its controls stand, in pixels at scale 1, from the tests' description of
the window (window_description.py).

With no window manager (a bare Xvfb), the client area is where the program puts it. The
end-to-end test checks these places against the real window; the benchmarks and the screenshot
click by them. From the shell: window_places.py NAME [SCALE] prints the screen point x y of a
control's centre; window_places.py size prints WIDTHxHEIGHT.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_description  # noqa: E402

ORIGIN = tuple(window_description.WINDOW["place"][:2])  # the client area's top-left corner
SIZE = tuple(window_description.WINDOW["place"][2:])

# Each control's centre, from the client area's top-left corner.
CENTRES = {name: (left + width // 2, top + height // 2)
           for name, (left, top, width, height)
           in ((name, window_description.place(name)) for name in window_description.CONTROLS)}


def on_screen(name, scale=1):
    """The screen point of a control's centre at a scale, whole or fractional (such as 1.25), to
    the nearest device pixel."""
    x, y = CENTRES[name]
    return (round((ORIGIN[0] + x) * scale), round((ORIGIN[1] + y) * scale))


if __name__ == "__main__":
    if sys.argv[1] == "size":
        print(f"{SIZE[0]}x{SIZE[1]}")
    else:
        print(*on_screen(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 1))
