"""Runs the real program in its own virtual X display and works it as a person
does: real pointer and key events through xdotool, and only what a person sees
read back (window titles, positions and the pixels on the screen).

The display has a window manager, as a pupil's desktop has: Debian's openbox,
which draws the title bars with their close boxes, places and focuses the
windows and passes a press on a close box to the program (close_box).

Every wait polls with a deadline; the X server and the program die with the
test script, even when the script itself is killed.

Each desktop brings its own session bus (or, where no bus daemon is installed,
an address that leads nowhere), so the program never finds or starts the
machine's own bus, and the test does the same wherever it runs. The script
adopts every process its children leave behind; at the end it stops them all
and fails if the program left one running or one outlives the test.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TWIPS_PER_PIXEL = 15
SCREEN_SIZE = (1280, 1024)
# Generous: the machine that runs the suite may be busy building.
WAIT_SECONDS = float(os.environ.get("E2E_WAIT_SECONDS", "30"))
# A folder: each time a scenario has waited for a window, the screen is saved
# there as NNN-TITLE.png, numbered through the whole run.
WINDOW_SHOTS = os.environ.get("E2E_WINDOW_SHOTS")
# Keyboard layouts for each X server, e.g. "us,ru": xdotool types a letter
# missing from the keyboard by binding it to a spare key for a moment, which a
# program that reads the layout once (Wine) takes for another letter; with the
# letter's layout there, xdotool finds it on a key.
KEYBOARD_LAYOUTS = os.environ.get("E2E_KEYBOARD_LAYOUTS")
_shots_saved = 0
# Set to 0 for a bare display without a window manager: the Windows build's
# tests under Wine run so.
WINDOW_MANAGER = os.environ.get("E2E_WINDOW_MANAGER", "1") != "0"

_PR_SET_PDEATHSIG = 1
_PR_SET_CHILD_SUBREAPER = 36


def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _adopt_orphans():
    """Makes this script the parent of every process its descendants leave behind
    (daemons that fork away), so that it can find and stop them."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_CHILD_SUBREAPER, 1)


def _process_table():
    """{pid: (parent pid, state letter)} of every process now."""
    table = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name in parentheses may hold spaces and parentheses.
        fields = stat[stat.rindex(b")") + 2:].split()
        table[int(entry)] = (int(fields[1]), fields[0].decode())
    return table


def _descendants(root, table):
    children = {}
    for pid, (parent, _) in table.items():
        children.setdefault(parent, []).append(pid)
    found, todo = [], list(children.get(root, []))
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip() or "?"
    except OSError:
        return "?"


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def make_locale(folder, name):
    """Compiles a locale ("ru_RU.UTF-8") into a folder of the test's own, for
    LOCPATH: the test has it whatever the system has installed, and the
    system's locales stay as they are."""
    target = os.path.join(folder, name)
    if os.path.exists(os.path.join(target, "LC_CTYPE")):
        return
    language, charset = name.split(".")
    # localedef may warn (and say so in its status) while writing a locale
    # that works; what counts is the locale it leaves.
    result = subprocess.run(["localedef", "-i", language, "-f", charset, target],
                            capture_output=True, timeout=300)
    check(os.path.exists(os.path.join(target, "LC_CTYPE")),
          "localedef made no %s locale: %s" % (name, result.stderr.decode(errors="replace")))


