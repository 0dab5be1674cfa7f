# make run    installs what is missing, builds, starts the program
# make test   the same set-up, then the whole test suite twice: in build/, and
#             in build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
# make bench  the benchmarks (figures only; nothing passes or fails)
# make package  the Debian package and a portable archive, in $(BUILD)/
# make gallery  every screen as a PNG in docs/screens/ with its index
# make soak   a long run of random use: SOAK_ACTIONS (100000) actions, seed
#             SOAK_SEED (taken from the clock when not given)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= 2
BUILD_TYPE ?= RelWithDebInfo
SOAK_ACTIONS ?= 100000

# Debian 12 packages the build, the tests and the tools need: the end-to-end
# tests run the program in Xvfb, drive it with xdotool, read the screen with
# ImageMagick's import and watch it with strace; the report test opens the
# teacher's report in chromium.
PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
            libqt6svg6 xvfb xdotool x11-utils xauth strace imagemagick python3 \
            fonts-dejavu-core desktop-file-utils appstream dpkg-dev jq chromium

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Sanitizer settings for the suite in $(ASAN_BUILD): every finding fails the
# test that made it, leaks included.
SANITIZER_ENV := \
    ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:check_initialization_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test test-asan build build-asan deps clean screens bench soak package gallery

run: build
	./$(BUILD)/computer-architecture

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	$(MAKE) test-asan

test-asan: build-asan
	cd $(ASAN_BUILD) && env $(SANITIZER_ENV) ctest --output-on-failure -j$(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DARCH_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	    echo "Installing:$$missing"; \
	    $(SUDO) apt-get update && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

# Every screen as a PNG plus screens.json, for review.
screens: build
	./$(BUILD)/screen-dump out/screens

package: build
	cmake --build $(BUILD) --target package

gallery: build
	tools/gallery.sh $(BUILD)

bench: build
	bench/run-benchmarks.sh $(BUILD)

soak: build
	QT_QPA_PLATFORM=offscreen SOAK_ACTIONS=$(SOAK_ACTIONS) ./$(BUILD)/tests/soak/test_soak

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
