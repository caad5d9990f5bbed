// The answer reader over arbitrary bytes, in arbitrary pieces, with an input
// error wherever the fuzzer puts one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/answer_reader.hpp"

namespace {

using namespace tajemnice;

void sprawdz(bool warunek) {
    if (!warunek) std::abort();
}

// Hands out the data in pieces whose sizes the data's first bytes choose; the
// byte 0xFF at the start of a piece, when asked for, becomes an input error.
class Zrodlo final : public ByteSource {
public:
    Zrodlo(const std::uint8_t* data, std::size_t size, std::uint8_t kroki, bool z_bledem)
        : data_(data), size_(size), kroki_(kroki), z_bledem_(z_bledem) {}

    long fill(unsigned char* buf, std::size_t cap) override {
        if (pos_ == size_) return 0;
        if (z_bledem_ && data_[pos_] == 0xFF) {
            failed_ = true;
            return -5;
        }
        std::size_t n = 1 + (kroki_ >> (pos_ % 8) & 7) * 37;
        n = std::min({n, cap, size_ - pos_});
        if (z_bledem_) {
            const void* ff = std::memchr(data_ + pos_, 0xFF, n);
            if (ff != nullptr) n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - (data_ + pos_));
        }
        std::memcpy(buf, data_ + pos_, n);
        pos_ += n;
        return static_cast<long>(n);
    }

    bool failed() const { return failed_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::uint8_t kroki_;
    bool z_bledem_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t kroki = data[0];
    const bool z_bledem = (data[1] & 1) != 0;
    data += 2;
    size -= 2;
    Zrodlo zrodlo(data, size, kroki, z_bledem);
    AnswerReader czytnik(zrodlo);

    std::size_t przed = 0;
    for (;;) {
        const ReadOutcome r = czytnik.read();
        if (r.kind == ReadOutcome::Kind::end_of_file || r.kind == ReadOutcome::Kind::input_error) {
            sprawdz(std::strcmp(r.context, "list in") == 0 || std::strcmp(r.context, "read start") == 0);
            sprawdz(r.kind != ReadOutcome::Kind::input_error || zrodlo.failed());
            // A read after the input has failed fails too.
            const ReadOutcome dalej = czytnik.read();
            sprawdz(dalej.kind == ReadOutcome::Kind::end_of_file ||
                    dalej.kind == ReadOutcome::Kind::input_error);
            return 0;
        }
        // A read that returns has consumed input through a line end, or to the
        // end of the input.
        const std::size_t po = czytnik.consumed();
        sprawdz(po > przed);
        sprawdz(po <= size);
        sprawdz(po == size || data[po - 1] == '\n' || zrodlo.failed());
        // A stored byte comes from what this read consumed, or is the blank of
        // an empty value or the line feed of a backslash or a repeat count.
        if (r.kind == ReadOutcome::Kind::stored && r.byte != ' ' && r.byte != '\n')
            sprawdz(std::memchr(data + przed, r.byte, po - przed) != nullptr);
        przed = po;
    }
}
