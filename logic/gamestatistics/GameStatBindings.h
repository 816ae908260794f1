#pragma once

#include <filesystem>

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The two analytics SDKs (local recorders writing "analytics-label.jsonl" and
// "analytics-design.jsonl" into `folder`; empty: kept in memory only), the two analytics sinks
// (cached; the start scene initialises them), the local sink (its interfaces, so the container
// initialises it at start) and the local record.
void InstallGameStatisticsBindings(Engine::Container& container, const std::filesystem::path& folder);

}  // namespace Brevant::BusinessLogic
