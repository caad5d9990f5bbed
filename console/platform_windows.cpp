// The console layer on Windows, the game's home.
//
// A console gets the game's text as wide characters: each code page 852 byte
// is turned into its UTF-16 unit and written with WriteConsoleW, so the
// Polish letters are right whatever the console's code page and font. A file
// or a pipe gets the code page 852 bytes unchanged, each line feed written as
// carriage return and line feed, as text mode does; input is read in the C
// runtime's text mode, where either is a line end. No console mode or code
// page is touched; only the window's title is set to the game's name.
//
// The main thread never blocks in a transfer: standard input has a reader
// thread and each output stream a writer thread, and the main thread waits
// for them in short slices, watching for a signal. An interrupt (Ctrl+C) runs
// its handler on a thread of its own, which only notes it; so the main thread
// takes it at once, whether it waits for an answer or for room to write, and
// makes the report itself. Once the game is ending, what is left for standard
// output and the report for standard error still reach a reader that keeps
// taking bytes, however slowly. Half a second with no byte taken, and the
// rest is dropped: a pipe nobody reads never holds the game.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "console/platform.hpp"
#include "console/text.hpp"
#include "console/windows_rules.hpp"

namespace tajemnice::platform {

namespace {

std::atomic<int> pending{0};  // the first Signal that arrived
std::atomic<bool> claimed{false};
void (*signal_outside_wait)(Signal) = nullptr;
DWORD main_thread_id = 0;
bool terminal_output = false;
bool console_input = false;

void note_signal(int signo);

void install(int signo) { std::signal(signo, note_signal); }

void note_signal(int signo) {
    const Signal s = signal_of(signo);
    int none = 0;
    pending.compare_exchange_strong(none, static_cast<int>(s));
    // Raised by the process itself (an abort, say), it ends here; from another
    // thread (Ctrl+C), the main thread, waiting in short slices for a reader
    // or a writer, takes it.
    const SignalDuty duty = after_signal(signo, GetCurrentThreadId() == main_thread_id);
    if (duty.set_again) std::signal(signo, note_signal);
    if (duty.end_here && signal_outside_wait != nullptr) signal_outside_wait(s);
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

// Whether the console API takes the handle: a console, not a file or a pipe.
bool is_console(HANDLE h) {
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

// Writes code page 852 bytes to a console as UTF-16, each line feed as
// carriage return and line feed, the way text mode ends a line. Returns false
// when the console refuses them.
bool write_console(HANDLE console, const char* bytes, std::size_t n) {
    wchar_t wide[2 * 512];
    for (std::size_t i = 0; i < n;) {
        std::size_t k = 0;
        for (; i < n && k + 2 <= std::size(wide); ++i) {
            const char16_t c = cp852::to_utf16(static_cast<unsigned char>(bytes[i]));
            if (c == u'\n') wide[k++] = L'\r';
            wide[k++] = static_cast<wchar_t>(c);
        }
        for (std::size_t done = 0; done < k;) {
            DWORD w = 0;
            if (!WriteConsoleW(console, wide + done, static_cast<DWORD>(k - done), &w, nullptr) || w == 0)
                return false;
            done += w;
        }
    }
    return true;
}

// How much of the n bytes goes in one piece of at most `piece`: all of them
// if they fit, else as far as the last line end that fits, so that what an
// ending gives up on is whole records (a record longer than a piece goes in
// pieces).
std::size_t piece_at_line_end(const char* bytes, std::size_t n, std::size_t piece) {
    if (n <= piece) return n;
    for (std::size_t k = piece; k > 0; --k)
        if (bytes[k - 1] == '\n') return k;
    return piece;
}

// Starts a thread that runs the worker's `serve`.
template <typename Worker>
void serve_on_a_thread(Worker* worker) {
    const auto run = [](void* w) -> DWORD {
        static_cast<Worker*>(w)->serve();
        return 0;
    };
    CreateThread(nullptr, 0, run, worker, 0, nullptr);
}

// How long a writer may take no byte at all before the ending gives up on it.
constexpr ULONGLONG patience_ms = 500;

// One standard stream and the thread that writes to it. The main thread hands
// it bytes (a copy) and waits; the writer takes them to the stream piece by
// piece, counting what it has delivered.
class Writer {
public:
    // How the main thread waits for the writer.
    enum class Wait {
        for_signal,  // as long as it takes, unless a signal arrives
        for_progress,  // while bytes are being taken; then give up
    };

    void start(int fd) {
        handle_ = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
        console_ = is_console(handle_);
        work_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        idle_ = CreateEventW(nullptr, TRUE, TRUE, nullptr);
        serve_on_a_thread(this);
    }

    // Hands over the bytes and waits until they are delivered. Returns how
    // many were handed over, and false in `completed` when the wait ended
    // early (a signal, or no progress).
    std::size_t write(const char* bytes, std::size_t n, Wait how, bool& completed) {
        std::size_t handed = 0;
        completed = false;
        while (handed < n) {
            if (!wait_until_idle(how)) return handed;
            const std::size_t size = n - handed < sizeof bytes_ ? n - handed : sizeof bytes_;
            std::memcpy(bytes_, bytes + handed, size);
            size_ = size;
            busy_ = true;
            ResetEvent(idle_);
            SetEvent(work_);
            handed += size;
        }
        completed = wait_until_idle(how);
        return handed;
    }

    // The thread's work, for the rest of the process.
    void serve() {
        for (;;) {
            WaitForSingleObject(work_, INFINITE);
            constexpr std::size_t piece = 512;
            for (std::size_t done = 0; done < size_;) {
                const std::size_t size = piece_at_line_end(bytes_ + done, size_ - done, piece);
                const std::size_t w = write_piece(bytes_ + done, size);
                if (w == 0) break;  // the stream refuses them: the bytes are lost
                done += w;
                taken_ += w;
            }
            busy_ = false;
            SetEvent(idle_);
        }
    }

    bool on_console() const { return console_; }

    // Waits until the writer has delivered all it was given. False when a
    // signal arrived (for_signal) or nothing was taken for `patience_ms`
    // (for_progress).
    bool wait_until_idle(Wait how) {
        std::size_t last = taken_;
        ULONGLONG since = GetTickCount64();
        while (busy_) {
            WaitForSingleObject(idle_, 20);
            if (!busy_) break;
            const std::size_t now_taken = taken_;
            switch (writer_wait_step(how == Wait::for_signal, pending != 0, now_taken != last,
                                     GetTickCount64() - since, patience_ms)) {
                case WaitStep::keep_waiting: break;
                case WaitStep::renew_patience:
                    last = now_taken;
                    since = GetTickCount64();
                    break;
                case WaitStep::give_up:
                case WaitStep::stop_for_signal: return false;
            }
        }
        return true;
    }

private:
    // Hands one piece to the stream: to a console as wide characters; to a
    // file or a pipe as the bytes themselves, each line feed after a carriage
    // return as text mode writes it. Not through the C runtime: a write that
    // waits for room there would hold its lock on the stream while the
    // process ends. Returns the bytes taken, 0 when refused.
    std::size_t write_piece(const char* bytes, std::size_t n) {
        if (console_) return write_console(handle_, bytes, n) ? n : 0;
        char text[2 * 512];
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (bytes[i] == '\n') text[k++] = '\r';
            text[k++] = bytes[i];
        }
        for (std::size_t done = 0; done < k;) {
            DWORD w = 0;
            if (!WriteFile(handle_, text + done, static_cast<DWORD>(k - done), &w, nullptr) || w == 0) return 0;
            done += w;
        }
        return n;
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool console_ = false;  // the stream is a console: wide characters
    HANDLE work_ = nullptr;  // set when bytes are handed over
    HANDLE idle_ = nullptr;  // set while the writer has nothing to do
    char bytes_[16 * 1024];
    std::size_t size_ = 0;
    std::atomic<bool> busy_{false};
    std::atomic<std::size_t> taken_{0};
};

Writer output;
Writer error;

// Standard input and the thread that reads it, so that the main thread never
// blocks in a read: it waits for the reader in short slices, watching for a
// signal. A read still under way when a signal comes is left to itself; the
// game is ending.
class Reader {
public:
    void start() {
        work_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        serve_on_a_thread(this);
    }

    long read(unsigned char* buffer, std::size_t cap) {
        if (!busy_) {
            wanted_ = cap < sizeof bytes_ ? cap : sizeof bytes_;
            busy_ = true;
            ResetEvent(done_);
            SetEvent(work_);
        }
        while (busy_) {
            WaitForSingleObject(done_, 20);
            if (busy_ && pending != 0) return interrupted_read;
        }
        if (result_ > 0) std::memcpy(buffer, bytes_, static_cast<std::size_t>(result_));
        return result_;
    }

    // The thread's work, for the rest of the process.
    void serve() {
        for (;;) {
            WaitForSingleObject(work_, INFINITE);
            const int n = _read(0, bytes_, static_cast<unsigned>(wanted_));
            result_ = n >= 0 ? n : -static_cast<long>(errno);
            busy_ = false;
            SetEvent(done_);
        }
    }

    HANDLE work_ = nullptr;  // set when a read is wanted
    HANDLE done_ = nullptr;  // set when it is done
    unsigned char bytes_[64 * 1024];
    std::size_t wanted_ = 0;
    long result_ = 0;
    std::atomic<bool> busy_{false};
};

Reader input;

}  // namespace

void start(void (*outside_wait)(Signal)) {
    SetUnhandledExceptionFilter(on_fault);
    _fpreset();
    signal_outside_wait = outside_wait;
    main_thread_id = GetCurrentThreadId();

    install(SIGFPE);
    install(SIGABRT);
    if (std::signal(SIGINT, note_signal) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
    install(SIGTERM);

    terminal_output = _isatty(1) != 0;
    console_input = _isatty(0) != 0;
    input.start();
    output.start(1);
    error.start(2);
    // The window shows whose it is while the game runs.
    SetConsoleTitleW(L"Tajemnice WUDL");
}

Signal pending_signal() { return static_cast<Signal>(pending.load()); }

bool output_is_terminal() { return terminal_output; }

bool output_wants_utf8() { return false; }

// The console, a file or a pipe takes the bytes alone.
void note_paragraph(bool) {}

WriteProgress write_output(const char* bytes, std::size_t n, bool wait) {
    bool completed = false;
    if (!wait) {
        output.write(bytes, n, Writer::Wait::for_progress, completed);
        return {n, false};  // what was not taken in time is dropped
    }
    // A signal is taken whenever the game hands bytes over, waiting or not.
    if (pending != 0) return {0, true};
    // Bytes handed to the writer are its to deliver, signal or not.
    const std::size_t handed = output.write(bytes, n, Writer::Wait::for_signal, completed);
    return {handed, !completed || pending != 0};
}

void write_error(const char* bytes, std::size_t n) {
    // On a console, what standard output was given goes first, so that the
    // report does not land in the middle of a line.
    if (report_waits_for_output(output.on_console())) output.wait_until_idle(Writer::Wait::for_progress);
    bool completed = false;
    error.write(bytes, n, Writer::Wait::for_progress, completed);
}

long read_input(unsigned char* buffer, std::size_t cap) {
    if (pending != 0) return interrupted_read;
    const long n = input.read(buffer, cap);
    ReadVerdict verdict = judge_read(n, console_input, pending != 0, false);
    if (verdict == ReadVerdict::wait_for_handler) {
        Sleep(100);
        verdict = judge_read(n, console_input, pending != 0, true);
    }
    return verdict == ReadVerdict::interrupted ? interrupted_read : n;
}

const char* describe_error(int code) { return std::strerror(code); }

void abort_process() {
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void exit_process(int status) { std::exit(status); }

void exit_now(int status) { _exit(status); }

bool claim_ending() { return !claimed.exchange(true); }

}  // namespace tajemnice::platform
