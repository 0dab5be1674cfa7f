#!/usr/bin/env python3
"""The Windows installer and the installed program under Wine.

usage: session.py SETUP.exe

Installs the program silently into a Wine prefix of its own (in a scratch
folder), as a school's administrator does, with the journal's path given by
/JOURNAL= (Cyrillic letters and spaces in it); checks what the installer left
(files, the Start-menu entries of the program and of its report and what each
starts, the desktop shortcut, the journal's setting and the uninstaller's entry
in the registry), then works whole sessions with the installed program on
Wine's windows platform in a virtual X display under openbox, by real clicks
and keys, as the Linux program's sessions are worked (tests/e2e/scenarios.py):
registration, the main menu and the information screens, Test 1 and Test 2 to
a mark, the close box on every kind of screen, the zoom on a projector's and a
laptop's screen, the journal named on the command line, and the exit through
its confirmation. Then a pupil's session with the
program as installed, whose results must reach the journal the installer was
given, and the teacher's report opened from its Start-menu entry: the page
written in the user's documents and handed to the browser (a stand-in that
keeps a copy of the page it is handed). Last it removes the program silently.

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
from xdesktop import Desktop, check, make_locale, run  # noqa: E402

PRODUCT = "Архитектура компьютера"
REPORT_LINK = PRODUCT + " — отчёт по журналу результатов"
# The journal in a folder of the computer (a shared network folder in a school),
# with Cyrillic letters and spaces in its path.
JOURNAL = r"C:\users\Public\Documents\Журнал 10 класса\журнал результатов.csv"
EXE = "computer-architecture.exe"


def wine_environment(prefix):
    """Wine as a Russian Windows: the Russian locale, compiled for the test
    (Wine's ANSI code page is then 1251, in which the installer's shortcuts
    keep the Cyrillic name of the program's folder), and a home of the
    prefix's own, into which Wine links the user's documents folder."""
    scratch = os.path.dirname(prefix)
    env = dict(os.environ)
    env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
               LC_ALL="ru_RU.UTF-8", LOCPATH=os.path.join(scratch, "locale"),
               HOME=os.path.join(scratch, "home"))
    os.makedirs(env["HOME"], exist_ok=True)
    os.makedirs(env["LOCPATH"], exist_ok=True)
    make_locale(env["LOCPATH"], "ru_RU.UTF-8")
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


def unix_path(prefix, windows_path):
    """Where a path on the prefix's drive C: is on this machine."""
    check(windows_path[:3].upper() == "C:\\", "%s is not on drive C:" % windows_path)
    return os.path.join(prefix, "drive_c", *windows_path[3:].split("\\"))


def install(setup, prefix):
    # The journal's folder is there; the program makes the file.
    wine(prefix, "wineboot", "--init")
    os.makedirs(os.path.dirname(unix_path(prefix, JOURNAL)), exist_ok=True)
    # One word for Windows: Wine puts the whole of it in quotes, as a
    # deployment tool does ("/JOURNAL=C:\a b\c.csv").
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
                                   "LC_ALL", "LOCPATH", "HOME"))
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + exports + "unset QT_QPA_PLATFORM\n"
                "wine %s \"$@\"\nstatus=$?\nwineserver --wait\nexit $status\n" % shlex.quote(exe))
    os.chmod(path, 0o755)
    return path


# A browser for the prefix's pages (.html), in the registry where the system's
# file types are: it keeps a copy of the page it is handed.
BROWSER_COPY = r"C:\users\Public\page-in-browser.html"
BROWSER_REG = """Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Classes\\.html]
@="test.page"

[HKEY_LOCAL_MACHINE\\Software\\Classes\\test.page\\shell\\open\\command]
@="C:\\\\windows\\\\system32\\\\cmd.exe /c copy /y \\"%1\\" \\"{copy}\\""
"""


