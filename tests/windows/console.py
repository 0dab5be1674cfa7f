#!/usr/bin/env python3
"""The program typed in a console window's cmd, under Wine.

usage: console.py WINE_RUN PROGRAM.exe [WINE_RUN_OPTIONS...]

On Windows the program has no console of its own: started from cmd in a
console window it attaches to that console and writes there, in UTF-16, so
that Russian letters come out whatever the console's code page
(program/console.cpp). Here cmd runs under Wine in a pseudo-terminal, which
Wine makes a console, as a teacher's cmd window is one; what reaches the
terminal is read back. Wine speaks Russian (the locale is compiled for the
test), with Windows-1251 as its ANSI code page, as a Russian Windows has.
A pipe or a file gets that code page instead (test_commandline checks it).
"""

import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

from xdesktop import check, make_locale, run  # noqa: E402

# Terminal control sequences that Wine's console writes around the text.
CONTROL = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07")


def windows_path(path):
    """Wine's drive Z: is the root folder."""
    return "Z:" + path.replace("/", "\\")


def in_console(wine_run, options, program, arguments, env):
    """What cmd in a console shows when the program is typed there."""
    master, slave = pty.openpty()
    process = subprocess.Popen([wine_run] + options + ["cmd", "/c", windows_path(program)]
                               + arguments, stdin=slave, stdout=slave, stderr=slave, env=env)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal's other side has closed
                break
            if not chunk:
                break
            shown += chunk
        elif process.poll() is not None:
            break
    process.wait(60)
    os.close(master)
    return CONTROL.sub("", shown.decode("utf-8", errors="replace")).replace("\r", "")


def main():
    wine_run, program, options = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3:]
    scratch = tempfile.mkdtemp(prefix="windows-console-")
    try:
        locales = os.path.join(scratch, "locale")
        os.mkdir(locales)
        make_locale(locales, "ru_RU.UTF-8")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "DISPLAY", "WAYLAND", "LC_", "LANG"))}
        env.update(LC_ALL="ru_RU.UTF-8", LOCPATH=locales, TERM="xterm",
                   HOME=os.path.join(scratch, "home"))
        os.mkdir(env["HOME"])
        options = ["--prefix", os.path.join(scratch, "wine")] + options
        journal = os.path.join(scratch, "журнал 5 класса.csv")
        with open(journal, "wb") as f:
            f.write("\ufeffДата и время;Компьютер;\"Фамилия, имя\";Класс;Буква класса;Тест;Баллы;"
                    "Отметка;Подробности;Часовой пояс\r\n"
                    "2026-09-01T08:30:05;pc-07;Иванова Анна;5;б;1;6;4;В1=1;UTC+03:00\r\n"
                    .encode("utf-8"))
        page = os.path.join(scratch, "отчёт.html")
        cases = [
            (["--version"], ["computer-architecture 1.0.0", "Лицензия: GNU GPL"]),
            (["--help"], ["Использование:", "--journal", "--report"]),
            (["--report", windows_path(journal), windows_path(page)],
             ["Отчёт записан: " + windows_path(page)]),
        ]
        for arguments, expected in cases:
            shown = in_console(wine_run, options, program, arguments, env)
            for text in expected:
                check(text in shown, "%s in a console: %r not shown; the console shows:\n%s"
                      % (" ".join(arguments), text, shown))
            print("%s: shown in the console" % " ".join(arguments[:1]))
        with open(page, encoding="utf-8") as f:
            check("Иванова Анна" in f.read(), "the report written from the console lacks the pupil")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run(main)
