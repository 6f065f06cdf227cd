#pragma once

// Returns every game-wide singleton and static facade to its launch state, so that a test or a second run in the
// same process starts the game afresh; the engine's own modules are reset by the engine.
void ForgetGameState();
