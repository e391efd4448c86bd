# Front door: `make run` plays the game, `make test` runs every test.
# Both install missing Debian packages first, then configure (once) and build.

NPROC      := $(shell nproc 2>/dev/null || echo 2)
BUILD      := build
ASAN_BUILD := build-asan
RELEASE_BUILD := build-release
WEB_BUILD  := build-web
ARGS       ?=
BENCH_ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local

# Any sanitizer report stops the run and fails it.
ASAN_OPTIONS  ?= halt_on_error=1:abort_on_error=1:print_stacktrace=1:detect_leaks=1
UBSAN_OPTIONS ?= halt_on_error=1:abort_on_error=1:print_stacktrace=1
export ASAN_OPTIONS UBSAN_OPTIONS

.DEFAULT_GOAL := build
.PHONY: help deps configure build run test install package bench bench-peer release asan-build asan-test fuzz format clean \
        web serve-web

help:
	@echo "make run        plays the game headless: a bot plays it through a player's inputs (ARGS=\"--group 2\")"
	@echo "make test       builds and runs every test: unit tests, scenario files, scene checks"
	@echo "make build      builds into $(BUILD)/ (installs missing Debian packages first)"
	@echo "make install    installs bin/fieldstrike (stripped), share/fieldstrike/scenes and the docs under PREFIX (now $(PREFIX))"
	@echo "make package    a Debian package (.deb) of what make install installs, under /usr, into $(BUILD)/"
	@echo "make bench      runs the benchmark programs of bench/ (BENCH_ARGS=...)"
	@echo "make bench-peer the dispatch workloads in Godot 3's headless server, with the ratio"
	@echo "make release    an -O3 build into $(RELEASE_BUILD)/"
	@echo "make asan-test  the tests built with AddressSanitizer and UBSan, in $(ASAN_BUILD)/"
	@echo "make fuzz       runs each fuzz target of fuzz/ for FUZZ_SECONDS (default 60) with clang's libFuzzer"
	@echo "make web        the game for a phone's browser (WebAssembly, WebGL 2) into $(WEB_BUILD)/"
	@echo "make serve-web  serves $(WEB_BUILD)/ on 127.0.0.1 and prints the address"
	@echo "make format     clang-format over the tracked sources"
	@echo "make clean      removes the build folders"

# The window's packages are tried too; without them everything else still builds and passes.
deps:
	@scripts/ensure-deps.sh
	@scripts/ensure-deps.sh window || echo "make: the desktop window is not built: its packages could not be installed (scripts/ensure-deps.sh window)" >&2

# Configure only when the build tree is missing or the presets changed; after that
# ninja re-runs cmake by itself whenever a CMakeLists.txt changes.
$(BUILD)/build.ninja: CMakePresets.json | deps
	cmake --preset default

$(ASAN_BUILD)/build.ninja: CMakePresets.json | deps
	cmake --preset asan

$(RELEASE_BUILD)/build.ninja: CMakePresets.json | deps
	cmake --preset release

configure: $(BUILD)/build.ninja

build: $(BUILD)/build.ninja
	cmake --build --preset default -j $(NPROC)

# Only what `play` needs: the fieldstrike binary, not the tests or benchmarks.
run: $(BUILD)/build.ninja
	cmake --build --preset default -j $(NPROC) --target fieldstrike
	./$(BUILD)/fieldstrike play $(ARGS)

# All passed: the summary only. Any failed: every line but the passes (the failures' output too).
# Then the figures the tests print on "figure: " lines (the web page's load time and frame rate),
# read from ctest's log of every test's output.
test: build
	@ctest --preset default -j $(NPROC) >$(BUILD)/ctest.log 2>&1; rc=$$?; \
	if [ $$rc -eq 0 ]; then grep -E "tests passed|Total Test time" $(BUILD)/ctest.log; \
	else grep -vE "^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^ +Start +[0-9]+: " $(BUILD)/ctest.log; fi; \
	sed -n 's/^figure: /  /p' $(BUILD)/Testing/Temporary/LastTest.log 2>/dev/null; \
	echo "(full log: $(BUILD)/ctest.log)"; exit $$rc

install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The .deb lands in build/: `apt install ./build/fieldstrike_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	@set -e; found=0; \
	for b in $$(find $(BUILD)/bench -maxdepth 1 -type f -perm -u+x | sort); do \
		found=1; echo "== $$b"; "$$b" $(BENCH_ARGS); \
	done; \
	if [ $$found -eq 0 ]; then echo "no benchmark programs in $(BUILD)/bench" >&2; exit 1; fi

# An -O3 build of everything, warnings as errors too, in build-release/.
release: $(RELEASE_BUILD)/build.ninja
	cmake --build --preset release -j $(NPROC)

# The same workloads in Godot 3's headless server, for comparison (installs it when missing).
bench-peer: build
	@bench/peer_godot.sh $(BUILD)

asan-build: $(ASAN_BUILD)/build.ninja
	cmake --build --preset asan -j $(NPROC)

asan-test: asan-build
	ctest --preset asan -j $(NPROC)

# Every fuzz target for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=600), with clang's libFuzzer.
fuzz:
	@scripts/ensure-deps.sh clang libclang-rt-dev
	NPROC=$(NPROC) fuzz/run.sh $(FUZZ_SECONDS)

# The browser build: Debian's emscripten (its JavaScript optimizer needs Debian's acorn on
# NODE_PATH) and Dear ImGui's source, which it compiles itself.
WEB_ENV := NODE_PATH=/usr/share/nodejs

$(WEB_BUILD)/imgui/imgui.h:
	@scripts/ensure-deps.sh web
	@scripts/fetch-imgui-source.sh $(WEB_BUILD)/imgui

$(WEB_BUILD)/build.ninja: CMakePresets.json | $(WEB_BUILD)/imgui/imgui.h
	$(WEB_ENV) cmake --preset web

web: $(WEB_BUILD)/build.ninja
	@scripts/ensure-deps.sh web
	$(WEB_ENV) cmake --build --preset web -j $(NPROC)

serve-web: web
	@scripts/serve-web.sh $(WEB_BUILD)

format:
	@scripts/ensure-deps.sh clang-format
	git ls-files -z '*.cpp' '*.hpp' | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(WEB_BUILD) build-fuzz
