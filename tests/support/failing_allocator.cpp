#include "failing_allocator.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Plain variables, so that nothing here needs constructing before the first
// allocation, which may come before main.
std::size_t requested = 0;
std::size_t failing = 0;     // the number of the allocation that fails; 0 for none
bool failingOnward = false;  // every allocation after it fails too
long live = 0;
bool configured = false;
bool waitingForMain = false;  // set from the environment: count from main on

void configure() {
    if (configured || environ == nullptr) {
        return;
    }
    configured = true;
    if (const char* setting = std::getenv("POSTFIX_FAIL_ALLOCATION")) {
        waitingForMain = true;
        char* end = nullptr;
        failing = std::strtoull(setting, &end, 10);
        failingOnward = *end == '+';
    }
}

// Counts one allocation; true when it is the one to fail.
bool counttofail() {
    configure();
    if (waitingForMain) {
        return false;
    }
    ++requested;
    return failing != 0 && (requested == failing || (failingOnward && requested > failing));
}

__attribute__((destructor)) void writecount() {
    const char* path = std::getenv("POSTFIX_ALLOCATION_LOG");
    if (path == nullptr) {
        return;
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%zu\n", requested);
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        const ssize_t written = write(file, text, static_cast<std::size_t>(length));
        static_cast<void>(written);
        close(file);
    }
}

// One counted allocation: fails with ENOMEM when it is the one to fail,
// else asks `allocate` for the memory.
template <typename Allocate>
void* countedallocation(Allocate allocate) {
    if (counttofail()) {
        errno = ENOMEM;
        return nullptr;
    }
    void* memory = allocate();
    live += memory != nullptr ? 1 : 0;
    return memory;
}

void countedrelease(void* memory, void (*release)(void*)) {
    if (memory != nullptr) {
        --live;
        release(memory);
    }
}

}  // namespace

void startcounting() {
    configure();
    waitingForMain = false;
}

std::size_t allocationcount() {
    return requested;
}

long liveallocations() {
    return live;
}

void failallocation(std::size_t number, bool onward) {
    configured = true;
    failing = number == 0 ? 0 : requested + number;
    failingOnward = onward;
}

#ifdef POSTFIX_SANITIZED

// The sanitizer's runtime owns malloc: the C++ operators are replaced, and
// the calls of malloc and free that the program's own objects make are
// wrapped at link time (-Wl,--wrap=malloc,--wrap=free).
extern "C" {
void* __real_malloc(std::size_t size);
void __real_free(void* memory);

void* __wrap_malloc(std::size_t size) {
    return countedallocation([size] { return __real_malloc(size); });
}

void __wrap_free(void* memory) {
    countedrelease(memory, __real_free);
}
}

void* operator new(std::size_t size) {
    void* memory = countedallocation([size] { return __real_malloc(size == 0 ? 1 : size); });
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* memory) noexcept {
    countedrelease(memory, __real_free);
}

void operator delete[](void* memory) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    operator delete(memory);
}

#else

// glibc's own allocator, under the names it keeps for those who replace it.
// NOLINTBEGIN(bugprone-reserved-identifier): glibc's names, not ours.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
// NOLINTEND(bugprone-reserved-identifier)

// The C library declares these with parameter names of its own.
// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name)

void* malloc(std::size_t size) noexcept {
    return countedallocation([size] { return __libc_malloc(size); });
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    return countedallocation([count, size] { return __libc_calloc(count, size); });
}

void* realloc(void* memory, std::size_t size) noexcept {
    if (counttofail()) {
        errno = ENOMEM;
        return nullptr;
    }
    void* moved = __libc_realloc(memory, size);
    live += (memory == nullptr && moved != nullptr ? 1 : 0) - (memory != nullptr && size == 0 ? 1 : 0);
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return countedallocation([alignment, size] { return __libc_memalign(alignment, size); });
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    void* memory = memalign(alignment, size);
    if (memory == nullptr) {
        return ENOMEM;
    }
    *result = memory;
    return 0;
}

void free(void* memory) noexcept {
    countedrelease(memory, __libc_free);
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)
}

#endif
