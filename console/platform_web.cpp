// The console layer in a web browser, compiled to WebAssembly.
//
// The page's transcript is the console: what the game writes on standard
// output and standard error goes to the page at once, and a read waits (the
// game is suspended, the page goes on running) until the player has sent a
// line, pressed Ctrl+D (end of input) or Ctrl+C (the interrupt). The page
// keeps the line input: its answer field, its choices and their echo.
//
// There are no signals to catch here: the interrupt reaches the game only as
// the answer to a read, so it is always noted while the game waits, as on the
// other platforms. The process ends by telling the page its status; the page
// shows that the game is over and offers another one.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "console/platform.hpp"

namespace tajemnice::platform {

namespace {

// Hands bytes to the page: stream 1 is standard output, 2 standard error.
// `goes_on` tells the page that the text of this record flows on into the
// next record as one paragraph, which the page may wrap as one.
EM_JS(void, page_write, (int stream, const char* bytes, std::size_t n, bool goes_on), {
    Module["konsola"].pisz(stream, HEAPU8.slice(bytes, bytes + n), !!goes_on);
});

// Waits for what the player sends: the bytes of a line (its line end
// included), nothing at the end of input, or the interrupt. Returns the
// number of bytes, 0 at the end of input, -1 for the interrupt.
EM_ASYNC_JS(int, page_read, (unsigned char* buffer, std::size_t cap), {
    const bytes = await Module["konsola"].czytaj(cap);
    if (bytes === null) return -1;
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

// Tells the page that the game is ending abnormally, its report (if any)
// already written: the page must not add a signal line of its own.
EM_JS(void, page_abnormal_end, (), { Module["konsola"].awaria(); });

Signal pending = Signal::none;
bool claimed = false;
// Whether the paragraph of the record about to be handed over goes on.
bool paragraph_goes_on = false;

}  // namespace

void start(void (*)(Signal)) {
    // Nothing raises a signal inside the page: the only one the player can
    // send, the interrupt, arrives through a read.
    pending = Signal::none;
    claimed = false;
}

Signal pending_signal() { return pending; }

// The page shows each record as it comes, and shows UTF-8.
bool output_is_terminal() { return true; }

bool output_wants_utf8() { return true; }

void note_paragraph(bool goes_on) { paragraph_goes_on = goes_on; }

// Each record comes here on its own, just after its note.
WriteProgress write_output(const char* bytes, std::size_t n, bool) {
    if (n > 0) page_write(1, bytes, n, paragraph_goes_on);
    paragraph_goes_on = false;
    return {n, false};
}

void write_error(const char* bytes, std::size_t n) {
    if (n > 0) page_write(2, bytes, n, false);
}

long read_input(unsigned char* buffer, std::size_t cap) {
    const int n = page_read(buffer, cap);
    if (n < 0) {
        if (pending == Signal::none) pending = Signal::interrupt;
        return interrupted_read;
    }
    return n;
}

const char* describe_error(int code) { return std::strerror(code); }

void abort_process() {
    page_abnormal_end();
    std::abort();
}

void exit_process(int status) { std::exit(status); }

void exit_now(int status) { std::_Exit(status); }

bool claim_ending() {
    if (claimed) return false;
    claimed = true;
    return true;
}

}  // namespace tajemnice::platform
