#!/usr/bin/python3
"""The input fields of the real program as a screen reader or a screen magnifier uses them, through
AT-SPI, against what the window shows on the screen.

A screen reader speaks a field's state words (an editable text, never a read-only one) and follows
the focus; a magnifier and a screen reader's mouse review ask where each character stands and which
character is under the pointer; a screen reader selects text. Each answer is checked against the
painted window, taken from the X server with ImageMagick's import, or against the field's own
text. Needs an X server and a session bus (tests/with_xvfb, tests/with_bus).

Usage: field_access.py [--binary PATH] [unittest arguments]
"""

import argparse
import os
import subprocess
import sys
import unittest

import pyatspi

import end_to_end
import window_description as described
from end_to_end import ESCI, ProgramCase, Window, check, wait_for, x_window, xdotool

# What the fields, pictures and results are called and what they say they show, as the tests'
# description of the window gives them.
FIELDS = tuple(described.accessible_name(f) for f in ("Text1", "Text2", "Text3"))
PICTURES = {described.accessible_name(p): described.accessible_description(p)
            for p in ("Image1", "Image2")}
RESULTS = tuple(described.accessible_description(r) for r in ("Label3", "Label4"))
TYPED = "123.45"  # glyphs of different widths, a narrow one among them


class Screen:
    """The whole screen as the X server shows it, read once."""

    def __init__(self):
        shot = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              check=True, capture_output=True, timeout=60).stdout
        # A binary PPM: "P6", width, height, the largest value, one blank, then the samples.
        fields, at = [], 0
        while len(fields) < 4:
            while shot[at:at + 1].isspace():
                at += 1
            start = at
            while not shot[at:at + 1].isspace():
                at += 1
            fields.append(shot[start:at])
        check(fields[0] == b"P6" and fields[3] == b"255", f"not an 8-bit PPM: {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = shot[at + 1:]

    def rgb(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def grey(self, x, y):
        r, g, b = self.rgb(x, y)
        return (299 * r + 587 * g + 114 * b) // 1000


class FieldAccessTest(ProgramCase):
    """The fields through AT-SPI, in the real program under a real X server."""

    def open(self):
        program = self.start(dict(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                  LC_ALL="C.UTF-8", LANG="C.UTF-8"))
        xdotool("windowfocus", "--sync", x_window())
        # Off the window, where no case clicks: a move with --sync to where the pointer already
        # stands waits many seconds for a motion that never comes.
        xdotool("mousemove", "0", "0")
        return program, Window(program.pid)

    def test_states(self):
        """Each field is an editable, focusable text, never a read-only one, and it alone is
        focused once the user is in it."""
        program, w = self.open()
        with self.shown_on_failure():
            fields = w.fields()
            for name, field in zip(FIELDS, fields):
                states = field.getState()
                check(field.getRole() == pyatspi.ROLE_TEXT, f"{name}: role {field.getRoleName()}")
                check(states.contains(pyatspi.STATE_EDITABLE), f"{name}: not editable")
                check(not states.contains(pyatspi.STATE_READ_ONLY), f"{name}: read only")
                check(states.contains(pyatspi.STATE_FOCUSABLE), f"{name}: not focusable")
                check(states.contains(pyatspi.STATE_ENABLED), f"{name}: not enabled")
            for k, field in enumerate(fields):
                w.click(field)
                wait_for(f"{FIELDS[k]} focused",
                         lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
                others = [FIELDS[j] for j, other in enumerate(fields)
                          if j != k and other.getState().contains(pyatspi.STATE_FOCUSED)]
                check(not others, f"focused beside {FIELDS[k]}: {others}")
            w.button(ESCI).queryAction().doAction(0)
            program.ended()

    def test_pictures_and_results_named(self):
        """The pictures and the result fields say what they are, in the words a listener hears."""
        program, w = self.open()
        with self.shown_on_failure():
            for name, description in PICTURES.items():
                picture = w.by_name(name, pyatspi.ROLE_IMAGE)
                check(picture.description == description,
                      f"{name}: described as {picture.description!r}")
            for description in RESULTS:
                w.result(description)  # fails unless a label of that description exists
            w.button(ESCI).queryAction().doAction(0)
            program.ended()

    def test_character_places(self):
        """Each character's box is where its glyph is painted, the character under a point is the
        one whose glyph is there, and a selection made through AT-SPI is the one painted."""
        program, w = self.open()
        with self.shown_on_failure():
            field = w.fields()[0]
            w.type_into(field, TYPED)
            text = field.queryText()
            # The caret leaves the glyphs: with it on Rs, f's painted text is glyphs alone.
            w.click(w.fields()[2])
            wait_for("Rs focused", lambda: w.fields()[2].getState().contains(pyatspi.STATE_FOCUSED))
            boxes = [text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS) for i in range(len(TYPED))]
            x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

            def glyphs_in_boxes():
                screen = Screen()
                # The glyphs' ink: dark pixels inside the field, clear of its frame.
                inked = [(px, py) for py in range(y + 3, y + height - 3)
                         for px in range(x + 3, x + width - 3) if screen.grey(px, py) < 128]
                check(inked, "no text painted in f")
                self.check_boxes(boxes, inked)
                return True

            # The field repaints when it will: what is on the screen is polled until it agrees.
            wait_for("the characters' boxes on their glyphs", glyphs_in_boxes)

            # The character under a point: the left and the right part of each glyph's box.
            for i, (bx, by, bw, bh) in enumerate(boxes):
                for px in (bx + bw // 4, bx + (3 * bw) // 4):
                    at = text.getOffsetAtPoint(px, by + bh // 2, pyatspi.DESKTOP_COORDS)
                    check(at == i, f"the character at {px},{by + bh // 2} is {at}, not {i}")

            # A selection set through AT-SPI: what AT-SPI gives back, and what is painted.
            w.click(field)
            wait_for("f focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
            text.addSelection(1, 4)
            wait_for("the selection through AT-SPI", lambda: text.getNSelections() == 1
                     and tuple(text.getSelection(0)) == (1, 4))
            first, last = boxes[1][0], boxes[3][0] + boxes[3][2] - 1
            _, top, _, tall = boxes[1]

            def selection_painted():
                screen = Screen()
                paper = screen.grey(x + 3, y + height // 2)
                marked = [col for col in range(x + 3, x + width - 3)
                          if screen.grey(col, top + 1) < paper - 40
                          and screen.grey(col, top + tall - 2) < paper - 40]
                check(marked and abs(min(marked) - first) <= 1 and abs(max(marked) - last) <= 1,
                      f"painted selection over columns {min(marked, default=None)} to "
                      f"{max(marked, default=None)}, not {first} to {last}")
                return True

            wait_for("the selection painted", selection_painted)
            w.button(ESCI).queryAction().doAction(0)
            program.ended()

    def check_boxes(self, boxes, inked):
        """Boxes side by side in the text's order, each holding ink of its own glyph, and no ink
        outside them."""
        for i, (bx, by, bw, bh) in enumerate(boxes):
            check(bw > 0 and bh > 0, f"character {i} has no box: {boxes[i]}")
            if i:
                px, _, pw, _ = boxes[i - 1]
                check(abs(px + pw - bx) <= 1, f"characters {i - 1} and {i} not side by side: "
                      f"{boxes[i - 1]} and {boxes[i]}")
            mine = [(px, py) for px, py in inked if bx <= px < bx + bw]
            check(mine, f"no ink in the box of {TYPED[i]!r}, {boxes[i]}")
            check(all(by <= py < by + bh for _, py in mine),
                  f"the glyph {TYPED[i]!r} reaches out of its box {boxes[i]} up or down")
        outside = sorted({px for px, _ in inked
                          if not any(bx <= px < bx + bw for bx, _, bw, _ in boxes)})
        check(not outside, f"ink in columns {outside}, outside every character's box {boxes}")


def main():
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--binary", default=end_to_end.BINARY)
    args, rest = parser.parse_known_args()
    end_to_end.BINARY = os.path.abspath(args.binary) if os.sep in args.binary else args.binary
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
