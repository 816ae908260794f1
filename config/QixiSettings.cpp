/*
 * Fills the event's settings from JSON text and answers date and channel questions by passing the
 * stored values to the shared seasonal event helpers.
 */
#include "config/QixiSettings.h"

#include "config/SeasonalEventDates.h"
#include "framework/logging/TKLog.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Config {

void QixiSettings::Initialize(std::string_view json) {
    if (json.empty()) return;
    // The lambda gives ENGINE_TRY something to return from, so a failed read still reaches the
    // warning below although Initialize returns void.
    auto parse = [this, json]() -> Engine::Status {
        ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(json));
        // Members are written directly and in this order: if "EndDate" fails, EventId and
        // StartDate are already new while EndDate, TaobaoLink and HiddenChannels are still the
        // earlier ones.
        ENGINE_TRY(EventId, root.GetString("EventId"));
        ENGINE_TRY(StartDate, root.GetString("StartDate"));
        ENGINE_TRY(EndDate, root.GetString("EndDate"));
        ENGINE_TRY(TaobaoLink, root.GetString("TaobaoLink"));
        ENGINE_TRY(Engine::JsonValue array, root.GetArray("HiddenChannels"));
        // A new list replaces the old one only when all of it was read.
        std::vector<std::string> list;
        for (Engine::JsonValue e : array.Elements()) {
            ENGINE_TRY(std::string name, e.AsString());
            list.push_back(std::move(name));
        }
        HiddenChannels = std::move(list);
        return {};
    };
    Engine::Status status = parse();
    if (!status)
        TK::TKLog::LogWarning("QixiSettings initialize failed: {0}", std::string(status.ErrorText()));
}

bool QixiSettings::IsRunning(Engine::DateTime now) const {
    return IsEventRunning(StartDate, EndDate, now);
}

bool QixiSettings::IsShownOnChannel(std::string_view channelName) const {
    return IsEventShownOnChannel(HiddenChannels, channelName);
}

}  // namespace Brevant::Config
