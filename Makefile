# Front door: installs what is missing, drives CMake in build/, runs the game or the tests.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
WEB_DIR := build-web
WEB_PAGE := $(WEB_DIR)/page
SANITIZE_DIR := build-asan
DEB_DIR := build-deb
PORT ?= 8000

ifeq ($(CI),true)
  WERROR := ON
else
  WERROR ?= OFF
endif

.PHONY: all deps configure build run test test-sanitized configure-sanitized fuzz bench install deb format clean web web-deps serve

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	  -DTESSAL_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/tessal

test: build
	@$(MAKE) --no-print-directory web
	@status=0; \
	  (cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)) || status=1; \
	  $(MAKE) --no-print-directory test-sanitized || status=1; \
	  exit $$status

# The whole suite again under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer,
# built with clang in $(SANITIZE_DIR)/, with the fuzz target and its bounded run.
test-sanitized: configure-sanitized
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

configure-sanitized: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTESSAL_WERROR=$(WERROR) \
	  -DTESSAL_SANITIZE=ON -DTESSAL_FUZZ=ON -DTESSAL_BENCH=OFF >/dev/null

# The fuzz target on its own for as long as asked (FUZZ_SECONDS, half an hour by default) or until
# FUZZ_RUNS inputs are run (e.g. FUZZ_RUNS=10000000; no bound by default), from the seed corpus,
# in the sanitized build, in libFuzzer's fork mode with FUZZ_WORKERS processes (one per core by
# default); what it finds goes to $(SANITIZE_DIR)/tests/fuzz/. Its command line is written by
# tests/fuzz/CMakeLists.txt (run_fuzz), which the test of its bounded run uses too.
FUZZ_SECONDS ?= 1800
FUZZ_WORKERS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_RUNS ?=
fuzz: configure-sanitized
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target program_fuzz
	$(SANITIZE_DIR)/tests/fuzz/run_fuzz $(FUZZ_SECONDS) $(FUZZ_WORKERS) $(FUZZ_RUNS)

# The browser version: the program in WebAssembly with its page, in $(WEB_PAGE)/, configured and
# built by the script that the browser test's fixture runs too (which also installs the test's
# driver with npm ci).
web: web-deps
	@cmake -DSOURCE_DIR=$(CURDIR) -DWEB_BUILD_DIR=$(CURDIR)/$(WEB_DIR) -DWERROR=$(WERROR) \
	  -DDRIVER=OFF -DJOBS=$(JOBS) -P tests/web/build_page.cmake
	@wc -c $(WEB_PAGE)/tessal.js $(WEB_PAGE)/tessal.wasm

web-deps:
	@bash scripts/install-deps.sh scripts/packages-web.txt

# Serves the page's own files only, not the build around them.
serve: web
	@echo "Tessal in the browser: http://127.0.0.1:$(PORT)/ (Ctrl+C stops)"
	@python3 -m http.server --bind 127.0.0.1 --directory $(WEB_PAGE) $(PORT)

# The window, the whole-process starts, the page's weight and the benchmarks; the last line is the
# generator's time against its bare random draws.
bench: build web
	@bash scripts/bench.sh $(BUILD_DIR) $(WEB_PAGE)

# A release install: the program stripped of its symbols and debugging information.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# The Debian package $(BUILD_DIR)/tessal_VERSION_ARCH.deb, built in Debian's layout in $(DEB_DIR)/.
deb: deps
	@TESSAL_WERROR=$(WERROR) bash scripts/build-deb.sh $(DEB_DIR) $(BUILD_DIR)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(WEB_DIR) $(SANITIZE_DIR) $(DEB_DIR)
