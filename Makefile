# A thin driver over CMake for everyday work.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Runs a command with its output held back, and shown only if it fails.
QUIETLY = sh -c 'log=$$(mktemp) || exit 1; "$$@" > "$$log" 2>&1; status=$$?; \
  [ $$status -eq 0 ] || cat "$$log"; rm -f "$$log"; exit $$status' quietly

.PHONY: all release debug run test test-asan test-valgrind fuzz coverage bench package lint clean

all: release

release:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DPOSTFIX_TESTS=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

# The debug build's compile_commands.json is linked at the top for editors.
debug:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)/debug -j $(JOBS)
	ln -sf $(BUILD)/debug/compile_commands.json compile_commands.json

# Builds a release binary, quietly unless the build fails, and runs it on
# the bundled example. The report ends without a line feed; one is added
# here for the shell.
run:
	@$(QUIETLY) $(MAKE) --no-print-directory release
	@cd examples && $(abspath $(BUILD))/release/postfix-generator; status=$$?; echo; exit $$status

# Builds and runs every test.
test: debug
	ctest --test-dir $(BUILD)/debug --output-on-failure -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
# halting on the first report.
test-asan:
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DPOSTFIX_SANITIZE=ON -DPOSTFIX_WINDOWS_TESTS=OFF
	cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS)

# The end-to-end runs under valgrind: any error or leak fails the run.
test-valgrind: debug
	$(BUILD)/debug/tests/end_to_end_tests --launcher=$$(command -v valgrind) --launcher=-q \
	  --launcher=--leak-check=full --launcher=--errors-for-leak-kinds=all --launcher=--error-exitcode=1

# Each libFuzzer target for FUZZ_SECONDS on seeds from the fixtures (Clang).
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPOSTFIX_FUZZ=ON -DPOSTFIX_TESTS=OFF
	cmake --build $(BUILD)/fuzz -j $(JOBS)
	fuzz/run.sh $(abspath $(BUILD))/fuzz $(FUZZ_SECONDS)

# Line and branch coverage of src/ by the native test suite.
coverage:
	cmake -S . -B $(BUILD)/coverage -DCMAKE_BUILD_TYPE=Debug -DPOSTFIX_WINDOWS_TESTS=OFF -DPOSTFIX_COVERAGE=ON
	cmake --build $(BUILD)/coverage -j $(JOBS)
	find $(BUILD)/coverage -name '*.gcda' -delete
	ctest --test-dir $(BUILD)/coverage -j $(JOBS) > $(BUILD)/coverage/ctest.log || { cat $(BUILD)/coverage/ctest.log; exit 1; }
	gcovr -r . --object-directory $(BUILD)/coverage --filter src/ --exclude-unreachable-branches
	gcovr -r . --object-directory $(BUILD)/coverage --filter src/ --exclude-unreachable-branches --branches

# Start-up, throughput, memory and linearity figures of the release program,
# each with its target, then the micro benchmarks. Figures only: nothing
# fails on a slow machine.
bench:
	cmake -S . -B $(BUILD)/bench -DCMAKE_BUILD_TYPE=Release -DPOSTFIX_TESTS=OFF -DPOSTFIX_BENCH=ON
	cmake --build $(BUILD)/bench -j $(JOBS)
	$(BUILD)/bench/bench/bench-report $(BUILD)/bench/postfix-generator $(BUILD)/bench/bench/generate-infix \
	  $(BUILD)/bench/files examples/infix.txt bench/textbook.txt 5
	$(BUILD)/bench/bench/micro-benchmarks

# The Debian packages of the native build (the program, and the library in
# -dev) and a zip of the Windows build, then their check: installed into a
# scratch root, each runs the example, and lintian finds nothing. CMake
# names the packages in each build's packages.txt.
package:
	cmake -S . -B $(BUILD)/package -DCMAKE_BUILD_TYPE=Release -DPOSTFIX_TESTS=OFF
	cmake --build $(BUILD)/package -j $(JOBS)
	cd $(BUILD)/package && cpack -G DEB
	cmake -S . -B $(BUILD)/package-windows -DCMAKE_BUILD_TYPE=Release -DPOSTFIX_TESTS=OFF \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/mingw-w64-x86_64.cmake
	cmake --build $(BUILD)/package-windows -j $(JOBS)
	cd $(BUILD)/package-windows && cpack -G ZIP
	tests/package/check_packages.sh $$(cat $(BUILD)/package/packages.txt | tr ';' ' ') \
	  $$(cat $(BUILD)/package-windows/packages.txt)

# Formatting of every tracked source and clang-tidy over src/, warnings as
# errors. Without git, or with no file to check, lint fails.
lint: debug
	@files=$$(git ls-files '*.cpp' '*.h') && [ -n "$$files" ] || { echo "lint: no source files to check (is git installed?)" >&2; exit 1; }; \
	  clang-format --dry-run -Werror $$files
	run-clang-tidy -p $(BUILD)/debug -quiet -j $(JOBS) '$(CURDIR)/src/' > $(BUILD)/debug/clang-tidy.log 2>&1 || \
	  { cat $(BUILD)/debug/clang-tidy.log; exit 1; }
	@echo "lint: clean"

clean:
	rm -rf $(BUILD)
