#!/usr/bin/env python3
"""Whole sessions with the real program in a real (virtual) window.

usage: scenarios.py SCENARIO PROGRAM

Positions, sizes and captions are the layouts' own, in twips of the client
area, read from screens.json, which screen-dump writes from the program's
tables (E2E_SCREENS names it; CTest makes it first, the fixture
screen_layouts); so are the menus' ways between screens. The script turns
positions into pixels on the screen from each window's position.
"""

import csv
import fcntl
import io
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import xdesktop  # noqa: E402
from xdesktop import Desktop, Failure, check, run  # noqa: E402

# The message boxes' titles.
ERROR = "Ошибка!"
EXIT = "Выход из программы"
JOURNAL_BOX = "Журнал результатов"

# RGB of the button colours, which tell the result screens apart.
EXIT_RED = (255, 128, 128)
MAIN_PAGE_GREEN = (192, 255, 192)
BLACK = (0, 0, 0)


_layouts = None


def layouts():
    """Every screen's layout by its name, as screens.json states it: the
    window's caption and client area, and the controls, each with its
    rectangle in the client area ("at"; the layout's own "rect" is within its
    frame) and, for a button of a menu, its "target"."""
    global _layouts
    if _layouts is None:
        path = os.environ.get("E2E_SCREENS", "")
        check(os.path.isfile(path),
              "E2E_SCREENS names no screens.json (screen-dump OUTDIR writes it): %r" % path)
        with open(path, encoding="utf-8") as f:
            screens = {screen["name"]: screen for screen in json.load(f)}
        for screen in screens.values():
            controls = {control["name"]: control for control in screen["controls"]}
            for control in screen["controls"]:
                left, top, width, height = control["rect"]
                parent = control["parent"]
                while parent:
                    left += controls[parent]["rect"][0]
                    top += controls[parent]["rect"][1]
                    parent = controls[parent]["parent"]
                control["at"] = (left, top, width, height)
        _layouts = screens
    return _layouts


def layout(name):
    check(name in layouts(), "screens.json has no screen %r" % name)
    return layouts()[name]


def caption(name):
    """A screen's window caption, by which the desktop finds its window."""
    return layout(name)["caption"]


def client(name):
    """A screen's client area in twips."""
    return tuple(layout(name)["client"])


def control(screen, name):
    for found in layout(screen)["controls"]:
        if found["name"] == name:
            return found
    raise Failure("%s has no control %r in screens.json" % (screen, name))


def rect(screen, name):
    """A control's rectangle in its screen's client area."""
    return control(screen, name)["at"]


def captioned(screen, text, kind="button"):
    """The rectangle of the one control of that kind with that caption."""
    found = [c["at"] for c in layout(screen)["controls"] if c["kind"] == kind and c["text"] == text]
    check(len(found) == 1, "%s: %d %ss captioned %r" % (screen, len(found), kind, text))
    return found[0]


def routes(screen):
    """The buttons of a menu's table on a screen, each as (its rectangle, the
    screen it opens, None for the exit confirmation, its caption), in tab
    order."""
    buttons = sorted((c for c in layout(screen)["controls"] if "target" in c),
                     key=lambda c: (c["tab"] is None, c["tab"] or 0))
    return [(c["at"], c["target"], c["text"]) for c in buttons]


def words(text):
    return set(re.findall(r"[\w-]+", text.lower()))


def check_named(button_text, screen):
    """A button that opens a screen says which: every word of the screen's
    caption is on the button ("Жёсткий диск (HDD)" opens "Жёсткий диск")."""
    check(words(caption(screen)) <= words(button_text),
          "the button %r opens %r" % (button_text, caption(screen)))


def button_to(screen, target):
    """The rectangle of the button of a menu that opens target (None: the exit)."""
    found = [at for at, to, _ in routes(screen) if to == target]
    check(len(found) == 1, "%s: %d buttons lead to %r" % (screen, len(found), target))
    return found[0]


def way_back(name):
    """For a screen with one way out of it (an information screen): that button
    and the screen it leads to; None for any other screen."""
    ways = routes(name)
    return ways[0][:2] if len(ways) == 1 and ways[0][1] else None


# The registration, where the program starts, and the main menu it leads to.
F0 = "f0"
F1 = "f1"


def check_size(window, screen):
    width, height = client(screen)
    check(window.has_size(width, height),
          "%r: client area %s twips, expected %s" % (window.name, window.size_twips(),
                                                     (width, height)))


def inside(rect):
    """A point well inside the edit part of a combo box or text box (left of any arrow)."""
    left, top, width, height = rect
    return (left + min(width / 3, 300), top + height / 2)


