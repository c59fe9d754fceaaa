"""Works the window from the keyboard with Orca running, then reads what Orca said.

Orca writes each phrase it would speak as a "SPEECH OUTPUT: '...'" line of its debug file, with
the time of day. The file is buffered and complete only once Orca has ended, so the phrases are
read at the end and sorted by the time of each key press.
"""

import argparse
import datetime
import fcntl
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from drive_window import Failure, check, wait_for, xdotool

RS_BAD_CHAR = "Errore di inserimento dati per Rs."
NO_NETWORK = "Non occorre rete adattatrice, basta collegare direttamente il generatore al carico"
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\{'established")
BRAILLE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - BRAILLE LINE:  '(.*)'$")
FILLED = ["10", "50", "200"]  # what f, RL and Rs hold as the focus comes back to them


def now():
    return datetime.datetime.now().strftime("%H:%M:%S.%f")


def keys(*names):
    xdotool("key", "--delay", "150", *names)
    time.sleep(0.8)


def type_text(text):
    xdotool("type", "--delay", "100", text)
    time.sleep(0.5)


def logged(log, pattern=SPEECH):
    """(time, text) for each phrase Orca spoke, or with BRAILLE each line it put on the display."""
    phrases = []
    with open(log, errors="replace") as lines:
        for line in lines:
            match = pattern.match(line)
            if match:
                phrases.append((match.group(1), match.group(2)))
    return phrases


def between(phrases, start, end):
    return [text for at, text in phrases if start <= at < end]


def orca_version():
    """Orca's major version, from "orca 43.1"."""
    said = subprocess.run(["orca", "--version"], check=True, capture_output=True, text=True,
                          timeout=30).stdout
    return int(re.search(r"(\d+)", said).group(1))


# Orca will not start while another Orca of the same user runs, whatever bus or display that one
# has, and its --replace would end the other. Where the system lets a user make namespaces, this
# one runs in a process namespace of its own, where it sees no other; where it does not (inside a
# chroot, for one), runs of this test take turns through a lock.
OWN_PROCESSES = ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
                 "--kill-child"]


class Orca:
    def __init__(self, log, errors):
        # Braille on, with no display: Orca still logs each line it would show.
        command = ["orca", "-e", "braille", "-d", "braille-monitor", "--debug-file", log]
        self.lock = None
        self.isolated = subprocess.run(OWN_PROCESSES + ["true"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL, timeout=30).returncode == 0
        if self.isolated:
            command = OWN_PROCESSES + command
        else:
            self.lock = open(os.path.join(tempfile.gettempdir(),
                                          f"vendrel-orca-{os.getuid()}.lock"), "w")
            fcntl.flock(self.lock, fcntl.LOCK_EX)
        self.errors = open(errors, "w")
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=self.errors)

    def stop(self):
        """Ends Orca with SIGINT, which has it write out the rest of its log."""
        target = self.process.pid
        if self.isolated:  # unshare passes no signal on: Orca is its child
            children = f"/proc/{target}/task/{target}/children"
            with open(children) as listed:
                target = int((listed.read().split() or [target])[0])
        try:
            os.kill(target, signal.SIGINT)
            self.process.wait(timeout=15)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        finally:
            self.errors.close()
            if self.lock:
                self.lock.close()


