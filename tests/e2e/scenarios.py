#!/usr/bin/env python3
"""Whole sessions with the real program in a real (virtual) window.

usage: scenarios.py SCENARIO PROGRAM

Positions are the layouts' own, in twips of the client area; the script turns
them into pixels on the screen from each window's position.
"""

import csv
import fcntl
import io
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

REGISTRATION = "Регистрация"
MAIN_MENU = "Архитектура компьютера"
ERROR = "Ошибка!"
EXIT = "Выход из программы"
JOURNAL_BOX = "Журнал результатов"

# Registration screen.
F0_TEXT1 = (240, 720, 3015, 735)
F0_COMBO1 = (600, 2160, 735, 465)
F0_COMBO2 = (1920, 2160, 735, 465)
F0_START = (120, 2880, 3255, 855)

# Main menu.
F1_EXIT = (12360, 12000, 1695, 855)
F1_TEST1 = (600, 12000, 1695, 855)
F1_TEST2 = (2520, 12000, 1695, 855)

# RGB of the button colours, which tell the result screens apart.
EXIT_RED = (255, 128, 128)
MAIN_PAGE_GREEN = (192, 255, 192)
BLACK = (0, 0, 0)


def check_size(window, width, height):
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
    f0 = d.wait_window(REGISTRATION)
    d.click_rect(f0, F0_START)
    boxes = d.wait_windows([REGISTRATION, ERROR])
    box = boxes[ERROR]
    # The box stands over the registration screen, not somewhere else.
    check(abs((box.x + box.width / 2) - (f0.x + f0.width / 2)) < f0.width,
          "the error box is far from the registration screen: %r %r" % (box, f0))
    d.key(press)
    d.wait_window(REGISTRATION)
    return box.width


def register(d, name, with_errors=False):
    f0 = d.wait_window(REGISTRATION)
    check_size(f0, 3495, 3795)
    if with_errors:
        # Everything empty: "Введите фамилию и имя."
        no_name = error_box_dismissed(d, "Return")
    d.click(f0, *inside(F0_TEXT1))
    d.type_text(name)
    if with_errors:
        # A name and no class: "Выберите ваш класс.", a message of another length.
        no_class = error_box_dismissed(d, "Return")
        check(no_class != no_name, "the same message for a missing name and a missing class")
    # The class number typed, the letter picked from the list with the keyboard.
    d.click(f0, *inside(F0_COMBO1))
    d.type_text("10")
    if with_errors:
        # A name and a number but no letter: the same message; Escape closes it too.
        check(error_box_dismissed(d, "Escape") == no_class,
              "a missing letter gave another message than a missing number")
    d.click(f0, *inside(F0_COMBO2))
    d.key("Down")
    d.click_rect(f0, F0_START)
    return d.wait_window(MAIN_MENU)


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
        check_size(f1, 14700, 12960)
        exit_cancelled_then_accepted(d, f1, F1_EXIT)


# The four category menus: how the main menu opens each, its size, one device
# screen (button, caption, size, "Назад"), the main-page and exit buttons.
CATEGORIES = [
    dict(button=(600, 7680, 2895, 1815), title="Устройства ввода информации", size=(11385, 7725),
         device=(480, 1920, 3015, 855), device_title="Мышь", device_size=(14325, 10980),
         back=(12720, 10080, 1455, 735), main=(9360, 6720, 1815, 855), exit=(7320, 6720, 1695, 855)),
    dict(button=(4080, 7680, 2895, 1815), title="Устройства вывода информации", size=(10710, 5310),
         device=(3840, 1560, 3015, 855), device_title="Проектор", device_size=(14985, 6810),
         back=(13440, 6000, 1455, 735), main=(8760, 4320, 1695, 855), exit=(6960, 4320, 1695, 855)),
    dict(button=(11160, 7680, 2895, 1815), title="Устройства хранения информации",
         size=(12135, 6270), device=(4560, 1680, 3015, 855), device_title="CD",
         device_size=(14250, 12525), back=(12480, 11520, 1575, 855), main=(9480, 5280, 1815, 855),
         exit=(7320, 5280, 1695, 855)),
    dict(button=(7560, 7680, 2895, 1815), title="Устройства передачи информации",
         size=(11730, 5385), device=(4320, 1320, 3015, 855), device_title="USB",
         device_size=(13560, 8835), back=(11880, 7920, 1455, 735), main=(9120, 4320, 1815, 855),
         exit=(6840, 4320, 1695, 855)),
]