def install_browser(prefix, scratch):
    path = os.path.join(scratch, "browser.reg")
    with open(path, "w", encoding="utf-16") as f:
        f.write(BROWSER_REG.replace("{copy}", BROWSER_COPY.replace("\\", "\\\\")))
    result = wine(prefix, "regedit", "/S", path)
    check(result.returncode == 0, "regedit ended with %d" % result.returncode)


def documents(prefix):
    """The documents folder of the prefix's user (Wine links it into the home)."""
    users = os.path.join(prefix, "drive_c", "users")
    found = [os.path.join(users, name, "Documents") for name in os.listdir(users)
             if name != "Public" and os.path.isdir(os.path.join(users, name, "Documents"))]
    check(len(found) == 1, "documents folders: %r" % found)
    return found[0]


def start_menu_entry(scratch, prefix, name):
    """A desktop on which the Start-menu entry of that name is opened as the
    Start menu opens it: the shell resolves the shortcut and starts its
    program, with no console. The caller launches it."""
    link = os.path.join(start_menu(prefix), name + ".lnk")
    check(os.path.isfile(link), "no Start-menu entry %r" % name)
    return Desktop(launcher_script(scratch, prefix, "start"), args=["/unix", link])


def report_from_start_menu(prefix, scratch):
    """The teacher's Start-menu entry for the report, opened as the Start menu
    opens it (the shell resolves the shortcut and starts its program, with no
    console): the report of the journal the installer was given is written in
    the documents folder and handed to the browser."""
    before = set(os.listdir(documents(prefix)))
    with start_menu_entry(scratch, prefix, REPORT_LINK) as d:
        d.launch()
        copy = unix_path(prefix, BROWSER_COPY)
        d.wait_for(lambda: os.path.isfile(copy) and os.path.getsize(copy) > 0,
                   "the report in the browser (an error box on screen: %s)"
                   % ", ".join(d.titles()), timeout=120)
        check(d.wait_exit(120) == 0, "the report's shortcut ended with an error:\n" + d.output())
    pages = sorted(set(os.listdir(documents(prefix))) - before)
    check(len(pages) == 1 and pages[0].startswith("Отчёт по журналу результатов ")
          and pages[0].endswith(".html"), "written in the documents folder: %r" % pages)
    with open(os.path.join(documents(prefix), pages[0]), "rb") as f:
        page = f.read()
    with open(copy, "rb") as f:
        check(f.read() == page, "the browser was handed another page than the report")
    check(b"Orlova" in page, "the report does not name the pupil of the journal")
    print("report: %s in the documents folder, opened in the browser" % pages[0])


def main():
    setup = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="windows-session-")
    try:
        prefix = os.path.join(scratch, "wine")
        folder = install(setup, prefix)
        install_browser(prefix, scratch)
        program = launcher_script(scratch, prefix, os.path.join(folder, "computer-architecture.exe"))
        # The program as installed, with no option: every session's results
        # go to the journal the installer was given, the last one's too.
        # (--zoom itself, zoom_option, is left to the Linux suite: under Wine
        # its 3840x2160 and 1920x1080 screens once took longer than a minute
        # to show the first window.)
        for name in ("registration", "menus", "test1", "test2", "close_box", "screen1024x768",
                     "screen1366x768"):
            print("session:", name, flush=True)
            scenarios.SCENARIOS[name](program)
        print("session: the journal given to the installer", flush=True)
        journal = unix_path(prefix, JOURNAL)
        check(os.path.isfile(journal),
              "the sessions so far wrote no journal at %s, the path the installer was given"
              % JOURNAL)
        with open(journal, "rb") as f:
            earlier = f.read().count(b"\n") - 1
        check(earlier > 0, "the sessions so far recorded nothing in the journal")
        scenarios.journal_session(program)
        scenarios.check_journal_session(journal, others=earlier)
        # --journal on the command line wins over the installer's.
        print("session: journal", flush=True)
        scenarios.SCENARIOS["journal"](program)
        report_from_start_menu(prefix, scratch)
        uninstall(prefix, folder)
    finally:
        subprocess.run(["wineserver", "--kill"], env=wine_environment(os.path.join(scratch, "wine")))
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run(main)
