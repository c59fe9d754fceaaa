#!/usr/bin/env python3
"""Where the window and the controls the scripts click stand, in pixels at scale 1.

With no window manager (a bare Xvfb), the client area is where the program puts it. The
end-to-end test checks these places against the real window; the benchmarks and the screenshot
click by them. From the shell: window_places.py NAME [SCALE] prints the screen point x y of a
control's centre; window_places.py size prints WIDTHxHEIGHT.
"""

import sys

ORIGIN = (100, 116)  # the client area's top-left corner on the screen
SIZE = (617, 388)

# Each control's centre, from the client area's top-left corner.
CENTRES = {
    "Text1": (463, 59),
    "Text2": (463, 88),
    "Text3": (463, 115),
    "Command1": (400, 235),  # "Calcola"
    "Command2": (560, 235),  # "Azzera"
}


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
