#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Json.h"

namespace Engine {

// One call that reached an analytics stand-in.
struct AnalyticsEvent {
    std::string sdk;                   // which stand-in recorded it
    std::string kind;                  // "start", "signIn", "event", "design", "resource" ...
    std::string name;                  // the event's name or id; empty for set-up calls
    Json parameters = Json::object();  // labels, attributes, values, amounts
    std::string appKey;
    std::string channel;
    std::string userId;
};

// Keeps analytics events in memory and, when given a file, appends each as one JSON
// line to it ({"sdk", "kind", "name", "parameters", "appKey", "channel", "userId"}).
// A line that cannot be written is logged once per recorder; the event stays in memory.
class AnalyticsRecorder {
public:
    explicit AnalyticsRecorder(std::filesystem::path jsonLinesFile = {});

    void Record(AnalyticsEvent event);

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::vector<AnalyticsEvent> EventsNamed(std::string_view name) const;
    void Clear() { events_.clear(); }
    const std::filesystem::path& File() const { return file_; }

    static Json ToJson(const AnalyticsEvent& event);

private:
    std::filesystem::path file_;
    std::vector<AnalyticsEvent> events_;
    bool warned_ = false;
};

}  // namespace Engine