def error_box_dismissed(d, press):
    """Presses the registration button, expects the error box over the registration
    screen, closes it with the key given and returns the box's width, which follows
    the length of its message."""
    f0 = d.wait_window(caption(F0))
    d.click_rect(f0, rect(F0, "command1"))
    boxes = d.wait_windows([caption(F0), ERROR])
    box = boxes[ERROR]
    # The box stands over the registration screen, not somewhere else.
    check(abs((box.x + box.width / 2) - (f0.x + f0.width / 2)) < f0.width,
          "the error box is far from the registration screen: %r %r" % (box, f0))
    d.key(press)
    d.wait_window(caption(F0))
    return box.width


def register(d, name, with_errors=False):
    f0 = d.wait_window(caption(F0))
    check_size(f0, F0)
    if with_errors:
        # Everything empty: "Введите фамилию и имя."
        no_name = error_box_dismissed(d, "Return")
    d.click(f0, *inside(rect(F0, "Text1")))
    d.type_text(name)
    if with_errors:
        # A name and no class: "Выберите ваш класс.", a message of another length.
        no_class = error_box_dismissed(d, "Return")
        check(no_class != no_name, "the same message for a missing name and a missing class")
    # The class number typed, the letter picked from the list with the keyboard.
    d.click(f0, *inside(rect(F0, "Combo1")))
    d.type_text("10")
    if with_errors:
        # A name and a number but no letter: the same message; Escape closes it too.
        check(error_box_dismissed(d, "Escape") == no_class,
              "a missing letter gave another message than a missing number")
    d.click(f0, *inside(rect(F0, "Combo2")))
    d.key("Down")
    d.click_rect(f0, rect(F0, "command1"))
    return d.wait_window(caption(F1))


def exit_cancelled_then_accepted(d, window, exit_rect):
    """The exit button: first Escape (nothing changes), then Return (the program ends)."""
    d.click_rect(window, exit_rect)
    d.wait_windows([window.name, EXIT])
    d.key("Escape")
    again = d.wait_window(window.name)
    check((again.x, again.y) == (window.x, window.y), "the screen moved after Cancel")
    d.click_rect(again, exit_rect)
    d.wait_windows([window.name, EXIT])
    d.key("Return")
    code = d.wait_exit()
    check(code == 0, "the program ended with status %s; output:\n%s" % (code, d.output()))