TOPICS = [
    dict(button=(600, 2640, 3015, 1335), title="Центральный процессор", size=(14550, 9975),
         back=(12600, 9000, 1575, 855)),
    dict(button=(11160, 2640, 2895, 1335), title="Оперативная память", size=(14595, 10485),
         back=(12840, 9480, 1575, 855)),
    dict(button=(600, 5160, 13455, 1455), title="Шины данных, адреса, управления",
         size=(14070, 10860), back=(12360, 9840, 1575, 855)),
]


def scenario_menus(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Sidorov Sidor")
        for topic in TOPICS:
            d.click_rect(f1, topic["button"])
            screen = d.wait_window(topic["title"])
            check_size(screen, *topic["size"])
            d.click_rect(screen, topic["back"])
            f1 = d.wait_window(MAIN_MENU)
        for category in CATEGORIES:
            d.click_rect(f1, category["button"])
            menu = d.wait_window(category["title"])
            check_size(menu, *category["size"])
            d.click_rect(menu, category["device"])
            device = d.wait_window(category["device_title"])
            check_size(device, *category["device_size"])
            d.click_rect(device, category["back"])
            # "Назад" leads to the same menu, not to the main menu.
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["main"])
            f1 = d.wait_window(MAIN_MENU)
        # The exit of a category menu ends the program as well.
        last = CATEGORIES[-1]
        d.click_rect(f1, last["button"])
        menu = d.wait_window(last["title"])
        exit_cancelled_then_accepted(d, menu, last["exit"])


# Test 1: where the answers are on the screen (client twips).
def frame_point(frame, control, dx=120):
    """A point on the indicator of an option or check box inside a frame."""
    return (frame[0] + control[0] + dx, frame[1] + control[1] + control[3] / 2)


T1_FRAMES = {
    1: (120, 1200), 2: (120, 5400), 3: (120, 9720), 4: (5880, 1200), 5: (5880, 5400),
    6: (5880, 9720),
}
T1_CHECK_SLOTS = {
    "Клавиатура": (240, 360), "Монитор": (240, 840), "Проектор": (240, 1320),
    "RAM": (240, 1800), "Интернет": (240, 2280), "ТВ-тюнер": (3000, 360), "Модем": (3000, 840),
    "Blu-ray": (3000, 1320), "Дискета": (3000, 1800), "ОЗУ": (3000, 2280),
}
T1_ROWS = ["Флешка", "Дискета", "Жёсткий диск", "DVD", "CD", "Blu-ray", "HD DVD"]
T1_RANK_X = [1560, 2160, 2760, 3360, 3960, 4560, 5160]
T1_RESULT = (15720, 11760, 1575, 855)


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
# Questions 2 to 6: the boxes to tick, by caption; question 7: each row's rank.
T1_KEY = {q: [caption for _, caption, _ in T1_ANSWERS[q]] for q in range(2, 7)}
T1_ORDER = {row: int(rank) for _, rank, row in T1_ANSWERS[7]}
# Question 1: the number of its right option ("Option4").
T1_Q1_RIGHT = int(T1_ANSWERS[1][0][0][len("Option"):])
T1_Q1_OPTIONS = {1: (120, 360, 2175, 495), 4: (3000, 1080, 2175, 615)}


def tick(d, test1, question, caption):
    x, y = T1_CHECK_SLOTS[caption]
    d.click(test1, *frame_point(T1_FRAMES[question], (x, y, 1695, 495)))


def rank(d, test1, row, value):
    frame = (11640, 2280 + 1200 * T1_ROWS.index(row))
    d.click(test1, *frame_point(frame, (T1_RANK_X[value - 1], 600, 495, 195), dx=90))


def answer_all_right(d, test1):
    d.click(test1, *frame_point(T1_FRAMES[1], T1_Q1_OPTIONS[T1_Q1_RIGHT]))
    for question, captions in T1_KEY.items():
        for caption in captions:
            tick(d, test1, question, caption)
    # A box that the key does not read costs nothing.
    tick(d, test1, 2, "Дискета")
    for row, value in T1_ORDER.items():
        rank(d, test1, row, value)


def result_screen(d, title, layouts):
    """Waits for a result screen and tells which one it is by where its two buttons
    are; checks that the name and the score are drawn."""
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


