// Output records: every line the player sees.
#include <cstring>

#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/text.hpp"

namespace tajemnice {

namespace {

// Records wait here until the game next waits for input (or, on a terminal,
// until each is complete), so that a program reading through a pipe gets each
// prompt before it must answer.
char waiting_bytes[16 * 1024];
std::size_t waiting_count = 0;

void put(const char* bytes, std::size_t n) {
    const bool utf8 = platform::output_wants_utf8();
    for (std::size_t i = 0; i < n; ++i) {
        if (sizeof waiting_bytes - waiting_count < 2) console::flush_output();
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (utf8 && byte >= 0x80)
            waiting_count += cp852::to_utf8(byte, waiting_bytes + waiting_count);
        else
            waiting_bytes[waiting_count++] = bytes[i];
    }
}

void end_record() {
    put("\n", 1);
    if (platform::output_is_terminal()) console::flush_output();
}

// Hands the waiting bytes to standard output; those written, or lost to an
// output failure, leave the buffer. Returns false if a signal stopped it.
bool deliver(bool wait) {
    const platform::WriteProgress p = platform::write_output(waiting_bytes, waiting_count, wait);
    std::memmove(waiting_bytes, waiting_bytes + p.written, waiting_count - p.written);
    waiting_count -= p.written;
    return !p.interrupted;
}

}  // namespace

void write_line(const char* text, std::size_t length) {
    put(" ", 1);
    put(text, length);
    end_record();
}

void write_empty_record() { end_record(); }

namespace console {

void flush_output() {
    if (!deliver(!ending())) report_signal(platform::pending_signal());
}

void flush_output_now() { deliver(false); }

void connect_output() { waiting_count = 0; }

}  // namespace console

}  // namespace tajemnice
