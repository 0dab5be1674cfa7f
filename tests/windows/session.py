#!/usr/bin/env python3
"""The Windows installer and the installed program under Wine.

usage: session.py SETUP.exe

Installs the program silently into a Wine prefix of its own (in a scratch
folder), checks what the installer left (files, the Start-menu entries of the
program and of its report and what each starts, the desktop shortcut, the
journal's setting and the uninstaller's entry in the registry),
then works whole sessions with the installed program on Wine's windows platform
in a virtual X display, by real clicks and keys, as the Linux program's
sessions are worked (tests/e2e/scenarios.py): registration, the main menu and
the information screens, Test 1 and Test 2 to a mark, the journal, and the exit
through its confirmation. Last it removes the program silently.

The test runs it with a Russian keyboard layout beside the English one
(E2E_KEYBOARD_LAYOUTS), so that the Cyrillic names typed reach Wine as typed;
with E2E_WINDOW_SHOTS set, every window the sessions wait for is saved there as
a PNG (tests/e2e/xdesktop.py). Nothing is left running: each run of the
program stops its Wine server when it ends.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import scenarios  # noqa: E402
from xdesktop import check, run  # noqa: E402

PRODUCT = "Архитектура компьютера"
REPORT_LINK = PRODUCT + " — отчёт по журналу результатов"
JOURNAL = r"C:\journal\журнал.csv"
EXE = "computer-architecture.exe"


def wine_environment(prefix):
    env = dict(os.environ)
    env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all", LC_ALL="C.UTF-8",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
    for name in list(env):
        if name.startswith("QT_"):
            del env[name]
    return env


def wine(prefix, *args):
    """Runs a Windows program to its end, then waits for the prefix's Wine server to end."""
    env = wine_environment(prefix)
    result = subprocess.run(["wine"] + list(args), env=env, capture_output=True, timeout=600)
    subprocess.run(["wineserver", "--wait"], env=env, timeout=120)
    return result


def registry_value(prefix, key, name):
    """A string value under HKEY_LOCAL_MACHINE, read from the prefix's registry
    file (`reg query` prints to a pipe in the console's code page, which loses
    Cyrillic letters), or None."""
    with open(os.path.join(prefix, "system.reg"), encoding="ascii", errors="replace") as f:
        lines = f.read().splitlines()
    section = "[" + key.replace("\\", "\\\\") + "]"
    inside = False
    for line in lines:
        if line.startswith("["):
            inside = line.split("]")[0] + "]" == section
        elif inside and line.startswith('"%s"="' % name):
            return unescape_registry(line[len(name) + 4:-1])
    return None


