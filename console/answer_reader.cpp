#include "console/answer_reader.hpp"

#include <cstdint>
#include <cstring>

namespace tajemnice {

namespace {

// Scanning long runs of input sixteen bytes at a time, so that a huge answer
// or a flood of empty lines costs no more than reading it.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t block_size = sizeof(Block);

Block load(const unsigned char* p) {
    Block b;
    std::memcpy(&b, p, block_size);
    return b;
}

// Marks (all bits set) the bytes of b that are one of Set.
template <unsigned char... Set>
Block members(Block b) {
    return (Block)((b == (Block{} + Set)) | ...);
}

bool any_marked(Block m) {
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] | half[1]) != 0;
}

bool all_marked(Block m) {
    std::uint64_t half[2];
    std::memcpy(half, &m, sizeof half);
    return (half[0] & half[1]) == ~std::uint64_t{0};
}

template <unsigned char... Set>
bool is_one_of(unsigned char c) {
    return ((c == Set) || ...);
}

// The first byte in [p, e) that `marks` (one block at a time) and `is`
// (one byte) leave unmarked, or e.
template <typename Marks, typename Is>
const unsigned char* first_unmarked(const unsigned char* p, const unsigned char* e, Marks marks, Is is) {
    while (static_cast<std::size_t>(e - p) >= 4 * block_size) {
        const Block m = marks(load(p)) & marks(load(p + block_size)) &
                        marks(load(p + 2 * block_size)) & marks(load(p + 3 * block_size));
        if (!all_marked(m)) break;
        p += 4 * block_size;
    }
    while (p != e && is(*p)) ++p;
    return p;
}

// The first byte in [p, e) that is one of Set, or e.
template <unsigned char... Set>
const unsigned char* first_of(const unsigned char* p, const unsigned char* e) {
    while (static_cast<std::size_t>(e - p) >= 4 * block_size) {
        const Block m = members<Set...>(load(p)) | members<Set...>(load(p + block_size)) |
                        members<Set...>(load(p + 2 * block_size)) |
                        members<Set...>(load(p + 3 * block_size));
        if (any_marked(m)) break;
        p += 4 * block_size;
    }
    while (p != e && !is_one_of<Set...>(*p)) ++p;
    return p;
}

// The first byte in [p, e) that is none of Set, or e.
template <unsigned char... Set>
const unsigned char* first_not_of(const unsigned char* p, const unsigned char* e) {
    return first_unmarked(p, e, members<Set...>, is_one_of<Set...>);
}

