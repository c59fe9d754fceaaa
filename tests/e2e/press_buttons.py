"""Presses buttons of the running program through AT-SPI, where no pointer or keyboard reaches it
(a headless compositor): "Calcola" with the fields empty, OK on the message box, then "Esci"."""

import argparse
import sys

import pyatspi

from drive_window import Failure, descendants, wait_for


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    args = parser.parse_args()

    def app():
        return next((a for a in pyatspi.Registry.getDesktop(0)
                     if a is not None and a.get_process_id() == args.pid), None)

    def button(root, name):
        return next((n for n in descendants(root)
                     if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name), None)

    def alert():
        return next((c for c in app() if c is not None and c.getRole() == pyatspi.ROLE_ALERT), None)

    try:
        program = wait_for("the program on the accessibility bus", app)
        wait_for("Calcola", lambda: button(program, "Calcola")).queryAction().doAction(0)
        box = wait_for("the message box", alert)
        wait_for("OK", lambda: button(box, "OK")).queryAction().doAction(0)
        wait_for("the message box to close", lambda: alert() is None)
        wait_for("Esci", lambda: button(program, "Esci")).queryAction().doAction(0)
    except Failure as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
