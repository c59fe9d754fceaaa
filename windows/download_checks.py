"""The downloads as a clean Windows machine takes them, under Wine (run by windows/test_under_wine).

The unpacked zip, in a folder with an accented name: every library the programs import is in the
folder or is one of Windows' own; the programs are GUI programs (no console window); the licences
of everything in it are in licenses; the note tells to unpack first; every program and library is
signed; vendrel.exe starts where nothing outside the folder can be found, and its fields' menus
speak Italian. The installer and its uninstaller: the rights they ask for and their DPI awareness
(from their manifests, which Wine does not enforce), their own file details, their pages in
Italian, "Avvia Vendrel" at the end, the entry in "Apps and features" (install date, size in KB,
publisher, icon); an upgrade from an older version installed in a folder of the user's, which
stays the one install, in that folder; an uninstall that keeps what the user put in the folder
and leaves nothing else; an install for the current user alone.

The expectations are Windows' rules and docs/windows.md's words, held here, not the build's values.
"""

import re
import shutil
import subprocess
import tempfile
import time
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# Windows' own libraries (System32 of every Windows 10 and 11) a program may import; anything
# else must come with it, next to vendrel.exe.
WINDOWS_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "d2d1.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dcomp.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll",
    "ntdll.dll", "ole32.dll", "oleacc.dll", "oleaut32.dll", "setupapi.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "uiautomationcore.dll", "user32.dll", "userenv.dll",
    "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll", "wtsapi32.dll",
}
# api-ms-win-*: the API sets Windows 10 resolves itself.
API_SET = re.compile(r"^(api|ext)-ms-win-[a-z0-9-]+\.dll$")
# PE optional header Subsystem: 2 is a Windows GUI program, 3 one that opens a console.
GUI_SUBSYSTEM = 2
# What docs/windows.md says licenses\ holds, as the words each licence is known by, for each part
# that is shipped (by its file names): Vendrel's (MIT), Qt's (LGPL-3, with where its source is),
# the GCC runtime's (GPL-3 with the runtime library exception), winpthreads'.
LICENCES = [
    (re.compile(r"^vendrel\.exe$"), "Vendrel.txt", ["MIT License", "Permission is hereby granted"]),
    (re.compile(r"^(qt6[a-z]+\.dll|platforms/q[a-z]+\.dll)$"), "qtbase/LGPL-3.0-only.txt",
     ["GNU LESSER GENERAL PUBLIC LICENSE", "Version 3"]),
    (re.compile(r"^(qt6[a-z]+\.dll|platforms/q[a-z]+\.dll)$"), "qtbase/SOURCE.txt", ["apt-get source qt6-base="]),
    (re.compile(r"^(libgcc_s_seh-1|libstdc\+\+-6)\.dll$"), "gcc-runtime.txt", ["GCC RUNTIME LIBRARY EXCEPTION"]),
    (re.compile(r"^(libgcc_s_seh-1|libstdc\+\+-6)\.dll$"), "GPL-3.txt", ["GNU GENERAL PUBLIC LICENSE", "Version 3"]),
    (re.compile(r"^libwinpthread-1\.dll$"), "mingw-w64-winpthreads.txt", ["winpthreads", "Permission is hereby granted"]),
]
# The note in the zip: unpack first, then vendrel.exe; remove by deleting the folder.
NOTE = "LEGGIMI.txt"
NOTE_WORDS = ["Estrai tutto", "vendrel.exe", "elimina la cartella"]
# An input field's context menu in Italian has "Incolla" with I as its access key (Qt's own English
# is "&Paste", with no I among the menu's keys).
PASTED = "4.7"
# The manifest's namespaces and what Windows reads there: the rights asked for (highestAvailable:
# administrators are asked for theirs, anyone else runs unasked, which both kinds of install need;
# requireAdministrator would shut out whoever has none, asInvoker would never have the rights for
# Program Files), DPI awareness, Windows 10 among the supported systems.
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
EXECUTION_LEVEL = "highestAvailable"
# The entry of "Apps and features", for all users and for the current one.
UNINSTALL_KEYS = {"all": r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrel",
                  "current": r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrel"}
PUBLISHER = re.compile(r"^Copyright \(c\) \d{4} (.+)$", re.M)
# Where Windows puts the two kinds of install and their Start-menu entries.
ALL_USERS_DIR = r"C:\Program Files\Vendrel"
CURRENT_USER_DIR = r"%LOCALAPPDATA%\Programs\Vendrel"
SHORTCUTS = {"all": r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs",
             "current": r"%APPDATA%\Microsoft\Windows\Start Menu\Programs"}
# A folder of the user's with a file of theirs, where an older version was installed.
USER_DIR = r"C:\Tools"
USER_FILE = "appunti.txt"
OLDER_VERSION = "0.9.0"
# The Italian texts of the installer's and the uninstaller's pages (NSIS's Italian, and the
# installer's own "Avvia Vendrel").
INSTALLER_CAPTION = "Installazione di Vendrel"
UNINSTALLER_CAPTION = "Disinstallazione di Vendrel"
# The header of the page that asks for whom to install: its title and what it asks.
USERS_PAGE_HEADER = ["Utenti", "Scegli per chi installare Vendrel."]
# What the uninstaller's header and status line say at its end.
UNINSTALLED = "Disinstallazione completata"
# Any of these in the uninstaller would speak of an installation, or in English.
NOT_UNINSTALLER = re.compile(r"\b(Installazione|Install|Uninstall|Next|Cancel|Close|Completed)\b")


def add_arguments(parser):
    parser.add_argument("--older-installer", type=Path, required=True,
                        help="an installer of an older version, to upgrade from")
    parser.add_argument("--sign-ca", type=Path, help="the authority the signatures must verify against")


def wait_for(what, condition, timeout=60.0):
    """Polls condition until it gives something true, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.1)


def run(wine, *args, timeout=300):
    """Runs a program under Wine; gives its exit status and output. The output goes through a file,
    not a pipe: a program that needs the desktop starts Wine's desktop process, which inherits the
    program's output and outlives it."""
    with tempfile.TemporaryFile() as output:
        result = subprocess.run(["wine", *args], env=wine.env, stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.STDOUT, timeout=timeout)
        output.seek(0)
        return result.returncode, output.read().decode("utf-8", "replace")


class Probe:
    """windows/win32_probe.c, built for Windows, run under the test's Wine."""

    def __init__(self, wine):
        self.wine = wine
        self.dir = Path(tempfile.mkdtemp(prefix="vendrel-probe-"))
        self.exe = self.dir / "win32_probe.exe"
        subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-O2", "-Wall", "-Werror", "-municode", "-o", str(self.exe),
                        str(Path(__file__).with_name("win32_probe.c")), "-lversion", "-lshell32", "-lgdi32"],
                       check=True)

    def __call__(self, *args, check=True):
        status, output = run(self.wine, str(self.exe), *args, timeout=120)
        if check and status != 0:
            raise AssertionError(f"win32_probe {' '.join(args)}: status {status}")
        return output if status == 0 else None

    def details(self, file):
        return dict(line.split("=", 1) for line in self("version", file).splitlines())

    def texts(self, title):
        """The window's title and its controls' texts, or None when no such window is shown."""
        listing = self("windows", title, check=False)
        if listing is None:
            return None
        return [line.strip("\t ") for line in listing.splitlines()]

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def expand(wine, windows_path):
    """A Windows path with %VARIABLES% in it, as the prefix's user has them."""
    for name in re.findall(r"%(\w+)%", windows_path):
        value = run(wine, "cmd", "/c", f"echo %{name}%")[1].strip()
        windows_path = windows_path.replace(f"%{name}%", value)
    return windows_path


