// Save file text: the codec's decode (Base64, AES, gzip), the dictionary of the decoded text and
// the player record it holds. Plain text is also fed straight to the two parsers, which a mutated
// ciphertext almost never reaches, and encoded to check the codec's round trip.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

namespace {

void ParseSave(const std::string& json) {
    std::string why;
    auto dict = SaveFile::ParseDict(json, why);
    if (!dict) return;
    SaveFile::ToJson(*dict);
    auto player = dict->find("Player");
    if (player != dict->end()) {
        if (auto record = PlayerSaveData::Parse(player->second, why)) record->ToJson();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TolkEncryptCenter codec;
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ParseSave(codec.Decode(text));
    } catch (const std::runtime_error&) {
    }
    ParseSave(text);
    std::string why;
    if (auto record = PlayerSaveData::Parse(text, why)) record->ToJson();
    if (codec.Decode(codec.Encode(text)) != text) std::abort();
    return 0;
}
