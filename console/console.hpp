// The console dialogue: the only way the story reaches the player.
#pragma once

#include <cstddef>

namespace tajemnice {

// Writes one record holding the text: a blank, the text's bytes unchanged
// and the line end. A text of length 0 gives a line holding one blank.
// `goes_on` tells that the text's paragraph goes on in the next record; it
// changes no byte of the record (see platform::note_paragraph).
void write_line(const char* text, std::size_t length, bool goes_on = false);

// Writes one record holding nothing: the line end alone.
void write_empty_record();

// Waits for the player's next answer and stores the first byte of its value
// in wybor, or leaves wybor as it was (a comma or a slash alone). Consumes
// the input through the end of the line on which the value ended. Does not
// return when the input has ended: the fatal input report ends the process.
void read_answer(unsigned char& wybor);

// The quiet end of every game: writes nothing and exits with status 0.
[[noreturn]] void stop_program();

// Writes the message and a line end on standard error, then ends the process:
// abnormally when `abnormal` is set, otherwise with exit status 1.
[[noreturn]] void die_with_message(const char* message, bool abnormal);

// Delivers the output still waiting; does its work once, however often called.
void close_console_units();

}  // namespace tajemnice
