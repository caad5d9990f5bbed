// Output records: every line the player sees.
#include <cstring>

#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/text.hpp"

namespace tajemnice {

namespace {

// Records wait here until the game next waits for input (or, on a terminal,
// until each is complete), so that a program reading through a pipe gets each
// prompt before it must answer. Only whole records are ever handed over: the
// first `whole_count` bytes are records that have ended, the rest the record
// being written. So whatever ends the game, and whenever, what reaches the
// output ends on a line end.
char waiting_bytes[16 * 1024];
std::size_t waiting_count = 0;
std::size_t whole_count = 0;

// Hands the whole records waiting to standard output; those written, or lost
// to an output failure, leave the buffer. Returns false if a signal stopped it.
bool deliver(bool wait) {
    const platform::WriteProgress p = platform::write_output(waiting_bytes, whole_count, wait);
    std::memmove(waiting_bytes, waiting_bytes + p.written, waiting_count - p.written);
    waiting_count -= p.written;
    whole_count -= p.written;
    return !p.interrupted;
}

// Makes room for at least two more bytes of the record being written.
void make_room() {
    if (whole_count > 0) {
        // The records before this one go first; this one follows them whole.
        console::flush_output();
        if (sizeof waiting_bytes - waiting_count >= 2) return;
    }
    // A record longer than the whole buffer (the game has none) goes in
    // pieces. A signal that comes meanwhile is reported once the record is
    // complete, so that it too reaches the output whole.
    const bool signalled = platform::pending_signal() != platform::Signal::none;
    whole_count = waiting_count;
    deliver(!signalled && !console::ending());
    whole_count = 0;
}

void put(const char* bytes, std::size_t n) {
    const bool utf8 = platform::output_wants_utf8();
    for (std::size_t i = 0; i < n; ++i) {
        if (sizeof waiting_bytes - waiting_count < 2) make_room();
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (utf8 && byte >= 0x80)
            waiting_count += cp852::to_utf8(byte, waiting_bytes + waiting_count);
        else
            waiting_bytes[waiting_count++] = bytes[i];
    }
}

void end_record(bool goes_on) {
    put("\n", 1);
    whole_count = waiting_count;
    platform::note_paragraph(goes_on);
    if (platform::output_is_terminal() ||
        platform::pending_signal() != platform::Signal::none)
        console::flush_output();
}

}  // namespace

void write_line(const char* text, std::size_t length, bool goes_on) {
    put(" ", 1);
    put(text, length);
    end_record(goes_on);
}

void write_empty_record() { end_record(false); }

namespace console {

void flush_output() {
    if (!deliver(!ending())) report_signal(platform::pending_signal());
}

void flush_output_now() { deliver(false); }

void connect_output() { waiting_count = whole_count = 0; }

}  // namespace console

}  // namespace tajemnice
