#!/usr/bin/python3
"""The real program, worked from outside as a user works it and read as a screen reader reads it.

Each case starts the program itself and ends it; on a failure it shows what the program (and
Orca) wrote on standard error. xdotool moves the mouse and presses the keys; AT-SPI reads the
window. The window cases need an X server and a session bus (tests/with_xvfb, tests/with_bus);
the Wayland case a session bus, and it starts its own headless weston; the screen reader case an
X server and a session bus, and it starts its own accessibility bus and Orca.

Usage: end_to_end.py [--binary PATH] [unittest arguments, such as WindowTest]
(PATH defaults to vendrel on PATH; the pyatspi bindings are Debian's own python3's.) KEEP_WORK=1
keeps each case's work folder, Orca's log included, and prints where it is.
"""

import argparse
import contextlib
import ctypes
import ctypes.util
import gettext
import glob
import html
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import tty
import unittest

import pyatspi
from gi.repository import GLib

import window_description as described
import window_places

BINARY = "vendrel"
HERE = os.path.dirname(os.path.abspath(__file__))
TIMEOUT = 15.0
# The window's words, from the tests' description of it.
TITLE = described.WINDOW["title"]
CALCOLA, AZZERA, ESCI = (described.command(c) for c in ("calculate", "clear", "exit"))
RS_BAD_CHAR = described.field_message("Text3", "badCharacter")
# The same, as a screen reader is given it: the example numbers in words, in an English session.
RS_BAD_CHAR_HEARD = RS_BAD_CHAR.replace("1.23 , 1E-5 , 5E3", "1 point 23 , 1 E minus 5 , 5 E 3")
RS_REFUSED = RS_BAD_CHAR[:RS_BAD_CHAR.index(".") + 1]  # how Orca's words for the refusal begin
NO_NETWORK = described.message("noNetwork")
L_FIELD, C_FIELD = (described.accessible_description(r) for r in ("Label3", "Label4"))
F_FIELD, RL_FIELD, RS_FIELD = (described.accessible_name(f) for f in ("Text1", "Text2", "Text3"))
# The typical case's results as screen readers are told them, by the decimal mark (and so the
# session's language): the quantity, the number with its exponent's sign in words, the unit.
TYPICAL_HEARD = {
    ".": ("L 159.15 times 10 to the minus 2 microhenry", "C 159.15 times 10 to the plus 0 picofarad"),
    ",": ("L 159,15 per 10 alla meno 2 microhenry", "C 159,15 per 10 alla più 0 picofarad"),
}
# The Motif hints' functions a window manager offers in the frame.
MOTIF_MINIMIZE, MOTIF_MAXIMIZE, MOTIF_CLOSE = 0x08, 0x10, 0x20


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it gives something true; fails with what after timeout seconds."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
        except Exception as error:  # the tree changes under our feet while the window updates
            last = error
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what} (last seen: {last!r})")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=60)


def plain_keycodes(names):
    """The keycodes of the X server's keys that give each keysym name with no modifier held (the
    first column of the keymap), in the order given."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
    x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    display = x11.XOpenDisplay(None)
    check(display, "no X display to read the keymap from")
    try:
        low, high = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        plain = {}
        for code in range(high.value, low.value - 1, -1):  # the lowest keycode wins
            plain[x11.XkbKeycodeToKeysym(display, code, 0, 0)] = code
        codes = []
        for name in names:
            keysym = x11.XStringToKeysym(name.encode())
            check(keysym in plain, f"no key gives {name} without a modifier")
            codes.append(plain[keysym])
        return codes
    finally:
        x11.XCloseDisplay(display)


class KeyboardControl(ctypes.Structure):
    """Xlib's XKeyboardControl."""
    _fields_ = [(name, ctypes.c_int) for name in (
        "key_click_percent", "bell_percent", "bell_pitch", "bell_duration", "led", "led_mode",
        "key", "auto_repeat_mode")]


def prepare_keyboard():
    """Sets up the test's X server for keys held until Orca has acted on them: the input focus
    on the root window, where it stays until a window takes it, and no key repeat. A new Xvfb
    gives the focus to no window (PointerRoot) and has no window manager to keep it on one, as a
    desktop always does; the keys Orca 51 grabs through AT-SPI are grabbed on the focused window,
    so there each of its first grabs, that of its modifier keys with them, fails (its log: "Grab
    id for Insert: 0"), and Insert is then no Orca key."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    x11.XChangeKeyboardControl.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(KeyboardControl)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "no X display to set up")
    try:
        revert_to_pointer_root, current_time = 1, 0
        x11.XSetInputFocus(display, x11.XDefaultRootWindow(display), revert_to_pointer_root,
                           current_time)
        auto_repeat_mode, auto_repeat_off = 1 << 7, 0
        x11.XChangeKeyboardControl(display, auto_repeat_mode,
                                   ctypes.byref(KeyboardControl(auto_repeat_mode=auto_repeat_off)))
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def key_codes(combination):
    """The keycodes of a combination such as "Insert+KP_Home": the keys that give its keysyms
    without a modifier. (xdotool, given keysym names, looks them up itself and on testing's
    keymap holds Alt with KP_Subtract, which Orca 51 takes for "left alt".)"""
    aliases = {"shift": "Shift_L", "ctrl": "Control_L", "alt": "Alt_L"}
    return plain_keycodes([aliases.get(name, name) for name in combination.split("+")])


def keys_down(codes):
    """Presses keys, one after the other, and holds them."""
    steps = [word for code in codes for word in ("keydown", str(code))]
    xdotool(steps[0], "--clearmodifiers", *steps[1:])


def keys_up(codes):
    """Lets keys go in the reverse of the order they were pressed in, as a person does."""
    xdotool(*(word for code in reversed(codes) for word in ("keyup", str(code))))


def click_at(point):
    xdotool("mousemove", "--sync", str(point[0]), str(point[1]), "click", "1")


def descendants(root):
    stack = [root]
    while stack:
        node = stack.pop()
        yield node
        try:
            stack.extend(child for child in node if child is not None)
        except Exception:
            pass


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def end(process):
    """Ends a process it started: asked first, so that it ends what it started in turn (the
    accessibility bus launcher its bus, weston its clients), killed if it does not."""
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def clipboard_held():
    """Whether some program holds the X clipboard: it then lists what it offers."""
    asked = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    return asked.returncode == 0


class Program:
    """The program under test, started with env added to this process's environment; what it
    writes goes to a file of the work folder, shown when a case fails."""

    def __init__(self, work, env=None, name="vendrel"):
        self.log = os.path.join(work, f"{name}.log")
        with open(self.log, "w") as out:
            self.process = subprocess.Popen([BINARY], env=dict(os.environ, **(env or {})),
                                            stdout=out, stderr=subprocess.STDOUT)
        self.pid = self.process.pid

    def output(self):
        with open(self.log, errors="replace") as said:
            return said.read()

    def ended(self):
        """Waits for the program to end by itself; fails unless it ends with status 0."""
        try:  # a window that held ten megabytes takes a while on a loaded machine
            status = self.process.wait(timeout=4 * TIMEOUT)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end in {4 * TIMEOUT:.0f} s")
        check(status == 0, f"the program ended with status {status}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Heard:
    """What the program tells a screen reader of by itself, as AT-SPI brings it: announcements
    (from Qt 6.8 on), notifications that come to be shown (before it), and new descriptions of
    the focused control whose text comes with them."""

    def __init__(self):
        self.said = []
        self.events = ["object:announcement", "object:state-changed:showing",
                       "object:property-change:accessible-description"]
        pyatspi.Registry.registerEventListener(self._heard, *self.events)

    def _heard(self, event):
        data = event.any_data if isinstance(event.any_data, str) else None
        if event.type.startswith("object:announcement"):
            self.said.append(data)
        elif event.type.startswith("object:state-changed:showing"):
            # A notification's text is its label's, which screen readers put on the braille line.
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                self.said.append(" ".join(n.name for n in event.source
                                          if n.getRole() == pyatspi.ROLE_LABEL))
        elif data and event.source.getState().contains(pyatspi.STATE_FOCUSED):
            self.said.append(data)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, *self.events)

    def take(self, settle=1.0):
        """What was told since the last call, once nothing more comes for settle seconds."""
        context = GLib.MainContext.default()
        quiet_since = time.monotonic()
        count = len(self.said)
        while time.monotonic() - quiet_since < settle:
            while context.iteration(False):
                pass
            if len(self.said) != count:
                count, quiet_since = len(self.said), time.monotonic()
            time.sleep(0.02)
        said, self.said = self.said, []
        return said


class Window:
    """The program's window as AT-SPI shows it."""

    def __init__(self, pid):
        self.pid = pid
        self.app = wait_for("the program on the accessibility bus", self._find_app)
        self.frame = wait_for("the window Vendrel", lambda: self.top_level(pyatspi.ROLE_FRAME))

    def _find_app(self):
        return next((a for a in pyatspi.Registry.getDesktop(0)
                     if a is not None and a.get_process_id() == self.pid), None)

    def top_level(self, role):
        return next((c for c in self.app
                     if c is not None and c.getRole() == role and c.name == TITLE), None)

    def find(self, root, predicate):
        return next((n for n in descendants(root) if predicate(n)), None)

    def by_name(self, name, role, root=None):
        return wait_for(f"{name!r}", lambda: self.find(
            root or self.frame, lambda n: n.getRole() == role and n.name == name))

    def result(self, description):
        return wait_for(f"result field {description!r}", lambda: self.find(
            self.frame, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.description == description))

    def field_text(self, field):
        return field.queryText().getText(0, -1)

    def centre(self, node):
        x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return x + w // 2, y + h // 2

    def click(self, node):
        click_at(self.centre(node))

    def type_into(self, field, text):
        self.click(field)
        xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        xdotool("type", "--delay", "5", text)
        wait_for(f"{text!r} typed", lambda: self.field_text(field) == text)

    def fields(self):
        return tuple(self.by_name(name, pyatspi.ROLE_TEXT) for name in (F_FIELD, RL_FIELD, RS_FIELD))

    def button(self, name):
        return self.by_name(name, pyatspi.ROLE_PUSH_BUTTON)

    def results_are(self, l_heard, c_heard):
        """Waits until the result fields are named so ("" while empty)."""
        wait_for(f"L = {l_heard!r}, C = {c_heard!r}", lambda: self.result(L_FIELD).name == l_heard
                 and self.result(C_FIELD).name == c_heard)