# --- the folder ---------------------------------------------------------------------------------

def pe_files(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix.lower() in (".exe", ".dll"))


def objdump(file):
    return subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(file)], check=True, capture_output=True,
                          text=True).stdout


def unresolved_imports(folder, program_dir):
    """The imports of every program and library in folder that name neither a file next to the
    program nor one of Windows' own libraries."""
    shipped = {p.name.lower() for p in program_dir.iterdir() if p.is_file()}
    faults = []
    for file in pe_files(folder):
        for dll in re.findall(r"DLL Name: (\S+)", objdump(file)):
            name = dll.lower()
            if name not in shipped and name not in WINDOWS_DLLS and not API_SET.match(name):
                faults.append(f"{file.relative_to(folder)} needs {dll}, which is neither in the folder nor Windows' own")
    return faults


def console_programs(folder):
    faults = []
    for file in pe_files(folder):
        if file.suffix.lower() == ".exe":
            subsystem = int(re.search(r"^Subsystem\s+([0-9a-fA-F]+)", objdump(file), re.M).group(1), 16)
            if subsystem != GUI_SUBSYSTEM:
                faults.append(f"{file.name} has PE subsystem {subsystem}, not {GUI_SUBSYSTEM} (a GUI program)")
    return faults


def missing_licences(program_dir):
    faults = []
    licences = program_dir / "licenses"
    for file in pe_files(program_dir):
        name = file.relative_to(program_dir).as_posix().lower()
        rules = [(licence, words) for pattern, licence, words in LICENCES if pattern.match(name)]
        if not rules:
            faults.append(f"{name} is shipped with no licence docs/windows.md names for it")
        for licence, words in rules:
            path = licences / licence
            text = path.read_text(errors="replace") if path.is_file() else ""
            absent = [word for word in words if word.lower() not in text.lower()]
            if absent:
                faults.append(f"{name}: licenses/{licence} {'lacks ' + repr(absent) if text else 'is missing'}")
    return faults


