// The system calls behind platform.h: the wide Windows interfaces on
// Windows, plain standard C elsewhere.

#include "platform.h"

#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <windows.h>

// shellapi.h needs what windows.h declares.
#include <shellapi.h>

namespace postfix {

namespace {

// The length of -1 has the system measure up to and including the terminating zero, so the size it
// returns counts that zero too. The first call only measures; the second fills the string.
std::string utf8of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // A failed call gives 0, and the later `size - 1` would then wrap round to a huge length.
    if (size <= 0) {
        return std::string();
    }
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
    // Drops the counted zero: for "ab" the size is 3 and the string keeps 2 characters.
    converted.resize(static_cast<std::size_t>(size) - 1);
    return converted;
}

std::wstring wideof(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (size <= 0) {
        return std::wstring();
    }
    std::wstring converted(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, converted.data(), size);
    converted.resize(static_cast<std::size_t>(size) - 1);
    return converted;
}

}  // namespace

std::vector<std::string> programarguments(int, char**) {
    int count = 0;
    // The system returns the whole array as one block, which the single LocalFree below releases
    // once each value has been copied.
    wchar_t** values = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (values == nullptr) {
        return arguments;
    }
    for (int index = 1; index < count; ++index) {
        arguments.push_back(utf8of(values[index]));
    }
    LocalFree(values);
    return arguments;
}

std::FILE* openforreading(const char* path) {
    // The temporary wide string lives until the end of this full expression, so its pointer stays
    // valid throughout the call.
    return _wfopen(wideof(path).c_str(), L"rb");
}

void binaryinput() {
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace postfix

#else

namespace postfix {

std::vector<std::string> programarguments(int count, char** values) {
    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index) {
        arguments.emplace_back(values[index]);
    }
    return arguments;
}

std::FILE* openforreading(const char* path) {
    return std::fopen(path, "rb");
}

// POSIX streams make no difference between text and binary, so nothing needs switching.
void binaryinput() {}

}  // namespace postfix

#endif
