#!/usr/bin/env python3
"""A whole session by keyboard alone, heard through a real screen reader.

usage: screenreader.py PROGRAM [QT_MAJOR]

Debian's Orca runs in the program's own desktop (its own X server, session bus
and accessibility bus, a private home folder) and speaks in Russian through
speech-dispatcher and espeak-ng into ALSA's null device, so no sound card is
needed. What Orca speaks is read back, line by line, from its debug log; keys
go in through xdotool. Every wait polls for the speech it expects, up to a
deadline. Every process the test starts (X server, buses, Orca, the speech
services, the program) has ended when it returns.

With Qt 5.15 (QT_MAJOR 5) the test is skipped, status 77: a Qt 5.15 program
started in a fresh session joins the accessibility bus only in some starts; in
the others it reports "Error in contacting registry: Not connected to D-Bus
server" and never speaks to Orca, however long the test waits, so the test
could not tell a fault of the program from that.
"""

import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import xdesktop  # noqa: E402
from accessibility import BANDS, BOARD, PUPIL, AccessibleDesktop  # noqa: E402
from xdesktop import Failure, check, run  # noqa: E402

# Orca's role words in Russian, as it speaks them after a control's name.
BUTTON = "кнопка"
COMBO = "выпадающий список с возможностью ввода"
PICTURE = "изображение"

# Where Orca 43 (Debian 12) names a role in other words than Orca 48 (Debian
# 13): what it says is read in Orca 48's words, so that one expectation holds
# for both.
ROLE_WORDS = {"нажимаемая кнопка": "кнопка",
              "редактируемое поле со списком": "выпадающий список с возможностью ввода"}

LOCALE = "ru_RU.UTF-8"


def in_current_words(line):
    """A line Orca said, with a no-break space as a space and the role words
    of either version of Orca in Orca 48's."""
    line = line.replace('\xa0', ' ')
    for old, new in ROLE_WORDS.items():
        line = line.replace(old, new)
    return line

