"""Drives the running program from outside: xdotool for the mouse and keys, AT-SPI to read it."""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

import window_places

TIMEOUT = 15.0
RS_BAD_CHAR = (
    "Errore di inserimento dati per Rs. Puoi scrivere soltanto numeri razionali con il punto "
    "come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"
)


class Failure(Exception):
    pass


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
    subprocess.run(["xdotool", *args], check=True)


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
    def __init__(self, pid):
        self.pid = pid
        self.app = wait_for("the program on the accessibility bus", self._find_app)
        self.frame = wait_for("the window Vendrel", lambda: self._top_level(pyatspi.ROLE_FRAME))

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def _top_level(self, role):
        for child in self.app:
            if child is not None and child.getRole() == role and child.name == "Vendrel":
                return child
        return None

    def find(self, root, predicate):
        return next((n for n in descendants(root) if predicate(n)), None)

    def by_name(self, name, role):
        return wait_for(
            f"{name!r}", lambda: self.find(self.frame, lambda n: n.getRole() == role and n.name == name)
        )

    def result(self, description):
        return wait_for(
            f"result field {description!r}",
            lambda: self.find(self.frame, lambda n: n.getRole() == pyatspi.ROLE_LABEL
                              and n.description == description),
        )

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


def check(condition, message):
    if not condition:
        raise Failure(message)


