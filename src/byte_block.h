#ifndef POSTFIX_BYTE_BLOCK_H
#define POSTFIX_BYTE_BLOCK_H

// A block of bytes on the heap that is written before it is read, so it
// is left uninitialised. The one place that knows that a standard library
// may lack std::make_unique_for_overwrite (emscripten's libc++ 13 does).

#include <cstddef>
#include <memory>

namespace postfix {

// `size` bytes; throws std::bad_alloc when they cannot be had.
inline std::unique_ptr<char[]> newblock(std::size_t size) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<char[]>(size);
#else
    return std::unique_ptr<char[]>(new char[size]);
#endif
}

}  // namespace postfix

#endif
