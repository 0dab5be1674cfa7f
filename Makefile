# make run    installs what building and running need (compiler, CMake, Qt) if
#             missing, builds the program, starts it
# make test   installs the test tools too, then runs the whole suite three times: in build/
#             with Qt 6, in build-asan/ with AddressSanitizer and
#             UndefinedBehaviorSanitizer, and in build-qt5/ with Qt 5.15; then
#             the Windows suite (make test-windows) when Qt for Windows is built;
#             each suite runs even when one before it failed, and the end shows
#             one line for each (make test-qt6, test-asan, test-qt5 run one)
# make check  the fast part, between two changes: builds what changed in build/,
#             then runs its logic and widget tests (ctest -L 'logic|widgets'),
#             which start no other program; under two minutes
# make test-debian13  the Qt 6 suite on Debian 13, in a minimal Debian 13 root
#             made once and kept (as root; DEBIAN13_ROOT says where)
# make bench  the benchmarks (figures only; nothing passes or fails)
# make package  the Debian package, the RPM package and a portable archive, in $(BUILD)/
# make package-qt5  the same three built with Qt 5.15, in $(QT5_BUILD)/
# make gallery  every screen as a PNG in docs/screens/ with its index
# make translations  brings assets/translations/*.ts up to date with the texts
#             the sources give to tr() (Qt's lupdate); then translate what it
#             marks unfinished (in Qt Linguist, or in the file itself)
# make windows  the program for Windows, cross-built with MinGW-w64 and a Qt 5.15
#             built here once (tools/windows/build-qt.sh, into QT_WIN_PREFIX):
#             a zip and an installer in $(WIN_BUILD)/
# make test-windows  the logic and widget tests built for Windows (with those
#             that start other programs, and the source checks), the
#             installer and whole sessions with the installed program, and
#             every screen against the Linux gallery, under Wine (skipped, in
#             one line, when that Qt is not there: it is never built here)
# make soak   a long run of random use: SOAK_ACTIONS (100000) actions, seed
#             SOAK_SEED (a fresh one, printed, when not given; CTest's own run
#             uses a fixed seed)

BUILD      ?= build
ASAN_BUILD ?= build-asan
QT5_BUILD  ?= build-qt5
WIN_BUILD  ?= build-windows
QT_WIN_PREFIX ?= $(HOME)/.cache/computer-architecture/qt5-mingw64
JOBS       ?= 2
BUILD_TYPE ?= RelWithDebInfo
SOAK_ACTIONS ?= 100000

# Debian 12 packages. make run installs only RUN_PACKAGES: the compiler, CMake
# and Qt, what building and running the program needs; Qt's translation tools
# and Qt's own translations build the program's texts in other languages.
RUN_PACKAGES := cmake g++ make pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev
RUN_PACKAGES += qt6-tools-dev qt6-l10n-tools qt6-translations-l10n

# What the tests, the benchmarks, the gallery and the packages need besides:
# make test (and bench, gallery, package) installs these too. A package a test
# needs goes on a line of its own here:  TEST_PACKAGES += pkg   # what it is for
# The end-to-end tests run the program in Xvfb under openbox (wmctrl presses its
# close boxes), drive it with xdotool, read the
# screen with ImageMagick's import and watch it with strace; each brings its
# own session bus (dbus-daemon). dbus-x11 and at-spi2-core are there as on any
# desktop, so the suite shows it passes with them present (they must not change
# the result). The same suite runs with Qt 5.15; the packaging test makes the
# packages with dpkg-dev and rpm and checks them with lintian and rpmlint; the
# report test opens the teacher's report in chromium; the accessibility test
# reads the program over its own session and accessibility buses with pyatspi.
TEST_PACKAGES := qtbase5-dev qtbase5-dev-tools \
            xvfb xdotool x11-utils xauth strace imagemagick python3 \
            fonts-dejavu-core desktop-file-utils appstream dpkg-dev jq \
            rpm rpmlint lintian chromium dbus dbus-daemon dbus-x11 at-spi2-core \
            python3-pyatspi
