/*
 * Checks writing, reading, refusing and deleting of files through the one FileManager instance,
 * inside a SaveTestFolder that each test declares first. A refusal is judged twice: by the false
 * or empty result of the call, and by the log lines an engine::LogCapture collects while it is in
 * scope. What ended up on disk is read back through the folder or the standard filesystem calls,
 * so that a wrong answer from the manager can't hide a wrong file. Record and its two json
 * functions are the sample type for the object calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "game/config/FileManager.h"
#include "tests/game/save/SaveTestFolder.h"

namespace {

struct Record {
    int level = 0;
    std::string name;
};
// The json library finds this function and the next by argument-dependent lookup, so both have to
// stay in the namespace of Record.
void to_json(nlohmann::json& j, const Record& r) {
    j = {{"level", r.level}, {"name", r.name}};
}
void from_json(const nlohmann::json& j, Record& r) {
    // at() throws when the key is absent, so a partial object fails instead of passing as a Record
    // with default values.
    j.at("level").get_to(r.level);
    j.at("name").get_to(r.name);
}

}  // namespace

TEST(FileManager, SaveCreatesFoldersAndReplacesWholeFiles) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    EXPECT_TRUE(fm.Save("a/b.txt", {'o', 'l', 'd'}));
    // The second save must replace the first: appending would make the read below give "oldnew".
    EXPECT_TRUE(fm.Save("a/b.txt", {'n', 'e', 'w'}));
    EXPECT_EQ(folder.Read("a/b.txt"), "new");
    // The temporary copy is renamed into place, so none is left behind.
    EXPECT_FALSE(folder.Has("a/b.txt.tmp"));
    EXPECT_EQ(fm.GetPath("a/b.txt"), (folder.path() / "a/b.txt").string());

    // SaveString makes no folders.
    engine::LogCapture log;
    EXPECT_FALSE(fm.SaveString("missing/c.txt", "x"));
    EXPECT_EQ(log.Count("save error: missing/c.txt"), 1);
    EXPECT_TRUE(fm.SaveString("c.txt", "中文"));
    EXPECT_EQ(fm.GetFileString("c.txt"), "中文");
}

TEST(FileManager, FailedReplacementLeavesOldFileByteIdentical) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    ASSERT_TRUE(fm.SaveString("save.dat", "old content"));
    // A folder where the temporary file must go makes the write fail before anything is touched.
    std::filesystem::create_directory(folder.path() / "save.dat.tmp");
    engine::LogCapture log;
    // Three routes to the same blocked temporary name. The first two log "save error" and the
    // object route "save object error", hence the counts 2 and 1 below.
    EXPECT_FALSE(fm.SaveString("save.dat", "new content"));
    EXPECT_FALSE(fm.Save("save.dat", {'n'}));
    EXPECT_FALSE(fm.SaveObject("save.dat", Record{1, "n"}));
    EXPECT_EQ(folder.Read("save.dat"), "old content");
    // The line names the file the write failed on: the temporary copy, not the file it replaces.
    EXPECT_EQ(log.Count("save error: save.dat.tmp: open: Is a directory"), 2);
    EXPECT_EQ(log.Count("save object error: save.dat.tmp: open: Is a directory"), 1);
    // The colon right after save.dat matters: the lines counted above go on with ".tmp" there, so
    // they don't match.
    EXPECT_EQ(log.Count("error: save.dat: "), 0);
}

// Whatever else sits at the temporary name is refused at once: a write never waits on a FIFO
// and never goes through a link to another file.
TEST(FileManager, SomethingElseAtTheTemporaryNameIsRefusedWithoutWaiting) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    const auto tmp = folder.path() / "save.dat.tmp";
    const auto elsewhere = folder.path() / "elsewhere.txt";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Lives outside the lambdas so that the loop can close what the second case opened; -1 means
    // nothing is open.
    int reader = -1;
    const Case cases[] = {
        {"a FIFO nobody reads", [&] { ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0); }},
        {"a FIFO with a reader",
         [&] {
             ASSERT_EQ(::mkfifo(tmp.c_str(), 0644), 0);
             // O_NONBLOCK lets the read end open while there is no writer; without it the test
             // itself would hang here. With this reader present, a plain open for writing would
             // succeed instead of waiting.
             reader = ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         }},
        {"a link to another file", [&] { std::filesystem::create_symlink(elsewhere, tmp); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fm.SaveString("save.dat", "old content"));
        { std::ofstream(elsewhere) << "not the game's"; }
        c.make();
        engine::LogCapture log;
        EXPECT_FALSE(fm.SaveString("save.dat", "new content")) << c.what;
        // The text stops at "open: " because the system's reason after it may differ from case to
        // case.
        EXPECT_EQ(log.Count("save error: save.dat.tmp: open: "), 1) << c.what;
        EXPECT_EQ(folder.Read("save.dat"), "old content") << c.what;
        EXPECT_EQ(folder.Read("elsewhere.txt"), "not the game's") << c.what;
        if (reader >= 0) ::close(reader);
        reader = -1;
        // The temporary name has to be free again, or the SaveString that starts the next round
        // would fail.
        std::filesystem::remove(tmp);
    }
}

TEST(FileManager, HostileOrMissingRootNamesAreRefused) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    // Next to the folder, named after it so that it is this test's own.
    const std::string escape = folder.path().filename().string() + "-escape.txt";
    const auto outside = folder.path().parent_path() / escape;
    // One step up, a step down followed by two up, an absolute path, and no name at all.
    for (const std::string& name : {"../" + escape, "a/../../" + escape, outside.string(), std::string()}) {
        engine::LogCapture log;
        EXPECT_FALSE(fm.SaveString(name, "x")) << name;
        EXPECT_EQ(fm.GetFileString(name), "") << name;
        EXPECT_FALSE(fm.GetFile(name).is_open()) << name;
        // An empty name joined to the root would mean the root itself; the check after the loop
        // that the folder still exists covers that.
        fm.Delete(name, false);
        EXPECT_GE(log.Count("file name refused"), 1) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_TRUE(std::filesystem::exists(folder.path()));
    // Dots inside a name are fine.
    EXPECT_TRUE(fm.SaveString("..hidden.txt", "x"));

    // With an empty root a joined name could land in the working directory or at the top of the
    // disk, the two places looked at below.
    fm.SetFilePath("");
    engine::LogCapture log;
    EXPECT_FALSE(fm.SaveString("c.txt", "x"));
    EXPECT_FALSE(std::filesystem::exists("c.txt"));
    EXPECT_FALSE(std::filesystem::exists("/c.txt"));
}

TEST(FileManager, ReadsOpensAndDeletes) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    EXPECT_EQ(fm.GetFileString("none.txt"), "");
    // The three leading bytes are the UTF-8 byte order mark: seven bytes are written and four come
    // back.
    folder.Write("bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(fm.GetFileString("bom.txt"), "text");

    {
        std::fstream f = fm.GetFile("d/e/new.csv");  // folders and the file are made
        ASSERT_TRUE(f.is_open());
        f << "a,b";
    }
    {
        std::fstream f = fm.GetFile("d/e/new.csv");  // existing content is kept
        std::string line;
        std::getline(f, line);
        EXPECT_EQ(line, "a,b");
    }
    { std::fstream f = fm.GetFileCover("d/e/new.csv"); }
    EXPECT_EQ(fm.GetFileString("d/e/new.csv"), "");
    // An empty string also comes back for a missing file, so this tells emptied from gone. The
    // flag asks for a file when true and for a folder when false.
    EXPECT_TRUE(fm.Exist("d/e/new.csv", true));
    EXPECT_TRUE(fm.Exist("d/e", false));
    EXPECT_FALSE(fm.Exist("d/e", true));

    // The folder still holds e/new.csv, so its contents have to go with it.
    fm.Delete("d", false);
    EXPECT_FALSE(fm.Exist("d", false));
    fm.Delete("bom.txt", true);
    EXPECT_FALSE(folder.Has("bom.txt"));

    const auto full = (folder.path() / "x/y/z.txt").string();
    FileManager::CheckAndCreateDoc(full);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "x/y"));
}

TEST(FileManager, ObjectsRoundTripAndWrongOrDamagedOnesAreNone) {
    SaveTestFolder folder;
    FileManager& fm = FileManager::Instance();
    ASSERT_TRUE(fm.SaveObject("obj/r.bin", Record{7, "钉"}));
    const auto back = fm.GetSaveObject<Record>("obj/r.bin");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->name, "钉");
    // Three ways to get none: a readable object of the wrong shape, bytes that don't decode, and
    // no file.
    EXPECT_FALSE(fm.GetSaveObject<std::vector<int>>("obj/r.bin"));
    folder.Write("bad.bin", "\xff\x01garbage");
    EXPECT_FALSE(fm.GetSaveObject<Record>("bad.bin"));
    EXPECT_FALSE(fm.GetSaveObject<Record>("missing.bin"));
}
