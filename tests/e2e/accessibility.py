#!/usr/bin/env python3
"""A whole session by keyboard alone, heard as a screen reader hears it.

usage: accessibility.py PROGRAM

The program runs in its own virtual X display with its own session bus and
accessibility bus. Keys go in through xdotool; what the program says about
itself is read back over the accessibility bus with pyatspi, as Orca reads it:
the window names, the focused control's name and the texts. Every process the
test starts (X server, session bus, accessibility bus, registry, program) has
ended when it returns.
"""

import os
import signal
import time
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import xdesktop  # noqa: E402
from xdesktop import Desktop, Failure, check, run  # noqa: E402

PUPIL = "Sidorov Ivan"

# The board's pictures in tab order, with the key that puts each in its band
# (None: the processor and the RAM stay in the palette) and its band's caption.
BANDS = {
    "1": "Устройства ввода информации",
    "2": "Устройства вывода информации",
    "3": "Устройства хранения информации",
    "4": "Устройства передачи информации",
}
BOARD = [
    ("Клавиатура", "1"), ("Микрофон", "1"), ("Плоттер", "2"), ("Джойстик", "1"),
    ("Оперативная память", None), ("Сетевая карта", "4"), ("Колонки", "2"),
    ("Процессор", None), ("Модем", "4"), ("Blu-ray диск", "3"), ("Трекбол", "1"),
    ("Жёсткий диск", "3"),
]



def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def _alive(pid):
    """Whether the process exists, as a zombie too."""
    return os.path.exists("/proc/%d" % pid)


class AccessibleDesktop(Desktop):
    """The program with its accessibility bridge on, on the desktop's own
    session bus, which starts the accessibility bus and its registry when the
    program first asks."""

    def environment(self):
        env = super().environment()
        # Qt exposes itself on the accessibility bus even though no desktop asks.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env.pop("NO_AT_BRIDGE", None)
        return env

    def __exit__(self, kind, value, tb):
        # The accessibility services belong to the session, not to the program:
        # once the program has ended they are stopped here, so that what the
        # desktop then finds left over is the program's alone.
        self._stop(self.app)
        self.stop_services(("at-spi",))
        return super().__exit__(kind, value, tb)

    @staticmethod
    def stop_services(names):
        """Stops the session's services whose command line holds one of the names."""
        table = xdesktop._process_table()
        services = [pid for pid in xdesktop._descendants(os.getpid(), table)
                    if any(name in xdesktop._command_line(pid) for name in names)]
        for pid in services:
            _signal(pid, signal.SIGTERM)
        deadline = time.monotonic() + 5
        for pid in services:
            while _alive(pid):
                if time.monotonic() > deadline:
                    _signal(pid, signal.SIGKILL)
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
                time.sleep(0.02)


class ScreenReader:
    """Reads the program's accessibility tree over the accessibility bus."""

    def __init__(self, d):
        self.d = d
        # pyatspi finds the accessibility bus through the session bus and the
        # X display of this process's environment.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = d.bus_address
        os.environ["DISPLAY"] = d.display
        try:
            import pyatspi
        except ImportError:
            # An interpreter of its own (a virtual environment) beside Debian's,
            # which holds pyatspi and its GObject bindings.
            sys.path.append("/usr/lib/python3/dist-packages")
            import pyatspi
        self.pyatspi = pyatspi
        self.app = d.wait_for(self._find_app, "the program on the accessibility bus")

    def _find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop[i]
            if app is not None and app.get_process_id() == self.d.app.pid:
                return app
        return None

    def _walk(self, acc, depth=0):
        if acc is None or depth > 12:
            return
        yield acc
        for i in range(acc.childCount):
            yield from self._walk(acc[i], depth + 1)

    def windows(self):
        self.app.clearCache()
        shown = []
        for i in range(self.app.childCount):
            win = self.app[i]
            if win is not None and win.getState().contains(self.pyatspi.STATE_SHOWING):
                shown.append(win)
        return shown

    def window(self, name):
        """Waits for the shown window of that accessible name."""
        def found():
            for win in self.windows():
                if win.name == name:
                    return win
            return None
        return self.d.wait_for(found, "accessible window %r" % name)

    def focused(self):
        """Every object of the shown windows that says it has the focus: one
        control where the program is right (a combo box and its edit field,
        which say the same name, count as one; Qt 6.8 also said it of a hidden
        item of a combo box's list)."""
        return [acc for win in self.windows() for acc in self._walk(win)
                if acc.getState().contains(self.pyatspi.STATE_FOCUSED)]

    def focused_name(self):
        """The name of the control with the focus; the names of all that say
        they have it when they are not one control, which no name equals."""
        names = sorted({acc.name for acc in self.focused()})
        return names[0] if len(names) == 1 else names

    def wait_focus(self, name):
        return self.d.wait_for(lambda: self.focused_name() == name,
                               "the focus on %r (now %r)" % (name, self.focused_name()))

    def tab_to(self, name, limit=40):
        """Presses Tab until the control of that name has the focus, as a pupil
        who listens does."""
        for _ in range(limit):
            if self.focused_name() == name:
                return
            before = self.focused_name()
            self.d.key("Tab")
            self.d.wait_for(lambda: self.focused_name() != before, "the focus to move from %r"
                            % before)
        raise Failure("Tab never reached %r" % name)

    def named(self, win, name):
        return [acc for acc in self._walk(win) if acc.name == name]

    def text_of(self, win, object_name_part):
        """The names of the labels in a window (a label's name is its text)."""
        return [acc.name for acc in self._walk(win)
                if acc.getRole() == self.pyatspi.ROLE_LABEL and object_name_part in acc.name]