def unsigned(files, ca):
    """The files whose Authenticode signature does not verify against the authority ca."""
    faults = []
    for file in files:
        result = subprocess.run(["osslsigncode", "verify", "-CAfile", str(ca), "-in", str(file)],
                                capture_output=True, text=True)
        if result.returncode != 0 or "Signature verification: ok" not in result.stdout:
            lines = [line for line in (result.stdout + result.stderr).splitlines() if line.strip()]
            faults.append(f"{file.name}: not signed as it must be ({lines[-1] if lines else result.returncode})")
    return faults


def italian_field_menu(harness):
    """Pastes through the first input field's context menu by its Italian access key, then reads
    the field back (select all, copy): the toolkit's own Italian texts are loaded."""
    def popups():
        return set(harness.xdotool("search", "--onlyvisible", "--name", "", check=False))

    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=PASTED, text=True, check=True)
    wait_for("the clipboard", lambda: harness.clipboard() == PASTED, 20)
    before = popups()
    harness.click(harness.FIELDS["Text1"], button=3)
    menu = wait_for("the field's context menu", lambda: popups() - before).pop()
    harness.xdotool("key", "i")
    try:
        wait_for("the menu to close on its access key I", lambda: menu not in popups(), 10)
    except AssertionError:
        harness.xdotool("key", "Escape")
        wait_for("the menu to close", lambda: menu not in popups())
        raise AssertionError("the input field's context menu has no Italian \"Incolla\" (access key I): the "
                             "toolkit's Italian texts are not loaded") from None
    subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"], check=True)
    harness.xdotool("key", "ctrl+a", "ctrl+c")
    text = wait_for("the field's text in the clipboard", harness.clipboard, 20)
    assert text == PASTED, f"\"Incolla\" in the field's menu gave {text!r}, not {PASTED!r}"
    print(f"the field's context menu pastes with \"Incolla\" (I): {text}", flush=True)


