/*
 * Plants files in a temporary folder, runs the shared SaveFile instance over them and checks both
 * what it reports and what is left on disk. The load tests put valid, damaged, oversized or
 * unreadable content under the save's three names, call Load, and look at the dictionary it chose,
 * the log line and the remaining files. The write test goes the other way: it takes snapshots of a
 * changing dictionary and checks which of them reach the disk. Because the instance is shared,
 * each case sets up its own SaveTestFolder before it writes or loads.
 */
#include <gtest/gtest.h>

#include "game/config/FileManager.h"
#include "game/save/SaveFile.h"
#include "tests/game/save/SaveTestFolder.h"
#include "tests/game/save/SavePath.h"

namespace {

// SAVE is an inline variable defined earlier in this translation unit, so it is initialised before
// the names built from it here.
const std::string BACKGROUND = SAVE + ".b";
const std::string BACKUP = SAVE + ".bak";

// The marker tells later which file a loaded dictionary came from. Tests also compare whole files
// with this result, so they rely on the same dictionary giving the same encoded text each time.
std::string Encoded(const std::string& marker) {
    return TolkEncryptCenter().Encode(SaveFile::ToJson({{"Player", marker}, {"Other", "kept"}}));
}

enum class State { Valid, Damaged, Missing };
const char* Name(State s) {
    return s == State::Valid ? "valid" : s == State::Damaged ? "damaged" : "missing";
}

// Matches the tag anywhere in the name, so copies set aside from all three file names are counted
// together.
int CountCorrupt(const SaveTestFolder& folder) {
    int n = 0;
    for (const auto& name : folder.Names()) n += name.find(".corrupt-") != std::string::npos;
    return n;
}

}  // namespace

// Runs all 27 combinations, each in a new folder. The array order save, leftover, backup is the
// order of preference: the first valid file wins. For damaged/missing/valid, winner is 2 and
// damaged is 1, so Load must report Restored and the save must end up holding the backup's
// content.
TEST(SaveFile, RecoveryTableOfSaveLeftoverAndBackup) {
    const std::string names[3] = {SAVE, BACKGROUND, BACKUP};
    const State states[3] = {State::Valid, State::Damaged, State::Missing};
    const TolkEncryptCenter codec;
    for (State s0 : states) {
        for (State s1 : states) {
            for (State s2 : states) {
                SaveTestFolder folder;
                const State combo[3] = {s0, s1, s2};
                int winner = -1;
                // Counts damage found ahead of the first valid file, while damaged counts all of
                // it. With no winner the two are equal, which is why the branch without a save can
                // use this one.
                int damagedBefore = 0;
                int damaged = 0;
                for (int i = 0; i < 3; ++i) {
                    // Each file carries its own name as the marker, so the "Player" entry alone
                    // proves which one was loaded.
                    const std::string good = Encoded(names[i]);
                    if (combo[i] == State::Valid) folder.Write(names[i], good);
                    // Half of the encoded text is not empty but no longer holds a whole
                    // dictionary, so it tests decoding and parsing rather than the check for an
                    // empty file.
                    if (combo[i] == State::Damaged) folder.Write(names[i], good.substr(0, good.size() / 2));
                    if (winner < 0 && combo[i] == State::Valid) winner = i;
                    if (winner < 0 && combo[i] == State::Damaged) ++damagedBefore;
                    damaged += combo[i] == State::Damaged;
                }
                const std::string what = std::string(Name(s0)) + "/" + Name(s1) + "/" + Name(s2);
                const SaveFile::LoadResult r = SaveFile::Instance().Load(codec, nullptr);

                // Every damaged file is kept aside, also one behind the save that loaded.
                EXPECT_EQ(CountCorrupt(folder), damaged) << what;
                EXPECT_FALSE(r.blocked) << what;
                // The leftover must be gone whether it was loaded, set aside or simply not needed
                // behind a good save.
                EXPECT_FALSE(folder.Has(BACKGROUND)) << what;
                if (winner < 0) {
                    EXPECT_FALSE(r.dict) << what;
                    EXPECT_FALSE(folder.Has(SAVE)) << what;
                    EXPECT_FALSE(folder.Has(BACKUP)) << what;
                    // Having no files at all is a plain first run and gives None; one damaged file
                    // is enough to turn that into Quarantined.
                    EXPECT_EQ(r.recovery,
                              damagedBefore ? SaveFile::Recovery::Quarantined : SaveFile::Recovery::None)
                        << what;
                    continue;
                }
                // The checks below dereference the dictionary, so the test has to end here when
                // there is none.
                ASSERT_TRUE(r.dict) << what;
                EXPECT_EQ(r.dict->at("Player"), names[winner]) << what;
                EXPECT_EQ(r.dict->at("Other"), "kept") << what;
                // Recovery describes where the loaded data came from, not whether damage was seen.
                // Valid/damaged/missing still gives None, and the damage shows up just in the log
                // line checked next.
                EXPECT_EQ(r.recovery, winner == 0 ? SaveFile::Recovery::None : SaveFile::Recovery::Restored)
                    << what;
                EXPECT_EQ(r.logLine.empty(), winner == 0 && damaged == 0) << what;
                // The restored save and the last-good copy both hold what was loaded.
                EXPECT_EQ(folder.Read(SAVE), Encoded(names[winner])) << what;
                // The backup is rewritten by a successful load even when it was missing or damaged
                // before.
                EXPECT_EQ(folder.Read(BACKUP), Encoded(names[winner])) << what;
            }
        }
    }
}