def scenario_registration(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Петров Пётр", with_errors=True)
        check_size(f1, F1)
        exit_cancelled_then_accepted(d, f1, button_to(F1, None))


def area(screen):
    width, height = client(screen)
    return width * height


def topics():
    """The main menu's information screens, each as how the main menu opens it
    and its way back there."""
    found = []
    for button, screen, text in routes(F1):
        back = screen and way_back(screen)
        if back:
            check_named(text, screen)
            found.append(dict(button=button, screen=screen, title=caption(screen), back=back[0]))
    check(found, "the main menu opens no information screen")
    return found


def categories():
    """The category menus, in the main menu's tab order: how the main menu
    opens each, its caption, its largest information screen (the button that
    opens it, caption, its way back), its main-page and exit buttons."""
    found = []
    for button, menu, text in routes(F1):
        ways = menu and routes(menu)
        if not ways or len(ways) < 2:
            continue
        check_named(text, menu)
        devices = []
        for at, to, label in ways:
            if to and way_back(to):
                check_named(label, to)
                devices.append((at, to))
        check(devices, "the menu %s opens no information screen" % menu)
        device_button, device = max(devices, key=lambda way: area(way[1]))
        found.append(dict(button=button, menu=menu, title=caption(menu), device=device_button,
                          device_screen=device, device_title=caption(device),
                          back=way_back(device)[0], main=button_to(menu, F1),
                          exit=button_to(menu, None)))
    check(found, "the main menu opens no category menu")
    return found


def scenario_menus(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Sidorov Sidor")
        for topic in topics():
            d.click_rect(f1, topic["button"])
            screen = d.wait_window(topic["title"])
            check_size(screen, topic["screen"])
            d.click_rect(screen, topic["back"])
            f1 = d.wait_window(caption(F1))
        for category in categories():
            d.click_rect(f1, category["button"])
            menu = d.wait_window(category["title"])
            check_size(menu, category["menu"])
            d.click_rect(menu, category["device"])
            device = d.wait_window(category["device_title"])
            check_size(device, category["device_screen"])
            d.click_rect(device, category["back"])
            # "Назад" leads to the same menu, not to the main menu.
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["main"])
            f1 = d.wait_window(caption(F1))
        # The exit of a category menu ends the program as well.
        last = categories()[-1]
        d.click_rect(f1, last["button"])
        menu = d.wait_window(last["title"])
        exit_cancelled_then_accepted(d, menu, last["exit"])


# Test 1, its result button, and its result screens by their marks.
TEST1 = "test1"
RESULT = "Результат"
TEST1_RESULTS = ["two", "Three", "Four", "five"]


def indicator(name, dx=120):
    """A point on the indicator of one of Test 1's option or check boxes."""
    left, top, width, height = rect(TEST1, name)
    return (left + dx, top + height / 2)


def frame_holding(name):
    """The frame of Test 1 whose rectangle holds the control: the question it
    answers."""
    left, top, width, height = rect(TEST1, name)
    frames = [c for c in layout(TEST1)["controls"] if c["kind"] == "frame"
              and c["at"][0] <= left and c["at"][1] <= top
              and left + width <= c["at"][0] + c["at"][2] and top + height <= c["at"][1] + c["at"][3]]
    check(len(frames) == 1, "%s lies in %d frames" % (name, len(frames)))
    return frames[0]["at"]


def in_frame(frame, kind, text):
    """The name of the control of that kind and caption within a frame."""
    found = [c["name"] for c in layout(TEST1)["controls"] if c["kind"] == kind and c["text"] == text
             and frame[0] <= c["at"][0] < frame[0] + frame[2]
             and frame[1] <= c["at"][1] < frame[1] + frame[3]]
    check(len(found) == 1, "%d %ss captioned %r in the frame at %s" % (len(found), kind, text, frame))
    return found[0]


def read_test1_key():
    """Test 1's answer key as the test support states it once, for every test
    (tests/support/test1key.h): {question: [(control, caption, row), ...]}."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "test1key.h")
    with open(path, encoding="utf-8") as header:
        text = header.read()
    text = text[text.index("key{{"):text.index("}};")]
    key, question = {}, None
    for line in text.splitlines():
        heading = re.match(r"\s*// (\d)\. ", line)
        if heading:
            question = int(heading.group(1))
        for answer in re.finditer(r'\{"(\w+)", "([^"]+)"(?:, "([^"]+)")?\}', line):
            key.setdefault(question, []).append(answer.groups())
    check(sorted(key) == list(range(1, 8)), "Test 1's key not read from %s" % path)
    return key


T1_ANSWERS = read_test1_key()


def answer(d, test1, name, caption_expected, dx=120):
    """Clicks one answer of the key, which must carry the caption the key gives."""
    check(control(TEST1, name)["text"] == caption_expected,
          "%s is captioned %r, the key says %r" % (name, control(TEST1, name)["text"], caption_expected))
    d.click(test1, *indicator(name, dx))


def answer_all_right(d, test1):
    (right, text, _), = T1_ANSWERS[1]
    answer(d, test1, right, text)
    for question in range(2, 7):
        for name, text, _ in T1_ANSWERS[question]:
            answer(d, test1, name, text)
    # A box that the key does not read costs nothing.
    d.click(test1, *indicator(in_frame(frame_holding(T1_ANSWERS[2][0][0]), "check", "Дискета")))
    # Question 7: each medium's rank, in the row that names the medium.
    for name, rank_text, row in T1_ANSWERS[7]:
        in_frame(frame_holding(name), "label", row)
        answer(d, test1, name, rank_text, dx=90)


def wrong_first_answer():
    """An option of question 1 other than the right one: the first."""
    right = T1_ANSWERS[1][0][0]
    frame = frame_holding(right)
    options = [c["name"] for c in layout(TEST1)["controls"]
               if c["kind"] == "option" and c["name"] != right and frame_holding(c["name"]) == frame]
    check(options, "question 1 has no other option than %s" % right)
    return options[0]


def result_layout(name):
    """A result screen's client area, then the Left, Top of "Выход" and of
    "На главную страницу"."""
    exit_button, main_page = result_buttons(name)
    return (client(name), exit_button[0], exit_button[1], main_page[0], main_page[1])


def result_buttons(name):
    """A result screen's "Выход" and "На главную страницу"."""
    return captioned(name, "Выход"), captioned(name, "На главную страницу")


def result_screen(d, title, names):
    """Waits for a result screen, one of those named, and tells which one it is by
    where its two buttons are; checks that the name and the score are drawn."""
    layouts = {name: result_layout(name) for name in names}

    def shown():
        windows = d.windows()
        if len(windows) == 1 and windows[0].name == title \
                and any(windows[0].has_size(*layout[0]) for layout in layouts.values()):
            return windows[0]
        return None
    screen = d.wait_for(shown, "a result screen titled %r" % title)
    shot = d.settled_screenshot(screen)
    # Button-sized patches only: the smileys have red in them too.
    red = [b for b in shot.boxes_of(EXIT_RED) if b[2] > 80 and b[3] > 35]
    green = [b for b in shot.boxes_of(MAIN_PAGE_GREEN) if b[2] > 80 and b[3] > 35]
    check(len(red) == 1 and len(green) == 1,
          "result screen buttons not found: red %s green %s" % (red, green))
    twips = 15 / screen.zoom
    found = (screen.size_twips(), red[0][0] * twips, red[0][1] * twips, green[0][0] * twips,
             green[0][1] * twips)
    names = [name for name, layout in layouts.items()
             if screen.has_size(*layout[0])
             and all(abs(a - b) <= 45 for a, b in zip(layout[1:], found[1:]))]
    check(len(names) == 1, "unknown result screen %s" % (found,))
    return screen, shot, names[0]


TEST2_RESULTS = ["two2", "three2", "four2", "five2"]


def text_drawn(shot, screen, label, zoom=1.0):
    """Whether white text is drawn in a label's rectangle of a black result screen:
    l1 the pupil's name, l2 the score."""
    left, top, width, height = (round(v * zoom / 15) for v in rect(screen, label))
    return shot.crop(left, top, width, height).count_not(BLACK, tolerance=120) > 15


def open_test(d, f1, test):
    """Opens a test from the main menu; returns its window."""
    d.click_rect(f1, button_to(F1, test))
    return d.wait_window(caption(test))


def hand_in(d, window, test, results):
    """Presses a test's "Результат"; returns its result screen as result_screen."""
    d.click_rect(window, captioned(test, RESULT))
    return result_screen(d, caption(results[0]), results)


def to_main_page(d, screen, name):
    """From a result screen to the main menu; returns the main menu's window."""
    d.click_rect(screen, result_buttons(name)[1])
    return d.wait_window(caption(F1))


def scenario_test1(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Кузнецова Анна")
        test1 = open_test(d, f1, TEST1)
        check_size(test1, TEST1)
        fresh = d.settled_screenshot(test1)
        answer_all_right(d, test1)
        answered = d.settled_screenshot(test1)
        check(answered.data != fresh.data, "the answers changed nothing on the screen")
        screen, shot, name = hand_in(d, test1, TEST1, TEST1_RESULTS)
        check(name == "five", "all right answers gave %s, expected five" % name)
        check(text_drawn(shot, name, "l1"), "the name is not shown")
        check(text_drawn(shot, name, "l2"), "the score is not shown")
        f1 = to_main_page(d, screen, name)

        # The questionnaire comes back with every answer as it was left.
        test1 = open_test(d, f1, TEST1)
        again = d.settled_screenshot(test1)
        check(again.data == answered.data, "the answers changed between visits")
        # Question 1 wrong now: six points, mark 4.
        d.click(test1, *indicator(wrong_first_answer()))
        screen, shot, name = hand_in(d, test1, TEST1, TEST1_RESULTS)
        check(name == "Four", "six right answers gave %s, expected Four" % name)
        exit_cancelled_then_accepted(d, screen, result_buttons(name)[0])


# Test 2, and where the pupil drops each picture (the drop point becomes the
# picture's top-left corner): across from its band's title, that far below
# the title's top.
TEST2 = "Test2"
INPUT = "Устройства ввода информации"
OUTPUT = "Устройства вывода информации"
STORAGE = "Устройства хранения информации"
TRANSFER = "Устройства передачи информации"
T2_DROPS = [
    ("клавиатура", INPUT, 3600, 180), ("микрофон", INPUT, 7800, 180),
    ("трекбол", INPUT, 9600, 180), ("джойстик", INPUT, 3600, 1830),
    ("колонки", OUTPUT, 5400, 210), ("плоттер", OUTPUT, 7500, 210),
    ("хард", STORAGE, 3600, 270), ("блюрей", STORAGE, 6300, 270),
    ("модем", TRANSFER, 3600, 240), ("сетевуха", TRANSFER, 6300, 240),
]


def drop_point(band, x, below):
    return (x, captioned(TEST2, band, "label")[1] + below)


def board_home(name):
    """Where a picture of Test 2 waits at first."""
    return rect(TEST2, name)


def centre(rect):
    return (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)


def place_all_right(d, board):
    for name, band, x, below in T2_DROPS:
        before = d.settled_screenshot(board)
        d.drag(board, centre(board_home(name)), drop_point(band, x, below))
        after = d.settled_screenshot(board)
        check(after.data != before.data, "dropping %s changed nothing" % name)


def scenario_test2(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Smith John")
        board = open_test(d, f1, TEST2)
        check_size(board, TEST2)
        fresh = d.settled_screenshot(board)

        # Released over a band title: nothing moves.
        d.drag(board, centre(board_home("модем")), centre(captioned(TEST2, OUTPUT, "label")))
        # Released on the picture itself: nothing moves.
        hard_disk = board_home("хард")
        d.drag(board, centre(hard_disk), (hard_disk[0] + 300, hard_disk[1] + 300))
        check(d.settled_screenshot(board).data == fresh.data, "a drop on a control moved a picture")

        place_all_right(d, board)
        placed = d.settled_screenshot(board)
        screen, shot, name = hand_in(d, board, TEST2, TEST2_RESULTS)
        check(name == "five2", "a perfect board gave %s, expected five2" % name)
        check(text_drawn(shot, name, "l1"), "the name is not shown")
        check(text_drawn(shot, name, "l2"), "the score is not shown")
        f1 = to_main_page(d, screen, name)

        # The board is back as it was at first, and scoring it at once gives the mark 2.
        board = open_test(d, f1, TEST2)
        reset = d.settled_screenshot(board)
        check(reset.data == fresh.data, "the board was not reset")
        check(reset.data != placed.data, "the board never changed")
        screen, shot, name = hand_in(d, board, TEST2, TEST2_RESULTS)
        check(name == "two2", "an untouched board gave %s, expected two2" % name)
        exit_cancelled_then_accepted(d, screen, result_buttons(name)[0])


def scenario_quiet(program):
    """A whole session under strace with HOME and the XDG folders in an empty
    folder: afterwards the folder is as it was and no network socket was opened."""
    with tempfile.TemporaryDirectory(prefix="e2e-quiet-") as scratch:
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        log = os.path.join(scratch, "strace.log")
        wrapper = ["strace", "-f", "-qq", "-o", log, "-e",
                   "trace=socket,connect,open,openat,creat,mkdir,mkdirat,rename,renameat,"
                   "renameat2,unlink,unlinkat,link,linkat,symlink,symlinkat,truncate"]
        with Desktop(program, home=home, wrapper=wrapper) as d:
            d.launch()
            before = snapshot(home)
            f1 = register(d, "Quiet Pupil")
            category = categories()[0]
            d.click_rect(f1, category["button"])
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["device"])
            device = d.wait_window(category["device_title"])
            d.click_rect(device, category["back"])
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["main"])
            f1 = d.wait_window(caption(F1))
            screen, _, name = hand_in(d, open_test(d, f1, TEST1), TEST1, TEST1_RESULTS)
            f1 = to_main_page(d, screen, name)
            board = open_test(d, f1, TEST2)
            d.drag(board, centre(board_home("клавиатура")), drop_point(*T2_DROPS[0][1:]))
            screen, _, name = hand_in(d, board, TEST2, TEST2_RESULTS)
            exit_cancelled_then_accepted(d, screen, result_buttons(name)[0])
            after = snapshot(home)
        check(after == before, "the program left files behind: %s" % sorted(set(after) - set(before)))
        with open(log, encoding="utf-8", errors="replace") as f:
            calls = f.read().splitlines()
        network = [c for c in calls if ("AF_INET" in c) and ("socket(" in c or "connect(" in c)]
        check(not network, "network sockets:\n" + "\n".join(network))
        writes = [c for c in calls if writes_file(c)]
        check(not writes, "files written:\n" + "\n".join(writes))


# Latin letters: xdotool may drop a Cyrillic character under load.
JOURNAL_PUPIL = "=Orlova; Maria \"M\""


def journal_session(program, wrapper=()):
    """Registration as JOURNAL_PUPIL, Test 1 with one right answer, an untouched
    Test 2, then the exit: two results for the journal, whichever names it."""
    with Desktop(program, wrapper=wrapper) as d:
        d.launch()
        f1 = register(d, JOURNAL_PUPIL)
        test1 = open_test(d, f1, TEST1)
        d.click(test1, *indicator(T1_ANSWERS[1][0][0]))
        screen, _, result = hand_in(d, test1, TEST1, TEST1_RESULTS)
        check(result == "two", "one right answer gave %s" % result)
        f1 = to_main_page(d, screen, result)
        board = open_test(d, f1, TEST2)
        screen, _, result = hand_in(d, board, TEST2, TEST2_RESULTS)
        check(result == "two2", "an untouched board gave %s" % result)
        exit_cancelled_then_accepted(d, screen, result_buttons(result)[0])


def check_journal_session(path, others=0):
    """The journal at path holds its header, the records of others sessions
    before, and journal_session's two records, with the name and class as
    typed."""
    check(os.path.isfile(path), "no journal was written at %s" % path)
    with open(path, "rb") as f:
        data = f.read()
    check(data.startswith(b"\xef\xbb\xbf"), "the journal has no byte-order mark")
    rows = list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline=""), delimiter=";"))
    check(len(rows) == 1 + others + 2,
          "the journal holds %d rows, expected a header, %d records before and two records:\n%r"
          % (len(rows), others, rows))
    header, records = rows[0], [dict(zip(rows[0], row)) for row in rows[1 + others:]]
    check(header[0] == "Дата и время", "unexpected header %r" % header)
    for record, test, score in zip(records, ("1", "2"), ("1", "2")):
        # The name is written as text, never a formula: one apostrophe in front.
        check(record["Фамилия, имя"] == "'" + JOURNAL_PUPIL, "name %r" % record["Фамилия, имя"])
        check((record["Класс"], record["Буква класса"]) == ("10", "а"),
              "class %r %r" % (record["Класс"], record["Буква класса"]))
        check((record["Тест"], record["Баллы"], record["Отметка"]) == (test, score, "2"),
              "test, score, mark %r" % record)
    check(records[0]["Подробности"].startswith("В1=1 В2=0"), "details %r" % records[0])


