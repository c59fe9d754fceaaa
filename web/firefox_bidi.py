"""Firefox driven through its own remote protocol, WebDriver BiDi, over a websocket: Debian
packages Firefox ESR but no geckodriver. A headless Firefox with a fresh profile, started here,
ended (and its profile removed) when the context ends, however it ends.

    with firefox(width, height) as browser:
        browser.navigate(url)
        browser.call("() => document.title")
"""

import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from websockets.sync.client import connect

# How long Firefox may take to start and to answer a command on a busy machine.
START_TIMEOUT = 60
COMMAND_TIMEOUT = 120
# The profile's settings: no first-run pages, no updates, no reports, no calls to Mozilla's
# services; pages in English at one device pixel per CSS pixel.
PREFERENCES = {
    "app.normandy.enabled": False,
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.translations.enable": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "extensions.update.enabled": False,
    "intl.accept_languages": "en-US",
    "layout.css.devPixelsPerPx": "1.0",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
}
# The line with which Firefox tells where its remote protocol listens.
LISTENING = re.compile(r"WebDriver BiDi listening on (ws://\S+)")


class BidiError(RuntimeError):
    """A command Firefox answered with an error, or a script that threw."""


def from_remote(value):
    """A script's value as the protocol gives it (a RemoteValue), as Python's."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "number":
        number = value["value"]
        return float(number) if isinstance(number, str) else number  # NaN, Infinity, -0
    if kind == "array":
        return [from_remote(item) for item in value.get("value", [])]
    if kind == "object":
        return {key if isinstance(key, str) else json.dumps(from_remote(key)): from_remote(item)
                for key, item in value.get("value", [])}
    return {"type": kind}  # a node, a function, ...: only its kind


def to_local(value):
    """A Python value as the protocol takes it as a script's argument (a LocalValue)."""
    if value is None:
        return {"type": "null"}
    if isinstance(value, bool):
        return {"type": "boolean", "value": value}
    if isinstance(value, (int, float)):
        return {"type": "number", "value": value}
    if isinstance(value, str):
        return {"type": "string", "value": value}
    if isinstance(value, (list, tuple)):
        return {"type": "array", "value": [to_local(item) for item in value]}
    if isinstance(value, dict):
        return {"type": "object", "value": [[str(key), to_local(item)] for key, item in value.items()]}
    raise TypeError(f"no script value for {value!r}")


class Firefox:
    """A session with the one tab of a Firefox started by firefox()."""

    def __init__(self, socket):
        self.socket = socket
        self.last_id = 0
        self.command("session.new", {"capabilities": {}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]

    def command(self, method, params):
        """Sends a command and gives its result; events that come meanwhile are passed over."""
        self.last_id += 1
        self.socket.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        deadline = time.monotonic() + COMMAND_TIMEOUT
        while True:
            try:
                message = json.loads(self.socket.recv(timeout=max(0.0, deadline - time.monotonic())))
            except TimeoutError:
                raise BidiError(f"{method}: no answer in {COMMAND_TIMEOUT} s") from None
            if message.get("id") != self.last_id:
                continue
            if message.get("type") == "error":
                raise BidiError(f"{method}: {message.get('error')}: {message.get('message')}")
            return message["result"]

    def set_viewport(self, width, height):
        self.command("browsingContext.setViewport", {
            "context": self.context, "viewport": {"width": width, "height": height}, "devicePixelRatio": 1})

    def navigate(self, url):
        """Loads url and waits for its load event."""
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def call(self, function, *arguments):
        """Calls a JavaScript function (its source) in the page with arguments; gives its value,
        once settled if it is a promise."""
        answer = self.command("script.callFunction", {
            "functionDeclaration": function, "arguments": [to_local(a) for a in arguments],
            "target": {"context": self.context}, "awaitPromise": True, "resultOwnership": "none"})
        if answer["type"] == "exception":
            details = answer["exceptionDetails"]
            raise BidiError(f"the page's script threw: {details.get('text')}")
        return from_remote(answer["result"])

    def perform(self, *sources):
        """Input actions (the protocol's sources: pointer, key), performed together."""
        self.command("input.performActions", {"context": self.context, "actions": list(sources)})

    def click(self, x, y):
        """The mouse's left button pressed and released at (x, y) of the viewport, after a move
        there."""
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def keys(self, text):
        """Each character of text pressed and released (WebDriver's key codes, such as U+E010
        for End, stand for their keys)."""
        actions = []
        for key in text:
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.perform({"type": "key", "id": "keyboard", "actions": actions})


def exit_status(process):
    """process's exit status once it has ended, else None; left unreaped, so that its id, which
    names its process group, stays its own."""
    try:
        ended = os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT)
    except ChildProcessError:  # reaped already
        return process.returncode
    return ended.si_status if ended else None


def ended(process, timeout):
    """Whether process ended within timeout (left unreaped)."""
    deadline = time.monotonic() + timeout
    while exit_status(process) is None:
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


@contextlib.contextmanager
def firefox(width, height, binary="firefox-esr"):
    """A headless Firefox ESR with a fresh profile and a viewport of width x height, its remote
    protocol on a port the system picks; yields a Firefox session. Afterwards Firefox is closed
    (or, when it does not close, its processes are killed) and its profile removed."""
    profile = tempfile.mkdtemp(prefix="vendrel-firefox-")
    process = None
    closing = False
    try:
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        binary_path = shutil.which(binary)
        if not binary_path:
            raise RuntimeError(f"{binary} is not on PATH (Debian's package firefox-esr)")
        # Its own process group, so that what it started ends with it.
        process = subprocess.Popen(
            [binary_path, "--headless", "--no-remote", "--remote-debugging-port", "0", "--profile", profile,
             "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            errors="replace", start_new_session=True)
        # Its messages, read all along (a full pipe would stop it); the last ones kept for a failure.
        said, told = [], threading.Event()
        found = {}

        def read():
            for line in process.stderr:
                said.append(line.rstrip())
                del said[:-40]
                match = LISTENING.search(line)
                if match and not told.is_set():
                    found["address"] = match.group(1)
                    told.set()
            told.set()  # it has ended
        threading.Thread(target=read, daemon=True).start()
        if not told.wait(START_TIMEOUT) or "address" not in found:
            status = exit_status(process)
            why = f"in {START_TIMEOUT} s" if status is None else f"before it ended (exit status {status})"
            raise RuntimeError(f"Firefox did not open its remote protocol {why}; it said:\n" + "\n".join(said))
        with connect(found["address"].rstrip("/") + "/session", open_timeout=START_TIMEOUT,
                     max_size=None) as socket:
            browser = Firefox(socket)
            browser.set_viewport(width, height)
            try:
                yield browser
            finally:
                with contextlib.suppress(Exception):
                    browser.command("browser.close", {})
                    closing = True
    finally:
        if process:
            # Firefox, unless it closes when told to, and whatever of its group outlives it.
            ended(process, 30 if closing else 0)
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        shutil.rmtree(profile, ignore_errors=True)
