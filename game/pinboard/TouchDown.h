#pragma once

// How one half of a held rope stands against the other ropes.
enum class TouchDown {
    None = 0,
    Cross = 1,    // the half would cross another rope
    NoCross = 2,  // the half is clear
};
