# Wrappers around CMake. `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD?= build-bench
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build run test test-asan package bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: $(BUILD)/build.ninja

# Moc does not notice headers that a re-glob adds to an existing build folder: rescan every time.
build: deps configure
	rm -f $(BUILD)/src/cfg_screens_autogen/timestamp $(BUILD)/src/cfg_app_autogen/timestamp
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./cfg4k21

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

# The Debian package build/cfg4k21_<version>_<arch>.deb (`make test` builds and checks one too).
package: build
	cd $(BUILD) && cpack --config CPackConfig.cmake
	@ls $(BUILD)/*.deb

# The core again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCFG_CORE_ONLY=ON -DCFG_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L core

# Description decoding against parse-only on a generated corpus (BENCH_FILES files of about 5 MB,
# made once into the bench build folder), the catalog loader, then any other benchmark binaries.
BENCH_FILES ?= 20
GEN_GSDML   ?= ../shared/tools/gen_gsdml.py
# The catalog loader on a folder of CATALOG_FILES descriptions of mixed sizes (made once likewise).
CATALOG_FILES ?= 200
bench: deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCFG_CORE_ONLY=ON -DCFG_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@if [ ! -f $(BENCH_BUILD)/gsdml-corpus/.complete-$(BENCH_FILES) ]; then \
	  rm -rf $(BENCH_BUILD)/gsdml-corpus && \
	  python3 $(GEN_GSDML) --out $(BENCH_BUILD)/gsdml-corpus --files $(BENCH_FILES) --modules 250 --submodules 950 --records 3 && \
	  touch $(BENCH_BUILD)/gsdml-corpus/.complete-$(BENCH_FILES); fi
	$(BENCH_BUILD)/bin/gsdml_bench --corpus=$(BENCH_BUILD)/gsdml-corpus
	@if [ ! -f $(BENCH_BUILD)/catalog-corpus/.complete-$(CATALOG_FILES) ]; then \
	  bench/make_catalog_corpus.sh $(GEN_GSDML) $(BENCH_BUILD)/catalog-corpus $(CATALOG_FILES); fi
	$(BENCH_BUILD)/bin/catalog_bench --corpus=$(BENCH_BUILD)/catalog-corpus
	set -e; for b in $(BENCH_BUILD)/bin/*_bench; do \
	  case "$$(basename $$b)" in gsdml_bench|catalog_bench) ;; *) $$b ;; esac; done

# Builds every fuzz target, then runs each for FUZZ_SECONDS on a working copy of its seeds
# (fuzz/seeds/<name without _fuzz>/); crashes land in $(FUZZ_BUILD)/artifacts/.
FUZZ_SECONDS ?= 60
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCFG_CORE_ONLY=ON -DCFG_FUZZ=ON -DCFG_SANITIZE=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/artifacts
	set -e; for bin in $(FUZZ_BUILD)/bin/*_fuzz; do \
	  name=$$(basename $$bin _fuzz); corpus=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  if [ -d fuzz/seeds/$$name ]; then cp -n fuzz/seeds/$$name/* $$corpus/ 2>/dev/null || true; fi; \
	  $$bin -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$name- $$corpus; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
