# A thin driver over CMake for everyday work.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all release debug run test clean

all: release

release:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DPOSTFIX_TESTS=OFF
	cmake --build $(BUILD)/release -j $(JOBS)

debug:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)/debug -j $(JOBS)

# Builds a release binary and runs it on the bundled example.
# The report ends without a line feed; one is added here for the shell.
run: release
	@cd examples && $(abspath $(BUILD))/release/postfix-generator; status=$$?; echo; exit $$status

# Builds and runs every test.
test: debug
	ctest --test-dir $(BUILD)/debug --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