def scenario(program):
    with AccessibleDesktop(program) as d:
        d.launch()
        d.wait_window("Регистрация")
        sr = ScreenReader(d)

        # Registration: the field and the boxes say what they are for.
        sr.window("Регистрация")
        sr.wait_focus("Фамилия, имя")
        d.type_text(PUPIL)
        sr.tab_to("Класс, номер")
        d.type_text("9")
        d.key("Tab")
        sr.wait_focus("Класс, буква")
        d.key("Down")
        sr.tab_to("Начнём, пожалуй =)")
        d.key("Return")

        # The main menu: the arrows are named by what they stand for.
        f1 = sr.window("Архитектура компьютера")
        d.wait_window("Архитектура компьютера")
        sr.wait_focus("Центральный процессор")
        check(sr.named(f1, "Обмен информацией между процессором и магистралью"),
              "the arrow to the processor has no meaningful name")
        sr.tab_to("Устройства ввода информации")
        d.key("Return")

        # A category menu, a device screen and back.
        sr.window("Устройства ввода информации")
        sr.tab_to("Клавиатура")
        d.key("Return")
        klava = sr.window("Клавиатура")
        sr.wait_focus("Назад")
        check(sr.text_of(klava, "устройство с\u00a0набором кнопок"),
              "the keyboard screen's text is not readable")
        d.key("Return")
        sr.window("Устройства ввода информации")
        sr.tab_to("На главную страницу")
        d.key("Return")
        sr.window("Архитектура компьютера")

        # Test 2, sorted by keys alone.
        sr.tab_to("Тест 2")
        d.key("Return")
        sr.window("Тест 2")
        sr.wait_focus("Результат")
        for device, key in BOARD:
            d.key("Tab")
            sr.wait_focus("%s — в палитре" % device)
            if key:
                d.key(key)
                sr.wait_focus("%s — в полосе «%s»" % (device, BANDS[key]))
        d.key("Tab")
        sr.wait_focus("Результат")
        d.key("Return")

        result = sr.window("Отметка за тест 2")
        check(PUPIL in result.description and "Вы набрали 12 баллов" in result.description,
              "the result screen describes itself as %r" % result.description)
        check(sr.text_of(result, PUPIL), "the pupil's name is not readable on the result screen")
        sr.wait_focus("На главную страницу")

        # Exit, by keys: the confirmation and its OK.
        sr.tab_to("Выход")
        d.key("Return")
        d.wait_windows(["Отметка", "Выход из программы"])
        d.key("Return")
        code = d.wait_exit()
        check(code == 0, "the program ended with status %s; output:\n%s" % (code, d.output()))
    left = xdesktop._descendants(os.getpid(), xdesktop._process_table())
    check(not left, "processes left behind: %s" % left)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    program = os.path.abspath(sys.argv[1])
    run(lambda: scenario(program))


if __name__ == "__main__":
    main()