TEST_PACKAGES += libqt6svg6 libqt5svg5   # Qt's SVG plugins, as a desktop has them
TEST_PACKAGES += qttools5-dev qttools5-dev-tools qttranslations5-l10n   # the Qt 5.15 build's translation tools and Qt's own translations
TEST_PACKAGES += valgrind                # make bench counts instructions with callgrind
TEST_PACKAGES += hunspell hunspell-ru hunspell-en-us   # the spell check of every text the program shows
TEST_PACKAGES += xdg-utils file   # the report from the menu opens in the desktop's browser through xdg-open, which asks file for the page's type
TEST_PACKAGES += libreoffice-calc-nogui   # the journal test opens the journal in LibreOffice Calc
TEST_PACKAGES += python3-uno   # the journal test opens, saves and reopens the journal in Calc through UNO
TEST_PACKAGES += openbox wmctrl x11-xkb-utils   # the real-window tests' window manager, its close box pressed through it (wmctrl), a Russian layout beside the English one (setxkbmap)
TEST_PACKAGES += orca speech-dispatcher speech-dispatcher-espeak-ng locales   # the screen-reader test: Orca speaks Russian (a locale built from locales) through speech-dispatcher and espeak-ng

# Making and testing the Windows build only: the cross compiler, Wine to run
# it, NSIS for the installer, xdotool to click; the sessions run under openbox,
# whose close box wmctrl presses, as the Linux ones do.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix wine wine64 nsis xvfb xdotool imagemagick python3
WINDOWS_PACKAGES += openbox wmctrl
WINDOWS_PACKAGES += locales   # Wine speaks Russian, as a Russian Windows: the tests compile the locale (localedef) from its sources
WINDOWS_PACKAGES += dbus-daemon x11-xkb-utils   # the session test's own bus; setxkbmap gives its X server a Russian layout
WINDOWS_PACKAGES += qttools5-dev qttools5-dev-tools qttranslations5-l10n   # lrelease and lconvert build the translations, from Qt's own among them

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The build's output is its progress: make, CMake's make and their sub-makes do
# not announce each folder they enter ("gmake[4]: Entering directory ...").
MAKEFLAGS += --no-print-directory

# Sanitizer settings for the suite in $(ASAN_BUILD): every finding fails the
# test that made it, leaks included.
SANITIZER_ENV := \
    ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:check_initialization_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run check test test-qt6 test-asan test-qt5 test-debian13 build build-program build-asan build-qt5 deps test-deps \
        print-packages clean screens bench soak package package-qt5 gallery translations \
        windows build-windows test-windows deps-windows

run: build-program
	./$(BUILD)/computer-architecture

# Every suite runs, whichever fails; the end shows one line for each and the
# whole count, and make test fails when any suite failed.
TEST_SUITES := test-qt6 test-asan test-qt5 test-windows

test:
	@logs=$$(mktemp -d); status=0; passed=0; failed=0; \
	for suite in $(TEST_SUITES); do \
	    { $(MAKE) $$suite; echo $$? > $$logs/$$suite.rc; } 2>&1 | tee $$logs/$$suite.log; \
	done; \
	echo; echo "Suites:"; \
	for suite in $(TEST_SUITES); do \
	    rc=$$(cat $$logs/$$suite.rc); \
	    counts=$$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' $$logs/$$suite.log | tail -1); \
	    skipped=$$(grep -E '^Windows suite skipped' $$logs/$$suite.log | tail -1); \
	    if [ -n "$$counts" ]; then \
	        n=$$(echo "$$counts" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/'); \
	        f=$${n% *}; t=$${n#* }; passed=$$((passed + t - f)); failed=$$((failed + f)); \
	    fi; \
	    if [ "$$rc" = 0 ]; then \
	        echo "  make $$suite: passed$${counts:+; $$counts}$${skipped:+; $$skipped}"; \
	    else \
	        status=1; \
	        echo "  make $$suite: FAILED; $${counts:-no test ran: the install or the build failed}"; \
	    fi; \
	done; \
	rm -rf $$logs; \
	echo "make test: $$passed passed, $$failed failed"; \
	exit $$status

check: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) -L 'logic|widgets'

