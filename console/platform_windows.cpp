// The console layer on Windows, the game's home.
//
// A console gets the game's text as wide characters: each code page 852 byte
// is turned into its UTF-16 unit and written with WriteConsoleW, so the
// Polish letters are right whatever the console's code page and font. A file
// or a pipe gets the code page 852 bytes unchanged, through the C runtime's
// text mode: a line feed goes out as carriage return and line feed, and one
// coming in is a line end. No console mode or code page is touched; only the
// window's title is set to the game's name.
//
// An interrupt (Ctrl+C) runs its handler on a thread of its own. That thread
// only notes the signal and cancels the main thread's blocked read or write,
// so that the main thread, back from its wait, makes the report itself.
//
// Once the game is ending, what is left for standard output and the report
// for standard error still reach a reader that keeps taking bytes, however
// slowly; a watchdog thread cancels a write that has taken nothing for about
// half a second, and the rest is dropped, so a pipe nobody reads never holds
// the game.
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
#include "console/text.hpp"

namespace tajemnice::platform {

namespace {

std::atomic<int> pending{0};  // the first Signal that arrived
std::atomic<bool> claimed{false};
std::atomic<bool> cancelling{false};  // the interrupt's thread is cancelling a transfer
void (*signal_outside_wait)(Signal) = nullptr;
DWORD main_thread_id = 0;
HANDLE main_thread = nullptr;
bool terminal_output = false;
bool console_input = false;
HANDLE output_handle = INVALID_HANDLE_VALUE;
HANDLE error_handle = INVALID_HANDLE_VALUE;
bool console_output = false;  // standard output is a console: wide characters
bool console_error = false;   // the same for standard error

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

// Whether the console API takes the handle: a console, not a file or a pipe.
bool is_console(HANDLE h) {
    DWORD mode = 0;
    return GetConsoleMode(h, &mode) != 0;
}

// The watchdog over writes made while the game is ending. The main thread
// stamps the start of each piece it hands over and clears the stamp when the
// piece is taken; a piece stamped longer ago than `patience_ms` is cancelled.
constexpr ULONGLONG patience_ms = 500;
std::atomic<ULONGLONG> piece_since{0};     // when the current piece was handed over, or 0
std::atomic<unsigned> piece_number{0};     // which piece that is
std::atomic<bool> watchdog_cancelling{false};
HANDLE watchdog = nullptr;

DWORD WINAPI watch_pieces(void*) {
    for (;;) {
        Sleep(50);
        const unsigned number = piece_number;
        const ULONGLONG since = piece_since;
        if (since == 0 || GetTickCount64() - since < patience_ms) continue;
        // Cancel only the piece judged: the main thread waits for this flag
        // before it hands over the next one.
        watchdog_cancelling = true;
        if (piece_number == number && piece_since != 0) CancelSynchronousIo(main_thread);
        watchdog_cancelling = false;
    }
}

// Runs one transfer of the ending under the watchdog's eye.
template <typename Transfer>
bool watched(Transfer transfer) {
    if (watchdog == nullptr) watchdog = CreateThread(nullptr, 0, watch_pieces, nullptr, 0, nullptr);
    ++piece_number;
    piece_since = GetTickCount64();
    const bool taken = transfer();
    piece_since = 0;
    while (watchdog_cancelling) SwitchToThread();
    return taken;
}

// Writes code page 852 bytes to a console as UTF-16, each line feed as
// carriage return and line feed, the way text mode ends a line. Returns false
// when the console refuses them.
bool write_console(HANDLE console, const char* bytes, std::size_t n) {
    wchar_t wide[2 * 2048];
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

// Hands one piece to a standard stream: the console or the C runtime's text
// mode. Returns the number of bytes taken, or 0 when the stream refuses them.
std::size_t write_piece(int fd, bool console, HANDLE h, const char* bytes, std::size_t n) {
    if (console) return write_console(h, bytes, n) ? n : 0;
    const int w = _write(fd, bytes, static_cast<unsigned>(n));
    return w > 0 ? static_cast<std::size_t>(w) : 0;
}

// The ending's writes: piece by piece, as long as each piece is taken within
// the watchdog's patience; the rest is dropped at the first that is not.
void write_while_taken(int fd, bool console, HANDLE h, const char* bytes, std::size_t n) {
    constexpr std::size_t piece = 512;
    for (std::size_t done = 0; done < n;) {
        const std::size_t size = n - done < piece ? n - done : piece;
        std::size_t w = 0;
        if (!watched([&] { return (w = write_piece(fd, console, h, bytes + done, size)) > 0; })) return;
        done += w;
    }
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
    output_handle = reinterpret_cast<HANDLE>(_get_osfhandle(1));
    error_handle = reinterpret_cast<HANDLE>(_get_osfhandle(2));
    console_output = is_console(output_handle);
    console_error = is_console(error_handle);
    // The window shows whose it is while the game runs.
    SetConsoleTitleW(L"Tajemnice WUDL");
}

Signal pending_signal() { return static_cast<Signal>(pending.load()); }

bool output_is_terminal() { return terminal_output; }

bool output_wants_utf8() { return false; }

WriteProgress write_output(const char* bytes, std::size_t n, bool wait) {
    if (!wait) {
        write_while_taken(1, console_output, output_handle, bytes, n);
        return {n, false};
    }
    std::size_t done = 0;
    while (done < n) {
        if (pending != 0) return {done, true};
        const std::size_t piece = n - done < 16384 ? n - done : 16384;
        const std::size_t w = write_piece(1, console_output, output_handle, bytes + done, piece);
        // A Ctrl+C cancels a write that waits for room; what it wrote is gone.
        if (pending != 0) return {done + w, true};
        if (w == 0) return {n, false};  // the output refuses it: the bytes are lost
        done += w;
    }
    return {done, false};
}

void write_error(const char* bytes, std::size_t n) {
    write_while_taken(2, console_error, error_handle, bytes, n);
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
