#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named sorting layers, drawn in the order listed ("Default" is always there). Renderers
// name their layer; an unknown name sorts as "Default".
class SortingLayer {
public:
    // Replaces the list; "Default" is added first when missing.
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& Layers();
    // The drawing rank of a layer name (the rank of "Default" when unknown).
    static int ValueOf(std::string_view name);
};

}  // namespace Engine
