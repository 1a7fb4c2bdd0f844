#pragma once

#include <string>

// Identity of one module event class. Each class owns exactly one descriptor, so
// the descriptor's address is the routing key and `name` is the literal class
// name; neither depends on the compiler's type information.
struct ModuleEventType {
    const std::string name;
};
