#pragma once
// The one process-wide pseudo-random generator that every random routine of the system shares.
// Not synchronised: it belongs to the user-interface thread.

#include "platform/runtime/types.h"

// A uniform value in [0, 1).
double Random();
// A uniform integer in [0, Range); 0 for Range <= 0.
Integer Random(Integer Range);
// The seed: setting it restarts the sequence, so the same seed gives the same values.
Cardinal RandSeed();
void SetRandSeed(Cardinal Seed);
// Seeds the generator from the clock.
void Randomize();
