#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/Processor.h"

// Loads the five configuration tables, one per frame, then asks for the save.
class StartProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "StartProcessor";

protected:
    std::vector<const ModuleEventType*> listenModuleEvents() override;
    void receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;

private:
    void HandleInitConfig();
    static void OnAllConfigLoaded();
};
