// The story routine: the title screen, then one game through the scene graph.
#pragma once

namespace tajemnice {

// Plays one game from the title screen to its end. Never returns: every game
// ends in the closing wait and the quiet stop (or earlier, from outside).
[[noreturn]] void gra();

}  // namespace tajemnice
