#pragma once

#include <functional>

// A unit of file reading that FileReadManager advances in slices. The base reads nothing and
// never completes; real tasks override Read and IsCompleted.
class FileReadTask {
public:
    virtual ~FileReadTask() = default;

    virtual void Read() {}
    virtual bool IsCompleted() { return false; }
    // Calls onCompleted with this task.
    void Finish();

    std::function<void(FileReadTask&)> onCompleted;
};
