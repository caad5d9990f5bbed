// The console layer on POSIX systems.
//
// The four signals stay blocked except while the game waits, for input or for
// room to write; every such wait unblocks them atomically (pselect), so a
// handler only ever interrupts a wait and does nothing but note the signal.
// The report is then made in ordinary code.
//
// A wait that need not block (input already there, output with room) opens
// the signals without delivering one that is already waiting, so every
// transfer first takes a signal that waits blocked: a game fed from a file
// or from /dev/zero ends on a signal as surely as one that waits for a player.
//
// Once the process is ending, standard output and standard error get their
// last bytes as long as their reader keeps taking them, however slowly; half
// a second with no byte taken, and the rest is dropped. A pipe or a terminal
// gets the records in pieces that end at a line end, so that what is dropped
// is whole records.
//
// The alarm cuts short a write that an ending process must not wait on for
// ever. An alarm the game did not set for itself (kill -ALRM, timeout -s ALRM)
// ends the game as the alarm's default action would. The game's own is told
// apart without trusting si_code alone, which not every system fills in for a
// timer's expiry (Linux and FreeBSD give SI_KERNEL, macOS may give 0): an
// alarm is the game's own when its timer is armed, the time it was set for
// has come, and si_code does not name a process that sent it.
//
// Only calls that Linux, macOS 11 and FreeBSD 13 all have; what one system
// alone offers stands behind a check for it.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/time.h>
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
#include <ctime>

#include "console/alarm.hpp"
#include "console/pieces.hpp"
#include "console/platform.hpp"

