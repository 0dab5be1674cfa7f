#!/usr/bin/env python3
"""The teacher's report from the menu, in a real (virtual) desktop.

usage: reportmenu.py PROGRAM DESKTOP-FILE [SCREENSHOT.png]

Runs the command of the menu entry's action "Отчёт по журналу результатов"
(the group [Desktop Action report] of DESKTOP-FILE) as a menu runs it: its
Exec line split into words, the program found on PATH, no terminal (its
output goes to a file). The desktop's default browser is chromium, through
the desktop's own xdg-open, as a user's file mimeapps.list chooses it.

First with no journal set: a message box says so, and Enter closes it. Then
with the system settings naming a journal: the page appears in the documents
folder as the desktop names it (user-dirs.dirs), and chromium shows it with
every pupil of the journal. Its screen is saved as SCREENSHOT.png when given,
and the box beside it as report-no-journal.png.
"""

import configparser
import glob
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from accessibility import AccessibleDesktop  # noqa: E402
from xdesktop import SCREEN_SIZE, WAIT_SECONDS, Desktop, Failure, check, run  # noqa: E402

BOX_TITLE = "Отчёт по журналу результатов"
PAGE_TITLE = "Результаты тестов"
HEADER = ("\ufeffДата и время;Компьютер;Фамилия, имя;Класс;Буква класса;Тест;Баллы;Отметка;"
          "Подробности\r\n")
PUPILS = ["Аистова Алла", "Бобров Борис", "Волкова Вера", "Голубев Глеб", "Дроздова Дина"]


def action_command(desktop_file, action):
    """The words of an action's Exec line, as a menu splits them."""
    entry = configparser.ConfigParser(interpolation=None, strict=False)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    actions = entry["Desktop Entry"]["Actions"].rstrip(";").split(";")
    check(action in actions, "the entry has no action %r: %r" % (action, actions))
    words = shlex.split(entry["Desktop Action " + action]["Exec"])
    check(not any(word.startswith("%") for word in words), "field codes in %r" % words)
    return words


def write(path, text, encoding="utf-8"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="") as f:
        f.write(text)


DEVICES = ["клавиатура", "микрофон", "трекбол", "джойстик", "колонки", "плоттер", "хард",
           "блюрей", "модем", "сетевуха", "процессор", "оперативка"]


def journal_text():
    """Both tests of every pupil, in the journal's format."""
    lines = [HEADER]
    for i, pupil in enumerate(PUPILS):
        details = " ".join("В%d=%d" % (q, (i + q) % 3 != 0) for q in range(1, 8))
        lines.append("2026-12-14T09:%02d:00+03:00;pc%d;%s;7;б;1;%d;%d;%s\r\n"
                     % (10 + i, i + 1, pupil, 4 + i % 3, 3 + i % 3, details))
        details = " ".join("%s=%d" % (device, (i * 5 + d) % 4 != 0)
                           for d, device in enumerate(DEVICES))
        lines.append("2026-12-14T09:%02d:00+03:00;pc%d;%s;7;б;2;%d;%d;%s\r\n"
                     % (30 + i, i + 1, pupil, 8 + i % 4, 3 + i % 3, details))
    return "".join(lines)


class MenuDesktop(Desktop):
    """A desktop session: a home with its documents folder and default
    browser, the system settings of the test's own, the program on PATH."""

    def __init__(self, command, scratch):
        super().__init__(command[0], home=os.path.join(scratch, "home"), args=command[1:])
        self.scratch = scratch

    def environment(self):
        env = super().environment()
        env["PATH"] = os.path.join(self.scratch, "bin") + os.pathsep + env.get("PATH", "")
        env["XDG_CONFIG_DIRS"] = os.path.join(self.scratch, "xdg")
        env["LANG"] = "ru_RU.UTF-8"
        env.pop("LC_ALL", None)
        env.pop("LC_MESSAGES", None)
        # The browser's own log, when xdg-open has started it.
        env["REPORT_BROWSER_LOG"] = os.path.join(self.scratch, "browser.log")
        return env

    def __exit__(self, kind, value, tb):
        # The accessibility bus, started on the session bus when a window first
        # asks for it, is the session's: stopped here, as the session would.
        self._stop(self.app)
        AccessibleDesktop.stop_services(("at-spi",))
        return super().__exit__(kind, value, tb)