# speech-dispatcher's settings: espeak-ng speaks into ALSA's null device.
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
LogDir "{log_dir}"
"""

# The services a screen reader's session runs besides the program; they end
# with the test.
SESSION_SERVICES = ("at-spi", "orca", "speech-dispatcher", "sd_espeak-ng", "dconf-service")


class Speech:
    """What Orca says, read from its debug log as it writes it. The log goes
    to a pseudo-terminal: on a terminal Orca writes each line at once, to a
    file only when its buffer fills."""

    # "SPEECH OUTPUT: 'Тест 2.'{...}": the text, then the voice it was spoken in.
    SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\}|None)?$")

    def __init__(self):
        self.master, self.slave = pty.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self._lock = threading.Lock()
        self._log = []
        self._spoken = []
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break  # the terminal closed
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for raw in lines:
                line = raw.decode(errors="replace").rstrip("\r")
                found = self.SPOKEN.search(line)
                with self._lock:
                    self._log.append(line)
                    if found:
                        self._spoken.append(found.group(1))

    def close(self):
        for fd in (self.slave, self.master):
            try:
                os.close(fd)
            except OSError:
                pass

    def spoken(self, since=0):
        with self._lock:
            return self._spoken[since:]

    def mark(self):
        """The point from which the next wait listens."""
        with self._lock:
            return len(self._spoken)

    def save_log(self, path):
        with self._lock:
            lines = list(self._log)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")


class SpeakingDesktop(AccessibleDesktop):
    """The program on its own desktop with Orca listening. Orca switches the
    program's accessibility on by itself, as on a pupil's computer."""

    def __init__(self, program):
        super().__init__(program)
        self.speech = None
        self.orca = None
        self._private = None

    def __enter__(self):
        super().__enter__()
        self._private = tempfile.TemporaryDirectory(prefix="e2e-orca-")
        self.locales = os.path.join(self._private.name, "locale")
        os.makedirs(self.locales)
        xdesktop.make_locale(self.locales, LOCALE)
        return self

    def environment(self):
        env = super().environment()
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        return env

    def orca_environment(self):
        env = self.environment()
        for var in list(env):
            if var.startswith("LC_"):
                del env[var]
        env.update(LANG=LOCALE, LANGUAGE="ru", LC_ALL=LOCALE, LOCPATH=self.locales,
                   GSETTINGS_BACKEND="memory")
        return env

    def start_orca(self):
        env = self.orca_environment()
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        settings = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(log_dir=os.path.join(self.home, "speechd-log")))
        self.wait_no_other_orca()
        self.turn_screen_reader_on()
        self.speech = Speech()
        self.orca = subprocess.Popen(
            ["orca", "--user-prefs", os.path.join(self.home, "orca"),
             "--debug-file", self.speech.path],
            env=env, stdin=subprocess.DEVNULL, stdout=self.speech.slave,
            stderr=self.speech.slave, preexec_fn=xdesktop._die_with_parent)
        # Orca says that it has started ("Чтение с экрана включено") once it
        # listens to the desktop and speaks.
        self.wait_for(lambda: self.orca.poll() is not None or self.speech.spoken(),
                      "Orca to start")
        check(self.orca.poll() is None, "Orca ended at start (status %s)" % self.orca.returncode)

    def turn_screen_reader_on(self):
        """Says on the session's accessibility status that a screen reader is
        on, as a desktop does when its user turns the screen reader on (Orca
        started by hand says only that accessibility is on). Qt 5 listens to
        the former alone."""
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
             "string:ScreenReaderEnabled", "variant:boolean:true"],
            env=self.environment(), capture_output=True, timeout=xdesktop.WAIT_SECONDS)
        check(result.returncode == 0, "the accessibility bus did not take the screen reader's "
              "status: %s" % result.stderr.decode(errors="replace"))

    def wait_no_other_orca(self):
        """Orca declines to start beside another Orca of the same user."""
        def others():
            found = []
            for pid in xdesktop._process_table():
                try:
                    with open("/proc/%d/comm" % pid) as f:
                        name = f.read().strip()
                    owner = os.stat("/proc/%d" % pid).st_uid
                except OSError:
                    continue
                if name == "orca" and owner == os.getuid():
                    found.append(str(pid))
            return found
        deadline = time.monotonic() + xdesktop.WAIT_SECONDS
        while others():
            check(time.monotonic() < deadline,
                  "another Orca of this user is running (%s): Orca starts only once per user"
                  % " ".join(others()))
            time.sleep(0.2)

    def hear(self, text, since, what=None):
        """Waits until Orca has said something containing text since the mark."""
        def heard():
            check(self.orca.poll() is None, "Orca ended (status %s)" % self.orca.returncode)
            return any(text in in_current_words(line) for line in self.speech.spoken(since))
        try:
            self.wait_for(heard, what or "Orca to say %r" % text)
        except Failure as failure:
            said = self.speech.spoken(since)
            raise Failure("%s; Orca said since then: %s" % (failure, said)) from None

    def press_and_hear(self, key, *texts):
        """Presses a key and waits until Orca has said each of the texts."""
        since = self.speech.mark()
        self.key(key)
        for text in texts:
            self.hear(text, since, "Orca to say %r after %s" % (text, key))
        return since

    def tab_to(self, text, role, limit=30):
        """Presses Tab until Orca names the control, as a pupil who listens does:
        after each Tab it waits for Orca to speak the next control's role."""
        for _ in range(limit):
            since = self.press_and_hear("Tab", role)
            if any(text in in_current_words(line) for line in self.speech.spoken(since)):
                return
        raise Failure("Tab never reached %r" % text)

    def __exit__(self, kind, value, tb):
        if kind is not None and self.speech and self.artefacts:
            os.makedirs(self.artefacts, exist_ok=True)
            self.speech.save_log(os.path.join(self.artefacts, "orca-debug.log"))
        self._stop(self.app)
        self._stop(self.orca)
        self.stop_services(SESSION_SERVICES)
        if self.speech:
            self.speech.close()
        if self._private:
            self._private.cleanup()
        return super().__exit__(kind, value, tb)