namespace tajemnice::platform {

namespace {

volatile std::sig_atomic_t pending = 0;  // the first Signal that arrived
volatile std::sig_atomic_t waiting = 0;  // set while a wait has signals open
void (*signal_outside_wait)(Signal) = nullptr;
volatile std::sig_atomic_t claimed = 0;  // the end of the process is under way

sigset_t game_signals;  // the four signals the game reports
sigset_t taken;         // those of them it handles: an ignored interrupt is not
sigset_t wait_mask;     // the mask while waiting: the four signals open

bool terminal_output = false;
bool file_input = false;   // standard input is a regular file: a read never waits

// Standard output or standard error, as the game writes to it.
struct Output {
    int fd = -1;
    bool file = false;     // a regular file: a write never waits
    bool appends = false;  // opened to append: every write goes to its end
    bool pipe = false;     // a pipe: FIONREAD tells how much its reader has yet to take
    bool full = false;     // a record would have passed the size limit: nothing more goes
    volatile std::sig_atomic_t open = 0;  // part of a record is handed over, not yet its end
};
Output output_stream{STDOUT_FILENO};
Output error_stream{STDERR_FILENO};

// How long an ending process waits for a reader that takes no byte.
constexpr long patience_ms = 500;

// The four signals, in the order their handlers are installed.
constexpr int handled_signals[] = {SIGFPE, SIGABRT, SIGINT, SIGTERM};

extern "C" void note_signal(int signo) {
    if (pending == 0) pending = static_cast<std::sig_atomic_t>(signal_of(signo));
    // Outside a wait only an abort raised by the process itself can arrive.
    if (waiting == 0 && signal_outside_wait != nullptr) signal_outside_wait(signal_of(signo));
}

long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

// When the game's own alarm is due (on the clock of now_ms), or 0 while none
// is armed.
volatile std::sig_atomic_t alarm_due_ms = 0;
long alarm_base_ms = 0;  // now_ms() counts from here, to fit a sig_atomic_t

// Whether the alarm is one that a process sent.
bool sent_by_a_process(int code) {
#ifdef SI_TKILL
    if (code == SI_TKILL) return true;
#endif
    return code == SI_USER || code == SI_QUEUE;
}

}  // namespace

bool own_alarm(int code, long due, long now) {
    return due != 0 && now >= due && !sent_by_a_process(code);
}

namespace {

volatile std::sig_atomic_t handing_over = 0;   // a write of records is under way
volatile std::sig_atomic_t outside_alarm = 0;  // an alarm not the game's came meanwhile
volatile std::sig_atomic_t finishing = 0;      // the record it came in is being completed

// Ends the game by the alarm, as if the game had never caught it.
[[noreturn]] void die_by_alarm() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigaction(SIGALRM, &action, nullptr);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    raise(SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);
    _exit(128 + SIGALRM);  // not reached: the alarm's default action ends the game
}

// The game's own alarm only cuts a blocked write short: nothing more to do.
// Any other ends the game by the alarm; one that comes while records are
// being handed over, or while one is handed over only in part, waits until
// the record under way is whole.
extern "C" void note_alarm(int, siginfo_t* info, void*) {
    if (own_alarm(info->si_code, alarm_due_ms, now_ms() - alarm_base_ms)) return;
    if (handing_over != 0 || output_stream.open != 0 || error_stream.open != 0) {
        outside_alarm = 1;
        return;
    }
    die_by_alarm();
}

void handle(int signo, int flags) {
    struct sigaction action {};
    action.sa_handler = note_signal;
    action.sa_mask = game_signals;
    action.sa_flags = flags;
    sigaction(signo, &action, nullptr);
}

// Whether fd is a regular file: reading or writing it never waits.
bool is_regular_file(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Takes a signal that arrived while the four were blocked and still waits in
// the system. Returns whether a signal has arrived, now or before.
bool take_blocked_signal() {
    if (pending != 0) return true;
    sigset_t waiting_now;
    if (sigpending(&waiting_now) != 0) return false;
    // The game's signals that wait: blocked, so sigwait takes one at once.
    sigset_t these;
    sigemptyset(&these);
    bool any = false;
    for (int s : handled_signals)
        if (sigismember(&taken, s) == 1 && sigismember(&waiting_now, s) == 1) {
            sigaddset(&these, s);
            any = true;
        }
    if (!any) return false;
    int signo = 0;
    if (sigwait(&these, &signo) == 0 && pending == 0)
        pending = static_cast<std::sig_atomic_t>(signal_of(signo));
    return pending != 0;
}

// Waits until fd can be read (or written), with the game's signals open.
// Returns false when a signal arrived meanwhile.
bool wait_for(int fd, bool for_writing, bool never_waits) {
    for (;;) {
        if (outside_alarm != 0) return true;  // the writer obeys it
        if (take_blocked_signal()) return false;
        if (never_waits) return true;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        waiting = 1;
        const int r = pselect(fd + 1, for_writing ? nullptr : &set, for_writing ? &set : nullptr,
                              nullptr, nullptr, &wait_mask);
        waiting = 0;
        // Ready at once: a signal that was waiting blocked is still there.
        if (r > 0) return !take_blocked_signal();
        if (r < 0 && errno != EINTR) return true;  // a bad descriptor: let the transfer fail
    }
}

// Arms (or, with 0, disarms) the alarm that cuts a blocked write short.
void alarm_in(long ms) {
    itimerval t{};
    t.it_value.tv_sec = ms / 1000;
    t.it_value.tv_usec = (ms % 1000) * 1000;
    if (ms == 0) {
        setitimer(ITIMER_REAL, &t, nullptr);
        alarm_due_ms = 0;
    } else {
        alarm_due_ms = static_cast<std::sig_atomic_t>(now_ms() - alarm_base_ms + ms);
        setitimer(ITIMER_REAL, &t, nullptr);
    }
}

}  // namespace

std::size_t stream_piece(const char* bytes, std::size_t n, std::size_t chunk) {
    if (n <= chunk) return n;
    for (std::size_t k = chunk; k > 0; --k)
        if (bytes[k - 1] == '\n') return k;
    return chunk;
}

namespace {

// The length of the records that end within the first m bytes: up to the
// last line end there, or 0 when none ends there.
std::size_t records_within(const char* bytes, std::size_t m) {
    for (std::size_t k = m; k > 0; --k)
        if (bytes[k - 1] == '\n') return k;
    return 0;
}

}  // namespace

std::size_t file_piece(const char* bytes, std::size_t n, std::uint64_t offset, std::uint64_t limit) {
    if (offset >= limit) return 0;
    std::size_t k = n;
    if (limit - offset < n) {
        k = records_within(bytes, static_cast<std::size_t>(limit - offset));
        if (k == 0) return 0;
    }
    const std::size_t room = static_cast<std::size_t>(file_page - offset % file_page);
    if (k <= room) return k;
    if (const std::size_t before = records_within(bytes, room); before > 0) return before;
    // The first record crosses the boundary: it goes alone.
    const void* end = std::memchr(bytes + room, '\n', k - room);
    return end == nullptr ? k : static_cast<std::size_t>(static_cast<const char*>(end) - bytes) + 1;
}

namespace {

// How much of the n bytes to hand to the output in its next write; 0 when a
// regular file may take none of them (the size limit), which is then full.
std::size_t next_piece(Output& o, const char* bytes, std::size_t n) {
    if (!o.file) return stream_piece(bytes, n, PIPE_BUF);
    off_t offset = -1;
    struct stat st {};
    if (o.appends)
        offset = fstat(o.fd, &st) == 0 ? st.st_size : -1;
    else
        offset = lseek(o.fd, 0, SEEK_CUR);
    rlimit size{};
    std::uint64_t limit = UINT64_MAX;
    if (getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY)
        limit = static_cast<std::uint64_t>(size.rlim_cur);
    const std::size_t k =
        file_piece(bytes, n, offset < 0 ? 0 : static_cast<std::uint64_t>(offset), limit);
    if (k == 0) o.full = true;
    return k;
}

// How many bytes written to the output its reader has yet to take, where
// the system tells (a pipe's unread bytes, a terminal's or a socket's output
// queue); -1 where it does not.
long unread(const Output& o) {
    int n = 0;
    if (o.pipe) return ioctl(o.fd, FIONREAD, &n) == 0 ? n : -1;
#ifdef TIOCOUTQ
    if (!o.file) return ioctl(o.fd, TIOCOUTQ, &n) == 0 ? n : -1;
#endif
    return -1;
}

void write_patiently(Output& o, const char* bytes, std::size_t n);

// An outside alarm came while records were being handed over: the record
// under way (the bytes from `rest` on, unless a record starts there) is
// completed first, then the alarm ends the game.
[[noreturn]] void obey_outside_alarm(Output& o, const char* rest, std::size_t n, bool at_record_start) {
    finishing = 1;
    if (!at_record_start) {
        const void* end = std::memchr(rest, '\n', n);
        write_patiently(o, rest, end == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(end) - rest) + 1);
    }
    die_by_alarm();
}

// Whether the next of the bytes starts a record: the first of them, unless a
// record was left under way before them.
bool at_record_start(const Output& o, const char* bytes, std::size_t done) {
    return done == 0 ? o.open == 0 : bytes[done - 1] == '\n';
}

// Writes the bytes as long as the output keeps taking them: waits for room,
// but gives up once patience_ms pass with no byte taken; returns how many
// it wrote. Safe inside a signal handler.
std::size_t write_as_taken(Output& o, const char* bytes, std::size_t n) {
    std::size_t done = 0;
    long deadline = now_ms() + patience_ms;
    long queued = unread(o);
    while (done < n && !o.full) {
        if (outside_alarm != 0 && finishing == 0) obey_outside_alarm(o, bytes + done, n - done, at_record_start(o, bytes, done));
        const long left = deadline - now_ms();
        if (left <= 0) return done;
        pollfd p{o.fd, POLLOUT, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r == 0) {
            // No room all this while; but the reader may have taken bytes,
            // less than a page at a time (a pipe is reported writable only
            // once a page is free).
            const long now_queued = unread(o);
            if (now_queued >= 0 && queued >= 0 && now_queued < queued) deadline = now_ms() + patience_ms;
            queued = now_queued;
            continue;
        }
        if (r < 0) {
            if (errno == EINTR) continue;
            return done;
        }
        if ((p.revents & POLLNVAL) != 0) return done;
        const std::size_t k = next_piece(o, bytes + done, n - done);
        if (k == 0) return done;  // past the size limit: dropped
        alarm_in(left);
        const ssize_t w = write(o.fd, bytes + done, k);
        const int error = errno;
        alarm_in(0);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
            deadline = now_ms() + patience_ms;
            queued = unread(o);
        } else if (w < 0 && (error == EINTR || error == EAGAIN)) {
            continue;
        } else {
            return done;  // the output refuses it: the bytes are lost
        }
    }
    return done;
}

