/*
 * Turns comma-separated text into a table held by column. Both constructors end in Read, which
 * takes the first non-empty line as the header and files the fields of each further line under the
 * columns by position. The path constructor first cuts the resource's text into lines with
 * SplitLines, and Read has SplitFields put quoted fields back together.
 */
#include "game/config/CSVInit.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace TolkLib::Utils {

namespace {

// Yields one piece more than there are separators: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece. The separator must not be empty, or start would stop advancing.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        out.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return out;
        start = end + separator.size();
    }
}

}  // namespace

CSVInit::CSVInit(const std::vector<std::string>& lines) {
    Read(lines);
}

CSVInit::CSVInit(const std::string& path) {
    if (auto asset = engine::Resources::Load<engine::TextAsset>(path)) Read(SplitLines(asset->text()));
}

std::vector<std::string> CSVInit::SplitLines(const std::string& text) {
    std::vector<std::string> lines = Split(text, "\r\n");
    std::erase_if(lines, [](const std::string& line) { return line.empty(); });
    return lines;
}

// Cuts at every comma first, then glues the pieces of a quoted field together again: 1,"a,b",2
// falls into four pieces and comes out as the three fields 1 and a,b and 2.
std::vector<std::string> CSVInit::SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    bool quoted = false;
    for (const std::string& piece : Split(line, ",")) {
        bool opens = !piece.empty() && piece.front() == '"';
        bool closes = !piece.empty() && piece.back() == '"';
        if (quoted) {
            fields.back() += "," + (closes ? piece.substr(0, piece.size() - 1) : piece);
            quoted = !closes;
        } else if (opens && closes && piece.size() >= 2) {
            fields.push_back(piece.substr(1, piece.size() - 2));
        } else if (opens) {
            // A lone quote mark lands here too, being too short for the case above: the field
            // starts out empty and the next piece is added after a comma.
            fields.push_back(piece.substr(1));
            quoted = true;
        } else {
            fields.push_back(piece);
        }
    }
    return fields;
}

void CSVInit::Read(const std::vector<std::string>& lines) {
    std::vector<std::string> raw;
    for (const std::string& line : lines) {
        if (!line.empty()) raw.push_back(line);
    }
    if (raw.empty()) return;
    const std::vector<std::string> columns = Split(raw.front(), ",");
    const size_t rows = raw.size() - 1;
    std::vector<bool> kept;
    for (const std::string& name : columns) {
        bool added = dict.emplace(name, std::vector<std::string>(rows)).second;
        // A repeated column name keeps the first column; the later one's fields are dropped.
        if (!added) engine::Log::Write("CSV : repeated column " + name);
        kept.push_back(added);
    }
    // Taken once every column is in: adding to the table moves its entries.
    std::vector<std::vector<std::string>*> byIndex;
    // Position j here matches field j of a row. A dropped column keeps its place as nullptr, so
    // under the header a,a,b the third field still reaches b.
    for (size_t j = 0; j < columns.size(); ++j)
        byIndex.push_back(kept[j] ? &dict.find(columns[j])->second : nullptr);
    for (size_t r = 0; r < rows; ++r) {
        std::vector<std::string> fields = SplitFields(raw[r + 1]);
        // Fields beyond the last column are ignored.
        for (size_t j = 0; j < columns.size() && j < fields.size(); ++j) {
            if (byIndex[j]) (*byIndex[j])[r] = std::move(fields[j]);
        }
    }
}

}  // namespace TolkLib::Utils
