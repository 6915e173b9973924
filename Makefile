# SPDX-License-Identifier: GPL-3.0-or-later
# The front door: every target installs what is missing, configures and builds first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PACKAGE_BUILD ?= $(BUILD)/package
WINDOWS_BUILD ?= build-windows

.PHONY: help deps test-deps configure build run test soak test-sanitize fuzz validate package lint-package bench \
	screenshots icon-pixels windows bench-windows test-windows package-windows format \
	format-check clean
.DEFAULT_GOAL := help
SOAK_MINUTES ?= 10

help:
	@echo 'make TARGET, where TARGET is one of (each installs the Debian packages it needs first):'
	@echo '  run              build the program alone and start it (needs a desktop session or Xvfb)'
	@echo '  test             build everything and run every test headless; prints what was skipped'
	@echo '  soak             the simulation of a year of use for SOAK_MINUTES (10) with fresh seeds'
	@echo '  build            build the program, the tests, the benchmarks and the tools'
	@echo '  test-sanitize    every test again, built with AddressSanitizer and UBSan'
	@echo '  fuzz             libFuzzer over the journal for FUZZ_SECONDS (60) seconds'
	@echo '  validate         check the desktop entry, the AppStream metainfo and the manual page'
	@echo '  package          a Debian package in $(PACKAGE_BUILD)/'
	@echo '  lint-package     the same package, then lintian on it'
	@echo '  bench            start-up and journal benchmarks; figures in $(BUILD)/bench/'
	@echo '  screenshots      make the README'"'"'s pictures in docs/ again, under Xvfb'
	@echo '  icon-pixels      write the window icon'"'"'s raw pixels again from its PNG'
	@echo '  windows          cross-build the program and every suite for Windows'
	@echo '  test-windows     every suite of the Windows build under Wine'
	@echo '  package-windows  the Windows installer and zip, then the installer tried under Wine'
	@echo '  bench-windows    the start-up benchmark of the Windows build under Wine'
	@echo '  format           clang-format every C++ file; format-check only reports'
	@echo '  deps             install what building and running the program needs, nothing else'
	@echo '  clean            remove $(BUILD)/'
	@echo 'Variables: BUILD=$(BUILD) JOBS=$(JOBS) CMAKE_FLAGS=...'

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program itself: the tests, benchmarks and tools are built by their own targets.
run: configure
	cmake --build $(BUILD) --target velunar -j $(JOBS)
	$(BUILD)/src/app/velunar

# Every suite, then what was skipped and why (CTest's summary names skipped tests only).
CTEST = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) \
	--test-output-size-passed 1000000 --output-junit ctest-results.xml
# What the suites need on top, before the build is configured: the simulation is built only
# where RapidCheck is found.
test-deps:
	@scripts/install-deps --tests

test: test-deps build
	cd $(BUILD) && { $(CTEST); status=$$?; $(CURDIR)/scripts/test-skips ctest-results.xml; \
		exit $$status; }

# The simulation of a year of use for SOAK_MINUTES with fresh seeds; prints the seed and the
# shrunk sequence of whatever it finds.
soak: test-deps configure
	cmake --build $(BUILD) --target sim_tst_simulation -j $(JOBS)
	scripts/soak $(BUILD) $(SOAK_MINUTES)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails it.
test-sanitize: test-deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DVELUNAR_SANITIZE=address,undefined $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && { $(CTEST); status=$$?; $(CURDIR)/scripts/test-skips \
		ctest-results.xml; exit $$status; }