// Covers two kinds of damage that a broken encoding does not: a dictionary that parses but is
// refused by the caller's check, and a file with no bytes.
TEST(SaveFile, InvalidRecordOrEmptyFileCountsAsDamageAndIsKeptAside) {
    SaveTestFolder folder;
    const TolkEncryptCenter codec;
    folder.Write(SAVE, codec.Encode(SaveFile::ToJson({{"Player", "not a record"}})));
    folder.Write(BACKUP, "");
    // Load takes this check as an argument; the tests that pass nullptr load markers that are no
    // records either. The text put in why has to come back in the log line after the file's name.
    const auto validate = [](const SaveFile::Dict& d, std::string& why) {
        if (d.at("Player").front() == '{') return true;
        why = "Player is no record";
        return false;
    };
    const auto r = SaveFile::Instance().Load(codec, validate);
    EXPECT_FALSE(r.dict);
    EXPECT_EQ(r.recovery, SaveFile::Recovery::Quarantined);
    EXPECT_NE(r.logLine.find("crash_log.dat: Player is no record"), std::string::npos) << r.logLine;
    EXPECT_NE(r.logLine.find("crash_log.dat.bak: empty file"), std::string::npos) << r.logLine;
    const auto names = folder.Names();
    // Guards the indexing below. The order expected there is alphabetical: ".bak.corrupt-" comes
    // before ".corrupt-" because 'b' sorts before 'c'.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind("crash_log.dat.bak.corrupt-", 0), 0u);
    EXPECT_EQ(names[1].rfind("crash_log.dat.corrupt-", 0), 0u);
    // The time stamp differs on each run, so its length is compared instead: 8 date digits, 'T', 6
    // time digits and 'Z' make 16 characters.
    EXPECT_EQ(names[1].size(), std::string("crash_log.dat.corrupt-20250101T120000Z").size());
}

TEST(SaveFile, OlderSnapshotNeverReplacesNewerOne) {
    SaveTestFolder folder;
    SaveFile& file = SaveFile::Instance();
    const TolkEncryptCenter codec;
    SaveFile::Dict dict{{"Player", "1"}};
    // Taken before the change but written after the newer one, as happens when a slow worker
    // finishes behind an immediate save.
    const auto older = file.TakeSnapshot(dict);
    file.SetEntry(dict, "Player", "2");
    const auto newer = file.TakeSnapshot(dict);
    EXPECT_GT(newer.generation, older.generation);

    std::string error;
    EXPECT_EQ(file.WriteImmediate(newer, codec, error), SaveFile::WriteResult::Written);
    // Being overtaken is reported as Dropped, which is distinct from Failed: the newer value "2"
    // is already on disk.
    EXPECT_EQ(file.WriteBackground(older, codec, error), SaveFile::WriteResult::Dropped);
    EXPECT_EQ(SaveFile::ParseDict(codec.Decode(folder.Read(SAVE)), error)->at("Player"), "2");
    EXPECT_EQ(codec.Decode(folder.Read(std::string(SaveFile::SALT_PATH))), "3.14159357.29578");

    // The fixed second file is put right when it differs.
    folder.Write(std::string(SaveFile::SALT_PATH), "x");
    // The dictionary is unchanged since the last write, yet this snapshot must still be Written,
    // and the second file is restored along with it.
    EXPECT_EQ(file.WriteImmediate(file.TakeSnapshot(dict), codec, error), SaveFile::WriteResult::Written);
    EXPECT_EQ(codec.Decode(folder.Read(std::string(SaveFile::SALT_PATH))), "3.14159357.29578");

    file.SetEntry(dict, "Player", "3");
    EXPECT_EQ(file.WriteBackground(file.TakeSnapshot(dict), codec, error), SaveFile::WriteResult::Written);
    EXPECT_EQ(SaveFile::ParseDict(codec.Decode(folder.Read(SAVE)), error)->at("Player"), "3");
    // Writing leaves neither a leftover nor a backup behind; in these tests the backup appears
    // through Load.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{SAVE, std::string(SaveFile::SALT_PATH)}));
}

