// The console layer on POSIX systems.
//
// The four signals stay blocked except while the game waits, for input or for
// room to write; every such wait unblocks them atomically (pselect), so a
// handler only ever interrupts a wait and does nothing but note the signal.
// The report is then made in ordinary code.
#include <fcntl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/platform.hpp"

namespace tajemnice::platform {

namespace {

volatile std::sig_atomic_t pending = 0;  // the first Signal that arrived
volatile std::sig_atomic_t waiting = 0;  // set while a wait has signals open
void (*signal_outside_wait)(Signal) = nullptr;
volatile std::sig_atomic_t claimed = 0;  // the end of the process is under way

sigset_t game_signals;  // the four signals the game reports
sigset_t wait_mask;     // the mask while waiting: the four signals open

bool terminal_output = false;
std::size_t output_chunk = SIZE_MAX;  // at most this much per write

extern "C" void note_signal(int signo) {
    if (pending == 0) pending = static_cast<std::sig_atomic_t>(signal_of(signo));
    // Outside a wait only an abort raised by the process itself can arrive.
    if (waiting == 0 && signal_outside_wait != nullptr) signal_outside_wait(signal_of(signo));
}

void handle(int signo, int flags) {
    struct sigaction action {};
    action.sa_handler = note_signal;
    action.sa_mask = game_signals;
    action.sa_flags = flags;
    sigaction(signo, &action, nullptr);
}

// Writes to a pipe or a terminal go in pieces no larger than the system
// delivers at once, so that a write after a wait for room never blocks.
std::size_t chunk_for(int fd) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return SIZE_MAX;
    return PIPE_BUF;
}

// Waits until fd can be read (or written), with the game's signals open.
// Returns false when a signal arrived meanwhile.
bool wait_for(int fd, bool for_writing) {
    for (;;) {
        if (pending != 0) return false;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        waiting = 1;
        const int r = pselect(fd + 1, for_writing ? nullptr : &set, for_writing ? &set : nullptr,
                              nullptr, nullptr, &wait_mask);
        waiting = 0;
        if (r >= 0) return true;
        if (errno != EINTR) return true;  // a bad descriptor: let the transfer fail
    }
}

// Whether fd can be written to at once.
bool ready_now(int fd) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    timespec zero{};
    const int r = pselect(fd + 1, nullptr, &set, nullptr, &zero, nullptr);
    return r != 0;  // an error means a bad descriptor: let the write fail
}

}  // namespace

void start(void (*outside_wait)(Signal)) {
    std::fesetenv(FE_DFL_ENV);
    claimed = 0;
    signal_outside_wait = outside_wait;

    sigemptyset(&game_signals);
    for (int s : {SIGFPE, SIGABRT, SIGINT, SIGTERM}) sigaddset(&game_signals, s);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &game_signals, &before);
    wait_mask = before;
    for (int s : {SIGFPE, SIGABRT, SIGINT, SIGTERM}) sigdelset(&wait_mask, s);

    // A fault runs its handler once: the action is reset before it runs.
    handle(SIGFPE, SA_RESETHAND);
    handle(SIGABRT, SA_RESETHAND);
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    if (interrupt.sa_handler != SIG_IGN) handle(SIGINT, 0);
    handle(SIGTERM, 0);

    // A reader that goes away must not end the game: the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);

    terminal_output = isatty(STDOUT_FILENO) == 1;
    output_chunk = chunk_for(STDOUT_FILENO);
}

Signal pending_signal() { return static_cast<Signal>(pending); }

bool output_is_terminal() { return terminal_output; }

// Today's terminals show UTF-8, not code page 852.
bool output_wants_utf8() { return terminal_output; }

WriteProgress write_output(const char* bytes, std::size_t n, bool wait) {
    std::size_t done = 0;
    while (done < n) {
        if (wait) {
            if (!wait_for(STDOUT_FILENO, true)) return {done, true};
        } else if (!ready_now(STDOUT_FILENO)) {
            return {n, false};
        }
        const ssize_t w = write(STDOUT_FILENO, bytes + done, std::min(n - done, output_chunk));
        if (w > 0)
            done += static_cast<std::size_t>(w);
        else if (w < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        else
            return {n, false};  // the output refuses it: the bytes are lost
    }
    return {done, false};
}

void write_error(const char* bytes, std::size_t n) {
    std::size_t done = 0;
    while (done < n && ready_now(STDERR_FILENO)) {
        const ssize_t w = write(STDERR_FILENO, bytes + done, std::min<std::size_t>(n - done, PIPE_BUF));
        if (w <= 0 && !(w < 0 && errno == EAGAIN)) return;
        if (w > 0) done += static_cast<std::size_t>(w);
    }
}

long read_input(unsigned char* buffer, std::size_t cap) {
    for (;;) {
        if (!wait_for(STDIN_FILENO, false)) return interrupted_read;
        const ssize_t n = read(STDIN_FILENO, buffer, cap);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EAGAIN && errno != EINTR) return -static_cast<long>(errno);
    }
}

const char* describe_error(int code) { return std::strerror(code); }

void abort_process() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(SIGABRT, &action, nullptr);
    std::abort();
}

void exit_process(int status) { std::exit(status); }

void exit_now(int status) { _exit(status); }

bool claim_ending() {
    // One thread only: a handler that claims runs while the game waits, never
    // in the middle of this test.
    if (claimed != 0) return false;
    claimed = 1;
    return true;
}

}  // namespace tajemnice::platform