def client_geometry():
    window = subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vendrel$"],
        check=True, capture_output=True, text=True, timeout=TIMEOUT,
    ).stdout.split()[0]
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return window, tuple(int(values[k]) for k in
                         ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def transient_for(window_id):
    """What each other window titled Vendrel is a transient of (X window ids)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vendrel$"],
                           capture_output=True, text=True).stdout.split()
    parents = []
    for other in found:
        if other == window_id:
            continue
        prop = subprocess.run(["xprop", "-id", other, "WM_TRANSIENT_FOR"], capture_output=True,
                              text=True).stdout
        parents.append(int(prop.rsplit("#", 1)[1], 16) if "#" in prop else None)
    return parents


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def clipboard_held():
    """Whether some program holds the X clipboard: it then lists what it offers."""
    asked = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    return asked.returncode == 0


def huge_paste(pid, w, f, azzera):
    """Ten megabytes pasted into f through the X clipboard: all of it is kept, the idle window
    burns no CPU with the caret in the field, typing still works and Azzera empties it."""
    size = 10 * 1024 * 1024
    # Found now: while it lays out the long text the program answers no questions.
    azzera_point = w.centre(azzera)
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as digits:
        digits.write("9" * size)
        digits.flush()
        clipboard = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", digits.name],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for("xclip to hold the clipboard", clipboard_held)
            w.click(f)
            xdotool("key", "ctrl+a", "ctrl+v")
            count = lambda: f.queryText().characterCount
            wait_for("the whole paste in f", lambda: count() == size, timeout=90)
        finally:
            clipboard.kill()
            clipboard.wait()
    # The paint that follows the paste takes a while (longer in a sanitizer build); after it the
    # window must fall idle. A blinking caret would repaint the whole text forever.
    deadline = time.monotonic() + 40
    while True:
        before = cpu_seconds(pid)
        time.sleep(2)
        busy = (cpu_seconds(pid) - before) / 2
        if busy < 0.1:
            break
        check(time.monotonic() < deadline,
              f"the window with 10 MB in f never falls idle ({busy:.0%} of a core)")
    print(f"10 MB pasted and kept; idle with the caret in it ({busy:.0%} of a core)")
    xdotool("key", "End", "1")
    wait_for("a keystroke after the paste", lambda: count() == size + 1, timeout=60)
    click_at(azzera_point)
    wait_for("f emptied", lambda: count() == 0, timeout=60)
    print("typed after the paste, then Azzera emptied f")


# The Motif hints' functions a window manager offers in the frame: minimise and close, never
# maximise.
MOTIF_MINIMIZE, MOTIF_MAXIMIZE, MOTIF_CLOSE = 0x08, 0x10, 0x20


def motif_functions(window_id):
    """The functions word of a window's _MOTIF_WM_HINTS (flags, functions, decorations, ...)."""
    prop = subprocess.run(["xprop", "-id", window_id, "_MOTIF_WM_HINTS"], check=True,
                          capture_output=True, text=True).stdout
    words = [int(word, 0) for word in prop.split("=", 1)[1].split(",")]
    check(words[0] & 1, f"_MOTIF_WM_HINTS gives no functions: {prop.strip()}")
    return words[1]


def run(pid, mark, short, huge):
    window_id, geometry = client_geometry()
    expected = (*window_places.ORIGIN, *window_places.SIZE)
    check(geometry == expected, f"client area at {geometry}, not {expected}")
    functions = motif_functions(window_id)
    check(functions & MOTIF_CLOSE and functions & MOTIF_MINIMIZE and not functions & MOTIF_MAXIMIZE,
          f"the frame offers functions {functions:#x}: not close and minimise without maximise")
    xdotool("windowfocus", "--sync", window_id)
    w = Window(pid)

    f = w.by_name("Frequenza f in MHz", pyatspi.ROLE_TEXT)
    rl = w.by_name("Resistenza di carico RL in ohm", pyatspi.ROLE_TEXT)
    rs = w.by_name("Resistenza interna del generatore Rs in ohm", pyatspi.ROLE_TEXT)
    calcola = w.by_name("Calcola", pyatspi.ROLE_PUSH_BUTTON)
    azzera = w.by_name("Azzera", pyatspi.ROLE_PUSH_BUTTON)
    # Where Esci is, asked now: after a long paste the accessibility objects may go stale.
    esci = w.centre(w.by_name("Esci", pyatspi.ROLE_PUSH_BUTTON))
    l_result = w.result("Induttanza L in µH")
    c_result = w.result("Capacità C in pF")
    check(l_result.name == "" and c_result.name == "", "result fields not empty at start")
    for name in ("Rete passa-basso C, L, C", "Rete passa-alto L1, C1, L1"):
        w.by_name(name, pyatspi.ROLE_IMAGE)

    w.type_into(f, "10")
    w.type_into(rl, "50")
    w.type_into(rs, "200")
    # Listening makes the toolkit send every change, the long paste's too: only in a short run.
    heard = Heard() if short else None
    if heard:
        heard.take()
    w.click(calcola)
    expected_l, expected_c = f"159{mark}15E-02", f"159{mark}15E+00"
    wait_for(f"L = {expected_l}", lambda: w.result("Induttanza L in µH").name == expected_l)
    wait_for(f"C = {expected_c}", lambda: w.result("Capacità C in pF").name == expected_c)
    print(f"results read back: {expected_l} {expected_c}")
    if heard:
        # A screen reader is told the results once, L first, and again at the next press.
        spoken = f"L {expected_l} µH, C {expected_c} pF"
        for press in ("first", "second"):
            said = heard.take()
            check(said == [spoken], f"{press} press: a screen reader was told {said}, not [{spoken!r}]")
            if press == "first":  # Space on Calcola, which has the focus since the click
                xdotool("key", "space")
        heard.close()
        print(f"told a screen reader: {spoken!r}, at each press")

    if not short:
        # A refusal: the message box, titled and worded, while the earlier results stay.
        w.type_into(rs, "x")
        w.click(calcola)
        alert = wait_for("the message box", lambda: w._top_level(pyatspi.ROLE_ALERT))
        texts = [n.name for n in descendants(alert) if n.getRole() == pyatspi.ROLE_LABEL]
        check(RS_BAD_CHAR in texts, f"message box says {texts!r}")
        ok = w.find(alert, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        check(ok is not None and ok.name == "OK", "message box has no OK button")
        check(transient_for(window_id) == [int(window_id)],
              "the message box is not a transient of the window")
        w.click(ok)
        wait_for("the message box to close", lambda: w._top_level(pyatspi.ROLE_ALERT) is None)
        check(w.result("Induttanza L in µH").name == expected_l, "a refusal changed the results")
        print("refusal shown and closed")

        w.click(azzera)
        wait_for("empty fields", lambda: all(w.field_text(x) == "" for x in (f, rl, rs)))
        wait_for("empty results", lambda: w.result("Induttanza L in µH").name == ""
                 and w.result("Capacità C in pF").name == "")
        print("Azzera emptied everything")

    if huge:
        huge_paste(pid, w, f, azzera)

    click_at(esci)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--decimal-mark", default=".")
    parser.add_argument("--short", action="store_true", help="only the typical run, then Esci")
    parser.add_argument("--huge", action="store_true", help="also paste 10 MB into f")
    args = parser.parse_args()
    try:
        run(args.pid, args.decimal_mark, args.short, args.huge)
    except (Failure, subprocess.SubprocessError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
