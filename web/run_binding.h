#ifndef POSTFIX_WEB_RUN_BINDING_H
#define POSTFIX_WEB_RUN_BINDING_H

// The program's run over a file in the worker, through the pipe whose
// other end is the worker's script: the engine asks it for the file's
// bytes (pipein), hands it the report's bytes with the report's index
// (pipeout), and tells it how far the run has come (pipeprogress).

#include <string>

#include "report_index.h"

namespace postfix {

// A run's end as the page shows it; its output went to the page as it came.
struct PageRun {
    int exitCode = 0;
    std::string errors;   // the standard error's bytes
    std::string meaning;  // what the exit code says, as the usage text says it
    std::string said;     // the same, as a sentence
};

// The program's run over the worker's file, named `name`, with --steps
// where `steps` is set.
PageRun runinworker(const std::string& name, bool steps);

}  // namespace postfix

#endif
