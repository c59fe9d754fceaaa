"""The tests' own description of the window and the texts its user reads (tests/window.json),
read for the scripts that work the real window: each control by its object name, with its place,
caption and what screen readers are told of it, and the messages of the commands."""

import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "window.json")

with open(PATH, encoding="utf-8") as _file:
    DESCRIPTION = json.load(_file)

WINDOW = DESCRIPTION["window"]
CONTROLS = {control["name"]: control for control in DESCRIPTION["controls"]}


def place(name):
    """A control's left, top, width and height in the client area."""
    return tuple(CONTROLS[name]["place"])


def caption(name):
    """A control's caption, as the user sees it."""
    control = CONTROLS[name]
    return control.get("seenAs", control["caption"])


def command(name):
    """The caption of a command's button ("calculate", "clear", "exit")."""
    return caption(DESCRIPTION["commands"][name])


def accessible_name(name):
    """What a screen reader calls a control: its caption where no other name is given."""
    return CONTROLS[name].get("accessibleName", CONTROLS[name]["caption"])


def accessible_description(name):
    return CONTROLS[name].get("accessibleDescription", "")


def field_message(field, key):
    """A field's message ("empty", "zero", "badCharacter", "outOfRange") by its object name."""
    return next(row[key] for row in DESCRIPTION["fieldChecks"] if row["field"] == field)


def message(key):
    """One of the other messages of "Calcola" ("noNetwork", "oppositeSigns", ...)."""
    return DESCRIPTION["messages"][key]


def colour(name):
    return tuple(DESCRIPTION["colours"][name])
