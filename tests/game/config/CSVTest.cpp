/*
 * Checks the CSV reader and writer against each other and against exact file text. Tables are kept
 * as named columns, written to a scratch folder, loaded again as lines through the game's loader
 * and parsed back. Quoting, short rows and uneven columns are the cases that matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Application.h"
#include "game/config/CSVInit.h"
#include "game/config/CSVSaveHelper.h"
#include "game/config/GameLoader.h"
#include "tests/support/engine/TempFolder.h"

namespace {

using TolkLib::Utils::CSVInit;
using TolkLib::Utils::CSVSaveHelper;

// Private storage in a scratch folder.
class CSVFiles : public ::testing::Test {
protected:
    // Relative save paths resolve against this folder, which is also where Read looks.
    void SetUp() override { engine::Application::SetPersistentDataPath(_storage.path().string()); }
    std::string Read(const std::string& name) const { return _storage.Read(name); }
    engine::HeadlessEngine _engine;
    TempFolder _storage{"csv"};
};

TEST(CSVInit, SplitsQuotedFieldsAndFillsShortRows) {
    // The blank line makes no row, the missing third field of the second row becomes empty, and
    // the unclosed quote takes the rest of its line, comma included.
    CSVInit csv(CSVInit::SplitLines("x,y,z\r\n\r\na,\"b,c\",d\r\n\"q\",r\r\n\"1,2,3\",\"\",\"open,end\r\n"));
    ASSERT_EQ(csv.dict.size(), 3u);
    EXPECT_EQ(csv.dict["x"], (std::vector<std::string>{"a", "q", "1,2,3"}));
    EXPECT_EQ(csv.dict["y"], (std::vector<std::string>{"b,c", "r", ""}));
    EXPECT_EQ(csv.dict["z"], (std::vector<std::string>{"d", "", "open,end"}));
    EXPECT_EQ(CSVInit::SplitFields("\",a"), (std::vector<std::string>{",a"}));
    EXPECT_TRUE(CSVInit("csv/missing").dict.empty());
    csv.Dispose();
    EXPECT_TRUE(csv.dict.empty());
}

TEST_F(CSVFiles, WritesTablesThatReadBack) {
    CSVInit csv;
    csv.dict["name"] = {"pin", "rope,long", "board"};
    // One value short of the name column: the longest column sets the row count, so the third row
    // is written as "board,".
    csv.dict["size"] = {"1", "2"};
    EXPECT_EQ(CSVSaveHelper::GetSaveCSVInitFile(csv), "name,size\r\npin,1\r\n\"rope,long\",2\r\nboard,\r\n");
    ASSERT_TRUE(CSVSaveHelper::SaveCSVInit(csv, "tables/t.csv"));

    std::vector<std::string> lines;
    GameLoader::Instance()->LoadCSV("tables/t.csv", [&](const std::vector<std::string>& l) { lines = l; });
    CSVInit back(lines);
    EXPECT_EQ(back.dict["name"], csv.dict["name"]);
    EXPECT_EQ(back.dict["size"], (std::vector<std::string>{"1", "2", ""}));

    ASSERT_TRUE(CSVSaveHelper::SaveToCSV({"a", "b"}, {{"1", "x,y"}, {"2", "z"}}, "rows.csv"));
    EXPECT_EQ(Read("rows.csv"), "a,b\r\n1,\"x,y\"\r\n2,z\r\n");
}

TEST_F(CSVFiles, KeyValueFilesHoldOneRow) {
    CSVSaveHelper::KeyValue values;
    values["volume"] = "0.5";
    values["name"] = "a,b";
    ASSERT_TRUE(CSVSaveHelper::SaveKeyValue(values, "kv.csv"));
    // Columns keep insertion order, and unlike the table writers this one ends without a line
    // break.
    EXPECT_EQ(Read("kv.csv"), "volume,name\r\n0.5,\"a,b\"");
    EXPECT_EQ(CSVSaveHelper::GetKeyValue("kv.csv"), values);
}

}  // namespace