def scenario_journal(program):
    """With --journal: registration, both tests, exit; the journal then holds one
    record per test with the name and class as typed."""
    with tempfile.TemporaryDirectory(prefix="e2e-journal-") as scratch:
        path = os.path.join(scratch, "общая папка", "журнал.csv")
        os.mkdir(os.path.dirname(path))
        journal_session(program, wrapper=["sh", "-c", 'exec "$0" --journal ' + shlex.quote(path)])
        check_journal_session(path)


def journal_records(path):
    """The records of the journal at path (its rows after the header)."""
    if not os.path.isfile(path):
        return []
    with open(path, "rb") as f:
        data = f.read()
    return list(csv.reader(io.StringIO(data[3:].decode("utf-8"), newline=""), delimiter=";"))[1:]


def scenario_journal_busy(program):
    """Another computer holds the journal (a lock of this script's own, as an
    append takes it) while the pupil hands Test 1 in: the result screen comes at
    once. The program ends with the lock still held: it says the result was not
    written and keeps it on the computer; started again with the journal free,
    it writes it, once."""
    with tempfile.TemporaryDirectory(prefix="e2e-journal-busy-") as scratch:
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        path = os.path.join(scratch, "журнал.csv")
        kept = os.path.join(home, ".local", "share", "computer-architecture",
                            "unwritten-results.csv")
        with Desktop(program, home=home, args=["--journal", path]) as d:
            d.launch()
            f1 = register(d, JOURNAL_PUPIL)
            d.wait_for(lambda: os.path.isfile(path), "the journal created at start")
            test1 = open_test(d, f1, TEST1)
            with open(path, "ab") as other:
                fcntl.lockf(other, fcntl.LOCK_EX)
                started = time.monotonic()
                screen, _, result = hand_in(d, test1, TEST1, TEST1_RESULTS)
                waited = time.monotonic() - started
                print("the result screen came %.2f s after the click, the journal busy" % waited)
                check(waited < 5, "the result screen came %.1f s after the click" % waited)
                f1 = to_main_page(d, screen, result)
                d.click_rect(f1, button_to(F1, None))
                d.wait_windows([f1.name, EXIT])
                started = time.monotonic()
                d.key("Return")
                d.wait_window(JOURNAL_BOX, alone=False)
                print("the end told of the busy journal %.2f s after the exit"
                      % (time.monotonic() - started))
                d.key("Return")
                code = d.wait_exit()
                check(code == 0, "the program ended with status %s; output:\n%s" % (code, d.output()))
                check("Не записано результатов: 1." in d.output(), "output:\n" + d.output())
                check(os.path.isfile(kept), "the unwritten result was not kept at %s" % kept)
                check(journal_records(path) == [], "written while busy: %r" % journal_records(path))
            # The next start, the journal free: the kept result is written once.
            d.launch()
            f0 = d.wait_window(caption(F0))
            d.wait_for(lambda: len(journal_records(path)) > 0 and not os.path.isfile(kept),
                       "the kept result written to the journal")
            d.close_box(f0)
            d.wait_windows([f0.name, EXIT])
            d.key("Return")
            code = d.wait_exit()
            check(code == 0, "the program ended with status %s; output:\n%s" % (code, d.output()))
        records = journal_records(path)
        check(len(records) == 1, "the journal holds %d records: %r" % (len(records), records))
        check(records[0][2] == "'" + JOURNAL_PUPIL, "record %r" % records[0])


