// The decisions of the Windows console layer that hang on how Windows
// delivers Ctrl+C, each in a function of its own, so that they can be tried
// anywhere: Wine does not reproduce the timing they are made for.
#pragma once

#include <csignal>

namespace tajemnice::platform {

// What a read of standard input that has come back means. Ctrl+C ends a
// console read at once, as an empty one (no bytes, or a failure), and its
// handler runs on a thread of its own, perhaps only a moment later: so an
// empty console read with no signal noted yet is not taken as the end of
// the input before the handler has had a moment (`waited`) to note it.
enum class ReadVerdict {
    result,            // the bytes, the end of the input or the failure, as read
    interrupted,       // a signal came: the read is no answer
    wait_for_handler,  // wait a moment, then decide again with `waited`
};
constexpr ReadVerdict judge_read(long n, bool console_input, bool signalled, bool waited) {
    if (signalled) return ReadVerdict::interrupted;
    if (n <= 0 && console_input && !waited) return ReadVerdict::wait_for_handler;
    return ReadVerdict::result;
}

// What a signal's handler does after noting the signal. On the main thread
// the signal was raised by the process itself (an abort, a fault), and the
// handler ends the process there. On another thread (Ctrl+C has one of its
// own) the main thread, which watches for signals, ends it; and since
// Windows resets a handler to the default action before running it, the
// interrupt's handler is set again, so that a second Ctrl+C during the
// ending is noted too and does not end the game by the default action.
struct SignalDuty {
    bool end_here;
    bool set_again;
};
constexpr SignalDuty after_signal(int signo, bool on_main_thread) {
    if (on_main_thread) return {true, false};
    return {false, signo == SIGINT};
}

// Whether the report on standard error waits first for what standard output
// was given: on a console, where both streams show on one screen, so that the
// report does not land in the middle of a line.
constexpr bool report_waits_for_output(bool output_on_console) { return output_on_console; }

// One step of the main thread's wait for a stream's writer, looked at a few
// times a second while the writer is busy.
enum class WaitStep {
    keep_waiting,
    renew_patience,   // the writer has taken bytes since the last look
    give_up,          // none for the whole patience: the rest is dropped
    stop_for_signal,  // a signal came: the caller takes it
};
// `for_signal`: the game is not ending and waits as long as it takes, unless
// a signal comes; otherwise it waits while the writer takes bytes.
constexpr WaitStep writer_wait_step(bool for_signal, bool signalled, bool progressed,
                                    unsigned long long quiet_ms, unsigned long long patience_ms) {
    if (for_signal) return signalled ? WaitStep::stop_for_signal : WaitStep::keep_waiting;
    if (progressed) return WaitStep::renew_patience;
    return quiet_ms >= patience_ms ? WaitStep::give_up : WaitStep::keep_waiting;
}

}  // namespace tajemnice::platform
