#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/config/GameLoader.h"
#include "game/config/JsonAdapter.h"

// A configuration table: the rows of one JSON file (T2) and the lookups the table T1 builds from
// them. A table that failed to build answers every query with its neutral value; the first such
// query logs it once.
template <typename T1, typename T2>
class BaseConfig {
public:
    // The table, created empty on first use so that it exists before it is loaded.
    static T1& Instance() {
        static T1 instance;
        return instance;
    }

    BaseConfig(const BaseConfig&) = delete;
    BaseConfig& operator=(const BaseConfig&) = delete;
    virtual ~BaseConfig() = default;

    // Reads the file at path and builds the table. A missing file is logged by the loader; a
    // malformed file or a configuration error logs one line naming the file. Either leaves the
    // table unbuilt.
    void Init() {
        Reset();
        MonoSingleton<GameLoader>::Instance()->LoadConfig(path,
                                                          [this](const std::string& text) { Build(text); });
    }

    bool IsBuilt() const { return _built; }

    // Resource path of the file, set by each table's constructor.
    std::string path;

protected:
    BaseConfig() = default;
    BaseConfig(BaseConfig&&) = default;
    BaseConfig& operator=(BaseConfig&&) = default;

    // Builds the table's lookups from _rawConfig; false after a configuration error (see Fail).
    virtual bool InitConfig() { return true; }

    // Logs a configuration error of this file; returns false for InitConfig to pass on.
    bool Fail(const std::string& problem) const {
        engine::Log::Write(path + " : " + problem);
        return false;
    }

    // True once built. Queries call it first, and the first one on an unbuilt table logs that.
    bool Ready() const {
        if (_built) return true;
        if (!_reportedUnbuilt) {
            _reportedUnbuilt = true;
            engine::Log::Write(path + " is not loaded");
        }
        return false;
    }

    // Orders rows by ascending index; rows with equal ids keep their file order.
    static void SortByIndex(std::vector<const T2*>& rows) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const T2* a, const T2* b) { return a->index < b->index; });
    }

    // The rows in file order.
    std::vector<T2> _rawConfig;

private:
    void Build(const std::string& text) {
        bool ok = false;
        try {
            _rawConfig = Json::parse(text).template get<std::vector<T2>>();
            ok = InitConfig();
        } catch (const Json::exception& e) {
            ok = Fail(e.what());
        }
        if (!ok) {
            Reset();
            return;
        }
        _built = true;
    }

    // Back to the empty table, keeping the path.
    void Reset() {
        std::string keep = std::move(path);
        static_cast<T1&>(*this) = T1();
        path = std::move(keep);
    }

    bool _built = false;
    mutable bool _reportedUnbuilt = false;
};
