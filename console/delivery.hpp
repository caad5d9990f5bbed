// The console layer's own business: the records waiting for standard output
// and the ways the process ends.
#pragma once

#include "console/platform.hpp"

namespace tajemnice::console {

// Hands the waiting records to standard output. Waits for room as needed;
// once the process is ending, only as long as the output keeps taking bytes.
// A signal that arrives meanwhile is reported and ends the process.
void flush_output();

// The same for an ending process, reporting nothing: safe inside a signal
// handler.
void flush_output_now();

// Reports the signal on standard error and ends the process with its status.
[[noreturn]] void report_signal(platform::Signal signal);

// The line that reports a signal, and whether it ends the process abnormally
// (through the abort) rather than with status 1.
const char* message_for(platform::Signal signal);
bool ends_abnormally(platform::Signal signal);

// Whether the process has begun to end after a report.
bool ending();

// Connect the units of standard input (5) and standard output (6), with
// nothing read or waiting yet.
void connect_input();
void connect_output();

// Prepares the console layer: the platform, the signal handlers, the units
// and the exit handler, in that order.
void start(int argc, char** argv);

}  // namespace tajemnice::console
