/*
 * Writes to a real log file in a temporary folder, reads it back and checks two limits: a run of
 * equal lines is folded into one line and a count, and the file stops growing at a maximum size.
 * Each test gets a freshly opened file, while a capture listens to the same writes to show that
 * folding affects the file alone.
 */
#include "engine/core/Log.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// This run's log file in a folder of its own; stderr muted meanwhile.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        ASSERT_TRUE(engine::Log::OpenFile((dir / "pinboard.log").string()));
    }
    void TearDown() override {
        engine::Log::CloseFile();
        engine::Log::SetEcho(true);
    }
    // Closes the log before reading, which also brings out the count still pending for a repeated
    // last line. To write again after this, a test has to reopen the file.
    std::vector<std::string> Lines() {
        engine::Log::CloseFile();
        std::ifstream in(dir / "pinboard.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Must stay above dir, which is initialised from it; members are initialised in the order of
    // declaration.
    TempFolder folder{"log"};
    const fs::path dir = folder.path();
};

TEST_F(LogFile, RepeatedLinesAreCountedAndListenersStillGetEveryOne) {
    engine::LogCapture capture;
    engine::Log::Write("first");
    for (int i = 0; i < 1000; ++i) engine::Log::Write("again");
    engine::Log::Write("other");
    engine::Log::Write("other");
    engine::Log::Write("last");
    engine::Log::Write("last");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first", "again", "Log: the line above came 999 more times",
                                                 "other", "Log: the line above came 1 more time", "last",
                                                 "Log: the line above came 1 more time"}));
    EXPECT_EQ(capture.Count("again"), 1000);
}

TEST_F(LogFile, RunIsCappedWithOneLineSayingTheRestIsDropped) {
    // A flood of distinct lines, as a hostile level's rope checks give.
    const std::string filler(1000, 'x');
    for (int i = 0; i < 20000; ++i) engine::Log::Write(std::to_string(i) + filler);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    // The 200 bytes leave room for the closing note, which is written on top of the cap.
    EXPECT_LE(fs::file_size(dir / "pinboard.log"), engine::Log::MAX_RUN_BYTES + 200);
    EXPECT_NE(lines.back().find("the rest of its log is dropped"), std::string::npos) << lines.back();
    // Everything up to the cap was kept.
    EXPECT_GT(lines.size(), engine::Log::MAX_RUN_BYTES / (filler.size() + 6));
    // A line takes at most 1000 + 5 digits + a newline = 1006 bytes, the divisor used above for
    // the lower bound; staying under 20000 proves that lines were dropped.
    EXPECT_LT(lines.size(), 20000u);

    // The next run has its own allowance.
    ASSERT_TRUE(engine::Log::OpenFile((dir / "pinboard.log").string()));
    engine::Log::Write("next run");
    EXPECT_EQ(Lines(), std::vector<std::string>{"next run"});
}

}  // namespace