def snapshot(folder):
    """Every path under a folder with its size."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = os.path.getsize(path) if name in files else None
    return found


# Where a program may write without leaving anything behind: devices, its own
# process information and the X server's socket.
HARMLESS = ("/dev/", "/proc/", "/sys/")


def writes_file(call):
    """Whether one strace line creates, changes or removes a file."""
    name = call.split("(", 1)[0].split()[-1] if "(" in call else ""
    if name in ("creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink",
                "unlinkat", "link", "linkat", "symlink", "symlinkat", "truncate"):
        return "= -1" not in call
    if name in ("open", "openat"):
        if not any(flag in call for flag in ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC")):
            return False
        if "= -1" in call:
            return False
        path = call.split('"')[1] if '"' in call else ""
        return not path.startswith(HARMLESS)
    return False


def measured_zoom(window, width, height):
    """The program's zoom, a whole percent, read from a window's size in pixels and
    in twips."""
    return round(100 * 15 * (window.width + window.height) / (width + height)) / 100


def save_screen(d, name):
    """With E2E_SCREENSHOTS set, the whole screen as NAME.png in that folder."""
    folder = os.environ.get("E2E_SCREENSHOTS")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    env = dict(os.environ, DISPLAY=d.display)
    path = os.path.join(folder, name + ".png")
    subprocess.run(["import", "-silent", "-window", "root", path], env=env, check=True, timeout=60)
    # A few flat colours keep the file small.
    subprocess.run(["convert", path, "-strip", "+dither", "-colors", "24", path], check=True,
                   timeout=60)


def scenario_small_screen(program, size):
    """The whole way on a screen smaller than the layouts were drawn for, by
    clicking alone: every window met lies whole on the screen, at the zoom the
    program chose."""
    with Desktop(program, screen_size=size, whole_windows=True) as d:
        d.launch()
        d.zoom = measured_zoom(d.wait_window(caption(F0)), *client(F0))
        print("zoom on %dx%d: %.2f" % (size[0], size[1], d.zoom))
        check(d.zoom < 1, "the layouts' own size does not fit %dx%d, yet the zoom is %s"
              % (size[0], size[1], d.zoom))
        f1 = register(d, "Малышева Маша")
        check_size(f1, F1)
        save_screen(d, "%dx%d" % size)

        topic = topics()[0]
        d.click_rect(f1, topic["button"])
        screen = d.wait_window(topic["title"])
        check_size(screen, topic["screen"])
        d.click_rect(screen, topic["back"])
        f1 = d.wait_window(caption(F1))
        # The storage devices: their largest screen is the largest of the devices'.
        category = categories()[2]
        d.click_rect(f1, category["button"])
        menu = d.wait_window(category["title"])
        d.click_rect(menu, category["device"])
        device = d.wait_window(category["device_title"])
        check_size(device, category["device_screen"])
        d.click_rect(device, category["back"])
        menu = d.wait_window(category["title"])
        d.click_rect(menu, category["main"])
        f1 = d.wait_window(caption(F1))

        test1 = open_test(d, f1, TEST1)
        check_size(test1, TEST1)
        answer_all_right(d, test1)
        screen, shot, name = hand_in(d, test1, TEST1, TEST1_RESULTS)
        check(name == "five", "all right answers gave %s, expected five" % name)
        check(text_drawn(shot, name, "l1", d.zoom), "the name is not shown")
        f1 = to_main_page(d, screen, name)

        board = open_test(d, f1, TEST2)
        check_size(board, TEST2)
        place_all_right(d, board)
        screen, shot, name = hand_in(d, board, TEST2, TEST2_RESULTS)
        check(name == "five2", "a perfect board gave %s, expected five2" % name)
        check(text_drawn(shot, name, "l2", d.zoom), "the score is not shown")
        exit_cancelled_then_accepted(d, screen, result_buttons(name)[0])


def refused(program, args, locales, russian=False):
    """Runs the program with no display at all: a refused option must end it
    before it looks for one. Returns its one-line message. locales: a folder
    with the Russian locale (xdesktop.make_locale)."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "LC_", "LANG", "LANGUAGE", "LOCPATH", "DISPLAY", "WAYLAND"))}
    env["QT_QPA_PLATFORM"] = "xcb"
    env["LANG"] = "ru_RU.UTF-8" if russian else "C.UTF-8"
    env["LOCPATH"] = locales
    result = subprocess.run([program] + args, env=env, capture_output=True, timeout=60)
    message = result.stderr.decode(errors="replace")
    check(result.returncode == 2, "%s: status %s, expected 2; %s" % (args, result.returncode, message))
    check(not result.stdout, "%s printed on standard output: %r" % (args, result.stdout))
    check(message.count("\n") == 1 and message.endswith("\n") and "--zoom" in message,
          "%s: not a one-line message about --zoom: %r" % (args, message))
    return message


