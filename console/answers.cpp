// The player's answers, read from standard input.
#include <optional>

#include "console/answer_reader.hpp"
#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/fatal_report.hpp"

namespace tajemnice {

namespace {

class StandardInput final : public ByteSource {
public:
    long fill(unsigned char* buf, std::size_t cap) override {
        // The player, or a program driving the game, sees every record
        // before the game waits for more input; answers already read ahead
        // need no such pause.
        console::flush_output();
        const long n = platform::read_input(buf, cap);
        // A signal while the game waits for an answer ends it; the read is
        // not reported as the end of the input.
        if (n == platform::interrupted_read) console::report_signal(platform::pending_signal());
        return n;
    }
};

StandardInput standard_input;
std::optional<AnswerReader> reader;  // unit 5, once connected

}  // namespace

namespace console {

void connect_input() { reader.emplace(standard_input); }

}  // namespace console

void read_answer(unsigned char& wybor) {
    if (!reader) console::connect_input();
    const ReadOutcome r = reader->read();
    switch (r.kind) {
        case ReadOutcome::Kind::stored: wybor = r.byte; break;
        case ReadOutcome::Kind::unchanged: break;
        case ReadOutcome::Kind::end_of_file: fatal_io_error(end_of_file, r.context);
        case ReadOutcome::Kind::input_error: fatal_io_error(r.error, r.context);
    }
}

}  // namespace tajemnice
