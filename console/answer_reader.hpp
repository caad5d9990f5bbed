// The answer reader: takes one value from the player's input in the free-form
// value syntax (blanks and empty lines skipped, a comma or a slash for "no new
// answer", repeat counts, quoted values) and keeps only the value's first byte.
//
// It never holds a whole value, so an answer of any length is read in
// constant memory.
#pragma once

#include <cstddef>

namespace tajemnice {

// Where the reader's bytes come from.
class ByteSource {
public:
    // Fills buf with up to cap bytes, waiting for them as long as it takes.
    // Returns the number of bytes (more than 0), 0 at end of input, or minus
    // the system's error code when the input fails.
    virtual long fill(unsigned char* buf, std::size_t cap) = 0;

protected:
    ~ByteSource() = default;
};

// What one read came to.
struct ReadOutcome {
    enum class Kind {
        stored,       // `byte` is the answer
        unchanged,    // the answer stays as it was
        end_of_file,  // the read failed: the input has ended
        input_error,  // the read failed: the input reported `error`
    };
    Kind kind = Kind::unchanged;
    unsigned char byte = 0;
    int error = 0;
    // For a failed read: "list in", or "read start" when an earlier read had
    // already met the end of the input.
    const char* context = "";
};

class AnswerReader {
public:
    explicit AnswerReader(ByteSource& source) : source_(source) {}

    // Reads one value and consumes the input through the end of its line.
    ReadOutcome read();

    // How many bytes of input the reads so far have consumed.
    std::size_t consumed() const {
        return filled_ - (len_ - pos_) - (pushed_back_ >= 0 ? 1 : 0);
    }

private:
    static constexpr int end = -1;    // the input has ended
    static constexpr int failed = -2;  // the input reported an error

    int get();
    void unget(int c) { pushed_back_ = c; }
    bool refill();
    template <bool Blanks>
    void skip_line_ends();
    void skip_to(unsigned char b);
    bool skip_to_separator();
    void finish_line();
    bool scan_digits(unsigned char first, ReadOutcome& out);
    bool after_repeat_count(ReadOutcome& out);
    bool scan_quoted(unsigned char quote, ReadOutcome& out);
    ReadOutcome input_failed(const char* context) const;

    ByteSource& source_;
    unsigned char buffer_[64 * 1024];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    std::size_t filled_ = 0;  // bytes taken from the source in all
    int pushed_back_ = none;
    // Once the source has ended or failed it is not asked again.
    bool source_done_ = false;
    int source_error_ = 0;
    // Set when a read meets the end of the input; never cleared.
    bool end_of_input_ = false;

    static constexpr int none = -3;
};

}  // namespace tajemnice