TEST(SaveFile, SaveOverTheSizeCapIsKeptAsideUnreadNotCopied) {
    SaveTestFolder folder;
    // Still decodable (Base64 skips white space), but no save the game writes is near this size.
    folder.Write(SAVE, Encoded("padded") + std::string(SaveFile::MAX_FILE_BYTES, '\n'));
    folder.Write(BACKUP, Encoded("backup"));
    const auto r = SaveFile::Instance().Load(TolkEncryptCenter(), nullptr);
    ASSERT_TRUE(r.dict);
    EXPECT_EQ(r.dict->at("Player"), "backup");
    // The text would decode, so this reason shows that the size alone ruled the file out.
    EXPECT_NE(r.logLine.find("crash_log.dat: larger than"), std::string::npos) << r.logLine;
    EXPECT_EQ(folder.Read(SAVE), Encoded("backup"));
    EXPECT_EQ(folder.Read(BACKUP), Encoded("backup"));
    EXPECT_EQ(CountCorrupt(folder), 1);
}

// Three older copies plus the one made by this load compete for the places under the backup's
// name, while the leftover's name has its own allowance and keeps its single copy.
TEST(SaveFile, DamagedCopiesBehindAGoodSaveAreKeptAsideAFewPerName) {
    SaveTestFolder folder;
    const std::string old[] = {"20200101T000000Z", "20210101T000000Z", "20220101T000000Z"};
    for (const std::string& stamp : old) folder.Write(BACKUP + ".corrupt-" + stamp, "older damage");
    folder.Write(SAVE, Encoded("save"));
    folder.Write(BACKGROUND, "damaged leftover");
    folder.Write(BACKUP, "damaged copy");
    const auto r = SaveFile::Instance().Load(TolkEncryptCenter(), nullptr);
    ASSERT_TRUE(r.dict);
    EXPECT_EQ(r.recovery, SaveFile::Recovery::None);
    EXPECT_NE(r.logLine.find("crash_log.dat.b: "), std::string::npos) << r.logLine;
    EXPECT_EQ(folder.Read(BACKUP), Encoded("save"));
    int background = 0, backup = 0;
    for (const auto& name : folder.Names()) {
        // Searching from position 0 makes this a prefix test. Including ".corrupt-" keeps the
        // shorter ".b" from also matching names that begin with ".bak".
        background += name.rfind(BACKGROUND + ".corrupt-", 0) == 0;
        backup += name.rfind(BACKUP + ".corrupt-", 0) == 0;
    }
    EXPECT_EQ(background, 1);
    // The newest few are kept; the oldest went first.
    EXPECT_EQ(backup, static_cast<int>(SaveFile::MAX_KEPT_ASIDE));
    // Just the oldest and the newest of the planted stamps are checked; the fate of the middle one
    // depends on MAX_KEPT_ASIDE.
    EXPECT_FALSE(folder.Has(BACKUP + ".corrupt-" + old[0]));
    EXPECT_TRUE(folder.Has(BACKUP + ".corrupt-" + old[2]));
}

TEST(SaveFile, UnreadableSaveIsToldAsSuchAndKeptAside) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    SaveTestFolder folder;
    folder.Write(SAVE, Encoded("locked"));
    folder.Write(BACKUP, Encoded("backup"));
    // Must follow the writes, since after it the test could not open the file either.
    std::filesystem::permissions(folder.path() / SAVE, std::filesystem::perms::none);
    const auto r = SaveFile::Instance().Load(TolkEncryptCenter(), nullptr);
    ASSERT_TRUE(r.dict);
    EXPECT_EQ(r.dict->at("Player"), "backup");
    // The system's own error text has to reach the log, so a file that cannot be opened is not
    // mistaken for one with bad content.
    EXPECT_NE(r.logLine.find("crash_log.dat: Permission denied"), std::string::npos) << r.logLine;
}