# libFuzzer over a journal's way from disk to disk, on a copy so the seeds stay as committed.
fuzz:
	@scripts/install-deps clang libclang-rt-14-dev
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DVELUNAR_FUZZ=ON -DVELUNAR_SANITIZE=address,undefined -DVELUNAR_BUILD_TESTS=OFF \
		$(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target velunar_fuzz_journal velunar_fuzz_events -j $(JOBS)
	rm -rf $(FUZZ_BUILD)/corpus && cp -r fuzz/corpus $(FUZZ_BUILD)/corpus
	cd $(FUZZ_BUILD) && fuzz/velunar_fuzz_journal -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 corpus
	rm -rf $(FUZZ_BUILD)/events-corpus && cp -r fuzz/events-corpus $(FUZZ_BUILD)/events-corpus
	cd $(FUZZ_BUILD) && fuzz/velunar_fuzz_events -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 events-corpus

# The desktop entry, the AppStream metainfo and the manual page, checked by their own validators.
validate: configure
	@scripts/install-deps desktop-file-utils appstream man-db
	scripts/validate-packaging $(BUILD)

# A Debian package (.deb in $(PACKAGE_BUILD)) of a Release build of the program alone, compiled
# and linked with the hardening flags Debian builds its own packages with.
DEB_BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags
package: deps
	@scripts/install-deps desktop-file-utils appstream man-db dpkg-dev file
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DVELUNAR_BUILD_TESTS=OFF \
		-DVELUNAR_BUILD_BENCH=OFF -DVELUNAR_BUILD_TOOLS=OFF \
		-DCMAKE_CXX_FLAGS="$$($(DEB_BUILDFLAGS) --get CPPFLAGS) $$($(DEB_BUILDFLAGS) --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_BUILDFLAGS) --get LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	scripts/validate-packaging $(PACKAGE_BUILD)
	rm -f $(PACKAGE_BUILD)/velunar_*.deb
	cd $(PACKAGE_BUILD) && cpack

# That package checked by lintian against Debian's policy; any error fails it.
lint-package: package
	@scripts/install-deps lintian
	lintian --fail-on error --display-info $(PACKAGE_BUILD)/velunar_*.deb

# Start-up against two floors, the diet page's handlers, the journal core and the history's
# model; figures in
# $(BUILD)/bench/.
bench: configure
	@scripts/install-deps xvfb xauth
	cmake --build $(BUILD) --target velunar_bench_startup velunar_bench_rusage \
		velunar_bench_window velunar_bench_core velunar_bench_history velunar_bench_events -j $(JOBS)
	scripts/bench $(BUILD)

# The README's pictures in docs/, made again under Xvfb from a fixed date and script.
screenshots: configure
	@scripts/install-deps xvfb xauth poppler-utils
	cmake --build $(BUILD) --target velunar_screenshots -j $(JOBS)
	scripts/screenshots $(BUILD)

# The window icon's raw pixels in the resources, written again from its PNG after a change.
icon-pixels: configure
	cmake --build $(BUILD) --target velunar_icon_pixels -j $(JOBS)
	$(BUILD)/tools/velunar_icon_pixels src/gui/resources/velunar48.png \
		src/gui/resources/velunar48.rgba

# The program and every test suite cross-built for 64-bit Windows with MinGW-w64 and the Qt for
# Windows that scripts/windows-qt unpacks into ~/.cache/velunar.
WINDOWS_CONFIGURE = qt=$$(scripts/windows-qt) && cmake -S . -B $(WINDOWS_BUILD) \
	-DCMAKE_BUILD_TYPE=Release \
	-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.toolchain.cmake \
	-DCMAKE_PREFIX_PATH="$$qt" -DQT_HOST_PATH=/usr \
	-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DVELUNAR_BUILD_TOOLS=OFF
windows:
	@scripts/install-deps --windows
	$(WINDOWS_CONFIGURE) -DVELUNAR_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The start-up benchmark of that build under Wine, offscreen and on Wine's own Windows desktop:
# the same program and floors as `make bench`, timed by the program itself.
bench-windows:
	@scripts/install-deps --windows
	$(WINDOWS_CONFIGURE) -DVELUNAR_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) --target velunar_bench_startup -j $(JOBS)
	scripts/bench-windows $(WINDOWS_BUILD)

# Every suite of that build under Wine, in a Wine prefix of its own in $(WINDOWS_BUILD)/wine.
# Under Wine, on a busy machine, a suite now and then never ends after its last line, or Wine
# fails to start it at all and it writes nothing, while the same suite alone passes in seconds:
# such a suite is stopped at its time limit (the suites' own 300 s, where they set one, else
# 120 s) or taken as failed, and run again, up to three times in all.
test-windows: windows
	$(WINDOWS_BUILD)/wine-run
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 120 \
		--repeat until-pass:3

# The installer $(WINDOWS_BUILD)/velunar-<version>-win64-setup.exe and the portable zip beside it;
# then the installer is tried under Wine: a silent install, the program started under Xvfb with a
# journal and closed, the remembered journal read from the registry, a silent uninstall.
package-windows: windows
	rm -f $(WINDOWS_BUILD)/velunar-*-win64*
	cd $(WINDOWS_BUILD) && cpack
	scripts/test-windows-installer $(WINDOWS_BUILD)

# clang-format with the project's .clang-format over every C++ file; format-check only reports.
format:
	@scripts/install-deps clang-format
	scripts/format

format-check:
	@scripts/install-deps clang-format
	scripts/format --check

clean:
	rm -rf $(BUILD)
