# PLINAR: the two commands a fresh clone needs are `make run` and `make test`.
#
#   make build    Release build of the program alone, at build/plinar (needs
#                 only g++ and cmake)
#   make run      build, then start build/plinar in this terminal
#   make install  build, then install the program and its manual page under
#                 PREFIX (default /usr/local; DESTDIR is honoured)
#   make check    the contributor's loop: the Release build with its tests,
#                 then the unit, scenario and layer tests (needs only g++,
#                 cmake, make and GoogleTest)
#   make test     prerequisites; unit, scenario, end-to-end and manual-page
#                 tests (build/); unit and scenario tests under
#                 AddressSanitizer and UBSan (build-sanitize/); the fuzz
#                 targets over the committed corpus once each (build-fuzz/);
#                 then make deb-check, make web-test and make cross-check
#   make bench    benchmarks of the fit and of the number text, and a whole
#                 session measured side by side with a C program using GSL
#                 (build-bench/); prints the figures, never fails on them
#   make cross-check  the program and its unit and scenario tests built for
#                 aarch64 and s390x and run under qemu-user, and their
#                 transcripts (the committed expected files, 100 random
#                 sessions) compared with the native build's (build-cross/)
#   make fuzz     each fuzz target for FUZZ_SECONDS seconds on FUZZ_WORKERS
#                 workers into a scratch corpus (build-fuzz/corpus/), the
#                 workers' logs in build-fuzz/logs/; then the host stress
#                 (fuzz/host_stress.sh): the real program against FIFOs,
#                 devices, full and read-only file systems, stalled printers
#                 and misreporting terminals, then HOST_STRESS_SECONDS of
#                 random rounds; not part of make test
#   make deb      the Debian package (source and binary) in build/deb/, built
#                 by dpkg-buildpackage from a copy of the sources there, its
#                 unit and scenario tests run unless DEB_BUILD_OPTIONS has
#                 nocheck
#   make deb-check  make deb, then lintian, the package's file list and a
#                 session of the program unpacked from it
#   make web      the program in a web page, built with em++ into
#                 build-web/page/ (index.html, the JavaScript, the wasm and
#                 xterm.js from npm ci); any static web server serves it
#   make web-serve  builds the page and serves it on 127.0.0.1:WEB_PORT
#                 (default 8080), printing the address
#   make web-test the browser build's unit, scenario and fuzz-replay tests
#                 under node, the program under node against the native one,
#                 and the page in headless Chromium (a stage of make test)
#   make web-bench  the page's budgets: the size of the wasm, and the time
#                 to the main menu in headless Chromium; never fails on them
#   make coverage clang's source-based coverage of the fuzz targets over
#                 their committed corpora (build-coverage/): prints the share
#                 of the lines of src/ linked into them that the corpora reach
#   make clean    removes every build directory
#
# The prerequisites check installs nothing unless asked: PLINAR_INSTALL=1
# (e.g. `PLINAR_INSTALL=1 make test`) lets it install the missing Debian
# packages. WERROR=ON makes every warning of the test builds an error.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE ?= cmake
CTEST ?= ctest
PREFIX ?= /usr/local
WERROR ?= OFF
FUZZ_SECONDS ?= 60
# Parallel fuzzing processes a target; the machine may be shared.
FUZZ_WORKERS ?= 4
FUZZ_TARGETS := fuzz_line_check fuzz_session fuzz_data_file fuzz_number_text fuzz_fit
FUZZ_TARGETS += fuzz_terminal_replies fuzz_printer_errors fuzz_host_files
# Corpus directory of each fuzz target, CORPUS_<target>.
CORPUS_fuzz_line_check := fuzz/corpus/line_check
CORPUS_fuzz_session := fuzz/corpus/session
CORPUS_fuzz_data_file := fuzz/corpus/data_file
CORPUS_fuzz_number_text := fuzz/corpus/number_text
CORPUS_fuzz_fit := fuzz/corpus/fit
# Per-target libFuzzer options, OPTIONS_<target>: the session target plays whole runs; the data
# file target's inputs are files of up to 200 pairs; the number text reads
# doubles of 8 bytes; the fit takes up to 200 raw pairs.
OPTIONS_fuzz_line_check := -max_len=512 -timeout=10
OPTIONS_fuzz_session := -max_len=4096 -timeout=20
OPTIONS_fuzz_data_file := -max_len=16384 -timeout=20
OPTIONS_fuzz_number_text := -max_len=64 -timeout=10
OPTIONS_fuzz_fit := -max_len=3201 -timeout=10
# The host's answers: a terminal's replies after its window's 8 bytes; a
# device error and a job's status, 8 bytes, and what the spooler said.
CORPUS_fuzz_terminal_replies := fuzz/corpus/terminal_replies
CORPUS_fuzz_printer_errors := fuzz/corpus/printer_errors
OPTIONS_fuzz_terminal_replies := -max_len=1024 -timeout=10
OPTIONS_fuzz_printer_errors := -max_len=4104 -timeout=10
# The host's file code on a scratch folder: operations of 3 bytes.
CORPUS_fuzz_host_files := fuzz/corpus/host_files
OPTIONS_fuzz_host_files := -max_len=96 -timeout=10
$(foreach t,$(FUZZ_TARGETS),$(if $(CORPUS_$(t)),,$(error fuzz target $(t) has no CORPUS_$(t))))

BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
COVERAGE_BUILD := build-coverage
BENCH_BUILD := build-bench
WEB_BUILD := build-web
WEB_PORT ?= 8080
# Debian's em++ finds its JavaScript modules only on this path, and node's
# experimental fetch gets in the way of its output.
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_NODE := $(shell command -v node 2>/dev/null || echo node);--no-experimental-fetch
# What every test build is configured with.
TEST_FLAGS := -DBUILD_TESTING=ON -DPLINAR_WERROR=$(WERROR)

# The sanitizers stop at the first report and fail the test.
export ASAN_OPTIONS ?= abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

.PHONY: deb deb-check prerequisites-package
.PHONY: all build run install check test unit-scenario-e2e sanitize fuzz-build fuzz-replay bench fuzz host-stress coverage clean \
        prerequisites prerequisites-build prerequisites-check prerequisites-bench prerequisites-fuzz prerequisites-coverage \
        web web-configure web-serve web-test web-bench prerequisites-web cross-check prerequisites-cross

all: build

prerequisites-build:
	@scripts/check-prerequisites build

prerequisites-check:
	@scripts/check-prerequisites check

prerequisites:
	@DEB_BUILD_OPTIONS=nocheck scripts/check-prerequisites test package web cross

prerequisites-bench:
	@scripts/check-prerequisites bench

prerequisites-fuzz:
	@scripts/check-prerequisites fuzz

prerequisites-coverage:
	@scripts/check-prerequisites coverage

prerequisites-web:
	@scripts/check-prerequisites web

prerequisites-cross:
	@scripts/check-prerequisites cross

# Configured without a build type: the cache entry makes it Release.
$(BUILD)/CMakeCache.txt:
	$(CMAKE) -S . -B $(BUILD)

build: prerequisites-build $(BUILD)/CMakeCache.txt
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target plinar

run: build
	./$(BUILD)/plinar

install: build
	$(CMAKE) --install $(BUILD) --prefix $(PREFIX)

# The package is built without its own tests: the first stage has run them.
# After each stage, one line says what it ran.
test: prerequisites
	@$(MAKE) --no-print-directory unit-scenario-e2e
	@echo "make test: stage 1 of 6 passed: $$($(call ctest_counts,$(BUILD)))"
	@$(MAKE) --no-print-directory sanitize
	@echo "make test: stage 2 of 6 passed: $$($(call ctest_counts,$(SANITIZE_BUILD),unit|scenario)) under AddressSanitizer and UBSan"
	@$(MAKE) --no-print-directory fuzz-replay
	@echo "make test: stage 3 of 6 passed: $(words $(FUZZ_TARGETS)) fuzz targets over their committed corpora"
	@$(MAKE) --no-print-directory deb-check DEB_BUILD_OPTIONS=nocheck
	@echo "make test: stage 4 of 6 passed: the Debian package built, lintian clean, its files and a session from it"
	@$(MAKE) --no-print-directory web-test
	@echo "make test: stage 5 of 6 passed: $$($(call ctest_counts,$(WEB_BUILD),unit|scenario|fuzz|layers|web)) of the browser build"
	@$(MAKE) --no-print-directory cross-check
	@echo "make test: stage 6 of 6 passed: the cross-check on aarch64 and s390x"
	@echo "make test: unit, scenario, end-to-end and install tests, sanitizer run, fuzz replay, package, browser build and cross-check all passed."

# $(call ctest_counts,DIR[,LABELS]): how many tests of each label (of those
# the extended regular expression LABELS matches) the build in DIR has, as
# "scenario 352, unit 549".
ctest_counts = $(CTEST) --test-dir $(1) --print-labels 2>/dev/null | sed -n 's/^  //p' | grep -E '^($(or $(2),.*))$$' | \
  while read -r label; do printf '%s %s\n' "$$label" "$$($(CTEST) --test-dir $(1) -N -L "^$$label$$" | sed -n 's/^Total Tests: //p')"; done | \
  paste -sd, - | sed 's/,/, /g'

# The contributor's loop: the Release build with its tests, then the unit,
# scenario and layer tests, in seconds. Needs only g++, cmake, make and
# GoogleTest.
check: prerequisites-check
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(TEST_FLAGS)
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS) -L '^(unit|scenario|layers)$$'
	@echo "make check: passed: $$($(call ctest_counts,$(BUILD),unit|scenario|layers))"

unit-scenario-e2e:
	@echo "=== Release build: unit, scenario, end-to-end and manual-page tests ==="
	$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(TEST_FLAGS)
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)