def prepare(scratch, program):
    home = os.path.join(scratch, "home")
    os.makedirs(os.path.join(home, "Документы"))
    write(os.path.join(home, ".config", "user-dirs.dirs"), 'XDG_DOCUMENTS_DIR="$HOME/Документы"\n')
    # The program as a package installs it: on PATH under its own name.
    os.makedirs(os.path.join(scratch, "bin"))
    os.symlink(program, os.path.join(scratch, "bin", "computer-architecture"))
    # The default browser, as a desktop's settings choose it: chromium, in a
    # profile of its own, filling the screen, in a UTF-8
    # locale as on any desktop (this machine may lack the Russian one, and
    # chromium would not read the page's Russian name in ASCII).
    browser = os.path.join(scratch, "bin", "report-browser")
    write(browser, "#!/bin/sh\n"
          'printf "%s\\n" "$$" "$@" > "$REPORT_BROWSER_LOG"\n'
          "export LC_ALL=C.UTF-8\n"
          'exec chromium --no-sandbox --no-first-run --disable-gpu --disable-breakpad '
          '--no-default-browser-check --password-store=basic --test-type '
          '--user-data-dir="$HOME/browser" '
          '--window-position=0,0 --window-size=' + "%d,%d" % SCREEN_SIZE + ' "$@"\n')
    os.chmod(browser, 0o755)
    # A Russian page in an English browser: it offers no translation.
    write(os.path.join(home, "browser", "Default", "Preferences"),
          '{"translate": {"enabled": false}, "browser": {"has_seen_welcome_page": true}}')
    write(os.path.join(home, ".local", "share", "applications", "report-browser.desktop"),
          "[Desktop Entry]\nType=Application\nName=Browser\nExec=report-browser %u\n")
    write(os.path.join(home, ".config", "mimeapps.list"),
          "[Default Applications]\ntext/html=report-browser.desktop\n"
          "x-scheme-handler/file=report-browser.desktop\n")
    os.makedirs(os.path.join(scratch, "xdg"))
    return os.path.join(home, "Документы")


def run_from_menu(d):
    """Runs the action's command and waits for its end; returns its status."""
    d.launch()
    try:
        return d.app.wait(WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the program is still running; windows: %s" % d.windows())


def main():
    program, desktop_file = os.path.abspath(sys.argv[1]), sys.argv[2]
    shot = sys.argv[3] if len(sys.argv) > 3 else None
    command = action_command(desktop_file, "report")
    check(command == ["computer-architecture", "--report"], "the action runs %r" % command)

    with tempfile.TemporaryDirectory(prefix="e2e-report-") as scratch:
        documents = prepare(scratch, program)

        # No journal set: the teacher is told in a box.
        with MenuDesktop(command, scratch) as d:
            d.launch()
            box = d.wait_window(BOX_TITLE)
            image = d.settled_screenshot(box)
            if shot:
                image.save_png(os.path.join(os.path.dirname(shot), "report-no-journal.png"))
            d.key("Return")
            status = d.wait_exit()
            check(status == 1, "no journal: status %s, expected 1" % status)
            check("Журнал результатов не задан" in d.output(), "output: %r" % d.output())
        check(not os.listdir(documents), "a page was written without a journal")

        # The journal the settings name: the page in the documents folder, in chromium.
        journal = os.path.join(scratch, "общая папка", "журнал 7б.csv")
        write(journal, journal_text())
        write(os.path.join(scratch, "xdg", "computer-architecture.conf"),
              "[General]\njournal=%s\n" % journal)
        with MenuDesktop(command, scratch) as d:
            status = run_from_menu(d)
            check(status == 0, "status %s; output:\n%s" % (status, d.output()))
            d.app = None  # ended; the browser goes on
            written = glob.glob(os.path.join(documents, "Отчёт по журналу результатов *.html"))
            check(len(written) == 1, "pages in the documents folder: %r" % os.listdir(documents))
            with open(written[0], encoding="utf-8") as f:
                page = f.read()
            for pupil in PUPILS:
                check(pupil in page, "%s is not in the page" % pupil)

            def browser_window():
                shown = [w for w in d.windows() if w.name.startswith(PAGE_TITLE)]
                return shown[0] if shown else None
            window = d.wait_for(browser_window, "the report in the browser", timeout=120)

            def page_drawn():
                # The tables and charts below the browser's bars, not a blank page.
                image = d.settled_screenshot(window)
                page = image.crop(0, 150, window.width, window.height - 150)
                return image if page.count_not((255, 255, 255)) > 20000 else None
            d.wait_for(page_drawn, "the page drawn in the browser")
            # The browser's process and what it was given: the page, as a path or a URL.
            with open(os.path.join(scratch, "browser.log"), encoding="utf-8") as f:
                started = f.read().splitlines()
            given = urllib.parse.unquote(started[-1][len("file://"):]) \
                if started[-1].startswith("file://") else started[-1]
            check(len(started) == 2 and os.path.samefile(given, written[0]),
                  "the browser was started with %r, the page is %s" % (started, written[0]))
            if shot:
                env = dict(os.environ, DISPLAY=d.display)
                subprocess.run(["import", "-silent", "-window", "root", shot], env=env,
                               check=True, timeout=60)
                subprocess.run(["convert", shot, "-strip", "+dither", "-colors", "64", shot],
                               check=True, timeout=60)
            # The browser is the desktop's, not the program's: closed here.
            os.kill(int(started[0]), signal.SIGTERM)


if __name__ == "__main__":
    run(main)
