/*
 * Holds one process-wide list of layer names; a layer's rank is simply its index there, so
 * replacing the list changes later lookups.
 */
#include "platform/world/SortingLayer.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

const std::vector<std::string>& SortingLayer::Layers() {
    return Names();
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    // SetLayers keeps "Default" present, so this search succeeds: with {"Back", "Default"}, an
    // unknown "Fog" ranks 1.
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

}  // namespace Engine
