// What the console layer needs of the operating system, in one narrow
// interface. Each platform implements it in a file of its own; nothing above
// the console layer sees it.
#pragma once

#include <csignal>
#include <cstddef>

namespace tajemnice::platform {

// The signals that end the game, whatever the platform calls them.
enum class Signal { none, floating_point, abort, interrupt, termination };

// The game's name for one of the four signals it handles.
constexpr Signal signal_of(int signo) {
    switch (signo) {
        case SIGFPE: return Signal::floating_point;
        case SIGABRT: return Signal::abort;
        case SIGINT: return Signal::interrupt;
        default: return Signal::termination;
    }
}

// Prepares the process: fault handling, the floating-point unit, the handlers
// for the four signals (an interrupt ignored at start stays ignored), and the
// standard streams. A signal that arrives while the game is not waiting
// (an abort from deep inside the runtime) is passed to `outside_wait`, which
// must end the process using only what is safe inside a signal handler.
void start(void (*outside_wait)(Signal));

// The first signal that has arrived, or none. Signals are taken whenever the
// game takes bytes from its input or hands bytes to its output, and at once
// while it waits for either.
Signal pending_signal();

// Whether standard output is an interactive terminal.
bool output_is_terminal();

// Whether standard output shows text as UTF-8 rather than code page 852 bytes.
bool output_wants_utf8();

// How far a write got: `written` bytes were handled (delivered or lost to an
// output failure); `interrupted` tells that a signal stopped the wait for room.
struct WriteProgress {
    std::size_t written;
    bool interrupted;
};

// Writes to standard output. With `wait`, waits for room as long as needed,
// unless a signal arrives; without it (the process is ending), waits only as
// long as the output keeps taking bytes, and drops the rest after about half
// a second with none taken. Bytes that the output refuses (a closed pipe, a
// full device) are dropped: no output failure ends the game.
WriteProgress write_output(const char* bytes, std::size_t n, bool wait);

// Notes whether the paragraph of the record just ended goes on in the next
// record, for the page, which wraps text to its own width and so flows the
// lines of one paragraph together. The note goes with that record's bytes:
// there the output is a terminal, and each record is written on its own.
// The console and the pipe take bytes alone, and their platforms ignore it.
void note_paragraph(bool goes_on);

// Writes to standard error as long as it keeps taking bytes, however slowly;
// after about half a second with none taken, the rest is dropped. Safe inside
// a signal handler.
void write_error(const char* bytes, std::size_t n);

// Reads what standard input has, waiting for it. Returns the number of bytes
// (more than 0), 0 at end of input, minus the error code when the input
// fails, or `interrupted_read` when a signal arrived while waiting.
inline constexpr long interrupted_read = -100000;
long read_input(unsigned char* buffer, std::size_t cap);

// The platform's description of a system error code.
const char* describe_error(int code);

// Ends the process through the platform's abort facility, with the abort
// signal's default action restored first. Safe inside a signal handler.
[[noreturn]] void abort_process();

// Ends the process with the status, after the exit handlers.
[[noreturn]] void exit_process(int status);

// Ends the process at once with the status, running no exit handlers. Safe
// inside a signal handler.
[[noreturn]] void exit_now(int status);

// Claims the end of the process for the caller: true for the first caller
// only, so that one report is written and the process ends once, whichever
// thread or handler gets there first. Safe inside a signal handler.
bool claim_ending();

}  // namespace tajemnice::platform