def scenario_zoom_option(program):
    """--zoom from the command line: refused out of range without opening a
    window, honoured in range, reduced where it would not fit, and fit filling
    a 1920x1080 screen."""
    with tempfile.TemporaryDirectory() as locales:
        xdesktop.make_locale(locales, "ru_RU.UTF-8")
        for args in (["--zoom", "49"], ["--zoom", "301"], ["--zoom=0"], ["--zoom", "abc"],
                     ["--zoom", ""], ["--zoom", "nan"], ["--zoom", "-150"]):
            refused(program, args, locales)
        check("масштаб" in refused(program, ["--zoom", "1000"], locales, russian=True),
              "the message is not in Russian under a Russian locale")

    # (arguments, screen, zoom expected)
    for args, size, zoom in ((["--zoom", "70"], (1280, 1024), 0.70),
                             (["--zoom", "300"], (3840, 2160), 2.44),
                             (["--zoom", "150"], (1920, 1080), 1.19),
                             (["--zoom", "fit"], (1920, 1080), 1.19)):
        with Desktop(program, screen_size=size, args=args, whole_windows=True) as d:
            d.launch()
            f0 = d.wait_window(caption(F0))
            d.zoom = f0.zoom = measured_zoom(f0, *client(F0))
            check(d.zoom == zoom, "%s on %dx%d: zoom %s, expected %s"
                  % (args, size[0], size[1], d.zoom, zoom))
            check_size(f0, F0)
            if args[-1] == "fit":
                print("zoom on %dx%d with --zoom fit: %.2f" % (size[0], size[1], d.zoom))
                f1 = register(d, "Доскина Даша")
                check_size(f1, F1)
                # The tallest window fills the screen's height but for its frame.
                check(f1.height + 44 > size[1] - 15, "%r does not fill the screen" % f1)
                save_screen(d, "%dx%d-fit" % size)


