#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device/AnalyticsRecorder.h"

namespace Engine {

enum class ResourceFlow { Source, Sink };

// Stand-in of the design-event analytics SDK: a custom user id, initialisation, design
// events (colon-separated ids, optional value) and resource events (flow, currency,
// amount, item type, item id). Everything is recorded (AnalyticsRecorder); nothing
// leaves the machine. Events before Initialize are dropped with a warning, as the
// service would not take them. Main thread only.
class DesignEventAnalytics {
public:
    static constexpr const char* kSdkName = "design";

    explicit DesignEventAnalytics(std::filesystem::path jsonLinesFile = {})
        : recorder_(std::move(jsonLinesFile)) {}

    // Before Initialize, as the service expects.
    void SetCustomUserId(std::string userId);
    void Initialize(std::string appKey = {});

    void DesignEvent(std::string_view eventId);
    void DesignEvent(std::string_view eventId, double value);
    void ResourceEvent(ResourceFlow flow, std::string_view currency, double amount, std::string_view itemType,
                       std::string_view itemId);

    bool IsInitialized() const { return initialized_; }
    AnalyticsRecorder& Recorder() { return recorder_; }
    const AnalyticsRecorder& Recorder() const { return recorder_; }

private:
    void Record(std::string kind, std::string_view name, Json parameters);

    AnalyticsRecorder recorder_;
    bool initialized_ = false;
    std::string appKey_;
    std::string userId_;
};

}  // namespace Engine
