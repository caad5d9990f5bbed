// The alarm on POSIX systems, where the game sets one for itself to cut short
// a write that an ending process must not wait on for ever.
#pragma once

namespace tajemnice::platform {

// Whether an alarm that arrived with this si_code is the game's own: its
// timer is armed (`due` is when it is due, 0 while none is armed), the
// time it was set for has come (`now`, on the same clock), and si_code
// does not name a process that sent it. Any other alarm ends the game as the
// alarm's default action would.
bool own_alarm(int code, long due, long now);

}  // namespace tajemnice::platform
