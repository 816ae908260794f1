/*
 * Turns analytics calls into rows for the recorder, each stamped with the app key, channel and
 * user id held at that moment. Start must come first: until then Record warns and drops the row.
 * Signing in changes the id that later rows carry.
 */
#include "platform/device/LabelEventAnalytics.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"

namespace Engine {

void LabelEventAnalytics::Start(std::string appKey, std::string channel) {
    appKey_ = std::move(appKey);
    channel_ = std::move(channel);
    // Set before Record, which would otherwise drop the start row itself.
    started_ = true;
    Record("start", {}, Json::object());
}

void LabelEventAnalytics::SignIn(std::string userId) {
    // Kept even before Start, though the row is dropped then.
    userId_ = std::move(userId);
    Record("signIn", {}, Json::object());
}

void LabelEventAnalytics::SignOff() {
    // Recorded before the id is cleared, so the row names the user who leaves.
    Record("signOff", {}, Json::object());
    userId_.clear();
}

void LabelEventAnalytics::Event(std::string_view name) {
    Record("event", name, Json::object());
}

void LabelEventAnalytics::Event(std::string_view name, std::string_view label) {
    Record("event", name, Json{{"label", std::string(label)}});
}

void LabelEventAnalytics::Event(std::string_view name, const std::map<std::string, std::string>& attributes,
                                int value) {
    // An empty map gives an empty object here, not null.
    Json attributeJson = Json::object();
    for (const auto& [key, text] : attributes) attributeJson[key] = text;
    Record("event", name, Json{{"attributes", std::move(attributeJson)}, {"value", value}});
}

void LabelEventAnalytics::Use(std::string_view item, int count, double price) {
    Record("use", item, Json{{"count", count}, {"price", price}});
}

void LabelEventAnalytics::Bonus(double amount, int source) {
    Record("bonus", {}, Json{{"amount", amount}, {"source", source}});
}

void LabelEventAnalytics::Record(std::string kind, std::string_view name, Json parameters) {
    if (!started_) {
        LogWarning(fmt::format("[LabelEventAnalytics]{} \"{}\" before Start; dropped.", kind, name));
        return;
    }
    recorder_.Record(
        {kSdkName, std::move(kind), std::string(name), std::move(parameters), appKey_, channel_, userId_});
}

}  // namespace Engine