def check_folder(wine, zip_file, ca, harness):
    """The zip unpacked where a user would, and vendrel.exe started where nothing outside the
    folder can be found."""
    print("--- the unpacked zip, as a clean Windows machine takes it", flush=True)
    folder = wine.unix(r"C:\Scaricati\Prova è")
    folder.mkdir(parents=True)
    try:
        subprocess.run(["unzip", "-q", str(zip_file), "-d", str(folder)], check=True)
        (program_dir,) = folder.iterdir()
        faults = unresolved_imports(program_dir, program_dir) + console_programs(program_dir)
        faults += missing_licences(program_dir)
        note = program_dir / NOTE
        text = note.read_text(encoding="utf-8-sig") if note.is_file() else ""
        faults += [f"{NOTE} does not say {word!r}" for word in NOTE_WORDS if word not in text]
        if ca:
            faults += unsigned(pe_files(program_dir), ca)
        assert not faults, "the unpacked zip: " + "; ".join(faults)
        print(f"{len(pe_files(program_dir))} programs and libraries: every import in the folder or Windows' own, "
              f"GUI programs, licences in licenses, {'signed, ' if ca else ''}{NOTE} says how to unpack and remove",
              flush=True)
        # No search path but the prefix's own: a library missing from the folder stops the start.
        env = {name: value for name, value in wine.env.items() if name != "WINEPATH"}
        saved, wine.env = wine.env, env
        try:
            process, _, _ = harness.start_window(wine, str(program_dir / "vendrel.exe"))
        except AssertionError as error:
            raise AssertionError(f"vendrel.exe from the unpacked zip did not start with nothing outside its folder "
                                 f"on the search path: {error}") from None
        finally:
            wine.env = saved
        try:
            italian_field_menu(harness)
        finally:
            harness.stop(process)
        print("vendrel.exe starts from the unpacked folder with no library from outside it", flush=True)
    finally:
        shutil.rmtree(folder.parent)


# --- the installer --------------------------------------------------------------------------------

