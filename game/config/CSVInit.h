#pragma once

#include <nlohmann/ordered_map.hpp>
#include <string>
#include <vector>

namespace TolkLib::Utils {

// A comma-separated table: the first line names the columns, each further line is a row. A field
// holding "," is enclosed in double quotes, which are not part of its value.
class CSVInit {
public:
    // Column name -> one value per data row, in header order. A row with fewer fields leaves the
    // rest of its entries "".
    using Table = nlohmann::ordered_map<std::string, std::vector<std::string>>;

    CSVInit() = default;
    explicit CSVInit(const std::vector<std::string>& lines);
    // The text resource at path; an empty table when there is none.
    explicit CSVInit(const std::string& path);

    // Lines separated by "\r\n", empty ones dropped.
    static std::vector<std::string> SplitLines(const std::string& text);
    // One row's fields, quotes removed.
    static std::vector<std::string> SplitFields(const std::string& line);

    void Dispose() { dict.clear(); }

    Table dict;

private:
    void Read(const std::vector<std::string>& lines);
};

}  // namespace TolkLib::Utils
