#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The plain text log: one line per call, no levels, to stderr and to the log file in the
// storage folder. Thread-safe. A line equal to the one before is counted, not written again
// (the count follows as one line); a run writes at most MAX_RUN_BYTES, then one line saying the
// rest is dropped. Listeners get every line.
class Log {
public:
    static constexpr std::size_t MAX_RUN_BYTES = 8u << 20;

    static void Write(std::string_view line);

    // Opens (truncating) the log file; the previous run's file is kept with ".prev" appended.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    // Mutes stderr (the file and listeners still get every line).
    static void SetEcho(bool echo);

    // Listeners get every line, on the writing thread. Returns an id for RemoveListener.
    static int AddListener(std::function<void(const std::string&)> listener);
    static void RemoveListener(int id);
};

// Collects the log lines written while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool Contains(std::string_view text) const;  // any line containing text
    int Count(std::string_view text) const;      // lines containing text
    void Clear();

private:
    struct State;
    std::shared_ptr<State> _state;
    int _listener = 0;
};

}  // namespace engine