def registry(wine, key):
    """The values of a registry key, by name: strings, and numbers for DWORDs; {} when absent."""
    status, output = run(wine, "reg", "query", key)
    if status != 0:
        return {}
    values = {}
    for line in output.splitlines():
        match = re.match(r"^\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
        if match:
            name, kind, value = match.groups()
            values[name] = int(value, 16) if kind == "REG_DWORD" else value.strip()
    return values


def entries(wine):
    return {users: values for users, key in UNINSTALL_KEYS.items() if (values := registry(wine, key))}


def shortcuts(wine):
    """Every Vendrel shortcut in the Start menus of all users and of the current one."""
    found = []
    for where in SHORTCUTS.values():
        folder = wine.unix(expand(wine, where))
        found += [str(p) for p in folder.rglob("*.lnk") if "vendrel" in p.name.lower()] if folder.is_dir() else []
    return found


def manifest_faults(probe, name, file):
    root = ElementTree.fromstring(probe("manifest", file).strip().encode())
    faults = []
    level = root.find(f".//{ASM_V3}requestedExecutionLevel")
    if level is None:
        level = root.find(f".//{ASM_V1}requestedExecutionLevel")
    if level is None or level.get("level") != EXECUTION_LEVEL or level.get("uiAccess", "false") != "false":
        faults.append(f"{name} asks for {None if level is None else dict(level.attrib)}, not {EXECUTION_LEVEL}")
    dpi = [e.text.strip().lower() for e in root.iter() if e.tag.endswith("}dpiAware") and e.text]
    if not dpi or dpi[0] not in ("true", "true/pm", "per monitor"):
        faults.append(f"{name} is not DPI-aware (dpiAware {dpi})")
    if WINDOWS_10 not in [e.get("Id") for e in root.iter(f"{COMPAT}supportedOS")]:
        faults.append(f"{name} does not name Windows 10 among its supported systems")
    return faults


def details_faults(probe, name, file, version, publisher, description):
    details = probe.details(file)
    wanted = {"ProductName": "Vendrel", "ProductVersion": version, "FileVersion": version,
              "CompanyName": publisher, "Language": "1040", "FixedFileVersion": f"{version}.0"}
    faults = [f"{name}: {key} {details.get(key)!r}, not {value!r}" for key, value in wanted.items()
              if details.get(key) != value]
    if not description.match(details.get("FileDescription", "")):
        faults.append(f"{name}: FileDescription {details.get('FileDescription')!r}")
    print(f"{name}: " + ", ".join(f"{key} {value}" for key, value in details.items()), flush=True)
    return faults


def installed_files(folder):
    return {p for p in folder.rglob("*") if p.is_file()}


def entry_faults(wine, probe, values, folder, version, publisher, day):
    """The entry against Windows' rules: InstallDate YYYYMMDD, EstimatedSize in KB (what the
    installed files take), DisplayIcon "FILE,INDEX" naming an icon, the uninstaller there."""
    faults = []
    for key, wanted in {"DisplayName": "Vendrel", "DisplayVersion": version, "Publisher": publisher}.items():
        if values.get(key) != wanted:
            faults.append(f"{key} {values.get(key)!r}, not {wanted!r}")
    if values.get("InstallDate") not in day:
        faults.append(f"InstallDate {values.get('InstallDate')!r}, not the day of the install ({day[-1]})")
    size_kb = sum(p.stat().st_size for p in installed_files(folder)) / 1024
    estimated = values.get("EstimatedSize")
    if not isinstance(estimated, int) or abs(estimated - size_kb) > max(8, 0.02 * size_kb):
        faults.append(f"EstimatedSize {estimated}, where the installed files take {size_kb:.0f} KB "
                      f"(Windows reads KB: \"Apps and features\" would show {(estimated or 0) / 1024:.1f} MB)")
    icon = values.get("DisplayIcon", "")
    file, _, index = icon.rpartition(",")
    size = probe("icon", file, index or "0", check=False) if file else None
    if not size or not wine.unix(file).is_file() or wine.unix(file).parent != folder:
        faults.append(f"DisplayIcon {icon!r} names no icon of the installed program")
    uninstaller = values.get("UninstallString", "").strip('"')
    if not uninstaller or not wine.unix(uninstaller).is_file():
        faults.append(f"UninstallString {values.get('UninstallString')!r} names no uninstaller")
    return faults, size


def shown(line):
    """The text of a line of win32_probe's listing (the window's title or a control's text)."""
    parts = line.split("\t")
    return parts[1] if len(parts) > 1 else ""


def drive_c_files(wine):
    drive = wine.prefix / "drive_c"
    return {str(p.relative_to(drive)) for p in drive.rglob("*") if "temp" not in str(p.relative_to(drive)).lower()}


def today():
    return time.strftime("%Y%m%d")


def click_through(probe, caption, button, expect_after):
    """Clicks a page's button and waits for the page whose texts hold expect_after."""
    wait_for(f"{button} on {caption}", lambda: probe("click", caption, button, check=False) is not None, 60)
    return wait_for(f"{expect_after!r} on {caption}", lambda: (texts := probe.texts(caption)) and any(
        expect_after in t for t in texts) and texts, 300)


def interactive_install(wine, probe, harness, installer):
    """The installer's pages as a user goes through them: in Italian, "Avvia Vendrel" ticked at the
    end, which starts the program."""
    print("--- the installer's pages, in Italian, and \"Avvia Vendrel\"", flush=True)
    process = subprocess.Popen(["wine", str(installer)], env=wine.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        texts = wait_for("the installer's window", lambda: probe.texts(INSTALLER_CAPTION), 120)
        seen = list(texts)
        seen += click_through(probe, INSTALLER_CAPTION, "Accetto", "Per tutti gli utenti di questo computer")
        # The page's header, in Italian like the rest.
        wait_for(f"the header {USERS_PAGE_HEADER} on the users' page", lambda: (texts := probe.texts(
            INSTALLER_CAPTION)) and set(USERS_PAGE_HEADER) <= {shown(t) for t in texts}, 30)
        seen += click_through(probe, INSTALLER_CAPTION, "Avanti >", "Sfoglia...")
        last = click_through(probe, INSTALLER_CAPTION, "Installa", "Avvia Vendrel")
        seen += last
        run_box = [t for t in last if t.startswith("Button\tAvvia Vendrel")]
        assert run_box and "[checked]" in run_box[0], f"no ticked \"Avvia Vendrel\" on the last page: {last}"
        english = [t for t in seen if re.search(r"\b(Next|Cancel|Install|Finish|Browse|I Agree)\b", t)]
        assert not english, f"English on the installer's pages: {english}"
        print("pages: " + " | ".join(shown(t) for t in seen if t.startswith(("window", "Button"))),
              flush=True)
        probe("click", INSTALLER_CAPTION, "Chiudi")
        assert process.wait(timeout=120) == 0, "the installer ended with an error"
        window = wait_for("Vendrel, started by \"Avvia Vendrel\"", harness.visible_windows, 120)
        print(f"\"Avvia Vendrel\" started the program (window {window[0]})", flush=True)
        harness.click(harness.COMMANDS[harness.ESCI])
        wait_for("Vendrel to end", lambda: not harness.visible_windows(), 60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def interactive_uninstall(wine, probe, uninstaller):
    """The uninstaller's pages: in Italian, speaking of an uninstallation, to its last line."""
    print("--- the uninstaller's pages, in Italian", flush=True)
    wine.start(uninstaller)
    seen = list(wait_for("the uninstaller's window", lambda: probe.texts(UNINSTALLER_CAPTION), 120))
    click_through(probe, UNINSTALLER_CAPTION, "Disinstalla", "Fine")
    last = wait_for("the uninstall to end", lambda: (texts := probe.texts(UNINSTALLER_CAPTION)) and any(
        t.startswith("Button\tFine") and "[disabled]" not in t for t in texts) and texts, 300)
    seen += last
    wrong = [t for t in seen if NOT_UNINSTALLER.search(shown(t))]
    assert not wrong, f"the uninstaller speaks of an installation or in English: {wrong}"
    status = [shown(t) for t in last if t.startswith("Static")]
    assert status.count(UNINSTALLED) >= 2, \
        f"the uninstaller's header and status line do not both say {UNINSTALLED!r}: {status}"
    print("uninstaller at its end: " + " | ".join(shown(t) for t in last if shown(t)), flush=True)
    probe("click", UNINSTALLER_CAPTION, "Fine")
    wait_for("the uninstaller to close", lambda: probe.texts(UNINSTALLER_CAPTION) is None, 60)


def silent(wine, installer, *args):
    status, output = run(wine, str(installer), "/S", *args, timeout=600)
    assert status == 0, f"{installer.name} /S {' '.join(args)} ended with status {status}: {output}"


def silent_uninstall(wine, folder):
    uninstaller = folder / "uninstall.exe"
    status, output = run(wine, str(uninstaller), "/S")
    assert status == 0, f"{uninstaller} /S ended with status {status}: {output}"
    # It runs on from a copy of itself in the temporary folder.
    wait_for("the uninstaller to finish", lambda: not uninstaller.exists() and not entries(wine), 120)


def check_installers(wine, installer, older, ca, harness):
    probe = Probe(wine)
    try:
        check_installers_with(wine, probe, installer, older, ca, harness)
    finally:
        probe.remove()


def check_installers_with(wine, probe, installer, older, ca, harness):
    version = re.match(r"vendrel-(.+)-setup\.exe$", installer.name).group(1)
    publisher = PUBLISHER.search((Path(__file__).parent.parent / "LICENSE").read_text()).group(1)
    start = drive_c_files(wine)

    print("--- the installer's and the uninstaller's manifest and file details", flush=True)
    faults = manifest_faults(probe, "the installer", str(installer))
    faults += details_faults(probe, "the installer", str(installer), version, publisher, re.compile("^Installazione"))
    faults += unsigned([installer], ca) if ca else []
    assert not faults, "; ".join(faults)

    day = [today()]
    interactive_install(wine, probe, harness, installer)
    day.append(today())
    folder = wine.unix(ALL_USERS_DIR)
    uninstaller = folder / "uninstall.exe"
    faults = manifest_faults(probe, "the uninstaller", str(uninstaller))
    faults += details_faults(probe, "the uninstaller", str(uninstaller), version, publisher,
                             re.compile("^Disinstallazione"))
    faults += unsigned([uninstaller], ca) if ca else []
    found = entries(wine)
    assert list(found) == ["all"], f"entries in Apps and features: {found}"
    entry_fault, icon = entry_faults(wine, probe, found["all"], folder, version, publisher, day)
    faults += entry_fault
    assert not faults, "; ".join(faults)
    print(f"entry: {found['all']}; icon {icon.strip()}", flush=True)
    interactive_uninstall(wine, probe, r"C:\Program Files\Vendrel\uninstall.exe")
    left = drive_c_files(wine) - start
    assert not left and not entries(wine), f"left after uninstalling: {sorted(left)} {entries(wine)}"

    print(f"--- an upgrade: {older.name} in {USER_DIR}, then {installer.name}", flush=True)
    tools = wine.unix(USER_DIR)
    tools.mkdir()
    (tools / USER_FILE).write_text("del utente\n")
    start = drive_c_files(wine)
    silent(wine, older, f"/D={USER_DIR}")
    assert entries(wine).get("all", {}).get("DisplayVersion") == OLDER_VERSION, f"{older.name}: {entries(wine)}"
    older_files = installed_files(tools)
    silent(wine, installer)
    found = entries(wine)
    assert list(found) == ["all"], f"after the upgrade, entries in Apps and features: {found}"
    assert found["all"].get("DisplayVersion") == version, f"after the upgrade: {found['all']}"
    assert found["all"].get("InstallLocation", "").rstrip("\\").lower() == USER_DIR.lower(), \
        f"the upgrade is not in {USER_DIR}: {found['all']}"
    assert not wine.unix(ALL_USERS_DIR).exists(), f"the upgrade made a second install in {ALL_USERS_DIR}"
    assert len(shortcuts(wine)) == 1, f"Start-menu entries after the upgrade: {shortcuts(wine)}"
    assert (tools / "vecchio.txt").is_file() is False and (tools / "vecchio.txt") in older_files, \
        f"the older version's own file (vecchio.txt) is left: {sorted(p.name for p in installed_files(tools))}"
    assert (tools / USER_FILE).is_file(), f"the upgrade removed {USER_FILE}, the user's"
    print(f"one install, in {USER_DIR}, version {version}; one entry; one Start-menu entry; the older version's "
          f"own file gone; {USER_FILE} kept", flush=True)
    silent_uninstall(wine, tools)
    left = drive_c_files(wine) - start
    assert (tools / USER_FILE).is_file(), f"uninstalling from {USER_DIR} removed {USER_FILE}, which it did not install"
    assert not left and not shortcuts(wine), f"left after uninstalling the upgrade: {sorted(left)}"
    print(f"uninstalled: nothing left but {USER_DIR}\\{USER_FILE}", flush=True)
    shutil.rmtree(tools)

    print("--- an install for the current user alone (/CurrentUser)", flush=True)
    start = drive_c_files(wine)
    silent(wine, installer, "/CurrentUser")
    folder = wine.unix(expand(wine, CURRENT_USER_DIR))
    assert (folder / "vendrel.exe").is_file(), f"not installed in {CURRENT_USER_DIR} ({folder})"
    found = entries(wine)
    assert list(found) == ["current"], f"entries for the current user's install: {found}"
    assert not wine.unix(ALL_USERS_DIR).exists(), f"the current user's install wrote {ALL_USERS_DIR}"
    user_shortcuts = shortcuts(wine)
    assert len(user_shortcuts) == 1 and "ProgramData" not in user_shortcuts[0], f"Start menu: {user_shortcuts}"
    entry_fault, _ = entry_faults(wine, probe, found["current"], folder, version, publisher, [today()])
    assert not entry_fault, "; ".join(entry_fault)
    print(f"in {folder}, its entry in HKCU, its Start-menu entry in the user's own", flush=True)
    process, _, _ = harness.start_window(wine, str(folder / "vendrel.exe"))
    harness.stop(process)
    silent_uninstall(wine, folder)
    # The user's programs folder itself is Windows' (a known folder), made by the first install in it.
    programs = folder.parent.resolve()
    left = {p for p in drive_c_files(wine) - start
            if not ((wine.prefix / "drive_c" / p).resolve() == programs and not any(programs.iterdir()))}
    assert not left and not shortcuts(wine), f"left after uninstalling the current user's install: {sorted(left)}"
    print("uninstalled: nothing left", flush=True)
