/*
 * Turns each analytics event into a JSON line for the file, if one is set, and then stores the
 * event in memory. The file is opened and closed again for each event, and a failed write does not
 * stop the event from being stored.
 */
#include "platform/device/AnalyticsRecorder.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/EngineLog.h"
#include "platform/io/JsonValue.h"
#include "platform/io/JsonWriter.h"

namespace Engine {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path jsonLinesFile) : file_(std::move(jsonLinesFile)) {}

Json AnalyticsRecorder::ToJson(const AnalyticsEvent& event) {
    Json line = Json::object();
    line["sdk"] = event.sdk;
    line["kind"] = event.kind;
    line["name"] = event.name;
    line["parameters"] = event.parameters;
    line["appKey"] = event.appKey;
    line["channel"] = event.channel;
    line["userId"] = event.userId;
    return line;
}

void AnalyticsRecorder::Record(AnalyticsEvent event) {
    if (!file_.empty()) {
        // The text is made first, because the event is moved into the list at the end.
        Result<std::string> text = WriteJson(ToJson(event), {JsonTextMode::RawUtf8});
        bool written = false;
        std::string problem;
        if (text) {
            std::error_code error;
            // The error code is not looked at: without the folder the open below fails, and that
            // is reported.
            if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
            std::ofstream out(file_, std::ios::binary | std::ios::app);
            out << *text << '\n';
            // Flushing before the check brings out write errors that would otherwise stay hidden
            // in the buffer.
            out.flush();
            written = static_cast<bool>(out);
            if (!written) problem = "cannot append to " + file_.string();
        } else {
            problem = text.GetError().Message();
        }
        if (!written && !warned_) {
            warned_ = true;
            LogWarning("[Analytics]An event was kept in memory only: " + problem);
        }
    }
    events_.push_back(std::move(event));
}

std::vector<AnalyticsEvent> AnalyticsRecorder::EventsNamed(std::string_view name) const {
    std::vector<AnalyticsEvent> matching;
    for (const AnalyticsEvent& event : events_) {
        if (event.name == name) matching.push_back(event);
    }
    return matching;
}

}  // namespace Engine
