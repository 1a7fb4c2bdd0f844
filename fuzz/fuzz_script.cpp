// Headless input script text (--script FILE): every line is parsed or logged and skipped.

#include <cstdint>
#include <string>

#include "engine/backend/headless/InputScript.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::InputScript::Parse(text, "fuzz.txt");
    return 0;
}
