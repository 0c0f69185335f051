#ifndef POSTFIX_STEP_RECORD_H
#define POSTFIX_STEP_RECORD_H

// The recorders behind convertsteps, for the run's --steps table too, so
// that the table and every other reader of the steps see the same data.
// Not installed.

#include <string>
#include <vector>

#include "conversion_steps.h"

// A conversion into a result slot, with the same effect on the slot as
// convertinfix (and without its bound on the slot: the caller gives room
// for what the core may write), appending its steps to `steps`; positions
// count from `expression`.
ConversionOutcome recordconversion(char* resultSlot, const char* expression, std::vector<ConversionStep>& steps);

// The rank walk of the zero-terminated `postfix`, each character read with
// the rank after it appended to `rank`, and its verdict in words; true
// where the form is well formed, as findrank decides.
bool recordrank(const char* postfix, std::vector<RankStep>& rank, std::string& verdict);

#endif
