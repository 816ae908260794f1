#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/device/AnalyticsRecorder.h"

namespace Engine {

// Stand-in of the label-event analytics SDK: started with an app key and a channel, a
// player profile signed in, named events with an optional label, events with string
// attributes and an integer value, item-use and currency-bonus reports. Everything is
// recorded (AnalyticsRecorder); nothing leaves the machine. Events before Start are
// dropped with a warning, as the service would not take them. Main thread only.
class LabelEventAnalytics {
public:
    static constexpr const char* kSdkName = "label";

    explicit LabelEventAnalytics(std::filesystem::path jsonLinesFile = {})
        : recorder_(std::move(jsonLinesFile)) {}

    void Start(std::string appKey, std::string channel);
    void SignIn(std::string userId);
    void SignOff();

    void Event(std::string_view name);
    void Event(std::string_view name, std::string_view label);
    void Event(std::string_view name, const std::map<std::string, std::string>& attributes, int value);
    void Use(std::string_view item, int count, double price);
    void Bonus(double amount, int source);

    bool IsStarted() const { return started_; }
    const std::string& UserId() const { return userId_; }
    AnalyticsRecorder& Recorder() { return recorder_; }
    const AnalyticsRecorder& Recorder() const { return recorder_; }

private:
    void Record(std::string kind, std::string_view name, Json parameters);

    AnalyticsRecorder recorder_;
    bool started_ = false;
    std::string appKey_;
    std::string channel_;
    std::string userId_;
};

}  // namespace Engine
