/*
 * Looks processors up by class name and fixes a module's start order: registration first, Init
 * second.
 */
#include "game/framework/Module.h"

Processor* Module::GetProcessor(std::string_view className) const {
    auto found = _dict.find(className);
    return found == _dict.end() ? nullptr : found->second.get();
}

void Module::Start() {
    listProcessors();
    Init();
}
