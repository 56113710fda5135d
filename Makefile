# PLINAR: the two commands a fresh clone needs are `make run` and `make test`.
#
#   make build    Release build of the program alone, at build/plinar (needs
#                 only g++ and cmake)
#   make run      build, then start build/plinar in this terminal
#   make install  build, then install the program and its manual page under
#                 PREFIX (default /usr/local; DESTDIR is honoured)
#   make test     prerequisites; unit, scenario, end-to-end and manual-page
#                 tests (build/); unit and scenario tests under
#                 AddressSanitizer and UBSan (build-sanitize/); the fuzz
#                 targets over the committed corpus once each (build-fuzz/)
#   make bench    benchmarks of the fit and of the number text, and a whole
#                 session measured side by side with a C program using GSL
#                 (build-bench/); prints the figures, never fails on them
#   make cross-check  the program and its unit and scenario tests built for
#                 aarch64 and s390x and run under qemu-user, and their
#                 transcripts (the committed expected files, 100 random
#                 sessions) compared with the native build's (build-cross/)
#   make fuzz     each fuzz target for FUZZ_SECONDS seconds on FUZZ_WORKERS
#                 workers into a scratch corpus (build-fuzz/corpus/), the
#                 workers' logs in build-fuzz/logs/; not part of make test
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
# Corpus directory of each fuzz target.
CORPUS_fuzz_line_check := fuzz/corpus/line_check
CORPUS_fuzz_session := fuzz/corpus/session
CORPUS_fuzz_data_file := fuzz/corpus/data_file
CORPUS_fuzz_number_text := fuzz/corpus/number_text
CORPUS_fuzz_fit := fuzz/corpus/fit
# Per-target libFuzzer options: the session target plays whole runs; the data
# file target's inputs are files of up to 200 pairs; the number text reads
# doubles of 8 bytes; the fit takes up to 200 raw pairs.
OPTIONS_fuzz_line_check := -max_len=512 -timeout=10
OPTIONS_fuzz_session := -max_len=4096 -timeout=20
OPTIONS_fuzz_data_file := -max_len=16384 -timeout=20
OPTIONS_fuzz_number_text := -max_len=64 -timeout=10
OPTIONS_fuzz_fit := -max_len=3201 -timeout=10

BUILD := build
SANITIZE_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
BENCH_BUILD := build-bench
# What every test build is configured with.
TEST_FLAGS := -DBUILD_TESTING=ON -DPLINAR_WERROR=$(WERROR)

# The sanitizers stop at the first report and fail the test.
export ASAN_OPTIONS ?= abort_on_error=0:halt_on_error=1:detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1

.PHONY: all build run install test unit-scenario-e2e sanitize fuzz-build fuzz-replay bench fuzz clean \
        prerequisites prerequisites-build prerequisites-bench prerequisites-fuzz cross-check prerequisites-cross

all: build

prerequisites-build:
	@scripts/check-prerequisites build

prerequisites:
	@scripts/check-prerequisites test

prerequisites-bench:
	@scripts/check-prerequisites bench

prerequisites-fuzz:
	@scripts/check-prerequisites fuzz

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

test: prerequisites
	@$(MAKE) --no-print-directory unit-scenario-e2e
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz-replay
	@echo "make test: unit, scenario, end-to-end and install tests, sanitizer run and fuzz replay all passed."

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

# libFuzzer given files runs each of them once and exits.
fuzz-replay: fuzz-build
	@echo "=== Fuzz targets over the committed corpus ==="
	@set -e; for t in $(FUZZ_TARGETS); do \
	  case $$t in \
	    fuzz_line_check) corpus=$(CORPUS_fuzz_line_check); opts="$(OPTIONS_fuzz_line_check)" ;; \
	    fuzz_session) corpus=$(CORPUS_fuzz_session); opts="$(OPTIONS_fuzz_session)" ;; \
	    fuzz_data_file) corpus=$(CORPUS_fuzz_data_file); opts="$(OPTIONS_fuzz_data_file)" ;; \
	    fuzz_number_text) corpus=$(CORPUS_fuzz_number_text); opts="$(OPTIONS_fuzz_number_text)" ;; \
	    fuzz_fit) corpus=$(CORPUS_fuzz_fit); opts="$(OPTIONS_fuzz_fit)" ;; \
	  esac; \
	  n=$$(ls $$corpus | wc -l); \
	  echo "$$t: $$n inputs from $$corpus"; \
	  $(CURDIR)/$(FUZZ_BUILD)/fuzz/$$t $$opts $(CURDIR)/$$corpus/* > $(FUZZ_BUILD)/$$t.replay.log 2>&1 \
	    || { cat $(FUZZ_BUILD)/$$t.replay.log; echo "$$t: FAILED on the committed corpus"; exit 1; }; \
	  grep -c '^Running: ' $(FUZZ_BUILD)/$$t.replay.log | xargs printf '%s: %s inputs run, all passed\n' $$t; \
	done

# Every path is absolute: the workers run in directories of their own.
fuzz: prerequisites-fuzz fuzz-build
	@mkdir -p fuzz/artifacts
	@set -e; for t in $(FUZZ_TARGETS); do \
	  case $$t in \
	    fuzz_line_check) corpus=$(CORPUS_fuzz_line_check); opts="$(OPTIONS_fuzz_line_check)" ;; \
	    fuzz_session) corpus=$(CORPUS_fuzz_session); opts="$(OPTIONS_fuzz_session)" ;; \
	    fuzz_data_file) corpus=$(CORPUS_fuzz_data_file); opts="$(OPTIONS_fuzz_data_file)" ;; \
	    fuzz_number_text) corpus=$(CORPUS_fuzz_number_text); opts="$(OPTIONS_fuzz_number_text)" ;; \
	    fuzz_fit) corpus=$(CORPUS_fuzz_fit); opts="$(OPTIONS_fuzz_fit)" ;; \
	  esac; \
	  logs=$(CURDIR)/$(FUZZ_BUILD)/logs/$$t; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $$logs; \
	  echo "=== $$t for $(FUZZ_SECONDS) s on $(FUZZ_WORKERS) workers (new inputs in $(FUZZ_BUILD)/corpus/$$t, logs in $(FUZZ_BUILD)/logs/$$t, crashes in fuzz/artifacts/) ==="; \
	  ( cd $$logs && $(CURDIR)/$(FUZZ_BUILD)/fuzz/$$t $$opts -jobs=$(FUZZ_WORKERS) -workers=$(FUZZ_WORKERS) \
	      -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(CURDIR)/fuzz/artifacts/$$t- \
	      $(CURDIR)/$(FUZZ_BUILD)/corpus/$$t $(CURDIR)/$$corpus ) \
	    || { tail -n 30 $$logs/fuzz-*.log; echo "$$t: a worker failed (logs in $$logs)"; exit 1; }; \
	  grep -h '^stat::number_of_executed_units' $$logs/fuzz-*.log | awk -v t=$$t '{ n += $$2 } END { print t ": " n " inputs run by the workers" }'; \
	done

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

# The native program the cross-built ones are compared with is the Release
# build's.
cross-check: prerequisites-cross build
	JOBS=$(JOBS) WERROR=$(WERROR) scripts/cross-check $(BUILD)/plinar

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) build-cross
