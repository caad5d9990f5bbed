// The fatal input report: what standard error receives when a read fails.
#pragma once

#include <cstddef>

namespace tajemnice {

// The code of the report for the end of the input; any other code is the
// system's error code.
inline constexpr int end_of_file = -1;

// Composes the four lines of the report into out (at least report_size
// bytes) and returns their length.
inline constexpr std::size_t report_size = 512;
std::size_t compose_io_report(int code, const char* context, char* out);

// Writes the report on standard error and ends the process abnormally, with
// every record written before delivered. `context` is "list in" or
// "read start".
[[noreturn]] void fatal_io_error(int code, const char* context);

}  // namespace tajemnice