def _start_reporting(command, what, env=None):
    """Starts command(fd), a server that writes one line to the descriptor fd
    once it is ready (its display number, its address), and returns the
    process and that line."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(command(write_end), pass_fds=(write_end,), env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=_die_with_parent)
    os.close(write_end)
    line = b""
    deadline = time.monotonic() + WAIT_SECONDS
    os.set_blocking(read_end, False)
    while not line.endswith(b"\n"):
        check(time.monotonic() < deadline, "%s did not start" % what)
        check(proc.poll() is None, "%s ended at start" % what)
        try:
            chunk = os.read(read_end, 256)
        except BlockingIOError:
            time.sleep(0.05)
            continue
        if not chunk:
            break
        line += chunk
    os.close(read_end)
    return proc, line.decode().strip()


class Window:
    def __init__(self, wid, name, x, y, width, height, zoom=1.0):
        self.id = wid
        self.name = name
        self.x, self.y, self.width, self.height = x, y, width, height
        # The program's zoom: pixels per layout pixel (15 twips).
        self.zoom = zoom

    def __repr__(self):
        return "Window(%s %r %dx%d+%d+%d)" % (self.id, self.name, self.width, self.height,
                                            self.x, self.y)

    def point(self, tx, ty):
        """Screen pixel of a point given in client twips."""
        return (self.x + round(tx * self.zoom / TWIPS_PER_PIXEL),
                self.y + round(ty * self.zoom / TWIPS_PER_PIXEL))

    def size_twips(self):
        return (round(self.width * TWIPS_PER_PIXEL / self.zoom),
                round(self.height * TWIPS_PER_PIXEL / self.zoom))

    def has_size(self, width, height):
        """Whether the client area is that many twips at the zoom (within a pixel
        of rounding when zoomed)."""
        slack = 0 if self.zoom == 1 else 1
        return all(abs(px - twips * self.zoom / TWIPS_PER_PIXEL) <= slack
                   for px, twips in ((self.width, width), (self.height, height)))


class Image:
    """A screenshot as RGB rows."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def boxes_of(self, colour, tolerance=6):
        """Bounding box (x, y, w, h) of the pixels near one colour, per 4-connected region
        of at least 20 pixels, sorted by position."""
        w, h = self.width, self.height
        match = bytearray(w * h)
        r0, g0, b0 = colour
        d = self.data
        for i in range(w * h):
            j = i * 3
            if (abs(d[j] - r0) <= tolerance and abs(d[j + 1] - g0) <= tolerance
                    and abs(d[j + 2] - b0) <= tolerance):
                match[i] = 1
        boxes = []
        for start in range(w * h):
            if match[start] != 1:
                continue
            stack = [start]
            match[start] = 2
            xs, ys, count = [], [], 0
            while stack:
                i = stack.pop()
                x, y = i % w, i // w
                xs.append(x)
                ys.append(y)
                count += 1
                for n in ((i - 1) if x > 0 else -1, (i + 1) if x < w - 1 else -1,
                          i - w if y > 0 else -1, i + w if y < h - 1 else -1):
                    if n >= 0 and match[n] == 1:
                        match[n] = 2
                        stack.append(n)
            if count >= 20:
                boxes.append((min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
        return sorted(boxes, key=lambda b: (b[1], b[0]))

    def crop(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows.append(self.data[start:start + width * 3])
        return Image(width, height, b"".join(rows))

    def count_not(self, colour, tolerance=40):
        """How many pixels differ clearly from one colour."""
        r0, g0, b0 = colour
        d = self.data
        n = 0
        for j in range(0, len(d), 3):
            if (abs(d[j] - r0) > tolerance or abs(d[j + 1] - g0) > tolerance
                    or abs(d[j + 2] - b0) > tolerance):
                n += 1
        return n

    def ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(self.ppm())

    def save_png(self, path):
        subprocess.run(["convert", "ppm:-", path], input=self.ppm(), check=True, timeout=60)


def _parse_ppm(blob):
    fields = []
    pos = 0
    while len(fields) < 4:
        while blob[pos:pos + 1].isspace():
            pos += 1
        if blob[pos:pos + 1] == b"#":
            pos = blob.index(b"\n", pos) + 1
            continue
        end = pos
        while not blob[end:end + 1].isspace():
            end += 1
        fields.append(blob[pos:end])
        pos = end
    pos += 1
    check(fields[0] == b"P6" and fields[3] == b"255", "unexpected screenshot format")
    width, height = int(fields[1]), int(fields[2])
    return Image(width, height, blob[pos:pos + width * height * 3])


class Desktop:
    """One X server with the program in it. Use as a context manager."""

    def __init__(self, program, home=None, wrapper=(), artefacts=None, screen_size=SCREEN_SIZE,
                 args=(), whole_windows=False):
        self.program = program
        self.window_manager = WINDOW_MANAGER
        self.screen_size = tuple(screen_size)
        self.args = list(args)
        # Set when every window the program shows must lie whole on the screen.
        self.whole_windows = whole_windows
        # The program's zoom as measured by the caller; windows carry it.
        self.zoom = 1.0
        self.home = home
        self.wrapper = list(wrapper)
        self.artefacts = artefacts or os.environ.get("E2E_ARTEFACTS")
        self.xvfb = None
        self.wm = None
        self._wm_tmp = None
        self.bus = None
        self.bus_address = None
        self.app = None
        self.display = None
        self._tmp = None
        self._bus_tmp = None
        self._log = None

    # -- set-up and tear-down --------------------------------------------

    def __enter__(self):
        _adopt_orphans()
        self._start_x()
        if self.window_manager:
            self._start_window_manager()
        self._start_bus()
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.artefacts and self.xvfb:
            try:
                os.makedirs(self.artefacts, exist_ok=True)
                self.screenshot_root().save_ppm(os.path.join(self.artefacts, "failure.ppm"))
            except Exception:
                pass
        self._stop(self.app)
        left_by_program = self._stop_strays(exclude=(self.xvfb, self.wm, self.bus))
        self._stop(self.bus)
        self._stop(self.wm)
        self._stop(self.xvfb)
        outliving = self._stop_strays()
        for tmp in (self._tmp, self._bus_tmp, self._wm_tmp):
            if tmp:
                tmp.cleanup()
        if kind is None:
            check(not left_by_program,
                  "the program left processes running: %s" % "; ".join(left_by_program))
            check(not outliving, "processes outlived the test: %s" % "; ".join(outliving))
        return False

    def _stop_strays(self, exclude=()):
        """Stops every live descendant of this script outside the subtrees of the
        processes in exclude, and returns their command lines."""
        def strays():
            table = _process_table()
            kept = set()
            for proc in exclude:
                if proc is not None:
                    kept.add(proc.pid)
                    kept.update(_descendants(proc.pid, table))
            found = []
            for pid in _descendants(os.getpid(), table):
                if pid in kept:
                    continue
                if table[pid][1] == "Z":
                    if table[pid][0] == os.getpid() and pid not in self._own_children():
                        try:
                            os.waitpid(pid, os.WNOHANG)  # an adopted orphan that ended
                        except ChildProcessError:
                            pass
                    continue
                found.append(pid)
            return found

        # A moment for processes that end by themselves once their bus or
        # parent has gone.
        deadline = time.monotonic() + 5
        found = strays()
        while found and time.monotonic() < deadline:
            time.sleep(0.1)
            found = strays()
        names = ["%d %s" % (pid, _command_line(pid)) for pid in found]
        for sig in (signal.SIGTERM, signal.SIGKILL):
            for pid in found:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while found and time.monotonic() < deadline:
                time.sleep(0.05)
                found = strays()
        return names

    def _own_children(self):
        """The processes this object started and waits for itself."""
        return {proc.pid for proc in (self.xvfb, self.wm, self.bus, self.app) if proc is not None}

    def _start_x(self):
        self.xvfb, number = _start_reporting(
            lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0",
                        "%dx%dx24" % self.screen_size, "-nolisten", "tcp", "-noreset"],
            "the X server")
        self.display = ":" + number
        check(self.display != ":", "the X server gave no display number")
        # Under openbox the keys typed right after a Cyrillic letter were lost
        # when xdotool had to bind the letter to a spare key (tried): with a
        # Russian layout beside the English one, every letter is on a key.
        layouts = KEYBOARD_LAYOUTS or ("us,ru" if self.window_manager else None)
        if layouts:
            subprocess.run(["setxkbmap", "-display", self.display, "-layout", layouts],
                           check=True, timeout=60)

    def _start_window_manager(self):
        """openbox with Debian's own settings (a home folder of its own, so that
        no settings of the machine's user count), once it manages the display."""
        self._wm_tmp = tempfile.TemporaryDirectory(prefix="e2e-wm-")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "DISPLAY", "WAYLAND"))}
        env.update(DISPLAY=self.display, HOME=self._wm_tmp.name,
                   XDG_CONFIG_HOME=os.path.join(self._wm_tmp.name, ".config"),
                   DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(self._wm_tmp.name, "no-bus"))
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=_die_with_parent)

        def managing():
            check(self.wm.poll() is None, "openbox ended at start")
            return "Openbox" in self._wmctrl("-m", check_ok=False)
        self.wait_for(managing, "openbox to manage the display")

    def _run_on_display(self, tool, *args, check_ok=True):
        """Runs an X tool on this display and returns what it printed."""
        env = dict(os.environ, DISPLAY=self.display)
        result = subprocess.run([tool] + [str(a) for a in args], env=env,
                                capture_output=True, timeout=WAIT_SECONDS)
        if check_ok and result.returncode != 0:
            raise Failure("%s %s failed: %s" % (tool, " ".join(map(str, args)),
                                                 result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def _wmctrl(self, *args, check_ok=True):
        return self._run_on_display("wmctrl", *args, check_ok=check_ok)

    def close_box(self, window):
        """Presses the close box of a window's title bar, through the window
        manager, as a click on it does."""
        check(self.wm is not None, "no window manager to press the close box")
        self._wmctrl("-i", "-c", window.id)

    def _start_bus(self):
        """A session bus of this desktop's own, which ends with it; or, without a
        bus daemon on the machine, an address where no bus answers, so that the
        program starts none itself."""
        self._bus_tmp = tempfile.TemporaryDirectory(prefix="e2e-bus-")
        daemon = shutil.which("dbus-daemon")
        if daemon is None:
            self.bus_address = "unix:path=" + os.path.join(self._bus_tmp.name, "no-bus")
            return
        # The services the bus starts (the accessibility bus) keep their
        # sockets and files in the bus's own folder.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "DBUS_", "AT_SPI_", "DISPLAY", "WAYLAND"))}
        env["HOME"] = self._bus_tmp.name
        env["XDG_RUNTIME_DIR"] = self._bus_tmp.name
        self.bus, self.bus_address = _start_reporting(
            lambda fd: [daemon, "--session", "--nofork", "--nopidfile", "--nosyslog",
                        "--address=unix:dir=" + self._bus_tmp.name, "--print-address=%d" % fd],
            "the session bus", env=env)
        check(self.bus_address, "the session bus gave no address")

    def environment(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_", "AT_SPI_"))}
        env["DISPLAY"] = self.display
        env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("XAUTHORITY", None)
        if self.home is None:
            self._tmp = tempfile.TemporaryDirectory(prefix="e2e-home-")
            self.home = self._tmp.name
        env["HOME"] = self.home
        for var, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                         ("XDG_DATA_HOME", ".local/share"), ("XDG_STATE_HOME", ".local/state"),
                         ("XDG_RUNTIME_DIR", "runtime")):
            env[var] = os.path.join(self.home, sub)
        return env

    def launch(self):
        env = self.environment()
        # In a sanitizer build: the program keeps every screen until it ends and
        # leaves them to the system then, so a leak check at its end would list
        # them all (the in-process tests, which tear the screens down, check
        # leaks); and LeakSanitizer cannot work in a process under strace.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        # To a file, not a pipe: a program that writes much (a sanitizer's
        # report at exit) would block on a full pipe nobody reads yet.
        self._log = tempfile.TemporaryFile()
        self.app = subprocess.Popen(self.wrapper + [self.program] + self.args, env=env,
                                    stdout=self._log, stderr=subprocess.STDOUT,
                                    preexec_fn=_die_with_parent)
        return self.app

    @staticmethod
    def _stop(proc):
        if proc is None or proc.poll() is not None:
            return
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(5)

    def wait_exit(self, timeout=WAIT_SECONDS):
        try:
            code = self.app.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program is still running")
        return code

    def output(self):
        if self._log is None:
            return ""
        self._log.seek(0)
        return self._log.read().decode(errors="replace")

    # -- xdotool ---------------------------------------------------------

    def xdo(self, *args, check_ok=True):
        return self._run_on_display("xdotool", *args, check_ok=check_ok)

    def windows(self):
        """The program's visible windows."""
        out = self.xdo("search", "--onlyvisible", "--class", ".", "getwindowgeometry", "--shell",
                       "%@", "getwindowname", "%@", check_ok=False)
        lines = out.split("\n")
        geometries = []
        current = {}
        consumed = 0
        for i, line in enumerate(lines):
            key, sep, value = line.partition("=")
            if not sep or key not in ("WINDOW", "X", "Y", "WIDTH", "HEIGHT", "SCREEN"):
                break
            current[key] = value
            if key == "SCREEN":
                geometries.append(current)
                current = {}
            consumed = i + 1
        names = lines[consumed:consumed + len(geometries)]
        if len(names) < len(geometries):
            return []  # a window went away meanwhile; the caller polls again
        # xdotool adds a window's place in its parent to its place on the
        # screen, which is wrong for a window the window manager has put in a
        # frame: the places on the screen are X's own.
        places = self._places_on_screen()
        if any(int(g["WINDOW"]) not in places for g in geometries):
            return []
        shown = [Window(g["WINDOW"], name, *places[int(g["WINDOW"])], int(g["WIDTH"]),
                        int(g["HEIGHT"]), self.zoom) for g, name in zip(geometries, names)]
        if self.whole_windows:
            width, height = self.screen_size
            for w in shown:
                check(w.x >= 0 and w.y >= 0 and w.x + w.width <= width and w.y + w.height <= height,
                      "%r is not whole on the %dx%d screen" % (w, width, height))
        return shown

    _TREE_LINE = re.compile(r"^\s*(0x[0-9a-f]+)\s.*\s\d+x\d+[+-]-?\d+[+-]-?\d+"
                            r"\s+\+(-?\d+)\+(-?\d+)\s*$")

    def _places_on_screen(self):
        """{window id: (x, y)}, every window's top left corner on the screen."""
        out = self._run_on_display("xwininfo", "-root", "-tree", check_ok=False)
        places = {}
        for line in out.split("\n"):
            match = self._TREE_LINE.match(line)
            if match:
                places[int(match.group(1), 16)] = (int(match.group(2)), int(match.group(3)))
        return places

    def titles(self):
        return sorted(w.name for w in self.windows())

    def wait_for(self, predicate, what, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        delay = 0.02
        while True:
            if self.app is not None and self.app.poll() is not None:
                raise Failure("the program ended (status %s) while waiting for %s; output:\n%s"
                              % (self.app.returncode, what, self.output()))
            result = predicate()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure("timed out waiting for %s; windows now: %s"
                              % (what, self.windows()))
            time.sleep(delay)
            delay = min(delay * 1.5, 0.25)

    def wait_window(self, title, alone=True, timeout=WAIT_SECONDS):
        """Waits until a window with this title is shown (and, when alone, is the only
        window of the program shown) and returns it."""
        def found():
            shown = self.windows()
            match = [w for w in shown if w.name == title]
            if len(match) == 1 and (not alone or len(shown) == 1):
                return match[0]
            return None
        window = self.wait_for(found, "window %r%s" % (title, " alone" if alone else ""), timeout)
        self._save_shot(title, window)
        return window

    def wait_windows(self, titles, timeout=WAIT_SECONDS):
        """Waits until exactly these titles are shown."""
        want = sorted(titles)
        self.wait_for(lambda: self.titles() == want, "windows %r" % want, timeout)
        windows = {w.name: w for w in self.windows()}
        self._save_shot(titles[-1], windows[titles[-1]])
        return windows

    def _save_shot(self, title, window):
        """With E2E_WINDOW_SHOTS set, saves the screen once the window is drawn."""
        global _shots_saved
        if not WINDOW_SHOTS:
            return
        _shots_saved += 1
        os.makedirs(WINDOW_SHOTS, exist_ok=True)
        name = "%03d-%s.png" % (_shots_saved, title.strip().replace("/", "-").replace(" ", "_"))
        self.settled_screenshot(window)
        self.screenshot_root().save_png(os.path.join(WINDOW_SHOTS, name))

    def wait_no_window(self, title, timeout=WAIT_SECONDS):
        self.wait_for(lambda: all(w.name != title for w in self.windows()),
                      "window %r to close" % title, timeout)

    # -- input -----------------------------------------------------------

    def click(self, window, tx, ty, button=1):
        x, y = window.point(tx, ty)
        self.xdo("mousemove", x, y, "click", button)

    def click_rect(self, window, rect, button=1):
        left, top, width, height = rect
        self.click(window, left + width / 2, top + height / 2, button)

    def key(self, *names):
        self.xdo("key", "--delay", 30, *names)

    def type_text(self, text):
        self.xdo("type", "--delay", 40, text)

    def drag(self, window, start, end, steps=12, button=1):
        """Presses on start, moves to end in steps, releases there (client twips)."""
        sx, sy = window.point(*start)
        ex, ey = window.point(*end)
        args = ["mousemove", sx, sy, "mousedown", button]
        for i in range(1, steps + 1):
            args += ["sleep", "0.01", "mousemove", sx + (ex - sx) * i // steps,
                     sy + (ey - sy) * i // steps]
        self.xdo(*args, "mouseup", button)

    # -- what is on the screen ---------------------------------------------

    def screenshot_root(self, window=None):
        env = dict(os.environ, DISPLAY=self.display)
        crop = ["-crop", "%dx%d+%d+%d" % (window.width, window.height, window.x, window.y)] \
            if window else []
        blob = subprocess.run(["import", "-silent", "-window", "root"] + crop
                              + ["-depth", "8", "ppm:-"], env=env,
                              capture_output=True, check=True, timeout=WAIT_SECONDS).stdout
        return _parse_ppm(blob)

    def screenshot(self, window):
        """The client area of a window as shown on the screen."""
        return self.screenshot_root(window)

    def settled_screenshot(self, window, timeout=WAIT_SECONDS):
        """A screenshot taken once two in a row agree, so that painting has finished."""
        last = [None]

        def same():
            shot = self.screenshot(window)
            if last[0] is not None and last[0].data == shot.data:
                return shot
            last[0] = shot
            return None
        return self.wait_for(same, "window %r to finish painting" % window.name, timeout)


def run(main):
    """Runs a scenario with an overall deadline and a readable failure."""
    limit = int(os.environ.get("E2E_SCENARIO_SECONDS", "240"))

    def expired(signum, frame):
        raise Failure("the scenario took longer than %d s" % limit)
    signal.signal(signal.SIGALRM, expired)
    signal.signal(signal.SIGTERM, lambda s, f: sys.exit(1))
    signal.alarm(limit)
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
    print("PASS")
