#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/MonoSingleton.h"
#include "game/save/FileReadTask.h"

// Spreads file reads over frames: each frame reads for at most about 2 ms, first task first.
class FileReadManager : public MonoSingleton<FileReadManager> {
public:
    static constexpr std::string_view CLASS_NAME = "FileReadManager";
    static constexpr double _TIME_LIMIT_PER_FRAME = 2.0;  // milliseconds

    // Ignores null and tasks already queued.
    void Add(std::shared_ptr<FileReadTask> task);
    void Remove(const FileReadTask* task);
    void removeFromList(const std::vector<std::shared_ptr<FileReadTask>>& tasks);
    std::size_t count() const { return _list.size(); }

    void Update() override;

private:
    std::vector<std::shared_ptr<FileReadTask>> _list;
};