def run(binary, work):
    log = os.path.join(work, "orca.log")
    orca = Orca(log, os.path.join(work, "orca.stderr"))
    app = None
    try:
        wait_for("Orca to start", lambda: any("Screen reader on" in t for _, t in logged(log))
                 or os.path.getsize(log) > 0 if os.path.exists(log) else False, timeout=30)
        time.sleep(1)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   LC_ALL="C.UTF-8", LANG="C.UTF-8")
        app = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Vendrel$"], check=True, capture_output=True, text=True,
                                timeout=20).stdout.split()[0]
        time.sleep(1.5)  # Orca presents the new window
        xdotool("windowfocus", "--sync", window)
        time.sleep(1)

        # The focus starts on Calcola; Tab visits f, RL, Rs, Azzera, Esci.
        marks = {}
        keys("Tab"); type_text("10"); keys("Tab"); type_text("50"); keys("Tab"); type_text("200")
        keys("shift+Tab", "shift+Tab", "shift+Tab")
        marks["typical"] = now(); keys("space"); time.sleep(1)
        marks["where"] = now(); keys("KP_Enter"); time.sleep(1)  # Orca's where-am-I

        # Into f, RL and Rs, each filled, one at a time: Orca cuts short what it says of a field
        # that the focus leaves at once.
        marks["filled"] = now(); keys("Tab"); keys("Tab"); keys("Tab")
        marks["filled_end"] = now(); type_text("x"); keys("shift+Tab", "shift+Tab", "shift+Tab")
        marks["refused"] = now(); keys("space"); time.sleep(1.5)
        marks["refused_box"] = now(); keys("Return")  # closes the message box
        # With no window manager nobody gives the window the keyboard back: as a user's click would.
        xdotool("windowfocus", "--sync", window)

        keys("Tab", "Tab", "Tab", "ctrl+a"); type_text("50"); keys("shift+Tab", "shift+Tab", "shift+Tab")
        marks["equal"] = now(); keys("space"); time.sleep(1.5)
        marks["equal_box"] = now(); keys("Return")
        xdotool("windowfocus", "--sync", window)

        keys("Tab", "Tab", "Tab", "Tab")
        marks["cleared"] = now(); keys("space"); time.sleep(1)
        marks["end"] = now()
        for _ in range(4):  # more events, so that Orca's log reaches the end
            keys("shift+Tab")
    finally:
        orca.stop()
        if app:
            app.kill()
            app.wait()

    phrases = logged(log)
    lines = logged(log, BRAILLE)
    typical = between(phrases, marks["typical"], marks["where"])
    typical_braille = between(lines, marks["typical"], marks["where"])
    where = between(phrases, marks["where"], marks["filled"])
    filled = between(phrases, marks["filled"], marks["filled_end"])
    refused = between(phrases, marks["refused"], marks["refused_box"])
    # What the press itself brings, until the box is closed; moving on to "Calcola" afterwards tells
    # its description, the latest results, once more.
    equal = between(phrases, marks["equal"], marks["equal_box"])
    cleared = between(phrases, marks["cleared"], marks["end"])
    for name, said in (("typical", typical), ("typical braille", typical_braille), ("where", where),
                       ("filled", filled), ("refused", refused), ("equal", equal), ("cleared", cleared)):
        print(f"{name}: {said}")

    results = "L 159.15E-02 µH, C 159.15E+00 pF"
    check(sum(results in p for p in typical) == 1, f"the results were not spoken once: {typical}")
    check(any(results in p for p in typical_braille),
          f"the results were not on the braille line: {typical_braille}")
    check(any(results in p for p in where), f"where-am-I on Calcola did not tell the results: {where}")
    # Each field's whole value, selected as the focus comes to it, and never a part of it.
    values = [m.group(1) for m in (re.fullmatch(r"(.*) selected\.?", p.strip()) for p in filled) if m]
    check(values == FILLED, f"the filled fields were read as {values}: {filled}")
    check(any(RS_BAD_CHAR in p for p in refused), f"the refusal was not spoken: {refused}")
    check(not any("µH" in p for p in refused), f"a refusal spoke results: {refused}")
    zero = [k for k, p in enumerate(equal) if "L 0 µH, C 0 pF" in p]
    message = [k for k, p in enumerate(equal) if NO_NETWORK in p]
    check(len(zero) == 1 and len(message) == 1,
          f"not the results and the message, once each: {equal}")
    # The program sends the results first. Orca 48 and later speak a new window before whatever
    # else is queued, so the box comes first there; earlier ones keep the order they were sent.
    if orca_version() < 48:
        check(zero[0] < message[0], f"not the results and then the message: {equal}")
    check(any(p.strip() == "space" for p in cleared), f"Orca's log stops before Azzera: {cleared}")
    check(not any("µH" in p for p in cleared), f"Azzera spoke results: {cleared}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    try:
        run(args.binary, args.work)
    except (Failure, subprocess.SubprocessError) as error:
        print(f"FAILED: {error}", file=sys.stderr)
        errors = os.path.join(args.work, "orca.stderr")
        if os.path.exists(errors):
            with open(errors, errors="replace") as said:
                print("Orca's standard error:\n" + said.read()[-4000:], file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
