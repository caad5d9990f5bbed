// How the process starts, stops and ends on failures and signals.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/fatal_report.hpp"

namespace tajemnice {

namespace {

struct Arguments {
    int count = 0;
    char** values = nullptr;
};
// The command line, kept for the console layer; the game takes no arguments
// and nothing looks at them.
Arguments arguments;

bool ending_now = false;  // a report has begun to end the process
bool exiting = false;     // exit handlers are running
bool units_closed = false;

// The end that a fatal input failure, a floating-point exception and the
// abort signal share: the waiting output delivered, then the platform's abort.
[[noreturn]] void abnormal_end() {
    close_console_units();
    platform::abort_process();
}

// Writes the message and a line end on standard error, in one piece when it
// is as short as the game's own messages.
void write_message(const char* message) {
    char line[64];
    const std::size_t n = std::strlen(message);
    if (n < sizeof line) {
        std::memcpy(line, message, n);
        line[n] = '\n';
        platform::write_error(line, n + 1);
    } else {
        platform::write_error(message, n);
        platform::write_error("\n", 1);
    }
}

// An abort raised inside the process while the game was not waiting: end it
// here, in the handler, with nothing but what is safe there.
void end_from_handler(platform::Signal signal) {
    if (!platform::claim_ending()) platform::abort_process();
    ending_now = true;
    console::flush_output_now();
    write_message(console::message_for(signal));
    if (console::ends_abnormally(signal)) platform::abort_process();
    platform::exit_now(1);
}

}  // namespace

namespace console {

const char* message_for(platform::Signal signal) {
    switch (signal) {
        case platform::Signal::floating_point: return "Floating Exception";
        case platform::Signal::abort: return "IOT Trap";
        case platform::Signal::interrupt: return "Interrupt";
        default: return "Killed";
    }
}

bool ends_abnormally(platform::Signal signal) {
    return signal == platform::Signal::floating_point || signal == platform::Signal::abort;
}

bool ending() { return ending_now; }

void report_signal(platform::Signal signal) {
    die_with_message(message_for(signal), ends_abnormally(signal));
}

void start(int argc, char** argv) {
    platform::start(end_from_handler);
    arguments = {argc, argv};
    ending_now = false;
    exiting = false;
    units_closed = false;
    connect_input();
    connect_output();
    static const bool registered = std::atexit(close_console_units) == 0;
    (void)registered;
}

}  // namespace console

void close_console_units() {
    if (units_closed) return;
    console::flush_output();
    units_closed = true;
}

void stop_program() {
    exiting = true;
    platform::exit_process(0);
}

void die_with_message(const char* message, bool abnormal) {
    if (!platform::claim_ending()) platform::exit_now(1);
    ending_now = true;
    // The records written before go first, so that where both streams are
    // one file, pipe or terminal the message stands on a line of its own
    // after them.
    close_console_units();
    write_message(message);
    if (abnormal) abnormal_end();
    // Already inside the exit handlers, their work is done: go.
    if (exiting) platform::exit_now(1);
    exiting = true;
    platform::exit_process(1);
}

std::size_t compose_io_report(int code, const char* context, char* out) {
    char first[256];
    if (code == end_of_file)
        std::snprintf(first, sizeof first, "%s: end of file", context);
    else
        std::snprintf(first, sizeof first, "%s: %s", context, platform::describe_error(code));
    const int n = std::snprintf(out, report_size,
                                "%s\n"
                                "apparent state: unit %d (unnamed)\n"
                                "last format: %.*s\n"
                                "lately %s %s %s %s IO\n",
                                first, 5, 7, "list io", "reading", "sequential", "formatted",
                                "external");
    return n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), report_size - 1);
}

void fatal_io_error(int code, const char* context) {
    if (!platform::claim_ending()) platform::exit_now(1);
    ending_now = true;
    char report[report_size];
    platform::write_error(report, compose_io_report(code, context, report));
    abnormal_end();
}

}  // namespace tajemnice
