# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
# The executable is linked statically, so the one .exe runs on a bare Windows
# machine without extra DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(POSTFIX_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread variant: its C++ library has std::mutex, which the tests
# need; with static linking the program still needs no extra DLL.
set(CMAKE_C_COMPILER ${POSTFIX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${POSTFIX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${POSTFIX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${POSTFIX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