// The end of a hand-over that got `done` of the bytes out. A record whose
// start is out and its end not stays under way; one whose rest is dropped
// (refused, or given up on) no longer is. An outside alarm that came
// meanwhile ends the game, once no record is under way.
void end_hand_over(Output& o, const char* bytes, std::size_t done, bool dropped) {
    if (dropped)
        o.open = 0;
    else if (done > 0)
        o.open = bytes[done - 1] == '\n' ? 0 : 1;
    handing_over = 0;
    if (outside_alarm != 0 && finishing == 0 && output_stream.open == 0 && error_stream.open == 0) die_by_alarm();
}

// The same, as one hand-over of records. Safe inside a signal handler.
void write_patiently(Output& o, const char* bytes, std::size_t n) {
    handing_over = 1;
    const std::size_t done = write_as_taken(o, bytes, n);
    end_hand_over(o, bytes, done, done < n);
}



// Notes what kind of output the descriptor is.
Output output_on(int fd) {
    Output o;
    o.fd = fd;
    struct stat st {};
    if (fstat(fd, &st) == 0) {
        o.file = S_ISREG(st.st_mode);
        o.pipe = S_ISFIFO(st.st_mode);
    }
    const int flags = fcntl(fd, F_GETFL);
    o.appends = flags >= 0 && (flags & O_APPEND) != 0;
    return o;
}

}  // namespace