// The first byte in [p, e) that is not a digit, or e.
const unsigned char* past_digits(const unsigned char* p, const unsigned char* e) {
    return first_unmarked(
        p, e, [](Block b) { return (Block)((Block)(b - (Block{} + '0')) < (Block{} + 10)); },
        [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The first byte in [p, e) that is neither a line end (a line feed, or a
// carriage return just before one) nor, with Blanks, a blank or a tab; or e.
// A carriage return that is the last byte is returned: its line feed may be
// the first byte of the next piece of input.
template <bool Blanks>
const unsigned char* past_line_ends(const unsigned char* p, const unsigned char* e) {
    const auto skipped = [](Block b) {
        if constexpr (Blanks) return members<' ', '\t', '\n'>(b);
        return members<'\n'>(b);
    };
    // Sixty-four bytes at a time, each carriage return checked against the
    // byte after it (so one byte more than the blocks must be at hand).
    while (static_cast<std::size_t>(e - p) > 4 * block_size) {
        Block m = ~Block{};
        for (std::size_t k = 0; k < 4; ++k) {
            const Block b = load(p + k * block_size);
            m &= skipped(b) | (members<'\r'>(b) & members<'\n'>(load(p + k * block_size + 1)));
        }
        if (!all_marked(m)) break;
        p += 4 * block_size;
    }
    while (p != e) {
        if (*p == '\n' || (Blanks && (*p == ' ' || *p == '\t')))
            ++p;
        else if (*p == '\r' && e - p >= 2 && p[1] == '\n')
            p += 2;
        else
            break;
    }
    return p;
}

// The bytes skipped while waiting for a value.
constexpr unsigned char blank = ' ', tab = '\t', line_feed = '\n';

bool is_blank_space(int c) { return c == blank || c == tab || c == line_feed; }

// The bytes that end an unquoted value.
bool is_separator(int c) { return is_blank_space(c) || c == ',' || c == '/'; }

bool is_digit(int c) { return c >= '0' && c <= '9'; }

bool is_quote(int c) { return c == '\'' || c == '"'; }

// What the answer becomes for a value whose first byte is c: a zero byte ends
// a value, so a value that begins with one is empty and stores a blank.
ReadOutcome value_of(int c) {
    ReadOutcome out;
    out.kind = ReadOutcome::Kind::stored;
    out.byte = c == 0 ? blank : static_cast<unsigned char>(c);
    return out;
}

}  // namespace

bool AnswerReader::refill() {
    pos_ = len_ = 0;
    if (source_done_) return false;
    const long n = source_.fill(buffer_, sizeof buffer_);
    if (n > 0) {
        len_ = static_cast<std::size_t>(n);
        filled_ += len_;
        return true;
    }
    source_done_ = true;
    if (n < 0) source_error_ = static_cast<int>(-n);
    return false;
}

// The next byte of input, with a carriage return before a line feed taken as
// part of the line end; end or failed when the input has no more.
int AnswerReader::get() {
    if (pushed_back_ != none) {
        const int c = pushed_back_;
        pushed_back_ = none;
        return c;
    }
    if (pos_ == len_ && !refill()) return source_error_ != 0 ? failed : end;
    const unsigned char c = buffer_[pos_++];
    if (c == '\r' && (pos_ < len_ || refill()) && buffer_[pos_] == '\n') {
        ++pos_;
        return '\n';
    }
    return c;
}

// Passes over line ends and, with Blanks, blanks and tabs, leaving the next
// byte unread.
template <bool Blanks>
void AnswerReader::skip_line_ends() {
    if (pushed_back_ != none) return;
    do {
        pos_ = static_cast<std::size_t>(past_line_ends<Blanks>(buffer_ + pos_, buffer_ + len_) - buffer_);
        if (pos_ < len_) return;
    } while (refill());
}

// Passes over the rest of an unquoted value, leaving its separator unread.
// Returns false when the input fails meanwhile.
bool AnswerReader::skip_to_separator() {
    do {
        pos_ = static_cast<std::size_t>(
            first_of<blank, tab, line_feed, ',', '/'>(buffer_ + pos_, buffer_ + len_) - buffer_);
        if (pos_ < len_) return true;
    } while (refill());
    return source_error_ == 0;
}

// Drops the input through the next line feed; meeting the end of the input
// instead marks it for the next read.
void AnswerReader::finish_line() {
    if (pushed_back_ != none) {
        const int c = pushed_back_;
        pushed_back_ = none;
        if (c == line_feed) return;
        if (c < 0) {
            end_of_input_ = true;
            return;
        }
    }
    skip_to(line_feed);
    if (get() < 0) end_of_input_ = true;
}

ReadOutcome AnswerReader::input_failed(const char* context) const {
    ReadOutcome out;
    out.context = context;
    if (source_error_ != 0) {
        out.kind = ReadOutcome::Kind::input_error;
        out.error = source_error_;
    } else {
        out.kind = ReadOutcome::Kind::end_of_file;
    }
    return out;
}

ReadOutcome AnswerReader::read() {
    if (end_of_input_) {
        ReadOutcome out;
        out.kind = ReadOutcome::Kind::end_of_file;
        out.context = "read start";
        return out;
    }

    // Wait for a value, over blanks, tabs and empty lines.
    int c;
    do {
        skip_line_ends<true>();
        c = get();
    } while (is_blank_space(c));

    ReadOutcome out;
    if (c < 0) {
        // An input error here looks like the end of the input.
        end_of_input_ = true;
        out.kind = ReadOutcome::Kind::end_of_file;
        out.context = "list in";
        return out;
    }
    bool scanned = true;
    if (c == ',' || c == '/') {
        // A null value or the end-of-list mark: no new answer.
    } else if (is_quote(c)) {
        scanned = scan_quoted(static_cast<unsigned char>(c), out);
    } else if (is_digit(c)) {
        scanned = scan_digits(static_cast<unsigned char>(c), out);
    } else {
        out = value_of(c);
        scanned = skip_to_separator();
    }
    if (!scanned) return input_failed("list in");
    finish_line();
    return out;
}

// A run of digits: either a repeat count (digits, then an asterisk) or the
// start of a value.
bool AnswerReader::scan_digits(unsigned char first, ReadOutcome& out) {
    bool count_is_zero = first == '0';
    int c;
    for (;;) {
        // The run within the bytes at hand at once, then one byte at a time
        // across the next piece of input.
        if (pushed_back_ == none) {
            const unsigned char* from = buffer_ + pos_;
            const unsigned char* to = past_digits(from, buffer_ + len_);
            if (count_is_zero) count_is_zero = first_not_of<'0'>(from, to) == to;
            pos_ = static_cast<std::size_t>(to - buffer_);
        }
        c = get();
        if (!is_digit(c)) break;
        count_is_zero = count_is_zero && c == '0';
    }
    if (c == failed) return false;
    if (c == '*' && !count_is_zero) return after_repeat_count(out);
    // The digits begin the value (an asterisk after a count of zero is an
    // ordinary character).
    out = value_of(first);
    if (c == end || is_separator(c)) {
        unget(c);
        return true;
    }
    return skip_to_separator();
}

// The byte after a repeat count decides what the counted value is.
bool AnswerReader::after_repeat_count(ReadOutcome& out) {
    const int c = get();
    if (c == failed) return false;
    if (is_quote(c)) return scan_quoted(static_cast<unsigned char>(c), out);
    if (c == end || c == blank || c == tab || c == ',' || c == '/') {
        // A count of nothing: a null value.
        unget(c);
        return true;
    }
    // A line feed here is no separator: it begins a value that goes on into
    // the next line.
    out = value_of(c);
    return skip_to_separator();
}

// A quoted value, up to the same quote character; two of them in a row stand
// for one. Line ends inside it are dropped, but a backslash just before one
// becomes a line feed. Input that ends inside it leaves the answer unchanged.
bool AnswerReader::scan_quoted(unsigned char quote, ReadOutcome& out) {
    std::size_t collected = 0;
    unsigned char first = 0;
    for (;;) {
        if (collected == 0) {
            skip_line_ends<false>();
        } else if (!(collected == 1 && first == '\\')) {
            skip_to(quote);
            // Pairs of quotes stand for one each: pass over them all at once,
            // leaving an odd last one to close the value (or to pair with the
            // next piece of input).
            if (pushed_back_ == none && pos_ < len_) {
                const unsigned char* from = buffer_ + pos_;
                const unsigned char* to = quote == '\''
                                              ? first_not_of<'\''>(from, buffer_ + len_)
                                              : first_not_of<'"'>(from, buffer_ + len_);
                pos_ += static_cast<std::size_t>(to - from) & ~std::size_t{1};
                if (to - from >= 2) continue;
            }
        }
        const int c = get();
        if (c < 0) {
            // Cut off by the end of the input (or an input error, taken as
            // such): no value, and the next read will find the end.
            end_of_input_ = true;
            return true;
        }
        if (c == quote) {
            const int next = get();
            if (next != quote) {
                if (next == failed) return false;
                unget(next);
                out = value_of(collected == 0 ? 0 : first);
                return true;
            }
        } else if (c == line_feed) {
            if (collected == 1 && first == '\\') first = line_feed;
            continue;
        }
        if (collected++ == 0) first = static_cast<unsigned char>(c);
    }
}

// Passes over input up to the next byte b, leaving it unread.
void AnswerReader::skip_to(unsigned char b) {
    if (pushed_back_ != none) return;
    do {
        const void* p = std::memchr(buffer_ + pos_, b, len_ - pos_);
        if (p != nullptr) {
            pos_ = static_cast<std::size_t>(static_cast<const unsigned char*>(p) - buffer_);
            return;
        }
    } while (refill());
}

}  // namespace tajemnice
