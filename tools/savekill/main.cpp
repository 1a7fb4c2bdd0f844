// Reliability harness of the save path, built on the real save code.
//
//   savekill all
//       Both runs below with their defaults (1000 kills); exits non-zero when either fails.
//   savekill kill [--kills N] [--max-delay-ms M] [--seed S]
//       A child process loads the save as the game does, then saves in a loop, immediate writes
//       on its main thread racing the background writer, and reports every acknowledged value.
//       It is killed with SIGKILL at a random moment; then the real loader runs. Counts kills,
//       saves that did not load cleanly, and rollbacks behind the last acknowledged value.
//   savekill faults
//       Runs one save under strace, failing write, fsync or rename with ENOSPC or EIO, on the
//       immediate and the background path; the old save must stay byte-identical.
//       Exits 77 (skipped) when strace is missing or cannot trace.
//
// Internal: savekill write DIR immediate|background VALUE (one save, the target of strace).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/file/ReadFile.h"
#include "game/config/FileManager.h"
#include "game/save/SaveDataProxy.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"

namespace fs = std::filesystem;

namespace {

const std::string SAVE(SaveFile::SAVE_PATH);
const std::string COUNTER_KEY = "Counter";
const std::string PAD_KEY = "Pad";

// Stands in for the player record: a few kilobytes that must come back unchanged.
std::string Pad() {
    std::string pad;
    for (int i = 0; pad.size() < 4000; ++i) pad += "{\"id\":" + std::to_string(1000 + i) + ",\"open\":1}";
    return pad;
}

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "savekill.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

// The file's bytes; empty when it cannot be read.
std::string ReadAll(const fs::path& p) {
    return engine::ReadFile(p.string(), SaveFile::MAX_FILE_BYTES).bytes;
}

[[noreturn]] void Child(const std::string& dir, int fd) {
    FileManager::Instance().SetFilePath(dir);
    SaveFile& file = SaveFile::Instance();
    const TolkEncryptCenter codec;
    SaveFile::Dict dict = file.Load(codec, nullptr).dict.value_or(SaveFile::Dict{});
    long value = dict.contains(COUNTER_KEY) ? std::stol(dict[COUNTER_KEY]) : 0;
    file.SetEntry(dict, PAD_KEY, Pad());
    SaveDataProxy proxy([&] { return std::optional(file.TakeSnapshot(dict)); });
    for (;;) {
        file.SetEntry(dict, COUNTER_KEY, std::to_string(++value));
        proxy.StartSave();
        if (value % 2 != 0) continue;
        std::string error;
        // Dropped means a newer snapshot, holding this value, is already on disk.
        if (file.WriteImmediate(file.TakeSnapshot(dict), codec, error) == SaveFile::WriteResult::Failed) {
            std::fprintf(stderr, "savekill child: write failed: %s\n", error.c_str());
            _exit(3);
        }
        const std::string ack = std::to_string(value) + "\n";
        if (::write(fd, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) _exit(4);
    }
}

int Kill(int kills, int maxDelayMs, unsigned seed) {
    const fs::path dir = MakeTempDir();
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, maxDelayMs * 1000);
    int undecodable = 0;
    int rollbacks = 0;
    int padDamaged = 0;
    long lastAck = 0;
    long acks = 0;
    engine::Log::SetEcho(false);
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            Child(dir.string(), fds[1]);
        }
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::string received;
        auto drain = [&] {
            char buf[4096];
            ssize_t n;
            while ((n = read(fds[0], buf, sizeof buf)) > 0) received.append(buf, static_cast<std::size_t>(n));
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fds[0], POLLIN, 0};
            poll(&p, 1, 1);
            drain();
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        drain();
        close(fds[0]);
        if (!WIFSIGNALED(status)) {
            std::cerr << "savekill: child ended by itself (status " << status << ")\n";
            return 1;
        }
        for (std::size_t start = 0, end; (end = received.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lastAck = std::stol(received.substr(start, end - start));
            ++acks;
        }

        // The save itself must always decode. A temporary copy cut short by the kill is not a
        // save: the loader sets it aside or restores from it, and the value checks below judge that.
        const fs::path save = dir / SaveFile::SAVE_PATH;
        if (fs::exists(save) && TolkEncryptCenter().Decode(ReadAll(save)).empty()) {
            ++undecodable;
            std::cerr << "kill " << k << ": " << SaveFile::SAVE_PATH << " does not decode\n";
        }
        FileManager::Instance().SetFilePath(dir.string());
        const SaveFile::LoadResult loaded = SaveFile::Instance().Load(TolkEncryptCenter(), nullptr);
        const bool expectSave = lastAck > 0;
        if (expectSave && !loaded.dict) {
            ++undecodable;
            std::cerr << "kill " << k << ": acknowledged save lost: " << loaded.logLine << "\n";
        }
        if (loaded.dict) {
            const long value = std::stol(loaded.dict->at(COUNTER_KEY));
            if (value < lastAck) {
                ++rollbacks;
                std::cerr << "kill " << k << ": loaded " << value << " behind acknowledged " << lastAck
                          << "\n";
            }
            padDamaged += loaded.dict->at(PAD_KEY) != Pad();
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::cout << "kills " << kills << ", acknowledged saves " << acks << ", last value " << lastAck
              << ", undecodable " << undecodable << ", rollbacks " << rollbacks << ", damaged records "
              << padDamaged << "\n";
    return undecodable == 0 && rollbacks == 0 && padDamaged == 0 ? 0 : 1;
}

// One save of VALUE; exit 0 when it was written, 1 when the write failed.
int WriteOnce(const std::string& dir, const std::string& mode, const std::string& value) {
    engine::Log::SetEcho(false);
    FileManager::Instance().SetFilePath(dir);
    SaveFile& file = SaveFile::Instance();
    SaveFile::Dict dict{{COUNTER_KEY, value}, {PAD_KEY, Pad()}};
    if (mode == "background") {
        SaveDataProxy proxy([&] { return std::optional(file.TakeSnapshot(dict)); });
        proxy.StartSave();
        while (proxy.isRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return proxy.unsupport() ? 1 : 0;
    }
    std::string error;
    return file.WriteImmediate(file.TakeSnapshot(dict), TolkEncryptCenter(), error) ==
                   SaveFile::WriteResult::Written
               ? 0
               : 1;
}

int Run(const std::string& command) {
    return WEXITSTATUS(std::system(command.c_str()));
}

int Faults() {
    if (Run("strace -f -qq -o /dev/null true >/dev/null 2>&1") != 0) {
        std::cout << "savekill faults: skipped, strace missing or not permitted\n";
        return 77;
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    struct Fault {
        const char* syscalls;
        const char* when;  // strace's when= clause; empty: every call fails
        bool oldKept;      // false: the failure comes after the rename, the new save may be in place
    };
    const Fault faults[] = {
        {"write", "", true},
        {"fsync", "", true},
        {"rename,renameat,renameat2", "", true},
        {"fsync", ":when=2", false},  // the folder's fsync, after the rename
    };
    int failures = 0;
    int cases = 0;
    for (const char* mode : {"immediate", "background"}) {
        for (const Fault& fault : faults) {
            for (const char* err : {"ENOSPC", "EIO"}) {
                const fs::path dir = MakeTempDir();
                const std::string base = "'" + self + "' write '" + dir.string() + "' ";
                if (Run(base + "immediate old") != 0) {
                    std::cerr << "savekill faults: baseline write failed\n";
                    return 1;
                }
                const std::string before = ReadAll(dir / SAVE);
                const std::string traced = std::string("strace -f -qq -o /dev/null -e trace=") +
                                           fault.syscalls + " -e inject=" + fault.syscalls + ":error=" + err +
                                           fault.when + " " + base + mode + " new";
                const int rc = Run(traced);
                std::string why;
                std::string after = ReadAll(dir / SAVE);
                std::string value;
                try {
                    const auto dict = SaveFile::ParseDict(TolkEncryptCenter().Decode(after), why);
                    value = dict ? dict->at(COUNTER_KEY) : "";
                } catch (const std::exception& e) {
                    value = std::string("undecodable: ") + e.what();
                }
                std::vector<std::string> names;
                for (const auto& e : fs::directory_iterator(dir))
                    names.push_back(e.path().filename().string());
                const bool onlySaveFiles = std::all_of(names.begin(), names.end(), [](const std::string& n) {
                    return n == SAVE || n == std::string(SaveFile::SALT_PATH);
                });
                const bool ok = rc == 1 && onlySaveFiles &&
                                (fault.oldKept ? after == before : (value == "old" || value == "new"));
                ++cases;
                failures += !ok;
                std::cout << (ok ? "ok   " : "FAIL ") << mode << " " << fault.syscalls << fault.when << " "
                          << err << ": exit " << rc << ", save "
                          << (after == before ? "byte-identical" : "holds " + value)
                          << (onlySaveFiles ? "" : ", temporary files left") << "\n";
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        }
    }
    std::cout << cases << " fault cases, " << failures << " failed\n";
    return failures == 0 ? 0 : 1;
}

int Usage() {
    std::cerr << "usage: savekill all\n       savekill kill [--kills N] [--max-delay-ms M] [--seed S]\n"
                 "       savekill faults\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    if (args[0] == "write" && args.size() == 4) return WriteOnce(args[1], args[2], args[3]);
    if (args[0] == "faults") return Faults();
    int kills = 1000;
    int maxDelayMs = 60;
    unsigned seed = std::random_device{}();
    if (args[0] == "all" && args.size() == 1) {
        std::cout << "seed " << seed << "\n";
        const int killed = Kill(kills, maxDelayMs, seed);
        const int faults = Faults();
        return killed == 0 && (faults == 0 || faults == 77) ? 0 : 1;
    }
    if (args[0] != "kill") return Usage();
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--kills")
            kills = std::stoi(args[i + 1]);
        else if (args[i] == "--max-delay-ms")
            maxDelayMs = std::stoi(args[i + 1]);
        else if (args[i] == "--seed")
            seed = static_cast<unsigned>(std::stoul(args[i + 1]));
        else
            return Usage();
    }
    std::cout << "seed " << seed << "\n";
    return Kill(kills, maxDelayMs, seed);
}