# One screen of every kind, each reached from a fresh start: a function of the
# desktop that opens it and returns its window.
def _main_menu(d):
    return register(d, "Закрыв Окнов")


def _category_menu(d):
    category = categories()[1]
    d.click_rect(_main_menu(d), category["button"])
    return d.wait_window(category["title"])


def _information_screen(d):
    category = categories()[1]
    d.click_rect(_category_menu(d), category["device"])
    return d.wait_window(category["device_title"])


def _test1(d):
    return open_test(d, _main_menu(d), TEST1)


def _test1_result(d):
    return hand_in(d, _test1(d), TEST1, TEST1_RESULTS)[0]


def _test2(d):
    return open_test(d, _main_menu(d), TEST2)


def _test2_result(d):
    return hand_in(d, _test2(d), TEST2, TEST2_RESULTS)[0]


SCREEN_KINDS = [
    ("registration", lambda d: d.wait_window(caption(F0))),
    ("main menu", _main_menu),
    ("category menu", _category_menu),
    ("information screen", _information_screen),
    ("Test 1", _test1),
    ("Test 1's result", _test1_result),
    ("Test 2", _test2),
    ("Test 2's result", _test2_result),
]


def scenario_close_box(program):
    """The close box of the title bar, pressed through the window manager, on
    one screen of every kind: it asks for the exit confirmation; Cancel keeps
    the screen as it was, OK ends the program with status 0. Each press is made
    once: the program must answer the first."""
    with Desktop(program) as d:
        for kind, open_screen in SCREEN_KINDS:
            d.launch()
            screen = open_screen(d)
            d.close_box(screen)
            d.wait_windows([screen.name, EXIT])
            d.key("Escape")
            kept = d.wait_window(screen.name)
            check((kept.x, kept.y, kept.width, kept.height)
                  == (screen.x, screen.y, screen.width, screen.height),
                  "%s: the screen moved or changed its size after Cancel: %r, before %r"
                  % (kind, kept, screen))
            d.close_box(kept)
            d.wait_windows([kept.name, EXIT])
            d.key("Return")
            code = d.wait_exit()
            check(code == 0, "%s: the program ended with status %s; output:\n%s"
                  % (kind, code, d.output()))
            print("close box on %s: confirmation, Cancel, OK" % kind)


SCENARIOS = {
    "close_box": scenario_close_box,
    "registration": scenario_registration,
    "menus": scenario_menus,
    "test1": scenario_test1,
    "test2": scenario_test2,
    "quiet": scenario_quiet,
    "journal": scenario_journal,
    "journal_busy": scenario_journal_busy,
    "screen1024x768": lambda program: scenario_small_screen(program, (1024, 768)),
    "screen1366x768": lambda program: scenario_small_screen(program, (1366, 768)),
    "zoom_option": scenario_zoom_option,
}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SCENARIOS:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    scenario, program = sys.argv[1], os.path.abspath(sys.argv[2])
    run(lambda: SCENARIOS[scenario](program))


if __name__ == "__main__":
    main()
