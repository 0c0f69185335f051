#ifndef POSTFIX_STEP_RECORD_H
#define POSTFIX_STEP_RECORD_H

// The recorder of the steps: an observer of the engine's core that keeps,
// for each step, what changed at it, and the rank walk of the form. It
// stands behind convertsteps and the run's --steps table alike, so that
// every reader of the steps sees the same data. Not installed.

#include <cstddef>

#include "conversion_steps.h"

struct StepRecorder {
    ConversionSteps* record = nullptr;
    std::size_t offset = 0;     // where the core's text begins in the caller's
    std::size_t top = NO_STEP;  // the step whose push is on top of the stack
    bool open = false;          // the last step is still being told

    // The core's events (engine_core.h's Unobserved). Those marked const
    // change the record alone, not the recorder.
    void begin(std::size_t textOffset);
    void symbol(std::size_t index, char character);
    void operand(char character) const;
    void pop(char character);
    void push(char character);
    void drop();
    void fail(ConversionError error);
    void finish();
    void zerobyte(bool errorThere) const;
    void rank(char character, long long rank) const;
};

// A conversion into a result slot, with the same effect on the slot as
// convertinfix (and without its bound on the slot: the caller gives room
// for what the core may write), its steps recorded into `record`, whose
// conversion gets the error alone.
ConversionOutcome recordconversion(char* resultSlot, const char* expression, ConversionSteps& record);

// The rank walk of the zero-terminated `postfix`, recorded into `record`;
// true where the form is well formed, as findrank decides.
bool recordrank(const char* postfix, ConversionSteps& record);

#endif
