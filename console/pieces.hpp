// How the POSIX side cuts the records it hands over into single writes, so
// that what an ending, a kill or a size limit leaves behind is whole records.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tajemnice::platform {

// The pages a file is written in. Once a signal that kills the process is
// pending, the system may stop a write to a regular file at a page boundary:
// a page of 4 KiB, or a larger one, which starts at a 4 KiB offset too.
inline constexpr std::uint64_t file_page = 4096;

// How much of the n bytes to hand to a pipe, a terminal or a socket in one
// write of at most `chunk`: all of them if they fit, else as far as the last
// line end that fits (a record longer than a piece goes in pieces).
std::size_t stream_piece(const char* bytes, std::size_t n, std::size_t chunk);

// How much of the n bytes to hand to a regular file at `offset` in one
// write, the file allowed to grow to `limit` bytes: only whole records that
// end within the limit, and no further than the last line end before the
// next page boundary, unless the first record itself crosses it (then that
// record alone). 0 when not even the first record fits under the limit.
std::size_t file_piece(const char* bytes, std::size_t n, std::uint64_t offset, std::uint64_t limit);

}  // namespace tajemnice::platform
