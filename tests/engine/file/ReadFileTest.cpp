/*
 * Feeds the file reader regular files, folders, pipes, devices and /proc entries and checks the
 * status, bytes and error text it returns. Tables of cases run through one loop each, and both
 * ways of receiving the bytes, in the result or in a caller's buffer, must agree. Buffers and
 * sizes start with junk values, so a failed read that leaves them untouched is noticed.
 */
#include "engine/file/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Status = engine::FileRead::Status;

class ReadFileTest : public ::testing::Test {
protected:
    // Returns the path of the written file, so a table row can create its file and name it in one
    // expression.
    std::string Write(const std::string& name, const std::string& text) {
        return folder.Write(name, text).string();
    }
    TempFolder folder{"read"};
    const fs::path dir = folder.path();
};

TEST_F(ReadFileTest, ReadsRegularFilesWholeAndRefusesEverythingElseWithoutBlocking) {
    // Opening a pipe for reading normally waits for a writer. None exists here, so a reader that
    // simply opened it would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "folder", dir / "link");
    struct Case {
        std::string path;
        Status status;
        std::string bytes;
        std::string error;
    };
    // The explicit length of 8 keeps the zero byte and what follows; without it the string would
    // end after the first character.
    const std::string text("a\0b\ntext", 8);
    // Rows are evaluated from top to bottom, and the path below "text" relies on the first row
    // having created that file. With the limit of 100 used in the loop, exactly 100 bytes pass and
    // 101 are refused.
    const Case cases[] = {
        {Write("text", text), Status::Ok, text, ""},
        {Write("empty", ""), Status::Ok, "", ""},
        {Write("limit", std::string(100, 'x')), Status::Ok, std::string(100, 'x'), ""},
        {Write("over", std::string(101, 'x')), Status::TooLarge, "", "larger than 100 bytes"},
        {(dir / "missing").string(), Status::Missing, "", "No such file or directory"},
        {(dir / "text" / "below").string(), Status::Missing, "", "Not a directory"},
        {(dir / "folder").string(), Status::NotRegular, "", "not a regular file"},
        {(dir / "link").string(), Status::NotRegular, "", "not a regular file"},
        {(dir / "fifo").string(), Status::NotRegular, "", "not a regular file"},
        {"/dev/zero", Status::NotRegular, "", "not a regular file"},
        // Regular to stat, yet its first read fails.
        {"/proc/self/mem", Status::Failed, "", "Input/output error"},
    };
    for (const Case& c : cases) {
        const engine::FileRead r = engine::ReadFile(c.path, 100);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.bytes, c.bytes) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
        EXPECT_EQ(r.ok(), c.status == Status::Ok) << c.path;
        // The old content must be replaced on success and cleared on failure, never kept or
        // appended to.
        std::vector<std::uint8_t> into{1, 2, 3};
        const engine::FileRead v = engine::ReadFile(c.path, 100, into);
        EXPECT_EQ(v.status, c.status) << c.path;
        EXPECT_EQ(std::string(into.begin(), into.end()), c.bytes) << c.path;
        // With a caller's buffer the bytes go there alone; the result carries just status and
        // error.
        EXPECT_TRUE(v.bytes.empty()) << c.path;
    }
}

TEST_F(ReadFileTest, FileWhoseSizeIsNotKnownAheadIsReadToItsEndWithinTheLimit) {
    // Files of /proc stat as empty but have content.
    const engine::FileRead status = engine::ReadFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(status.ok()) << status.error;
    EXPECT_NE(status.bytes.find("Pid:"), std::string::npos);
    // The reported size of 0 would pass a check made beforehand, so the limit has to hold while
    // the content is being read.
    EXPECT_EQ(engine::ReadFile("/proc/self/status", 10).status, Status::TooLarge);
}

TEST_F(ReadFileTest, HeadReadsTheStartOfAFileOfAnySizeAndRefusesWhatReadFileRefuses) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        Status status;
        std::string bytes;
        std::uintmax_t size;
    };
    // Here the limit cuts the content instead of refusing the file: the long file gives its first
    // 10 bytes, while the size tells the whole length, 10 + 1000 = 1010.
    const Case cases[] = {
        {Write("long", std::string(10, 'a') + std::string(1000, 'b')), Status::Ok, std::string(10, 'a'), 1010},
        {Write("short", "abc"), Status::Ok, "abc", 3},
        {Write("empty", ""), Status::Ok, "", 0},
        {(dir / "missing").string(), Status::Missing, "", 0},
        {(dir / "fifo").string(), Status::NotRegular, "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> into{1, 2, 3};
        // Starts at 99, so the cases that expect 0 show that size is written even when the read is
        // refused.
        std::uintmax_t size = 99;
        const engine::FileRead r = engine::ReadFileHead(c.path, 10, into, size);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(std::string(into.begin(), into.end()), c.bytes) << c.path;
        EXPECT_EQ(size, c.size) << c.path;
    }
}

TEST_F(ReadFileTest, UnreadableFileSaysPermissionDenied) {
    // Root is not held back by permission bits, so the read below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = Write("locked", "secret");
    fs::permissions(path, fs::perms::none);
    const engine::FileRead r = engine::ReadFile(path, 100);
    // The file exists and is regular, so this counts as a failed read and not as a missing file.
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_EQ(r.error, "Permission denied");
}

}  // namespace
