#pragma once

#include <nlohmann/ordered_map.hpp>
#include <string>
#include <vector>

#include "game/config/CSVInit.h"

namespace TolkLib::Utils {

// Writes comma-separated tables to files in the private storage folder. Lines end with "\r\n";
// a value holding "," is written inside double quotes.
class CSVSaveHelper {
public:
    using KeyValue = nlohmann::ordered_map<std::string, std::string>;

    // A header of keys, then one line per row (values in key order).
    static bool SaveToCSV(const std::vector<std::string>& keys,
                          const std::vector<std::vector<std::string>>& rows, const std::string& path);
    static bool SaveCSVInit(const CSVInit& csv, const std::string& path);
    // As many rows as the longest column; a shorter column's missing fields are empty.
    static std::string GetSaveCSVInitFile(const CSVInit& csv);
    static bool SaveKeyValue(const KeyValue& dict, const std::string& path);
    // The keys on line 1, the values on line 2, no line end after it.
    static std::string GetSaveKeyValueFile(const KeyValue& dict);
    // Each column's first value, read from a key-value file.
    static KeyValue GetKeyValue(const std::string& path);

private:
    static std::string Field(const std::string& value);
    // Header names are never quoted: a reader splits the header at every ",".
    static std::string Join(const std::vector<std::string>& values, bool quote);
    static bool Write(const std::string& path, const std::string& text);
};

}  // namespace TolkLib::Utils
