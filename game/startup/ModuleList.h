#pragma once

// Adds the game's modules to ModuleHost, in the game's order, and creates the shared events.
class ModuleList {
public:
    static ModuleList& instance();

    void setup();
};
