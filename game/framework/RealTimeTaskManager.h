#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/BaseRealTimeTask.h"
#include "game/framework/MonoSingleton.h"

// Checks its tasks against the wall clock twice a second and ends those whose
// time has come.
class RealTimeTaskManager : public MonoSingleton<RealTimeTaskManager> {
public:
    static constexpr std::string_view CLASS_NAME = "RealTimeTaskManager";

    void Add(std::shared_ptr<BaseRealTimeTask> task);
    bool HasTask(const BaseRealTimeTask* task) const;

    // The listed tasks of class T (or derived), in list order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetTask() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& task : _taskList)
            if (auto t = std::dynamic_pointer_cast<T>(task)) out.push_back(std::move(t));
        return out;
    }

    void Update() override;

private:
    static constexpr float _UPDATE_INTERVAL = 0.5f;

    std::vector<std::shared_ptr<BaseRealTimeTask>> _taskList;
    float _lastTime = -1.0f;
};
