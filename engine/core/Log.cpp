/*
 * Sends each written line through a repeat check and a size cap to stderr and the file, then to
 * the listeners. One mutex guards the shared state; the helpers Put, Emit and TellRepeats expect
 * the caller to hold it. LogCapture is itself a listener, storing lines under a mutex of its own,
 * so it also receives repeats and lines dropped by the cap.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners;
    // Of this run's output (file and stderr alike).
    std::size_t written = 0;
    bool capped = false;
    std::string last;
    std::size_t repeats = 0;  // of `last`, not yet told
};

State& S() {
    static State state;
    return state;
}

// Flushed line by line, so what was logged before a crash has already left the process's buffer.
void Put(State& s, std::string_view line) {
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
}

// One line to the outputs, within the run's cap; the line that reaches the cap is replaced by one
// saying that the rest is dropped.
void Emit(State& s, std::string_view line) {
    if (s.capped) return;
    // The 1 is the newline. A line that brings the total to exactly MAX_RUN_BYTES, 8388608, is
    // still written; the notice itself isn't counted.
    if (s.written + line.size() + 1 > Log::MAX_RUN_BYTES) {
        s.capped = true;
        Put(s, "Log: this run has written " + std::to_string(s.written) + " bytes; the rest of its log is dropped");
        return;
    }
    s.written += line.size() + 1;
    Put(s, line);
}

void TellRepeats(State& s) {
    if (s.repeats == 0) return;
    Emit(s, "Log: the line above came " + std::to_string(s.repeats) + " more time" + (s.repeats == 1 ? "" : "s"));
    s.repeats = 0;
}

}  // namespace

// Writing a, a, a, b puts out a, then a line telling of 2 more times, then b. The count is held
// back until a different line comes or the file is opened or closed.
void Log::Write(std::string_view text) {
    State& s = S();
    std::string line(text);
    std::vector<std::function<void(const std::string&)>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (line == s.last) {
            ++s.repeats;
        } else {
            TellRepeats(s);
            Emit(s, line);
            s.last = line;
        }
        for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
    }
    // Outside the lock so a listener may log.
    for (auto& fn : listeners) fn(line);
}

bool Log::OpenFile(const std::string& path) {
    State& s = S();
    std::error_code ec;
    // Must come before fopen, whose "w" mode would empty the previous log. The error_code
    // overloads keep a failed rename from throwing, and opening goes ahead regardless.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".prev", ec);
    std::FILE* f = std::fopen(path.c_str(), "w");
    {
        std::lock_guard lock(s.mutex);
        // A pending count belongs to the old file, so it is told before that file is closed.
        TellRepeats(s);
        if (s.file) std::fclose(s.file);
        s.file = f;
        // A new run's log: its own cap.
        s.written = 0;
        s.capped = false;
        s.last.clear();
    }
    // Called after the lock is released, since Write takes the same non-recursive mutex.
    if (!f) Write("Log file could not be opened: " + path);
    return f != nullptr;
}

void Log::CloseFile() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    TellRepeats(s);
    s.last.clear();
    s.written = 0;
    s.capped = false;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool echo) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddListener(std::function<void(const std::string&)> listener) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

// A Write that has already copied the listeners may still call this one after it is removed.
void Log::RemoveListener(int id) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : _state(std::make_shared<State>()) {
    // The listener holds only a weak pointer, so a late call after the capture is gone finds
    // nothing and does nothing.
    std::weak_ptr<State> weak = _state;
    _listener = Log::AddListener([weak](const std::string& line) {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            state->lines.push_back(line);
        }
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(_listener);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(_state->mutex);
    return _state->lines;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_state->mutex);
    int n = 0;
    for (auto& line : _state->lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_state->mutex);
    _state->lines.clear();
}

}  // namespace engine
