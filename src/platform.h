#ifndef POSTFIX_PLATFORM_H
#define POSTFIX_PLATFORM_H

// What the program needs of the system beyond standard C++, the one place
// where the platforms differ: its arguments and file names are UTF-8 on
// every platform, and standard input is read as bytes.

#include <cstdio>
#include <string>
#include <vector>

namespace postfix {

// The program's arguments after its name, in UTF-8. On Windows they are
// taken from the system's UTF-16 command line, whatever `values` holds.
std::vector<std::string> programarguments(int count, char** values);

// Opens the file named by the UTF-8 `path` for reading bytes; null, with
// errno set, where it cannot be opened.
std::FILE* openforreading(const char* path);

// Switches standard input to binary mode, so that it reads as a file does.
void binaryinput();

}  // namespace postfix

#endif
