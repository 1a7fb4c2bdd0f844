/*
 * Holds the ordered layer names and turns a name into its index, which is the value renderers sort
 * by. Each new set of layers changes the version, telling renderers to look their value up again.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{std::string(SortingLayer::DEFAULT)};
    return layers;
}

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end())
        names.insert(names.begin(), std::string(DEFAULT));
    Layers() = std::move(names);
    // A name unknown under the new layers is logged once more.
    Reported().clear();
    // After wrapping round, 0 is skipped because renderers use it for "not looked up yet".
    if (++_version == 0) _version = 1;
}

const std::vector<std::string>& SortingLayer::layers() {
    return Layers();
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    if (Reported().find(name) == Reported().end()) {
        Reported().insert(std::string(name));
        Log::Write("Unknown sorting layer : " + std::string(name));
    }
    // This recursion ends at once, since the list always contains the default name.
    return ValueOf(DEFAULT);
}

}  // namespace engine