void start(void (*outside_wait)(Signal)) {
    std::fesetenv(FE_DFL_ENV);
    claimed = 0;
    signal_outside_wait = outside_wait;

    sigemptyset(&game_signals);
    for (int s : handled_signals) sigaddset(&game_signals, s);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &game_signals, &before);
    wait_mask = before;
    for (int s : handled_signals) sigdelset(&wait_mask, s);

    // A fault runs its handler once: the action is reset before it runs.
    handle(SIGFPE, SA_RESETHAND);
    handle(SIGABRT, SA_RESETHAND);
    struct sigaction interrupt {};
    sigaction(SIGINT, nullptr, &interrupt);
    if (interrupt.sa_handler != SIG_IGN) handle(SIGINT, 0);
    handle(SIGTERM, 0);
    taken = game_signals;
    if (interrupt.sa_handler == SIG_IGN) sigdelset(&taken, SIGINT);

    // A reader that goes away, or a file that reaches the size limit, must not
    // end the game: the write fails instead.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    alarm_base_ms = now_ms() - 1;
    alarm_due_ms = 0;
    handing_over = 0;
    outside_alarm = 0;
    finishing = 0;
    struct sigaction alarm_action {};
    alarm_action.sa_sigaction = note_alarm;
    alarm_action.sa_flags = SA_SIGINFO;
    sigaction(SIGALRM, &alarm_action, nullptr);
    sigset_t alarm_only;
    sigemptyset(&alarm_only);
    sigaddset(&alarm_only, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarm_only, nullptr);

    terminal_output = isatty(STDOUT_FILENO) == 1;
    file_input = is_regular_file(STDIN_FILENO);
    // Writes to a pipe or a terminal go in pieces no larger than the system
    // takes at once, so that a write after a wait for room never blocks;
    // writes to a file in pieces that end before a page boundary.
    output_stream = output_on(STDOUT_FILENO);
    error_stream = output_on(STDERR_FILENO);
}

Signal pending_signal() { return static_cast<Signal>(pending); }

bool output_is_terminal() { return terminal_output; }

// Today's terminals show UTF-8, not code page 852.
bool output_wants_utf8() { return terminal_output; }

// A terminal, a file or a pipe takes the bytes alone.
void note_paragraph(bool) {}

WriteProgress write_output(const char* bytes, std::size_t n, bool wait) {
    Output& o = output_stream;
    if (!wait) {
        write_patiently(o, bytes, n);
        return {n, false};
    }
    handing_over = 1;
    std::size_t done = 0;
    bool interrupted = false;
    bool dropped = false;
    while (done < n && !o.full) {
        const bool ready = wait_for(STDOUT_FILENO, true, o.file);
        if (outside_alarm != 0) obey_outside_alarm(o, bytes + done, n - done, at_record_start(o, bytes, done));
        if (!ready) {
            interrupted = true;
            break;
        }
        const std::size_t k = next_piece(o, bytes + done, n - done);
        if (k == 0) break;  // past the size limit: dropped
        const ssize_t w = write(STDOUT_FILENO, bytes + done, k);
        if (w > 0) {
            done += static_cast<std::size_t>(w);
        } else if (w < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else {
            dropped = true;  // the output refuses it: the bytes are lost
            break;
        }
    }
    dropped = dropped || o.full;
    end_hand_over(o, bytes, done, dropped);
    return {dropped ? n : done, interrupted};
}

void write_error(const char* bytes, std::size_t n) { write_patiently(error_stream, bytes, n); }

long read_input(unsigned char* buffer, std::size_t cap) {
    for (;;) {
        if (!wait_for(STDIN_FILENO, false, file_input)) return interrupted_read;
        const ssize_t n = read(STDIN_FILENO, buffer, cap);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EAGAIN && errno != EINTR) return -static_cast<long>(errno);
    }
}

const char* describe_error(int code) { return std::strerror(code); }

void abort_process() {
    // The abort is the game's designed end, not a crash: it leaves no core
    // file and nothing for a crash reporter.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
#ifdef __linux__
    // Linux alone: nothing for a crash reporter either.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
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
