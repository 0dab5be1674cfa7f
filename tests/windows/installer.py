#!/usr/bin/env python3
"""The installer's pages under Wine, gone through as a teacher does.

usage: installer.py SETUP.exe

Starts the installer in a virtual X display with a Wine prefix of its own and
goes through its pages with the keyboard: the welcome page, the folder, the
components (the desktop shortcut switched off), the journal's page (a path
typed in), the installation and the last page (the program not started).
Then checks that the program is installed, that the journal's setting holds
the typed path, that the Start menu has the program's entry and the report's
beside it, each starting the program (the report's with --report), and that
there is no desktop shortcut; last, that the report's Start-menu entry, with the
typed server not there, says so in a message box. With
WINDOWS_SCREENSHOTS set, each page is saved there as a PNG.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, HERE)

from session import (PRODUCT, REPORT_LINK, check_shortcut, launcher_script,  # noqa: E402
                     registry_value, start_menu, start_menu_entry, wine_environment)
from xdesktop import Desktop, check, run  # noqa: E402

TITLE = "Установка «%s»" % PRODUCT
# Latin letters: xdotool may drop a Cyrillic character under load.
TYPED_JOURNAL = r"\\server\class\journal.csv"


def installer_window(d):
    """The installer's window; its title ends in a space on some pages."""
    def found():
        shown = [w for w in d.windows() if w.name.strip() == TITLE]
        return shown[0] if len(shown) == 1 else None
    return d.wait_for(found, "the installer's window")


def save(d, folder, name, window=None):
    if not folder:
        return
    window = window or installer_window(d)
    d.settled_screenshot(window).save_png(os.path.join(folder, name + ".png"))


def page_changes(d, window, before):
    """Waits until the installer's window shows something else than before."""
    def changed():
        shot = d.settled_screenshot(window)
        return shot if shot.data != before.data else None
    return d.wait_for(changed, "the next page")


def main():
    setup = os.path.abspath(sys.argv[1])
    shots = os.environ.get("WINDOWS_SCREENSHOTS")
    if shots:
        os.makedirs(shots, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="windows-installer-")
    prefix = os.path.join(scratch, "wine")
    try:
        program = launcher_script(scratch, prefix, setup)
        with Desktop(program) as d:
            d.launch()
            window = installer_window(d)
            pages = ["1-welcome", "2-folder", "3-components", "4-journal"]
            for number, page in enumerate(pages):
                before = d.settled_screenshot(window)
                save(d, shots, "installer-" + page)
                if page == "3-components":
                    # The list has the focus: down to the shortcut, space clears it.
                    d.key("Down")
                    d.key("space")
                    save(d, shots, "installer-3-components-no-shortcut")
                    before = d.settled_screenshot(window)
                if page == "4-journal":
                    d.type_text(TYPED_JOURNAL)
                    save(d, shots, "installer-4-journal-typed")
                    before = d.settled_screenshot(window)
                d.key("Return")
                page_changes(d, window, before)
            # The files are copied; the last page comes by itself.
            folder = os.path.join(prefix, "drive_c", "Program Files", PRODUCT)
            d.wait_for(lambda: os.path.exists(os.path.join(folder, "uninstall.exe")),
                       "the installation", timeout=300)
            time.sleep(2)
            save(d, shots, "installer-5-finish")
            # "Запустить программу" has the focus and is ticked: untick it, then "Готово".
            d.key("space")
            d.key("Return")
            check(d.wait_exit(120) == 0, "the installer ended with an error")
        journal = registry_value(prefix, "Software\\computer-architecture", "journal")
        check(journal == TYPED_JOURNAL, "the journal's setting is %r" % journal)
        check(os.path.isfile(os.path.join(folder, "computer-architecture.exe")),
              "the program was not installed")
        check_shortcut(os.path.join(start_menu(prefix), PRODUCT + ".lnk"), "")
        check_shortcut(os.path.join(start_menu(prefix), REPORT_LINK + ".lnk"), "--report")
        desktop = os.path.join(prefix, "drive_c", "users", "Public", "Desktop", PRODUCT + ".lnk")
        check(not os.path.exists(desktop), "a desktop shortcut though it was switched off")
        # The teacher's report from the Start menu, while the typed server is
        # not there: with no console to print to, a message box says why.
        with start_menu_entry(scratch, prefix, REPORT_LINK) as d:
            d.launch()
            box = d.wait_window("Отчёт по журналу результатов", timeout=120)
            save(d, shots, "report-no-journal", box)
            d.key("Return")
            d.wait_exit(120)
    finally:
        subprocess.run(["wineserver", "--kill"], env=wine_environment(prefix))
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    run(main)