def unescape_registry(text):
    """A string of Wine's registry file: backslash escapes, \\xNNNN for other letters."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            if nxt == "x":
                j = i + 2
                while j < len(text) and j < i + 6 and text[j] in "0123456789abcdefABCDEF":
                    j += 1
                out.append(chr(int(text[i + 2:j], 16)))
                i = j
                continue
            out.append({"n": "\n", "t": "\t", "0": "\0"}.get(nxt, nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def shortcut(path):
    """What a shortcut (.lnk, the Shell Link format) starts: (the target's path,
    the arguments). The path is the link information's local path, in UTF-16
    where the shortcut has it, else in the ANSI code page, of which only the
    ASCII letters are read here."""
    with open(path, "rb") as f:
        data = f.read()

    def word(at, size=4):
        return int.from_bytes(data[at:at + size], "little")

    check(len(data) >= 0x4C and word(0) == 0x4C, "%s is not a shortcut" % path)
    flags = word(20)
    at = 0x4C
    if flags & 0x01:  # the target as an item list
        at += 2 + word(at, 2)
    target = ""
    if flags & 0x02:  # the link information: the target's local path
        info = data[at:at + word(at)]
        header = int.from_bytes(info[4:8], "little")
        if header >= 0x24 and int.from_bytes(info[28:32], "little"):
            start = int.from_bytes(info[28:32], "little")
            end = start
            while end + 2 <= len(info) and info[end:end + 2] != b"\0\0":
                end += 2
            target = info[start:end].decode("utf-16-le")
        elif int.from_bytes(info[8:12], "little") & 0x01:
            start = int.from_bytes(info[16:20], "little")
            target = info[start:info.index(b"\0", start)].decode("latin-1")
        at += len(info)
    # Then, each where its flag is set: the description, the relative path, the
    # working folder, the arguments, the icon; counted strings, UTF-16 when the
    # shortcut is Unicode.
    unicode = flags & 0x80
    strings = {}
    for bit, name in ((0x04, "name"), (0x08, "relative"), (0x10, "folder"), (0x20, "arguments"),
                      (0x40, "icon")):
        if flags & bit:
            count = word(at, 2)
            size = count * 2 if unicode else count
            raw = data[at + 2:at + 2 + size]
            # Wine counts the terminating null too.
            text = raw.decode("utf-16-le") if unicode else raw.decode("latin-1")
            strings[name] = text.rstrip("\0")
            at += 2 + size
    return target or strings.get("relative", ""), strings.get("arguments", "")


def check_shortcut(path, arguments):
    """The shortcut is there and starts the installed program with these arguments."""
    check(os.path.isfile(path), "no shortcut %s" % os.path.basename(path))
    target, given = shortcut(path)
    check(target.replace("/", "\\").rsplit("\\", 1)[-1].lower() == EXE,
          "%s starts %r, not the program" % (os.path.basename(path), target))
    check(given == arguments, "%s starts the program with %r, expected %r"
          % (os.path.basename(path), given, arguments))


def start_menu(prefix):
    return os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu",
                        "Programs")


def install(setup, prefix):
    os.makedirs(os.path.join(prefix, "drive_c", "journal"), exist_ok=True)
    result = wine(prefix, setup, "/S", "/JOURNAL=" + JOURNAL)
    check(result.returncode == 0, "the silent install ended with %d" % result.returncode)
    folder = os.path.join(prefix, "drive_c", "Program Files", PRODUCT)
    for name in ("computer-architecture.exe", "uninstall.exe", "Qt5Core.dll", "Qt5Gui.dll",
                 "Qt5Widgets.dll", "platforms/qwindows.dll", "imageformats/qjpeg.dll",
                 "libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"):
        check(os.path.isfile(os.path.join(folder, name)), "%s was not installed" % name)
    check_shortcut(os.path.join(start_menu(prefix), PRODUCT + ".lnk"), "")
    # The teacher's report of the journal, beside the program's own entry.
    check_shortcut(os.path.join(start_menu(prefix), REPORT_LINK + ".lnk"), "--report")
    desktop = os.path.join(prefix, "drive_c", "users", "Public", "Desktop", PRODUCT + ".lnk")
    check(os.path.isfile(desktop), "no desktop shortcut")
    journal = registry_value(prefix, "Software\\computer-architecture", "journal")
    check(journal == JOURNAL, "the journal's setting is %r, expected %r" % (journal, JOURNAL))
    uninstall = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\computer-architecture"
    name = registry_value(prefix, uninstall, "DisplayName")
    check(name == PRODUCT, "Programs and Features lists %r" % name)
    return folder


def uninstall(prefix, folder):
    wine(prefix, os.path.join(folder, "uninstall.exe"), "/S")
    # The uninstaller copies itself away and goes on from there.
    check(not os.path.exists(os.path.join(folder, "computer-architecture.exe")),
          "the program is still there after removal")
    for name in (PRODUCT, REPORT_LINK):
        check(not os.path.exists(os.path.join(start_menu(prefix), name + ".lnk")),
              "the Start-menu entry %r is still there after removal" % name)
    check(registry_value(prefix, "Software\\computer-architecture", "journal") is None,
          "the journal's setting is still there after removal")


def launcher_script(scratch, prefix, exe):
    """A script that starts a Windows program under Wine, on Windows' own
    platform, with nothing on its PATH but what Windows and its own folder
    have, and ends when it ends and its Wine server has gone."""
    path = os.path.join(scratch, "run-" + os.path.basename(exe))
    env = wine_environment(prefix)
    exports = "".join("export %s=%s\n" % (name, shlex.quote(env[name]))
                      for name in ("WINEPREFIX", "WINEARCH", "WINEDEBUG", "WINEDLLOVERRIDES",
                                   "LC_ALL"))
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + exports + "unset QT_QPA_PLATFORM\n"
                "wine %s \"$@\"\nstatus=$?\nwineserver --wait\nexit $status\n" % shlex.quote(exe))
    os.chmod(path, 0o755)
    return path


def main():
    setup = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="windows-session-")
    try:
        prefix = os.path.join(scratch, "wine")
        folder = install(setup, prefix)
        program = launcher_script(scratch, prefix, os.path.join(folder, "computer-architecture.exe"))
        for name in ("registration", "menus", "test1", "test2", "journal"):
            print("session:", name, flush=True)
            scenarios.SCENARIOS[name](program)
        uninstall(prefix, folder)
    finally:
        subprocess.run(["wineserver", "--kill"], env=wine_environment(os.path.join(scratch, "wine")))
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run(main)