sanitize:
	@echo "=== AddressSanitizer + UBSan build: unit and scenario tests ==="
	$(CMAKE) -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(TEST_FLAGS) -DPLINAR_SANITIZE=ON
	$(CMAKE) --build $(SANITIZE_BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(SANITIZE_BUILD) --output-on-failure --no-tests=error -j $(JOBS) -L '^(unit|scenario)$$'

$(FUZZ_BUILD)/CMakeCache.txt:
	CXX=clang++ $(CMAKE) -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DPLINAR_FUZZ=ON

fuzz-build: $(FUZZ_BUILD)/CMakeCache.txt
	$(CMAKE) -S . -B $(FUZZ_BUILD) -DPLINAR_WERROR=$(WERROR)
	$(CMAKE) --build $(FUZZ_BUILD) -j $(JOBS)

fuzz-replay: fuzz-build
	@echo "=== Fuzz targets over the committed corpus ==="
	@set -e; $(foreach t,$(FUZZ_TARGETS),scripts/fuzz-loop replay $(FUZZ_BUILD) $(t) $(CORPUS_$(t)) $(OPTIONS_$(t));)

fuzz: prerequisites-fuzz fuzz-build
	@set -e; $(foreach t,$(FUZZ_TARGETS),scripts/fuzz-loop run $(FUZZ_BUILD) $(t) $(CORPUS_$(t)) \
	  $(FUZZ_SECONDS) $(FUZZ_WORKERS) fuzz/artifacts $(OPTIONS_$(t));)
	@$(MAKE) --no-print-directory host-stress

# Clang's source-based coverage of the fuzz targets over their committed
# corpora, in a build of its own.
coverage: prerequisites-coverage
	CXX=clang++ $(CMAKE) -S . -B $(COVERAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DPLINAR_FUZZ=ON \
	  -DPLINAR_WERROR=$(WERROR) "-DCMAKE_CXX_FLAGS=-fprofile-instr-generate -fcoverage-mapping" \
	  -DCMAKE_EXE_LINKER_FLAGS=-fprofile-instr-generate
	$(CMAKE) --build $(COVERAGE_BUILD) -j $(JOBS)
	@echo "=== Coverage of the fuzz targets over their committed corpora ==="
	@scripts/fuzz-coverage $(COVERAGE_BUILD) $(foreach t,$(FUZZ_TARGETS),$(t)=$(CORPUS_$(t)))

HOST_STRESS_SECONDS ?= 60
host-stress: build
	@echo "=== host stress: the real program against a hostile host ==="
	bash fuzz/host_stress.sh $(BUILD)/plinar $(HOST_STRESS_SECONDS)

bench: prerequisites-bench
	$(CMAKE) -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DPLINAR_BENCHMARKS=ON
	$(CMAKE) --build $(BENCH_BUILD) -j $(JOBS)
	@echo "=== Fit computation, N = 200, M = 10 (target: <= 30 us) ==="
	./$(BENCH_BUILD)/bench/plinar_bench_least_squares
	@echo "=== Number text (target: <= 1 us a number) ==="
	./$(BENCH_BUILD)/bench/plinar_bench_number_text
	@echo "=== The graph's picture: braille text, Sixel and kitty images (target: < 1 ms each image) ==="
	./$(BENCH_BUILD)/bench/plinar_bench_picture
	@echo "=== Whole session of 200 pairs, degree 10, against the C program with GSL ==="
	bash bench/session.sh ./$(BENCH_BUILD)/bench

PACKAGE_DIR := $(BUILD)/deb

prerequisites-package:
	@scripts/check-prerequisites package

deb: prerequisites-package
	JOBS=$(JOBS) scripts/build-package $(PACKAGE_DIR)

deb-check: deb
	bash tests/package/check.sh $(PACKAGE_DIR)

# The page's npm packages, exactly as web/package-lock.json pins them, then
# the browser build, held against the native program of $(BUILD).
web-configure: prerequisites-web
	@mkdir -p $(WEB_BUILD)/npm
	cp web/package.json web/package-lock.json $(WEB_BUILD)/npm/
	cd $(WEB_BUILD)/npm && npm ci --no-audit --no-fund
	$(WEB_ENV) emcmake $(CMAKE) -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DPLINAR_LINKING=shared \
	  -DPLINAR_WERROR=$(WERROR) -DBUILD_TESTING=ON -DPLINAR_NATIVE=$(CURDIR)/$(BUILD)/plinar \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(WEB_NODE)"

web: web-configure
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS) --target plinar_page plinar_node
	@echo "make web: the page is in $(WEB_BUILD)/page/ (make web-serve serves it)."

web-serve: web
	@echo "PLINAR's page: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	cd $(WEB_BUILD)/page && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

web-test: build web-configure
	@echo "=== Browser build: unit, scenario and fuzz-replay tests under node, node against native, the page in Chromium ==="
	$(WEB_ENV) $(CMAKE) --build $(WEB_BUILD) -j $(JOBS)
	$(CTEST) --test-dir $(WEB_BUILD) --output-on-failure --no-tests=error -j $(JOBS) -LE '^host$$'

web-bench: web
	bash bench/web_page.sh $(WEB_BUILD)/page


# The native program the cross-built ones are compared with is the Release
# build's.
cross-check: prerequisites-cross build
	JOBS=$(JOBS) WERROR=$(WERROR) scripts/cross-check $(BUILD)/plinar

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(COVERAGE_BUILD) $(BENCH_BUILD) $(WEB_BUILD) build-cross
