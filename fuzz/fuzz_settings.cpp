// A settings file as found on disk at start-up: loaded (a damaged one is set aside), read, then
// changed, saved and loaded again, which must keep the change.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/ScratchDir.h"

namespace {

const std::filesystem::path& Dir() {
    return ScratchDir("settings");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    engine::Application::SetPersistentDataPath(Dir().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Damaged files are renamed aside; start every input from an empty folder.
    for (const auto& entry : std::filesystem::directory_iterator(Dir()))
        std::filesystem::remove(entry.path());
    std::ofstream(engine::PlayerPrefs::FilePath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::GetInt("Guide");
    engine::PlayerPrefs::GetFloat("MusicVolume");
    engine::PlayerPrefs::GetString("Language");
    engine::PlayerPrefs::SetInt("fuzz.kept", 7);
    if (!engine::PlayerPrefs::Save()) return 0;
    engine::PlayerPrefs::Reload();
    if (engine::PlayerPrefs::GetInt("fuzz.kept") != 7) std::abort();
    return 0;
}