def x_window():
    """The X window of the program's main window."""
    return subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{TITLE}$"],
                          check=True, capture_output=True, text=True,
                          timeout=TIMEOUT).stdout.split()[0]


def client_geometry(window_id):
    info = subprocess.run(["xwininfo", "-id", window_id], check=True, capture_output=True,
                          text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def transient_for(window_id):
    """What each other window titled Vendrel is a transient of (X window ids)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                           capture_output=True, text=True).stdout.split()
    parents = []
    for other in found:
        if other == window_id:
            continue
        prop = subprocess.run(["xprop", "-id", other, "WM_TRANSIENT_FOR"], capture_output=True,
                              text=True).stdout
        parents.append(int(prop.rsplit("#", 1)[1], 16) if "#" in prop else None)
    return parents


def motif_functions(window_id):
    """The functions word of a window's _MOTIF_WM_HINTS (flags, functions, decorations, ...)."""
    prop = subprocess.run(["xprop", "-id", window_id, "_MOTIF_WM_HINTS"], check=True,
                          capture_output=True, text=True).stdout
    words = [int(word, 0) for word in prop.split("=", 1)[1].split(",")]
    check(words[0] & 1, f"_MOTIF_WM_HINTS gives no functions: {prop.strip()}")
    return words[1]


class ProgramCase(unittest.TestCase):
    """A case with a work folder of its own, and the programs it started shown on failure."""

    def setUp(self):
        self.work = tempfile.mkdtemp()
        os.chmod(self.work, 0o700)
        if os.environ.get("KEEP_WORK"):  # Orca's log and the programs' output, kept to read
            print(f"work: {self.work}", file=sys.stderr)
        else:
            self.addCleanup(shutil.rmtree, self.work, True)
        self.logs = []

    @contextlib.contextmanager
    def shown_on_failure(self):
        """Runs the block; when it fails, prints what the case's programs wrote."""
        try:
            yield
        except BaseException:
            for name, text in self.logs:
                print(f"--- {name} wrote:\n{text()[-4000:]}", file=sys.stderr)
            raise

    def start(self, env=None, name="vendrel"):
        program = Program(self.work, env, name)
        self.addCleanup(program.stop)
        self.logs.append((name, program.output))
        return program


class WindowTest(ProgramCase):
    """The window under X, as a user works it with the mouse and keys."""

    def open(self, env=None):
        """Starts the program; its window under AT-SPI, once it has the keyboard."""
        program = self.start(dict(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                  **(env or {})))
        self.window_id = x_window()
        xdotool("windowfocus", "--sync", self.window_id)
        return program, Window(program.pid)

    def typical_case(self, w, mark):
        f, rl, rs = w.fields()
        w.type_into(f, "10")
        w.type_into(rl, "50")
        w.type_into(rs, "200")
        return TYPICAL_HEARD[mark]

    def test_frame(self):
        """Its place and size, the frame's functions, and what the controls are called."""
        program, w = self.open()
        with self.shown_on_failure():
            expected = (*window_places.ORIGIN, *window_places.SIZE)
            geometry = client_geometry(self.window_id)
            check(geometry == expected, f"client area at {geometry}, not {expected}")
            functions = motif_functions(self.window_id)
            check(functions & MOTIF_CLOSE and functions & MOTIF_MINIMIZE
                  and not functions & MOTIF_MAXIMIZE,
                  f"the frame offers functions {functions:#x}: not close and minimise only")
            w.fields()
            for name in (CALCOLA, AZZERA, ESCI):
                w.button(name)
            for name in map(described.accessible_name, ("Image1", "Image2")):
                w.by_name(name, pyatspi.ROLE_IMAGE)
            check(w.result(L_FIELD).name == "" and w.result(C_FIELD).name == "",
                  "result fields not empty at start")
            w.click(w.button(ESCI))
            program.ended()

    def test_typical_case(self):
        """f 10, RL 50, Rs 200: the results shown, and told to a screen reader at each press."""
        program, w = self.open()
        with self.shown_on_failure():
            l_text, c_text = self.typical_case(w, ".")
            heard = Heard()
            self.addCleanup(heard.close)
            heard.take()
            w.click(w.button(CALCOLA))
            w.results_are(l_text, c_text)
            # The exponent's sign in words, which no punctuation level drops.
            spoken = f"{l_text}, {c_text}"
            said = heard.take()
            check(said == [spoken], f"first press: a screen reader was told {said}, not [{spoken!r}]")
            xdotool("key", "space")  # on Calcola, which has the focus since the click
            said = heard.take()
            check(said == [spoken], f"second press: a screen reader was told {said}, not [{spoken!r}]")
            w.click(w.button(ESCI))
            program.ended()

    def test_italian_locale(self):
        """In a real Italian locale the results are written with a decimal comma."""
        locales = os.path.join(self.work, "locales")
        subprocess.run([os.path.join(HERE, "..", "make_locale"), locales], check=True, timeout=120)
        program, w = self.open(dict(LOCPATH=locales, LC_ALL="it_IT.UTF-8", LANG="it_IT.UTF-8"))
        with self.shown_on_failure():
            l_text, c_text = self.typical_case(w, ",")
            w.click(w.button(CALCOLA))
            w.results_are(l_text, c_text)
            w.click(w.button(ESCI))
            program.ended()

    def test_refusal_then_clear(self):
        """A refusal's message box, then Azzera.

        The box is titled, worded and the window's transient; the earlier results stay; Azzera
        then empties everything."""
        program, w = self.open()
        with self.shown_on_failure():
            l_text, c_text = self.typical_case(w, ".")
            calcola = w.button(CALCOLA)
            w.click(calcola)
            w.results_are(l_text, c_text)
            w.type_into(w.fields()[2], "x")
            w.click(calcola)
            alert = wait_for("the message box", lambda: w.top_level(pyatspi.ROLE_ALERT))
            texts = [n.name for n in descendants(alert) if n.getRole() == pyatspi.ROLE_LABEL]
            check(RS_BAD_CHAR_HEARD in texts, f"message box says {texts!r}")
            ok = w.find(alert, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            check(ok is not None and ok.name == "OK", "message box has no OK button")
            check(transient_for(self.window_id) == [int(self.window_id)],
                  "the message box is not a transient of the window")
            w.click(ok)
            wait_for("the message box to close", lambda: w.top_level(pyatspi.ROLE_ALERT) is None)
            check(w.result(L_FIELD).name == l_text, "a refusal changed the results")
            w.click(w.button(AZZERA))
            wait_for("empty fields", lambda: all(w.field_text(x) == "" for x in w.fields()))
            w.results_are("", "")
            w.click(w.button(ESCI))
            program.ended()

    def test_huge_paste(self):
        """Ten megabytes pasted into f through the X clipboard.

        All of it is kept, the idle window burns no CPU with the caret in the field, typing still
        works and Azzera empties it."""
        program, w = self.open()
        with self.shown_on_failure():
            f = w.fields()[0]
            # Found now: while it lays out the long text the program answers no questions.
            azzera, esci = w.centre(w.button(AZZERA)), w.centre(w.button(ESCI))
            size = 10 * 1024 * 1024
            digits = os.path.join(self.work, "digits")
            with open(digits, "w") as out:
                out.write("9" * size)
            clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i",
                                          digits], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            try:
                wait_for("xclip to hold the clipboard", clipboard_held)
                w.click(f)
                xdotool("key", "ctrl+a", "ctrl+v")
                count = lambda: f.queryText().characterCount  # noqa: E731
                wait_for("the whole paste in f", lambda: count() == size, timeout=90)
            finally:
                clipboard.kill()
                clipboard.wait()
            # The paint that follows the paste takes a while (longer in a sanitizer build);
            # after it the window must fall idle. A blinking caret would repaint the whole text
            # forever. The CPU is sampled over two seconds at a time.
            deadline = time.monotonic() + 40
            while True:
                before = cpu_seconds(program.pid)
                time.sleep(2)
                busy = (cpu_seconds(program.pid) - before) / 2
                if busy < 0.1:
                    break
                check(time.monotonic() < deadline,
                      f"the window with 10 MB in f never falls idle ({busy:.0%} of a core)")
            xdotool("key", "End", "1")
            wait_for("a keystroke after the paste", lambda: count() == size + 1, timeout=60)
            click_at(azzera)
            wait_for("f emptied", lambda: count() == 0, timeout=60)
            click_at(esci)
            program.ended()


class WaylandTest(ProgramCase):
    """The program natively on Wayland, under a headless weston of its own, and what it asks of
    the compositor (the protocol log): a fixed toplevel titled "Vendrel", and a message box that
    is its transient child. Headless weston has no input devices, so the buttons are pressed
    through AT-SPI."""

    def test_toplevels(self):
        socket = "vendrel-test"
        runtime = os.environ["XDG_RUNTIME_DIR"]
        weston_log = os.path.join(self.work, "weston.log")
        with open(weston_log, "w") as out:
            weston = subprocess.Popen(["weston", "--backend=headless-backend.so",
                                       f"--socket={socket}", "--use-pixman", "--idle-time=0"],
                                      stdout=out, stderr=subprocess.STDOUT)
        self.addCleanup(end, weston)
        self.logs.append(("weston", lambda: open(weston_log, errors="replace").read()))
        with self.shown_on_failure():
            wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))
            program = self.start(dict(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                                      WAYLAND_DEBUG="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
            w = Window(program.pid)
            w.button(CALCOLA).queryAction().doAction(0)
            box = wait_for("the message box", lambda: w.top_level(pyatspi.ROLE_ALERT))
            w.by_name("OK", pyatspi.ROLE_PUSH_BUTTON, root=box).queryAction().doAction(0)
            wait_for("the message box to close", lambda: w.top_level(pyatspi.ROLE_ALERT) is None)
            w.button(ESCI).queryAction().doAction(0)
            program.ended()

            # The window's toplevel is the first one the program makes; the message box's, the
            # second. libwayland writes an object xdg_toplevel@15 before 1.23, xdg_toplevel#15
            # from 1.23 on.
            log = program.output()
            toplevels = re.findall(r"get_toplevel\(new id (xdg_toplevel[@#]\d+)\)", log)
            check(len(toplevels) >= 2,
                  f"expected the window and a message box, saw {len(toplevels)} toplevel(s)")
            window, box_id = toplevels[0], toplevels[1]
            width, height = window_places.SIZE
            for request in (f"set_min_size({width}, {height})", f"set_max_size({width}, {height})",
                            f'set_title("{TITLE}")'):
                check(f"-> {window}.{request}" in log, f"the window did not ask {request}")
            check(f"-> {box_id}.set_parent({window})" in log, "the message box is not the window's child")
            box_title = described.DESCRIPTION["messageBox"]["title"]
            check(f'-> {box_id}.set_title("{box_title}")' in log, f"the message box is not titled {box_title}")


# What Orca would speak, and each line it would show on a braille display, in its debug file.
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\[?\{'established")
BRAILLE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - BRAILLE LINE:  '(.*)'$")
FILLED = ["10", "50", "200"]  # what f, RL and Rs hold as the focus comes back to them
ORCA_TIMEOUT = 60.0  # for one thing Orca is to say, on a loaded machine
QUIET = 1.0  # Orca has finished with a key once its log has been still this long
# How a sign is called in each voice's language.
SIGN_WORDS = {"it": {"-": "meno", "+": "più"}, "en": {"-": "minus", "+": "plus"}}


def orca_version():
    """Orca's major version, from "orca 43.1"."""
    said = subprocess.run(["orca", "--version"], check=True, capture_output=True, text=True,
                          timeout=30).stdout
    return int(re.search(r"(\d+)", said).group(1))


def orca_words(language):
    """Orca's own words the checks look for, in the language it speaks (None: English)."""
    if language:
        words = gettext.translation("orca", localedir="/usr/share/locale", languages=[language])
    else:
        words = gettext.NullTranslations()
    return {"selected": words.pgettext("text", "selected"),
            "unselected": words.pgettext("text", "unselected"), "space": words.gettext("space")}


def phoneme_words(voice, text):
    """The words espeak-ng's voice says for text, as phonemes; stress, length, pauses and
    language switches left out, and open and closed e and o taken alike."""
    said = subprocess.run(["espeak-ng", "-v", voice, "-q", "-x", "--", text], check=True,
                          capture_output=True, text=True, timeout=60).stdout
    words = (re.sub(r"\([a-z]+\)|[-_'’,:;!|%=]", "", word) for word in said.split())
    return [word.replace("E", "e").replace("O", "o") for word in words if word]


# How a listener hears a power of ten, and the units, in each voice's language.
POWER_WORDS = {"it": "per 10 alla", "en": "times 10 to the"}
UNIT_WORDS = {"L": "microhenry", "C": "picofarad"}
# How a listener hears the example numbers of a refusal ("1.23 , 1E-5 , 5E3"), in each language.
EXAMPLES_HEARD = {"it": "1 punto 23, 1 E maiuscola meno 5, 5 E maiuscola 3",
                  "en": "1 point 23, 1 E minus 5, 5 E 3"}
# Orca's punctuation levels, by the number its settings give each.
PUNCTUATION_LEVELS = {"none": 3, "some": 2, "most": 1, "all": 0}
# What speech-dispatcher calls a decimal mark at punctuation level all, in each language.
MARK_WORDS = {"it": {",": "virgola", ".": "punto"}, "en": {",": "comma", ".": "dot"}}


def hears_result(voice, text, quantity, mantissa, sign, exponent):
    """Whether the voice, reading text, says the quantity's letter, the mantissa, the power of
    ten with the exponent's sign and digits, and the quantity's unit, each as the same voice says
    it on its own. The mantissa may come as speech-dispatcher rewrites it: a decimal point set
    apart from the digits before it ("159 .15", which English voices read "dot one five"), or at
    punctuation level all a comma named before it ("159 virgola,15", which the Italian voice reads
    "virgola uno cinque"): the same digits and mark."""
    mark = "." if "." in mantissa else ","
    heard = phoneme_words(voice, text)
    named = f" {MARK_WORDS[voice][mark]}{mark}"
    for number in (mantissa, mantissa.replace(mark, " " + mark), mantissa.replace(mark, named)):
        expected = phoneme_words(voice, f"{quantity} {number} {POWER_WORDS[voice]} "
                                        f"{SIGN_WORDS[voice][sign]} {int(exponent)} "
                                        f"{UNIT_WORDS[quantity]}")
        if any(heard[k:k + len(expected)] == expected for k in range(len(heard))):
            return True
    return False


class OrcaLog:
    """Orca's debug file, read while Orca writes it: a terminal, to which Orca's Python writes
    each line at once (to a plain file it writes in blocks, so the last events would show only
    when Orca ends). Each phrase Orca would speak is a SPEECH OUTPUT line, each line it would
    show on a braille display a BRAILLE LINE; a copy goes to a file of the work folder."""

    def __init__(self, copy):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.copy = open(copy, "w")
        self.speech, self.braille = [], []
        self.last_line_at = time.monotonic()
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:  # every writer has closed the terminal
                break
            if not chunk:
                break
            *lines, pending = (pending + chunk).split(b"\n")
            with self.changed:
                for line in (raw.decode(errors="replace") for raw in lines):
                    self.copy.write(line + "\n")
                    for pattern, found in ((SPEECH, self.speech), (BRAILLE, self.braille)):
                        match = pattern.match(line)
                        if match:
                            found.append(match.group(2))
                self.copy.flush()
                self.last_line_at = time.monotonic()
                self.changed.notify_all()

    def close(self):
        """Once Orca has ended: the reader reads what is left and stops."""
        os.close(self.slave)
        self.reader.join(timeout=10)
        os.close(self.master)
        self.copy.close()


def own_proc_prefix():
    """A command prefix that gives what it runs a /proc of its own (process and mount
    namespaces), so that Orca there sees no other Orca of the same user, and does not quit: as
    an unprivileged user where the system allows it; else as root, or through sudo without a
    password and then back to this user (inside a chroot, which refuses user namespaces; there
    the root of the chroot is no mount point, so only /proc is made private before a /proc of
    the new process namespace is mounted on it). None where neither works."""
    def works(prefix):
        return subprocess.run(prefix + ["true"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=30).returncode == 0

    unprivileged = ["unshare", "--user", "--map-current-user", "--mount", "--pid", "--fork",
                    "--mount-proc", "--kill-child"]
    if works(unprivileged):
        return unprivileged
    privileged = ["unshare", "--mount", "--propagation", "unchanged", "--pid", "--fork",
                  "--kill-child", "sh", "-c",
                  'mount --make-rprivate /proc && mount -t proc proc /proc && exec "$@"', "sh"]
    if os.getuid() == 0 and works(privileged):
        return privileged
    if shutil.which("sudo") and works(["sudo", "-n", *privileged]):
        return ["sudo", "-n", *privileged, "setpriv", f"--reuid={os.getuid()}",
                f"--regid={os.getgid()}", "--init-groups",
                "env", "-i", *(f"{k}={v}" for k, v in os.environ.items())]
    return None


def descendants_of(pid):
    """The processes below pid, by parent."""
    found, stack = [], [pid]
    while stack:
        parent = stack.pop()
        try:
            with open(f"/proc/{parent}/task/{parent}/children") as listed:
                children = [int(c) for c in listed.read().split()]
        except OSError:
            children = []
        found += children
        stack += children
    return found


class Orca:
    """Orca with its debug file on an OrcaLog, braille on with no display: it still logs each
    line it would show. What it writes itself (why it quits, for one) goes to a file."""

    def __init__(self, log, output):
        self.output_file = output
        self.turn = None
        prefix = own_proc_prefix()
        if prefix is None:
            self._take_turn()
        command = (prefix or []) + ["orca", "-e", "braille", "-d", "braille-monitor",
                                    "--debug-file", log.path]
        shown = [word for word in (prefix or ["(itself)"]) if "=" not in word]
        print(f"Orca runs as: {' '.join(shown)} orca ...", file=sys.stderr)
        with open(output, "w") as out:
            self.process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=out,
                                            stderr=subprocess.STDOUT)

    def _take_turn(self):
        """Without namespaces, one Orca per user and machine: an abstract socket, which every root
        of the machine shares, is the turn; a second run waits for the first to end."""
        self.turn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        deadline = time.monotonic() + 600
        while True:
            try:
                self.turn.bind(f"\0vendrel-orca-{os.getuid()}")
                return
            except OSError:
                check(time.monotonic() < deadline, "another screen-reader run never ended")
                if deadline - time.monotonic() > 599:
                    print("no process namespace here: waiting for another screen-reader run "
                          "of this user to end", file=sys.stderr)
                time.sleep(0.5)

    def output(self):
        with open(self.output_file, errors="replace") as said:
            return said.read()

    def ended(self):
        """None while Orca runs, else how it ended and what it wrote."""
        status = self.process.poll()
        if status is None:
            return None
        return f"Orca ended by itself with status {status}; it wrote:\n{self.output()[-4000:]}"

    def stop(self):
        """Ends Orca with SIGINT, which has it write out the rest of its log."""
        if self.process.poll() is None:
            orca = [p for p in descendants_of(self.process.pid) + [self.process.pid]
                    if self._name(p) == "orca"]
            for signal_number in (signal.SIGINT, signal.SIGKILL):
                for pid in orca:
                    with contextlib.suppress(OSError):
                        os.kill(pid, signal_number)
                try:
                    self.process.wait(timeout=15)
                    break
                except subprocess.TimeoutExpired:
                    pass
            if self.process.poll() is None:  # never started Orca: ours to end
                self.process.kill()
                self.process.wait()
        if self.turn:
            self.turn.close()

    @staticmethod
    def _name(pid):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                return comm.read().strip()
        except OSError:
            return None


def wait_process(process, what, probe, timeout=TIMEOUT):
    """Waits until probe() holds; fails at once, with what, if process ends first."""
    def ready():
        check(process.poll() is None, f"{what} ended by itself with status {process.poll()}")
        return probe()
    wait_for(what, ready, timeout)


def socket_answers(path):
    """Whether a server listens on the Unix socket at path."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        try:
            probe.connect(path)
            return True
        except OSError:
            return False


# What of the system's speech-dispatcher configuration the test's own keeps: how it reads symbols
# and punctuation, which the listener's system has too; not where it logs, which modules it runs
# or where its sound goes. The sound goes to ALSA's null device, a sink of the test's own that
# takes it at once: no sound server is started or reached, whether the machine runs one or none
# (with none, and its default output, speech-dispatcher waits forever on the first sound, and
# every screen reader that asks it anything waits too).
SPEECHD_SYSTEM_CONFIG = "/etc/speech-dispatcher/speechd.conf"
SPEECHD_OWN_KEYS = ("loglevel", "logdir", "customlogfile", "addmodule", "defaultmodule",
                    "audiooutputmethod", "include", "languagedefaultmodule", "disableautospawn")


def installed_in(folders, name):
    """The first of the folders (patterns) that holds the program name, or None."""
    for pattern in folders:
        for folder in sorted(glob.glob(pattern)):
            program = os.path.join(folder, name)
            if os.path.isfile(program) and os.access(program, os.X_OK):
                return program
    return None


def pkg_config_variable(package, variable):
    """A variable of the package's pkg-config file, or None without the file or pkg-config."""
    if not shutil.which("pkg-config"):
        return None
    found = subprocess.run(["pkg-config", f"--variable={variable}", package], capture_output=True, text=True)
    return found.stdout.strip() or None


# Where distributions install speech-dispatcher's modules: what its development files say first,
# then Debian's place and its multiarch folders, the 64-bit library folder, the libexec folder.
SPEECHD_MODULE_FOLDERS = [folder for folder in (
    pkg_config_variable("speech-dispatcher", "modulebindir"),
    "/usr/lib/speech-dispatcher-modules", "/usr/lib/*/speech-dispatcher-modules",
    "/usr/lib64/speech-dispatcher-modules", "/usr/libexec/speech-dispatcher-modules",
    "/usr/local/lib/speech-dispatcher-modules") if folder]
# Where distributions install the AT-SPI bus launcher, after the program the session bus would
# start for the accessibility bus (its D-Bus service file).
AT_SPI_FOLDERS = ["/usr/libexec", "/usr/libexec/at-spi2-core", "/usr/lib/at-spi2-core",
                  "/usr/lib/*/at-spi2-core", "/usr/lib", "/usr/lib64/at-spi2-core", "/usr/local/libexec"]


def at_spi_bus_launcher():
    """The AT-SPI bus launcher: the one the accessibility bus's D-Bus service names, or else the
    first in AT_SPI_FOLDERS; fails when there is none."""
    data = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
    for folder in data.split(":"):
        service = os.path.join(folder, "dbus-1/services/org.a11y.Bus.service")
        with contextlib.suppress(OSError), open(service) as lines:
            for line in lines:
                if line.startswith("Exec=") and line.split("=", 1)[1].split():
                    program = line.split("=", 1)[1].split()[0]
                    if os.access(program, os.X_OK):
                        return program
    program = installed_in(AT_SPI_FOLDERS, "at-spi-bus-launcher")
    check(program, "the AT-SPI bus launcher (at-spi-bus-launcher) is not installed (at-spi2-core; "
          "scripts/setup installs it)")
    return program

# The text the espeak-ng module is given, in its debug log.
REQUESTED = re.compile(r"Requested data: \|(.*?)\|(?: \d+ \d+)?$", re.S)


class SpeechServer:
    """speech-dispatcher of the test's own, as a screen reader reaches it on a desktop with
    Debian's default voice: its espeak-ng module, speaking to a null sink, with a configuration
    in the work folder that logs everything (LogLevel 5) and has the module log each text it
    is given (Debug 1, "Requested data" in espeak-ng.log). SPEECHD_ADDRESS names its socket to
    the screen reader, which then starts none of its own."""

    def __init__(self, work):
        self.logs = os.path.join(work, "speech-dispatcher")
        config = os.path.join(work, "speechd-config")
        os.makedirs(os.path.join(config, "modules"))
        os.makedirs(self.logs)
        check(installed_in(SPEECHD_MODULE_FOLDERS, "sd_espeak-ng"),
              "speech-dispatcher's espeak-ng module is not installed (speech-dispatcher-espeak-ng; "
              "scripts/setup installs it)")
        kept = []
        with open(SPEECHD_SYSTEM_CONFIG, errors="replace") as system:
            for line in system:
                words = line.split()
                if words and not words[0].startswith("#") and words[0].lower() not in SPEECHD_OWN_KEYS:
                    kept.append(line.rstrip("\n"))
        module = os.path.join(config, "modules", "espeak-ng.conf")
        with open(os.path.join(config, "speechd.conf"), "w") as own:
            own.write("\n".join(kept + [
                "LogLevel 5", f'LogDir "{self.logs}"', 'AudioOutputMethod "alsa"',
                'AudioALSADevice "null"',
                f'AddModule "espeak-ng" "sd_espeak-ng" "{module}"', "DefaultModule espeak-ng",
                ""]))
        with open("/etc/speech-dispatcher/modules/espeak-ng.conf", errors="replace") as system:
            settings = [line for line in system if not re.match(r"\s*Debug\b", line)]
        with open(module, "w") as own:
            own.write("".join(settings) + "\nDebug 1\n")
        self.socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "vendrel-speechd.socket")
        self.module_log = os.path.join(self.logs, "espeak-ng.log")
        self.server_log = os.path.join(self.logs, "speech-dispatcher.log")
        with open(os.path.join(work, "speech-dispatcher.output"), "w") as out:
            self.process = subprocess.Popen(
                ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                 "--communication-method", "unix_socket", "--socket-path", self.socket,
                 "--pid-file", os.path.join(work, "speech-dispatcher.pid")],
                stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT)
        wait_process(self.process, "speech-dispatcher", lambda: socket_answers(self.socket))
        os.environ["SPEECHD_ADDRESS"] = f"unix_socket:{self.socket}"

    def requested(self):
        """Each text the module was given to say, markup left out, in order."""
        try:
            with open(self.module_log, errors="replace") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        texts = []
        for entry in re.split(r"\n(?= ?\w{3} \w{3} +\d+ [\d:]+ \d{4} \[)", text):
            match = REQUESTED.search(entry)
            if match:
                texts.append(html.unescape(re.sub(r"<[^>]*>", "", match.group(1))).strip())
        return texts

    def punctuation_set(self):
        """Each punctuation level the screen reader asked for, in order."""
        try:
            with open(self.server_log, errors="replace") as log:
                return re.findall(r"SET self PUNCTUATION (\w+)", log.read())
        except FileNotFoundError:
            return []

    def output(self):
        with open(self.module_log, errors="replace") as said:
            return said.read()

    def stop(self):
        """Ends speech-dispatcher and its module; a server stuck on its sound is killed."""
        if self.process.poll() is None:
            module = [p for p in descendants_of(self.process.pid)]
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            for pid in module:  # its module, if it outlived the server
                if Orca._name(pid) == "sd_espeak-ng":
                    with contextlib.suppress(OSError):
                        os.kill(pid, signal.SIGKILL)


class ScreenReaderTest(ProgramCase):
    """The window worked from the keyboard with a real screen reader, Orca, of its own running,
    and what Orca said: in English (C.UTF-8) and in Italian (it_IT.UTF-8).

    Orca's debug file is read while Orca writes it. Each key waits until Orca has said what the
    key brings (the control the focus comes to, the results, the message) and then has fallen
    still; what Orca said from one step to the next is that step's. Orca speaks through the
    speech path of a desktop, a speech-dispatcher and a sound server of the test's own with
    Debian's default voice, espeak-ng, whose module logs each text it is given: that text, which
    speech-dispatcher has rewritten by the punctuation level, is what the checks of signs and
    units read, as the session's voice says it. After the window is worked at Orca's default
    punctuation level (most), Orca is started again at none, some and all in turn."""

    def setUp(self):
        super().setUp()
        # Orca keeps its settings under HOME: a fresh one, so that the user's own never count.
        for name, folder in (("HOME", ""), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data")):
            os.environ[name] = os.path.join(self.work, folder)
        launcher_log = open(os.path.join(self.work, "launcher.log"), "w")
        self.addCleanup(launcher_log.close)
        launcher = subprocess.Popen([at_spi_bus_launcher(), "--launch-immediately"],
                                    stdout=launcher_log, stderr=subprocess.STDOUT)
        self.addCleanup(end, launcher)
        self.speech = SpeechServer(self.work)
        self.addCleanup(self.speech.stop)
        self.logs.append(("the espeak-ng module", self.speech.output))
        self.sections = []  # (name, first phrase, first braille line, first text given) of each step
        self.orcas = []

    def start_orca(self, env):
        os.environ.update(env)
        if orca_version() >= 51:  # Orca keeps its settings in GSettings: here a file of the test's
            os.environ["GSETTINGS_BACKEND"] = "keyfile"
            self.orca_gsettings = os.path.join(os.environ["XDG_CONFIG_HOME"], "glib-2.0",
                                               "settings", "keyfile")
            os.makedirs(os.path.dirname(self.orca_gsettings))
        prepare_keyboard()
        self.orca_log = OrcaLog(os.path.join(self.work, "orca.log"))
        self.addCleanup(self.orca_log.close)
        self.run_orca()

    def run_orca(self):
        """Starts Orca on the test's log; once it has spoken, it is ready."""
        since = len(self.orca_log.speech)
        self.orca = Orca(self.orca_log, os.path.join(self.work, f"orca{len(self.orcas)}.output"))
        self.orcas.append(self.orca)
        self.addCleanup(self.orca.stop)  # before the log closes
        self.logs.append(("Orca", self.orca.output))
        self.wait_heard("its first words (it did not start)", lambda said: said, since=since)

    def restart_orca(self, level):
        """Ends Orca and starts it again with its punctuation level set to level, as its
        preferences dialog sets it: in the settings it wrote at its first start, or, from Orca 51
        on, in its GSettings (of the test's own, a key file)."""
        self.orca.stop()
        if orca_version() >= 51:
            with open(self.orca_gsettings, "w") as stored:
                stored.write(f"[org/gnome/orca/default/speech]\npunctuation-level='{level}'\n")
            self.run_orca()
            return
        path = os.path.join(os.environ["XDG_DATA_HOME"], "orca", "user-settings.conf")
        with open(path) as stored:
            settings = json.load(stored)
        settings["general"]["verbalizePunctuationStyle"] = PUNCTUATION_LEVELS[level]
        for profile in settings.get("profiles", {}).values():
            if "verbalizePunctuationStyle" in profile:
                profile["verbalizePunctuationStyle"] = PUNCTUATION_LEVELS[level]
        with open(path, "w") as stored:
            json.dump(settings, stored, indent=4)
        self.run_orca()

    def wait_heard(self, what, condition, since, still=True):
        """Waits until condition(phrases since) holds, then, with still, until Orca falls still;
        fails if Orca ends first, with what it wrote."""
        log = self.orca_log
        deadline = time.monotonic() + ORCA_TIMEOUT
        with log.changed:
            while not condition(log.speech[since:]):
                ended = self.orca.ended()
                check(ended is None, f"waiting for Orca to say {what}: {ended}")
                check(time.monotonic() < deadline,
                      f"Orca did not say {what} in {ORCA_TIMEOUT:.0f} s; it said: "
                      f"{log.speech[since:]}")
                log.changed.wait(0.5)
            while (still and time.monotonic() - log.last_line_at < QUIET
                   and time.monotonic() < deadline):
                log.changed.wait(QUIET)

    def press(self, key, what, condition, section="", voiced=None, held=False):
        """Presses key and waits until Orca has said what it brings, and, given voiced, until the
        texts given to the voice since satisfy it; held, the key is let go only once Orca has
        said it, as a person's keystroke outlasts Orca's work on one of its own commands (Orca 51,
        given a review key's release before it has acted on the key, takes the key for one out
        of the review's run and begins the review anew at the focus). section names the step
        that begins here ("" none); None goes on with the step before."""
        if section is not None:
            self.mark(section)
        since, given = len(self.orca_log.speech), len(self.speech.requested())
        codes = key_codes(key)
        keys_down(codes)
        try:
            if held:
                self.wait_heard(what, condition, since, still=False)
        finally:
            keys_up(codes)
        self.wait_heard(what, condition, since)
        if voiced:
            wait_for(f"the voice to be given {what}",
                     lambda: voiced(self.speech.requested()[given:]), ORCA_TIMEOUT)

    def press_echoed(self, key, what, condition, section, voiced=None):
        """As press, for a key that opens a window: held down until Orca has echoed it, as a
        person's keystroke lasts. A button acts on the key's release; a window opened then,
        within a millisecond of the press, may reach Orca 48 before the key does (it takes
        window events first), and the key's echo then stops the window's speech, the text of a
        message box with it, before the voice is given that text."""
        self.mark(section)
        since, given = len(self.orca_log.speech), len(self.speech.requested())
        xdotool("keydown", key)
        try:
            self.wait_heard(f"the echo of {key}", lambda said: said, since)
        finally:
            xdotool("keyup", key)
        self.wait_heard(what, condition, since)
        if voiced:
            wait_for(f"the voice to be given {what}",
                     lambda: voiced(self.speech.requested()[given:]), ORCA_TIMEOUT)

    def mark(self, section):
        """Begins the step called section."""
        self.sections.append((section, len(self.orca_log.speech), len(self.orca_log.braille),
                              len(self.speech.requested())))

    def focus_to(self, key, name, section=""):
        """Moves the focus with key onto the control called name, once Orca has named it."""
        self.press(key, f"{name!r} as the focus comes to it",
                   lambda said: any(name in p for p in said), section)

    def focus_kept_on(self, name):
        """Before a step that starts on the button called name, with the focus left there: on a
        loaded machine a key Orca did not answer in time goes to the program instead (Qt then
        logs a keyEventError), and the focus may have gone with it; it is given back to the
        button, as a user would bring it back, before the step. Without such a lost key the focus
        must not have moved."""
        button = self.window.button(name)
        if button.getState().contains(pyatspi.STATE_FOCUSED):
            return
        check("keyEventError" in self.program.output(),
              f"the focus left {name!r}, though Orca answered every key")
        since = len(self.orca_log.speech)
        button.queryComponent().grabFocus()
        wait_for(f"the focus back on {name!r}",
                 lambda: button.getState().contains(pyatspi.STATE_FOCUSED), ORCA_TIMEOUT)
        self.wait_heard(f"{name!r} as the focus comes back",
                        lambda said: any(name in p for p in said), since)

    def type_into(self, field, text):
        """Types text into the focused field; done once the field holds it."""
        xdotool("type", "--delay", "100", text)
        wait_for(f"{text!r} typed", lambda: self.window.field_text(field) == text, ORCA_TIMEOUT)

    def said(self, name, lines=False):
        """What Orca said (or put on the braille line) in the step called name."""
        for k, (section, speech, braille, _) in enumerate(self.sections):
            if section == name:
                after = self.sections[k + 1] if k + 1 < len(self.sections) else (None,) * 4
                if lines:
                    return self.orca_log.braille[braille:after[2]]
                return self.orca_log.speech[speech:after[1]]
        raise KeyError(name)

    def given(self, name):
        """The texts the voice was given in the step called name."""
        for k, (section, _, _, given) in enumerate(self.sections):
            if section == name:
                after = self.sections[k + 1] if k + 1 < len(self.sections) else (None,) * 4
                return self.speech.requested()[given:after[3]]
        raise KeyError(name)

    def test_heard(self):
        """Orca in English."""
        with self.shown_on_failure():
            self.work_the_window({"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}, ".")
            self.check_heard(orca_words(None), ".", "en")

    def test_heard_italian(self):
        """Orca in Italian, in a real Italian locale: its own words, and the window's decimal
        comma."""
        locales = os.path.join(self.work, "locales")
        subprocess.run([os.path.join(HERE, "..", "make_locale"), locales], check=True, timeout=120)
        with self.shown_on_failure():
            self.work_the_window({"LOCPATH": locales, "LC_ALL": "it_IT.UTF-8",
                                  "LANG": "it_IT.UTF-8", "LANGUAGE": "it"}, ",")
            self.check_heard(orca_words("it"), ",", "it")

    def open_window(self):
        """Starts the program and gives its window the keyboard; once Orca has said Calcola,
        which has the focus, the window's X id."""
        self.program = self.start(dict(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        window = x_window()
        self.window = Window(self.program.pid)
        since = len(self.orca_log.speech)
        xdotool("windowfocus", "--sync", window)
        self.wait_heard("the window, with the focus on Calcola",
                        lambda said: any(CALCOLA in p for p in said), since)
        return window

    def work_the_window(self, env, mark):
        self.start_orca(env)
        window = self.open_window()
        program = self.program
        f, rl, rs = self.window.fields()
        calcola = lambda said: any(CALCOLA in p for p in said)  # noqa: E731
        focus_to, press = self.focus_to, self.press
        results = lambda said: any("microhenry" in p and "picofarad" in p for p in said)  # noqa: E731

        # The focus starts on Calcola; Tab visits f, RL, Rs, Azzera, Esci.
        focus_to("Tab", F_FIELD); self.type_into(f, "10")
        focus_to("Tab", RL_FIELD); self.type_into(rl, "50")
        focus_to("Tab", RS_FIELD); self.type_into(rs, "200")
        focus_to("shift+Tab", RL_FIELD); focus_to("shift+Tab", F_FIELD)
        focus_to("shift+Tab", CALCOLA)
        press("space", "the results", results, "typical", voiced=results)
        press("KP_Enter", "where the focus is", calcola, "where")  # Orca's where-am-I

        # Into f, RL and Rs, each filled, one at a time.
        focus_to("Tab", F_FIELD, "filled"); focus_to("Tab", RL_FIELD, None)
        focus_to("Tab", RS_FIELD, None)
        self.type_into(rs, "x")  # in place of the whole value, which the focus selected
        focus_to("shift+Tab", RL_FIELD); focus_to("shift+Tab", F_FIELD)
        focus_to("shift+Tab", CALCOLA)
        # The voice is waited for: the key that closes the box has Orca stop speaking, and the
        # box's text, the longest, may still be queued behind its title.
        self.press_echoed("space", "the refusal", lambda said: any(RS_REFUSED in p for p in said),
                          "refused",
                          voiced=lambda texts: any(RS_REFUSED.rstrip(".") in t for t in texts))
        self.close_box(window)

        focus_to("Tab", F_FIELD); focus_to("Tab", RL_FIELD); focus_to("Tab", RS_FIELD)
        xdotool("key", "ctrl+a"); self.type_into(rs, "50")
        focus_to("shift+Tab", RL_FIELD); focus_to("shift+Tab", F_FIELD)
        focus_to("shift+Tab", CALCOLA)
        self.press_echoed("space", "the equal resistances' results and message",
                          lambda said: results(said) and any(NO_NETWORK in p for p in said),
                          "equal")
        self.close_box(window)

        focus_to("Tab", F_FIELD); focus_to("Tab", RL_FIELD); focus_to("Tab", RS_FIELD)
        focus_to("Tab", AZZERA)
        press("space", "the key", lambda said: said, "cleared")
        wait_for("Azzera to empty the fields",
                 lambda: all(self.window.field_text(x) == "" for x in (f, rl, rs)))
        self.review("review")

        # A result with a two-digit negative exponent.
        focus_to("shift+Tab", RS_FIELD); self.type_into(rs, "200")
        focus_to("shift+Tab", RL_FIELD); self.type_into(rl, "50")
        focus_to("shift+Tab", F_FIELD); self.type_into(f, "1E9")
        focus_to("shift+Tab", CALCOLA)
        press("space", "the results", results, "small", voiced=results)
        self.levels = list(PUNCTUATION_LEVELS)
        for level in self.levels:
            self.level_pass(level, mark)
        self.mark("end")
        self.orca.stop()
        self.program.stop()

    def level_pass(self, level, mark):
        """At a punctuation level, with f 1E9, RL 50 and Rs 200 in the fields and the focus on
        Calcola: Calcola's results, where-am-I, the line of the L result in flat review and that
        result read as an object. Orca's default level is most, at which the window was worked."""
        if level != "most":
            # Orca anew, and the program after it, as a session starts them: with Qt 6.8, an Orca
            # started while the program ran was told no new description of the focused Calcola.
            self.program.stop()
            self.restart_orca(level)
            self.open_window()
            for (key, name), text in zip((("Tab", F_FIELD), ("Tab", RL_FIELD), ("Tab", RS_FIELD)),
                                         ("1E9", "50", "200")):
                self.focus_to(key, name)
                self.type_into(self.window.by_name(name, pyatspi.ROLE_TEXT), text)
            for name in (RL_FIELD, F_FIELD, CALCOLA):
                self.focus_to("shift+Tab", name)
        both = lambda texts: any("microhenry" in t and "picofarad" in t for t in texts)  # noqa: E731
        anything = lambda said: said  # noqa: E731
        self.focus_kept_on(CALCOLA)
        self.press("space", "the results", both, f"{level} results", voiced=both)
        self.press("KP_Enter", "where the focus is", lambda said: any(CALCOLA in p for p in said),
                   f"{level} where", voiced=both)
        mantissa = f"159{mark}15"
        l_result = lambda said: any(f"L {mantissa}" in p for p in said)  # noqa: E731
        self.press("KP_Subtract", "that flat review begins", anything, f"{level} line")
        # Bounds with room to spare: on a loaded machine Orca may begin the review anew at the top
        # of the window (a key it did not answer in time goes to the program instead).
        for _ in range(30):  # from the line of Calcola up to that of the L result
            if l_result(self.said(f"{level} line")):
                break
            self.press("KP_Home", "the line above", anything, None, held=True)
        check(l_result(self.said(f"{level} line")),
              f"the review did not reach the L result's line: {self.said(f'{level} line')}")
        self.mark(f"{level} words")
        for _ in range(40):  # along the line, word by word, to the L result's number
            if any(mantissa in p for p in self.said(f"{level} words")):
                break
            self.press("KP_Right", "the next word", anything, None, held=True)
        check(any(mantissa in p for p in self.said(f"{level} words")),
              f"the review did not reach the L result: {self.said(f'{level} words')}")
        self.press("Insert+KP_Begin", "the L result as an object", l_result, f"{level} object",
                   voiced=lambda texts: any("microhenry" in t for t in texts), held=True)
        self.press("KP_Subtract", "that flat review ends", anything, "")

    def close_box(self, window):
        """Closes the message box with Return and gives the window the keyboard back, as a
        user's click would where no window manager does it."""
        self.mark("")
        xdotool("key", "Return")
        wait_for("the message box to close",
                 lambda: self.window.top_level(pyatspi.ROLE_ALERT) is None, ORCA_TIMEOUT)
        since = len(self.orca_log.speech)
        xdotool("windowfocus", "--sync", x_window())
        self.wait_heard("Calcola as the focus comes back", lambda said: any(
            CALCOLA in p for p in said), since)

    def review(self, section):
        """Orca's flat review of the whole window, line by line from the top down to the line of
        Esci, as a blind user reads what the window shows; then back out of it."""
        heard = lambda said: said  # noqa: E731
        self.press("KP_Subtract", "that flat review begins", heard, section)
        # The top line is the window's title label, which Orca 43 names with a role word.
        titled = lambda p: re.match(r"Vendrel\b", p.strip())  # noqa: E731
        self.press("Insert+KP_Home", "the top line, the title Vendrel",
                   lambda said: any(titled(p) for p in said), None, held=True)
        top = max(k for k, p in enumerate(self.said(section)) if titled(p))
        for _ in range(30):  # Esci stands on the last line
            if any(ESCI in p for p in self.said(section)[top:]):
                break
            self.press("KP_Page_Up", "the next line", heard, None, held=True)
        check(any(ESCI in p for p in self.said(section)[top:]),
              f"the review did not reach the line of Esci: {self.said(section)}")
        self.press("KP_Subtract", "that flat review ends", heard, "")

    def check_heard(self, words, mark, voice):
        said, given = self.said, self.given
        for name in ("typical", "where", "filled", "refused", "equal", "cleared", "review",
                     "small"):
            print(f"{name}: {said(name)}")
        print(f"typical braille: {said('typical', lines=True)}")

        l_heard, c_heard = TYPICAL_HEARD[mark]
        typical = [p for p in said("typical") if f"{l_heard}, {c_heard}" in p]
        check(len(typical) == 1, f"the results were not spoken once: {said('typical')}")
        check(any(f"{l_heard}, {c_heard}" in p for p in said("typical", lines=True)),
              f"the results were not on the braille line: {said('typical', lines=True)}")
        where = [p for p in said("where") if f"{l_heard}, {c_heard}" in p]
        check(where, f"where-am-I on Calcola did not tell the results: {said('where')}")

        # What the voice was given, as it says it: each result's quantity, number, the sign and
        # digits of its power of ten, and its unit; for the typical case at Orca's default
        # level, then for f 1E9 at every level.
        mantissa = f"159{mark}15"
        typical_results = (("L", "-", "02"), ("C", "+", "00"))
        small_results = (("L", "-", "10"), ("C", "-", "08"))
        steps = [("typical", typical_results), ("small", small_results)]
        for level in self.levels:
            steps += [(f"{level} results", small_results), (f"{level} where", small_results),
                      (f"{level} line", small_results[:1]), (f"{level} object", small_results[:1])]
        for step, parts in steps:
            texts = given(step)
            print(f"{step}: Orca said {said(step)}; the voice was given {texts}")
            for quantity, sign, exponent in parts:
                check(any(hears_result(voice, t, quantity, mantissa, sign, exponent) for t in texts),
                      f"{step}: the {voice} voice was not given {quantity} {mantissa} "
                      f"{POWER_WORDS[voice]} {SIGN_WORDS[voice][sign]} {int(exponent)} "
                      f"{UNIT_WORDS[quantity]}: it was given {texts}, which it says as "
                      f"{[' '.join(phoneme_words(voice, t)) for t in texts]}")
        # A refusal's example numbers, as numbers.
        examples = phoneme_words(voice, EXAMPLES_HEARD[voice])
        heard = phoneme_words(voice, " ".join(given("refused")))  # one text or several
        print(f"refused: the voice was given {given('refused')}")
        check(any(heard[k:k + len(examples)] == examples for k in range(len(heard))),
              f"the {voice} voice was not given the examples as {EXAMPLES_HEARD[voice]!r}: it was "
              f"given {given('refused')}")
        asked = self.speech.punctuation_set()
        check(all(level in asked for level in self.levels),
              f"Orca did not ask speech-dispatcher for every punctuation level: {asked}")

        # Each field's whole value, selected as the focus comes to it, and never a part of it.
        selected = re.escape(words["selected"])
        unselected = words["unselected"]
        values = [m.group(1) for m in (re.fullmatch(f"(.*) {selected}\\.?", p.strip())
                                       for p in said("filled") if unselected not in p) if m]
        check(values == FILLED, f"the filled fields were read as {values}: {said('filled')}")
        refused = said("refused")
        check(any(RS_REFUSED in p for p in refused), f"the refusal was not spoken: {refused}")
        check(not any("microhenry" in p for p in refused), f"a refusal spoke results: {refused}")
        equal = said("equal")
        zero = [k for k, p in enumerate(equal) if "L 0 microhenry, C 0 picofarad" in p]
        message = [k for k, p in enumerate(equal) if NO_NETWORK in p]
        check(len(zero) == 1 and len(message) == 1,
              f"not the results and the message, once each: {equal}")
        # The program sends the results first. Orca 48 and later speak a new window before
        # whatever else is queued, so the box comes first there; earlier ones keep the order
        # they were sent in.
        if orca_version() < 48:
            check(zero[0] < message[0], f"not the results and then the message: {equal}")
        cleared = said("cleared")
        check(any(p.strip() == words["space"] for p in cleared),
              f"Orca's log stops before Azzera: {cleared}")
        check(not any(re.search(r"\d.*microhenry", p) for p in cleared),
              f"Azzera spoke results: {cleared}")
        # After Azzera, nothing the review reaches holds a result; the units are words.
        review = said("review")
        check(any("microhenry" in p for p in review), f"the review did not read microhenry: {review}")
        check(not any(re.search(r"\d[.,]\d|\d (microhenry|picofarad)", re.sub("[LC]1", "", p))
                      for p in review),
              f"the review still reads results after Azzera: {review}")
        check(not any(re.search(r"\d", re.sub("[LC]1", "", p)) for p in review
                      if "microhenry" in p or "picofarad" in p),
              f"the review still reads a result field's old text after Azzera: {review}")
        stale = [line for line in self.program.output().splitlines()
                 if "Could not find accessible" in line]
        check(not stale, f"the program wrote {len(stale)} lines such as {stale[:1]}")


def main():
    global BINARY
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--binary", default=BINARY)
    args, rest = parser.parse_known_args()
    BINARY = os.path.abspath(args.binary) if os.sep in args.binary else args.binary
    unittest.main(argv=[sys.argv[0], "-v", *rest])


if __name__ == "__main__":
    main()