test-qt6: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && env $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)

test-qt5: build-qt5
	cd $(QT5_BUILD) && ctest --output-on-failure -j$(JOBS)

# The program alone, without its tests (they need Python to be configured).
build-program: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_WERROR=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j$(JOBS) --target computer-architecture

build: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_WERROR=ON -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j$(JOBS)

build-asan: test-deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_SANITIZE=ON -DARCH_WERROR=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

build-qt5: test-deps
	cmake -S . -B $(QT5_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_QT=5 -DARCH_WERROR=ON
	cmake --build $(QT5_BUILD) -j$(JOBS)

# Built with the Qt in QT_WIN_PREFIX, which the script builds when it is not
# there (once; over an hour on two busy cores). Warnings stay warnings, as in
# $(QT5_BUILD): Qt 5's enums warn under C++20.
build-windows: deps-windows
	QT_WIN_PREFIX=$(QT_WIN_PREFIX) tools/windows/build-qt.sh
	cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw64-toolchain.cmake \
	    -DQT_WIN_PREFIX=$(QT_WIN_PREFIX) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(WIN_BUILD) -j$(JOBS)

windows: build-windows
	QT_WIN_PREFIX=$(QT_WIN_PREFIX) tools/windows/make-packages.sh $(WIN_BUILD) $(WIN_BUILD)

# The Qt 6 suite on Debian 13, in a minimal Debian 13 root made once in
# DEBIAN13_ROOT and kept there (tools/debian13/run-suite.sh; needs root).
DEBIAN13_ROOT ?= /var/cache/computer-architecture/debian13

test-debian13:
	tools/debian13/run-suite.sh $(DEBIAN13_ROOT)

# Never builds Qt: without it the suite is skipped, in one line.
test-windows:
	@if [ -f $(QT_WIN_PREFIX)/.built ]; then \
	    $(MAKE) windows && cd $(WIN_BUILD) && ctest --output-on-failure -j$(JOBS) -L 'logic|widgets|programs|source|windows'; \
	else \
	    echo "Windows suite skipped: no Qt for Windows in $(QT_WIN_PREFIX); 'make windows' builds it (once; over an hour on two busy cores)"; \
	fi

deps-windows:
	$(call install-missing,$(WINDOWS_PACKAGES))

# install-missing LIST: installs the packages of LIST that are not installed yet.
define install-missing
	@missing=""; \
	for p in $(1); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install-missing,$(RUN_PACKAGES))

test-deps:
	$(call install-missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

# What make run and make test install, one list each.
print-packages:
	@echo "make run installs:  $(strip $(RUN_PACKAGES))"
	@echo "make test installs: $(strip $(RUN_PACKAGES) $(TEST_PACKAGES))"

# Every screen as a PNG plus screens.json, for review.
screens: build
	./$(BUILD)/screen-dump out/screens

package: build
	cmake --build $(BUILD) --target package

package-qt5: build-qt5
	cmake --build $(QT5_BUILD) --target package

gallery: build
	tools/gallery.sh $(BUILD)

translations: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_WERROR=ON
	cmake --build $(BUILD) --target translations

bench: build
	bench/run-benchmarks.sh $(BUILD)

soak: build
	QT_QPA_PLATFORM=offscreen SOAK_ACTIONS=$(SOAK_ACTIONS) $(if $(SOAK_SEED),SOAK_SEED=$(SOAK_SEED)) \
	    ./$(BUILD)/tests/soak/test_soak

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(QT5_BUILD) $(WIN_BUILD)