def registration(d):
    d.launch()
    d.hear("Регистрация", 0)
    d.hear("Фамилия, имя", 0)
    d.type_text(PUPIL)
    d.press_and_hear("Tab", "Начнём, пожалуй =) " + BUTTON)
    d.press_and_hear("Tab", "Класс, номер " + COMBO)
    d.press_and_hear("Down", "7")
    d.press_and_hear("Tab", "Класс, буква " + COMBO)
    d.press_and_hear("Down", "а")
    # Away and back: the boxes keep their names, now with a number and a letter.
    d.press_and_hear("Tab", "Фамилия, имя")
    d.press_and_hear("shift+Tab", "Класс, буква " + COMBO, "а.")
    d.press_and_hear("shift+Tab", "Класс, номер " + COMBO, "7.")
    d.press_and_hear("shift+Tab", "Начнём, пожалуй =) " + BUTTON)


def main_menu(d):
    d.press_and_hear("Return", "Архитектура компьютера",
                     "В основу архитектуры современных персональных компьютеров положен",
                     "Центральный процессор " + BUTTON)


def board(d):
    d.tab_to("Тест 2 " + BUTTON, BUTTON)
    d.press_and_hear("Return", "Тест 2", "Перетащите устройство",
                     "С клавиатуры: клавишей Tab выберите картинку",
                     "Клавиши от 1 до 4 кладут её в полосу",
                     "Клавиша 0 возвращает её в палитру, стрелки передвигают её",
                     "«Результат» и нажмите Enter",
                     "Результат " + BUTTON)

    def in_band(device, key):
        return "%s — в полосе «%s» %s" % (device, BANDS[key], PICTURE)

    for device, key in BOARD:
        d.press_and_hear("Tab", "%s — в палитре %s" % (device, PICTURE))
        if not key:
            continue
        d.press_and_hear(key, in_band(device, key))
        if device == "Клавиатура":
            # Back to the palette and in again.
            d.press_and_hear("0", "Клавиатура — в палитре " + PICTURE)
            d.press_and_hear(key, in_band(device, key))
        if device == "Плоттер":
            # The first picture in the output band lies at its top: one long
            # step up takes it into the input band, one down back again.
            d.press_and_hear("shift+Up", in_band(device, "1"))
            d.press_and_hear("shift+Down", in_band(device, key))
    d.press_and_hear("Tab", "Результат " + BUTTON)
    d.press_and_hear("Return", "Отметка за тест 2",
                     "%s. Вы набрали 12 баллов. Ваша отметка" % PUPIL, "5. Так держать",
                     "На главную страницу " + BUTTON)


def leave(d):
    d.press_and_hear("Tab", "Выход " + BUTTON)
    d.press_and_hear("Return", "Вы уверены?")
    d.key("Return")
    code = d.wait_exit()
    check(code == 0, "the program ended with status %s; output:\n%s" % (code, d.output()))


def scenario(program):
    for tool in ("orca", "speech-dispatcher", "localedef"):
        check(shutil.which(tool), "%s is not installed (the Makefile installs it)" % tool)
    with SpeakingDesktop(program) as d:
        d.start_orca()
        registration(d)
        main_menu(d)
        board(d)
        leave(d)
    left = xdesktop._descendants(os.getpid(), xdesktop._process_table())
    check(not left, "processes left behind: %s" % left)


SKIPPED = 77


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    if sys.argv[2:] == ["5"]:
        print("SKIP: with Qt 5.15 the program joins the accessibility bus of a fresh session "
              "only in some starts (\"Error in contacting registry: Not connected to D-Bus "
              "server\"), so Orca's speech cannot be checked reliably")
        sys.exit(SKIPPED)
    program = os.path.abspath(sys.argv[1])
    run(lambda: scenario(program))


if __name__ == "__main__":
    main()
