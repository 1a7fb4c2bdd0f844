// pinsave: a save file to readable JSON and back, for support and tests.

#include <exception>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/file/ReadFile.h"
#include "game/config/FileManager.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

namespace {

using Json = nlohmann::ordered_json;

const char* const USAGE = R"TEXT(usage: pinsave decode FILE
       pinsave encode JSONFILE OUT
       pinsave --help
       pinsave --version

decode  prints the save dictionary of FILE as indented JSON; entries that hold JSON
        (the player record) are shown as JSON, not as escaped text.
encode  writes a save file OUT from such JSON. OUT is replaced through a temporary
        file in its folder, so a failed write leaves the old OUT as it was.
Exits 1 when a file cannot be read, decoded or written, 2 on a bad command line.
)TEXT";

int Usage() {
    std::cerr << USAGE;
    return 2;
}

// The file's bytes, or false with the reason on stderr.
bool ReadInput(const std::string& path, std::size_t maxBytes, std::string& out) {
    engine::FileRead read = engine::ReadFile(path, maxBytes);
    if (!read.ok()) {
        std::cerr << "pinsave: cannot read " << path << ": " << read.error << "\n";
        return false;
    }
    out = std::move(read.bytes);
    return true;
}

// Reads, decodes and parses in turn, each step with its own message on stderr. Nothing goes to
// stdout until all three have worked, so redirected output is either the whole JSON or empty.
int Decode(const std::string& path) {
    std::string content;
    if (!ReadInput(path, SaveFile::MAX_FILE_BYTES, content)) return 1;
    std::string text;
    try {
        text = TolkEncryptCenter().Decode(content);
    } catch (const std::exception& e) {
        std::cerr << "pinsave: " << path << " does not decode: " << e.what() << "\n";
        return 1;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which the next line tests,
    // instead of a throw.
    const Json dict = Json::parse(text, nullptr, false);
    if (dict.is_discarded() || !dict.is_object()) {
        std::cerr << "pinsave: " << path << " decodes, but not to a JSON object:\n" << text << "\n";
        return 1;
    }
    Json shown = Json::object();
    for (const auto& [key, value] : dict.items()) {
        // A text entry is tried as JSON but replaced only when it holds an object or array. The
        // text {"a":1} is shown as an object, while the text 5 stays a string although it parses
        // as a number: Encode refuses bare numbers, so showing it as one would break the way back.
        const Json inner = value.is_string() ? Json::parse(value.get<std::string>(), nullptr, false) : Json();
        shown[key] = inner.is_object() || inner.is_array() ? inner : value;
    }
    // Bytes that are not valid UTF-8 are printed as the replacement character; the default handler
    // would throw on them.
    std::cout << shown.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
    return 0;
}

int Encode(const std::string& jsonPath, const std::string& outPath) {
    std::string content;
    if (!ReadInput(jsonPath, TolkEncryptCenter::MAX_TEXT_BYTES, content)) return 1;
    const Json shown = Json::parse(content, nullptr, false);
    if (shown.is_discarded() || !shown.is_object()) {
        std::cerr << "pinsave: " << jsonPath << " is not a JSON object\n";
        return 1;
    }
    SaveFile::Dict dict;
    // The reverse of what Decode shows: text is taken as it is, and objects and arrays are turned
    // back into compact text, without the indentation they were shown with.
    for (const auto& [key, value] : shown.items()) {
        if (value.is_string()) {
            dict[key] = value.get<std::string>();
        } else if (value.is_object() || value.is_array()) {
            dict[key] = value.dump();
        } else {
            // Numbers, booleans and null end the run here, before anything is written.
            std::cerr << "pinsave: entry " << key << " must be a text or JSON object\n";
            return 1;
        }
    }
    const std::filesystem::path out(outPath);
    FileManager& fm = FileManager::Instance();
    // ReplaceFile is given a bare file name, so the folder is set apart from it first. An OUT such
    // as save.dat has no parent path and goes to the current folder.
    fm.SetFilePath(out.has_parent_path() ? out.parent_path().string() : ".");
    std::string error;
    std::string encoded;
    try {
        encoded = TolkEncryptCenter().Encode(SaveFile::ToJson(dict));
    } catch (const std::exception& e) {
        // Kept as text for the check below, so a failure to encode and a failure to write give the
        // same kind of message.
        error = e.what();
    }
    // The order matters: when encoding has failed, ReplaceFile is not called at all and the old
    // OUT stays.
    if (!error.empty() || !fm.ReplaceFile(out.filename().string(), encoded, FileManager::TMP_SUFFIX, error)) {
        std::cerr << "pinsave: cannot write " << outPath << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments the command is an empty text, which matches nothing below and ends in the
    // usage message.
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && (command == "--help" || command == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    if (argc == 2 && command == "--version") {
        std::cout << "pinsave " << PINBOARD_VERSION << '\n';
        return 0;
    }
    // The argument count must match exactly; one too many also ends in the usage message.
    if (command == "decode" && argc == 3) return Decode(argv[2]);
    if (command == "encode" && argc == 4) return Encode(argv[2], argv[3]);
    return Usage();
}
