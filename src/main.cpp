// The program: its arguments, in UTF-8 on every platform, handed to the
// command line on the standard streams.

#include <cstdio>
#include <new>

#include "command_line.h"
#include "platform.h"
#include "run.h"

int main(int argc, char** argv) {
    using postfix::FatalCase;
    using postfix::fatalexit;
    try {
        return postfix::runcommand(postfix::programarguments(argc, argv), stdout, stderr);
    } catch (const std::bad_alloc&) {
        // Not even the arguments could be held.
        std::fputs(fatalexit(FatalCase::OutOfMemory).format, stderr);
        return fatalexit(FatalCase::OutOfMemory).exitCode;
    }
}
