#include <cstdio>

#include "run.h"

int main() {
    return runconversion(INPUT_FILE_NAME, stdout, stderr);
}
