// The console layer on Windows, the game's home.
//
// The standard streams stay in the C runtime's text mode: a line feed goes
// out as carriage return and line feed, and one coming in is a line end. No
// console mode, code page or window is touched; the bytes go out as they are.
//
// An interrupt (Ctrl+C) runs its handler on a thread of its own. That thread
// only notes the signal and cancels the main thread's blocked read or write,
// so that the main thread, back from its wait, makes the report itself.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/delivery.hpp"
#include "console/platform.hpp"

namespace tajemnice::platform {

namespace {

std::atomic<int> pending{0};  // the first Signal that arrived
std::atomic<bool> claimed{false};
std::atomic<bool> cancelling{false};  // the interrupt's thread is cancelling a transfer
std::atomic<bool> output_stalled{false};  // a write to standard output was cut off
void (*signal_outside_wait)(Signal) = nullptr;
DWORD main_thread_id = 0;
HANDLE main_thread = nullptr;
bool terminal_output = false;
bool console_input = false;

void note_signal(int signo);

void install(int signo) { std::signal(signo, note_signal); }

void note_signal(int signo) {
    const Signal s = signal_of(signo);
    int none = 0;
    pending.compare_exchange_strong(none, static_cast<int>(s));
    if (GetCurrentThreadId() == main_thread_id) {
        // Raised by the process itself (an abort, say): end it here.
        if (signal_outside_wait != nullptr) signal_outside_wait(s);
        return;
    }
    // Another thread: the main thread is reading, writing or about to. Cancel
    // its blocked transfer until it notices and claims the end (after which
    // nothing of it may be cancelled any more).
    for (int attempt = 0; attempt < 200; ++attempt) {
        cancelling = true;
        if (!claimed) CancelSynchronousIo(main_thread);
        cancelling = false;
        if (claimed) {
            for (;;) Sleep(INFINITE);
        }
        Sleep(10);
    }
    // It never came back from its wait: end the process from here.
    if (claim_ending()) {
        const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
        const char* line = console::message_for(s);
        DWORD written = 0;
        WriteFile(error, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
        WriteFile(error, "\r\n", 2, &written, nullptr);
        ExitProcess(console::ends_abnormally(s) ? 3 : 1);
    }
    for (;;) Sleep(INFINITE);
}

// Arithmetic faults that nothing else handles go to the floating-point
// exception's handling; every other fault to the system's own.
LONG WINAPI on_fault(EXCEPTION_POINTERS* e) {
    switch (e->ExceptionRecord->ExceptionCode) {
        case EXCEPTION_FLT_DENORMAL_OPERAND:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INEXACT_RESULT:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_UNDERFLOW:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
            std::signal(SIGFPE, SIG_DFL);
            int none = 0;
            pending.compare_exchange_strong(none, static_cast<int>(Signal::floating_point));
            if (signal_outside_wait != nullptr) signal_outside_wait(Signal::floating_point);
            break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void start(void (*outside_wait)(Signal)) {
    SetUnhandledExceptionFilter(on_fault);
    _fpreset();
    signal_outside_wait = outside_wait;
    main_thread_id = GetCurrentThreadId();
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);

    install(SIGFPE);
    install(SIGABRT);
    if (std::signal(SIGINT, note_signal) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
    install(SIGTERM);

    terminal_output = _isatty(1) != 0;
    console_input = _isatty(0) != 0;
}

Signal pending_signal() { return static_cast<Signal>(pending.load()); }

bool output_is_terminal() { return terminal_output; }

bool output_wants_utf8() { return false; }

WriteProgress write_output(const char* bytes, std::size_t n, bool wait) {
    if (!wait && output_stalled) return {n, false};  // nobody takes it: drop it
    std::size_t done = 0;
    while (done < n) {
        if (wait && pending != 0) return {done, true};
        const unsigned piece = static_cast<unsigned>(n - done < 16384 ? n - done : 16384);
        const int w = _write(1, bytes + done, piece);
        if (pending != 0) {
            output_stalled = w < 0 || static_cast<unsigned>(w) < piece;
            if (wait) return {done + (w > 0 ? static_cast<std::size_t>(w) : 0), true};
        }
        if (w <= 0) return {n, false};  // the output refuses it: the bytes are lost
        done += static_cast<std::size_t>(w);
    }
    return {done, false};
}

void write_error(const char* bytes, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const int w = _write(2, bytes + done, static_cast<unsigned>(n - done));
        if (w <= 0) return;
        done += static_cast<std::size_t>(w);
    }
}

long read_input(unsigned char* buffer, std::size_t cap) {
    if (pending != 0) return interrupted_read;
    const int n = _read(0, buffer, static_cast<unsigned>(cap));
    // Ctrl+C also ends a console read at once, perhaps before its handler's
    // thread has noted the signal: give it a moment before taking the end.
    if (n <= 0 && console_input && pending == 0) Sleep(100);
    if (pending != 0) return interrupted_read;
    if (n >= 0) return n;
    return -static_cast<long>(errno);
}

const char* describe_error(int code) { return std::strerror(code); }

void abort_process() {
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void exit_process(int status) { std::exit(status); }

void exit_now(int status) { _exit(status); }

bool claim_ending() {
    const bool first = !claimed.exchange(true);
    while (cancelling) SwitchToThread();
    return first;
}

}  // namespace tajemnice::platform
