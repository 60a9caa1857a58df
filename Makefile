# Wrapper around CMake and CTest.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
EXAMPLE ?= examples/tieback_wall_english.dat
RUN_DIR ?= $(BUILD)/example-run
# WERROR=ON turns compiler warnings into errors (CI).
WERROR ?= OFF

WINDOWS_BUILD ?= build-windows

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all build run test sanitize bench fuzz fuzz-run format format-check tidy clean windows windows-test figures web-engine web web-serve

all: build

# The Debian packages of a group (tools/packages.txt) that this machine
# lacks: as root they are installed with apt-get, as another user the
# target stops with the apt-get line that would install them.
PACKAGES = @tools/packages.sh install

# Everything, with the tests (the packages of the test group).
build:
	$(PACKAGES) test
	tools/configure.sh $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVEN_TESTS=ON -DTOLVEN_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

# Analyses a bundled example and prints where the report went. Builds only
# the library and the host (the packages of the run group): a build folder
# without a working configuration is configured without the tests; a
# working one is kept as it is.
run:
	$(PACKAGES) run
	tools/configure.sh --keep $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVEN_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS) --target tolven tolven_engine
	$(BUILD)/tolven -o $(RUN_DIR) $(EXAMPLE)

# Draws the figures and the summary page of the example's run into
# $(FIGURES_DIR), read back from its report and plot output file (needs
# python3-matplotlib).
FIGURES_DIR ?= $(BUILD)/figures
figures: run
	PYTHONPATH=python /usr/bin/python3 -m tolven.figures -o $(FIGURES_DIR) $(RUN_DIR)/$(basename $(notdir $(EXAMPLE))).out

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests again, built with the address and undefined-behaviour sanitizers.
sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTOLVEN_SANITIZE=ON -DTOLVEN_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

# The engine in WebAssembly (Debian's emscripten; its JavaScript optimizer
# needs acorn from /usr/share/nodejs): build-wasm/node/ holds the module the
# tests load under Node, build-wasm/web/ the one the page loads, copied with
# its types into web/src/engine/generated/.
WASM_BUILD ?= build-wasm
WEB_ENGINE_DIR = web/src/engine/generated
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
web-engine:
	$(PACKAGES) web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WASM_BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVEN_TESTS=OFF \
	  -DTOLVEN_INSTALL=OFF -DTOLVEN_WERROR=$(WERROR) -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DTOLVEN_JSON_INCLUDE=/usr/include \
	  $$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WASM_BUILD) -j $(JOBS) --target tolven_engine_node tolven_engine_web
	mkdir -p $(WEB_ENGINE_DIR)
	cp $(WASM_BUILD)/web/tolven-engine.mjs $(WASM_BUILD)/web/tolven-engine.wasm web/engine/tolven-engine.d.mts \
	  $(WEB_ENGINE_DIR)/

# The engine, then the page (web/package.json, its packages from the
# lockfile) into web/dist.
web: web-engine
	if [ -f web/package.json ]; then npm --prefix web ci && npm --prefix web run build; fi

# Serves the page built by make web on localhost.
WEB_PORT ?= 8026
web-serve:
	@test -d web/dist || { echo "web/dist is missing: run make web first" >&2; exit 1; }
	@echo "Serving the page at http://localhost:$(WEB_PORT)/ (Ctrl-C ends)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory web/dist

# tolven.dll and tolven.exe for 32-bit and 64-bit Windows, cross-compiled
# with mingw-w64 into $(WINDOWS_BUILD)/i686 and $(WINDOWS_BUILD)/x86_64.
windows:
	for arch in i686 x86_64; do \
	  cmake -S . -B $(WINDOWS_BUILD)/$$arch -DCMAKE_BUILD_TYPE=Release -DTOLVEN_TESTS=OFF \
	    -DTOLVEN_WERROR=$(WERROR) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/$$arch-w64-mingw32.cmake && \
	  cmake --build $(WINDOWS_BUILD)/$$arch -j $(JOBS) --target tolven tolven_engine || exit 1; \
	done

# The Windows build checked: export tables, and every golden case through
# the 64-bit DLL under wine64.
windows-test: windows
	tests/windows/check_windows.sh $(WINDOWS_BUILD) $(JOBS)

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTOLVEN_BENCHMARKS=ON
	cmake --build build-bench -j $(JOBS) --target tolven_bench
	build-bench/tolven_bench

# libFuzzer over the engine (clang, address and undefined-behaviour
# sanitizers): builds $(FUZZ_BUILD)/tolven_fuzz and its seeds, the bundled
# input data files. fuzz-run fuzzes for FUZZ_SECONDS; a finding is written
# to $(FUZZ_BUILD)/crash-* (replay: $(FUZZ_BUILD)/tolven_fuzz FILE). An input
# that only runs long (a large iteration limit on a wall that never closes
# is valid input) ends the fuzzing without failing it.
fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOLVEN_FUZZ=ON -DTOLVEN_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tolven_fuzz
	rm -rf $(FUZZ_BUILD)/seeds && mkdir -p $(FUZZ_BUILD)/seeds $(FUZZ_BUILD)/corpus
	for f in $$(git ls-files 'examples/*.dat' 'tests/data/*.dat'); do \
	  cp "$$f" $(FUZZ_BUILD)/seeds/$$(echo "$$f" | tr / _); done

fuzz-run: fuzz
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(FUZZ_BUILD)/tolven_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=60 -timeout_exitcode=0 -rss_limit_mb=2048 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/seeds

format:
	clang-format -i $$(git ls-files '*.cpp' '*.hpp')

# Fails when a source file is not formatted as .clang-format says (CI).
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.hpp')

# clang-tidy (.clang-tidy) over every source file of the library, the host,
# the Python module, the tests and the benchmarks, in parallel, from the
# compile commands of a build folder of its own (configured, not built);
# any finding fails it. The fuzz target exists only in the clang fuzz
# build, so it is tidied from a second such folder configured that way.
TIDY_BUILD ?= build-tidy
tidy:
	cmake -S . -B $(TIDY_BUILD) -DCMAKE_BUILD_TYPE=Release -DTOLVEN_TESTS=ON -DTOLVEN_BENCHMARKS=ON >/dev/null
	run-clang-tidy-14 -p $(TIDY_BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|cli|tests|bench|tools|python|web)/'
	cmake -S . -B $(TIDY_BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOLVEN_FUZZ=ON -DTOLVEN_TESTS=OFF >/dev/null
	run-clang-tidy-14 -p $(TIDY_BUILD)-fuzz -j $(JOBS) -quiet '$(CURDIR)/fuzz/'

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WASM_BUILD) build-bench $(WINDOWS_BUILD) $(FUZZ_BUILD) $(TIDY_BUILD) $(TIDY_BUILD)-fuzz