# Client area, then the Left, Top of "Выход" and of "На главную страницу".
TEST1_RESULTS = {
    "two": ((5985, 7755), 1320, 6720, 3240, 6720),
    "Three": ((5955, 7725), 1080, 6600, 3000, 6600),
    "Four": ((5955, 7725), 1200, 6720, 3240, 6720),
    "five": ((5955, 7725), 1080, 6600, 3120, 6600),
}
TEST2_RESULTS = {
    "two2": ((5955, 7725), 1080, 6600, 3000, 6600),
    "three2": ((5925, 7695), 1080, 6600, 3000, 6600),
    "four2": ((5925, 7695), 960, 6720, 3360, 6720),
    "five2": ((5925, 7695), 960, 6600, 3120, 6600),
}


def text_drawn(shot, rect, zoom=1.0):
    """Whether white text is drawn in a label's rectangle of a black result screen."""
    left, top, width, height = (round(v * zoom / 15) for v in rect)
    return shot.crop(left, top, width, height).count_not(BLACK, tolerance=120) > 15


def scenario_test1(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Кузнецова Анна")
        d.click_rect(f1, F1_TEST1)
        test1 = d.wait_window("Тест 1")
        check_size(test1, 17430, 12765)
        fresh = d.settled_screenshot(test1)
        answer_all_right(d, test1)
        answered = d.settled_screenshot(test1)
        check(answered.data != fresh.data, "the answers changed nothing on the screen")
        d.click_rect(test1, T1_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST1_RESULTS)
        check(name == "five", "all right answers gave %s, expected five" % name)
        check(text_drawn(shot, (240, 3840, 5535, 735)), "the name is not shown")
        check(text_drawn(shot, (2640, 4560, 735, 735)), "the score is not shown")
        d.click_rect(screen, (3120, 6600, 1695, 855))
        f1 = d.wait_window(MAIN_MENU)

        # The questionnaire comes back with every answer as it was left.
        d.click_rect(f1, F1_TEST1)
        test1 = d.wait_window("Тест 1")
        again = d.settled_screenshot(test1)
        check(again.data == answered.data, "the answers changed between visits")
        # Question 1 wrong now: six points, mark 4.
        d.click(test1, *frame_point(T1_FRAMES[1], T1_Q1_OPTIONS[1]))
        d.click_rect(test1, T1_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST1_RESULTS)
        check(name == "Four", "six right answers gave %s, expected Four" % name)
        exit_cancelled_then_accepted(d, screen, (1200, 6720, 1695, 855))


# Test 2: the pictures' home rectangles and where the pupil drops each one
# (the drop point becomes the picture's top-left corner).
T2_HOME = {
    "клавиатура": (12720, 1080, 3765, 1455), "микрофон": (12720, 2520, 1485, 1935),
    "плоттер": (14160, 2520, 2325, 1455), "джойстик": (12720, 4440, 1485, 1935),
    "оперативка": (14160, 3960, 2325, 1335), "сетевуха": (14160, 5280, 2325, 1695),
    "колонки": (12720, 6360, 1485, 2055), "процессор": (14160, 6960, 2325, 1455),
    "модем": (12720, 8400, 1965, 1815), "блюрей": (14640, 8400, 1845, 1815),
    "трекбол": (12720, 10200, 1965, 1575), "хард": (14640, 10200, 1815, 1575),
}
T2_DROPS = [
    ("клавиатура", (3600, 300)), ("микрофон", (7800, 300)), ("трекбол", (9600, 300)),
    ("джойстик", (3600, 1950)),
    ("колонки", (5400, 3450)), ("плоттер", (7500, 3450)),
    ("хард", (3600, 6750)), ("блюрей", (6300, 6750)),
    ("модем", (3600, 10200)), ("сетевуха", (6300, 10200)),
]
T2_RESULT = (13800, 12000, 1695, 735)
T2_BAND_LABEL = (120, 3240, 3135, 735)


def centre(rect):
    return (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)


def place_all_right(d, board):
    for name, drop in T2_DROPS:
        before = d.settled_screenshot(board)
        d.drag(board, centre(T2_HOME[name]), drop)
        after = d.settled_screenshot(board)
        check(after.data != before.data, "dropping %s changed nothing" % name)


def scenario_test2(program):
    with Desktop(program) as d:
        d.launch()
        f1 = register(d, "Smith John")
        d.click_rect(f1, F1_TEST2)
        board = d.wait_window("Тест 2")
        check_size(board, 16680, 12840)
        fresh = d.settled_screenshot(board)

        # Released over a band title: nothing moves.
        d.drag(board, centre(T2_HOME["модем"]), centre(T2_BAND_LABEL))
        # Released on the picture itself: nothing moves.
        d.drag(board, centre(T2_HOME["хард"]), (T2_HOME["хард"][0] + 300, T2_HOME["хард"][1] + 300))
        check(d.settled_screenshot(board).data == fresh.data, "a drop on a control moved a picture")

        place_all_right(d, board)
        placed = d.settled_screenshot(board)
        d.click_rect(board, T2_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST2_RESULTS)
        check(name == "five2", "a perfect board gave %s, expected five2" % name)
        check(text_drawn(shot, (240, 3720, 5535, 735)), "the name is not shown")
        check(text_drawn(shot, (2760, 4680, 735, 735)), "the score is not shown")
        d.click_rect(screen, (3120, 6600, 1695, 855))
        f1 = d.wait_window(MAIN_MENU)

        # The board is back as it was at first, and scoring it at once gives the mark 2.
        d.click_rect(f1, F1_TEST2)
        board = d.wait_window("Тест 2")
        reset = d.settled_screenshot(board)
        check(reset.data == fresh.data, "the board was not reset")
        check(reset.data != placed.data, "the board never changed")
        d.click_rect(board, T2_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST2_RESULTS)
        check(name == "two2", "an untouched board gave %s, expected two2" % name)
        exit_cancelled_then_accepted(d, screen, (1080, 6600, 1695, 855))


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
            category = CATEGORIES[0]
            d.click_rect(f1, category["button"])
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["device"])
            device = d.wait_window(category["device_title"])
            d.click_rect(device, category["back"])
            menu = d.wait_window(category["title"])
            d.click_rect(menu, category["main"])
            f1 = d.wait_window(MAIN_MENU)
            d.click_rect(f1, F1_TEST1)
            d.click_rect(d.wait_window("Тест 1"), T1_RESULT)
            screen, _, _ = result_screen(d, "Отметка", TEST1_RESULTS)
            d.click_rect(screen, (3240, 6720, 1695, 855))
            f1 = d.wait_window(MAIN_MENU)
            d.click_rect(f1, F1_TEST2)
            board = d.wait_window("Тест 2")
            d.drag(board, centre(T2_HOME["клавиатура"]), (3600, 300))
            d.click_rect(board, T2_RESULT)
            screen, _, _ = result_screen(d, "Отметка", TEST2_RESULTS)
            exit_cancelled_then_accepted(d, screen, (1080, 6600, 1695, 855))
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
        d.click_rect(f1, F1_TEST1)
        test1 = d.wait_window("Тест 1")
        d.click(test1, *frame_point(T1_FRAMES[1], T1_Q1_OPTIONS[T1_Q1_RIGHT]))
        d.click_rect(test1, T1_RESULT)
        screen, _, result = result_screen(d, "Отметка", TEST1_RESULTS)
        check(result == "two", "one right answer gave %s" % result)
        d.click_rect(screen, (3240, 6720, 1695, 855))
        f1 = d.wait_window(MAIN_MENU)
        d.click_rect(f1, F1_TEST2)
        board = d.wait_window("Тест 2")
        d.click_rect(board, T2_RESULT)
        screen, _, result = result_screen(d, "Отметка", TEST2_RESULTS)
        check(result == "two2", "an untouched board gave %s" % result)
        exit_cancelled_then_accepted(d, screen, (1080, 6600, 1695, 855))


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
            d.click_rect(f1, F1_TEST1)
            test1 = d.wait_window("Тест 1")
            with open(path, "ab") as other:
                fcntl.lockf(other, fcntl.LOCK_EX)
                started = time.monotonic()
                d.click_rect(test1, T1_RESULT)
                screen, _, _ = result_screen(d, "Отметка", TEST1_RESULTS)
                waited = time.monotonic() - started
                print("the result screen came %.2f s after the click, the journal busy" % waited)
                check(waited < 5, "the result screen came %.1f s after the click" % waited)
                d.click_rect(screen, (3240, 6720, 1695, 855))
                f1 = d.wait_window(MAIN_MENU)
                d.click_rect(f1, F1_EXIT)
                d.wait_windows([MAIN_MENU, EXIT])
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
            f0 = d.wait_window(REGISTRATION)
            d.wait_for(lambda: len(journal_records(path)) > 0 and not os.path.isfile(kept),
                       "the kept result written to the journal")
            d.close_box(f0)
            d.wait_windows([REGISTRATION, EXIT])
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
        d.zoom = measured_zoom(d.wait_window(REGISTRATION), 3495, 3795)
        print("zoom on %dx%d: %.2f" % (size[0], size[1], d.zoom))
        check(d.zoom < 1, "the layouts' own size does not fit %dx%d, yet the zoom is %s"
              % (size[0], size[1], d.zoom))
        f1 = register(d, "Малышева Маша")
        check_size(f1, 14700, 12960)
        save_screen(d, "%dx%d" % size)

        topic = TOPICS[0]
        d.click_rect(f1, topic["button"])
        screen = d.wait_window(topic["title"])
        check_size(screen, *topic["size"])
        d.click_rect(screen, topic["back"])
        f1 = d.wait_window(MAIN_MENU)
        category = CATEGORIES[2]
        d.click_rect(f1, category["button"])
        menu = d.wait_window(category["title"])
        d.click_rect(menu, category["device"])
        device = d.wait_window(category["device_title"])
        check_size(device, *category["device_size"])
        d.click_rect(device, category["back"])
        menu = d.wait_window(category["title"])
        d.click_rect(menu, category["main"])
        f1 = d.wait_window(MAIN_MENU)

        d.click_rect(f1, F1_TEST1)
        test1 = d.wait_window("Тест 1")
        check_size(test1, 17430, 12765)
        answer_all_right(d, test1)
        d.click_rect(test1, T1_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST1_RESULTS)
        check(name == "five", "all right answers gave %s, expected five" % name)
        check(text_drawn(shot, (240, 3840, 5535, 735), d.zoom), "the name is not shown")
        d.click_rect(screen, (3120, 6600, 1695, 855))
        f1 = d.wait_window(MAIN_MENU)

        d.click_rect(f1, F1_TEST2)
        board = d.wait_window("Тест 2")
        check_size(board, 16680, 12840)
        place_all_right(d, board)
        d.click_rect(board, T2_RESULT)
        screen, shot, name = result_screen(d, "Отметка", TEST2_RESULTS)
        check(name == "five2", "a perfect board gave %s, expected five2" % name)
        check(text_drawn(shot, (2760, 4680, 735, 735), d.zoom), "the score is not shown")
        exit_cancelled_then_accepted(d, screen, (960, 6600, 1695, 855))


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
            f0 = d.wait_window(REGISTRATION)
            d.zoom = f0.zoom = measured_zoom(f0, 3495, 3795)
            check(d.zoom == zoom, "%s on %dx%d: zoom %s, expected %s"
                  % (args, size[0], size[1], d.zoom, zoom))
            check_size(f0, 3495, 3795)
            if args[-1] == "fit":
                print("zoom on %dx%d with --zoom fit: %.2f" % (size[0], size[1], d.zoom))
                f1 = register(d, "Доскина Даша")
                check_size(f1, 14700, 12960)
                # The tallest window fills the screen's height but for its frame.
                check(f1.height + 44 > size[1] - 15, "%r does not fill the screen" % f1)
                save_screen(d, "%dx%d-fit" % size)


# One screen of every kind, each reached from a fresh start: a function of the
# desktop that opens it and returns its window.
def _main_menu(d):
    return register(d, "Закрыв Окнов")


def _category_menu(d):
    category = CATEGORIES[1]
    d.click_rect(_main_menu(d), category["button"])
    return d.wait_window(category["title"])


def _information_screen(d):
    category = CATEGORIES[1]
    d.click_rect(_category_menu(d), category["device"])
    return d.wait_window(category["device_title"])


def _test1(d):
    d.click_rect(_main_menu(d), F1_TEST1)
    return d.wait_window("Тест 1")


def _test1_result(d):
    d.click_rect(_test1(d), T1_RESULT)
    return result_screen(d, "Отметка", TEST1_RESULTS)[0]


def _test2(d):
    d.click_rect(_main_menu(d), F1_TEST2)
    return d.wait_window("Тест 2")


def _test2_result(d):
    d.click_rect(_test2(d), T2_RESULT)
    return result_screen(d, "Отметка", TEST2_RESULTS)[0]


SCREEN_KINDS = [
    ("registration", lambda d: d.wait_window(REGISTRATION)),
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
