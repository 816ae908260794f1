/*
 * Parses the spring-festival settings and answers two questions from them: whether the event runs
 * at a given moment and whether a channel shows it. Initialize reads the fields in a fixed order
 * and stops at the first failure, while the two queries pass the current fields to shared event
 * helpers.
 */
#include "config/ChunjieSettings.h"

#include "config/SeasonalEventDates.h"
#include "framework/logging/TKLog.h"
#include "platform/io/JsonValue.h"

namespace Brevant::Config {

namespace {

Engine::Status ReadStrings(const Engine::JsonValue& root, std::string_view name,
                           std::vector<std::string>& out) {
    ENGINE_TRY(Engine::JsonValue array, root.GetArray(name));
    // Built aside, so an element that is not a string leaves the output untouched rather than half
    // filled.
    std::vector<std::string> list;
    for (Engine::JsonValue e : array.Elements()) {
        ENGINE_TRY(std::string text, e.AsString());
        list.push_back(std::move(text));
    }
    out = std::move(list);
    return {};
}

}  // namespace

void ChunjieSettings::Initialize(std::string_view json) {
    if (json.empty()) return;
    // ENGINE_TRY returns from the enclosing function, so the lambda brings every parse failure to
    // the single fallback below.
    auto parse = [this, json]() -> Engine::Status {
        ENGINE_TRY(Engine::JsonValue root, Engine::JsonValue::Parse(json));
        ENGINE_TRY(StartDate, root.GetString("StartDate"));
        ENGINE_TRY(EndDate, root.GetString("EndDate"));
        ENGINE_TRY(SignInDays, root.GetInt32("SignInDays"));
        return ReadStrings(root, "HiddenChannels", HiddenChannels);
    };
    Engine::Status status = parse();
    if (status) return;
    TK::TKLog::LogWarning("ChunjieSettings initialize failed: {0}", std::string(status.ErrorText()));
    SignInDays = 7;
    StartDate = "2024-01-25";
    EndDate = "2024-02-25";
    HiddenChannels.clear();
}

bool ChunjieSettings::IsRunning(Engine::DateTime now) const {
    return IsEventRunning(StartDate, EndDate, now);
}

bool ChunjieSettings::IsShownOnChannel(std::string_view channelName) const {
    return IsEventShownOnChannel(HiddenChannels, channelName);
}

}  // namespace Brevant::Config
