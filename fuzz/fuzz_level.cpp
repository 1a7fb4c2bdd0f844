// Level file text: decoding, and the full check the level tool runs (start board, replay of
// every solution move, end ropes). Decoded data must also survive its own round trip.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinboardConfigData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (auto config = PinboardConfigData::Decode(text)) {
        auto again = PinboardConfigData::Decode(config->ToText());
        if (!again || again->ToArray() != config->ToArray()) std::abort();
    }
    LevelCheck check = LevelCheck::FromText(text);
    if (check.ok()) check.Summary();
    return 0;
}
