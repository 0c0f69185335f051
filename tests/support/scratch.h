#ifndef POSTFIX_TESTS_SCRATCH_H
#define POSTFIX_TESTS_SCRATCH_H

// Scratch folders for tests: each one new, under the system's temporary
// folder, and never shared with another test, process or checkout.

#include <filesystem>

// Creates a new, empty folder with a name that no other call, in this or
// any other process, has been given. Throws std::runtime_error when none can
// be made.
std::filesystem::path makescratch();

// A scratch folder that is removed, with everything in it, at the end of its
// scope.
struct ScratchFolder {
    std::filesystem::path path = makescratch();

    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

#endif
