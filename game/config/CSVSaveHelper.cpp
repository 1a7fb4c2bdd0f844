/*
 * Turns tables and key-value pairs into comma-separated text and reads key-value files back. The
 * saving methods build the whole text first and pass it to Write, which hands the bytes to
 * FileManager and returns its result. GetKeyValue goes the other way, through the CSVInit parser.
 */
#include "game/config/CSVSaveHelper.h"

#include <algorithm>

#include "game/config/FileManager.h"

namespace TolkLib::Utils {

std::string CSVSaveHelper::Field(const std::string& value) {
    return value.find(',') == std::string::npos ? value : "\"" + value + "\"";
}

std::string CSVSaveHelper::Join(const std::vector<std::string>& values, bool quote) {
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) line += ",";
        line += quote ? Field(values[i]) : values[i];
    }
    return line;
}

bool CSVSaveHelper::Write(const std::string& path, const std::string& text) {
    return FileManager::Instance().Save(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool CSVSaveHelper::SaveToCSV(const std::vector<std::string>& keys,
                              const std::vector<std::vector<std::string>>& rows, const std::string& path) {
    std::string text = Join(keys, false) + "\r\n";
    for (const std::vector<std::string>& row : rows) text += Join(row, true) + "\r\n";
    return Write(path, text);
}

bool CSVSaveHelper::SaveCSVInit(const CSVInit& csv, const std::string& path) {
    return Write(path, GetSaveCSVInitFile(csv));
}

// The table is held by column, so each line is gathered by taking entry r of every column. With a
// = {1, 2} and b = {3} the lines are "a,b", "1,3" and "2,".
std::string CSVSaveHelper::GetSaveCSVInitFile(const CSVInit& csv) {
    std::vector<std::string> header;
    size_t rows = 0;
    for (const auto& [name, values] : csv.dict) {
        header.push_back(name);
        rows = std::max(rows, values.size());
    }
    std::string text = Join(header, false) + "\r\n";
    for (size_t r = 0; r < rows; ++r) {
        std::vector<std::string> fields;
        for (const auto& [name, values] : csv.dict) fields.push_back(r < values.size() ? values[r] : "");
        text += Join(fields, true) + "\r\n";
    }
    return text;
}

bool CSVSaveHelper::SaveKeyValue(const KeyValue& dict, const std::string& path) {
    return Write(path, GetSaveKeyValueFile(dict));
}

// Keys and values are collected in one pass, so the two lines keep the same order: x = 1 and y = 2
// give "x,y" over "1,2".
std::string CSVSaveHelper::GetSaveKeyValueFile(const KeyValue& dict) {
    std::vector<std::string> keys, values;
    for (const auto& [key, value] : dict) {
        keys.push_back(key);
        values.push_back(value);
    }
    return Join(keys, false) + "\r\n" + Join(values, true);
}

// A missing or unreadable file comes back as empty text, which has no lines and so gives an empty
// map. A file with just the header line gives each key an empty value.
CSVSaveHelper::KeyValue CSVSaveHelper::GetKeyValue(const std::string& path) {
    CSVInit csv(CSVInit::SplitLines(FileManager::Instance().GetFileString(path)));
    KeyValue out;
    for (const auto& [name, values] : csv.dict) out[name] = values.empty() ? std::string() : values.front();
    return out;
}

}  // namespace TolkLib::Utils
