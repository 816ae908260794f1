/*
 * Gives each kind of call its own parameters and sends them through one private Record, which
 * drops them until Initialize has run and otherwise adds the app key and user id held at that
 * moment.
 */
#include "platform/device/DesignEventAnalytics.h"

#include <utility>

#include <fmt/format.h>

#include "platform/core/EngineLog.h"

namespace Engine {

void DesignEventAnalytics::SetCustomUserId(std::string userId) {
    // A late id is still taken, but events recorded earlier keep the id they had.
    if (initialized_)
        LogWarning("[DesignEventAnalytics]The user id is set after Initialize; later events carry it.");
    userId_ = std::move(userId);
}

void DesignEventAnalytics::Initialize(std::string appKey) {
    appKey_ = std::move(appKey);
    // Must be set before the Record call below, which would otherwise drop the initialize event
    // itself.
    initialized_ = true;
    Record("initialize", {}, Json::object());
}

void DesignEventAnalytics::DesignEvent(std::string_view eventId) {
    Record("design", eventId, Json::object());
}

void DesignEventAnalytics::DesignEvent(std::string_view eventId, double value) {
    Record("design", eventId, Json{{"value", value}});
}

void DesignEventAnalytics::ResourceEvent(ResourceFlow flow, std::string_view currency, double amount,
                                         std::string_view itemType, std::string_view itemId) {
    Record("resource", {},
           Json{{"flow", flow == ResourceFlow::Source ? "source" : "sink"},
                {"currency", std::string(currency)},
                {"amount", amount},
                {"itemType", std::string(itemType)},
                {"itemId", std::string(itemId)}});
}

void DesignEventAnalytics::Record(std::string kind, std::string_view name, Json parameters) {
    if (!initialized_) {
        LogWarning(fmt::format("[DesignEventAnalytics]{} \"{}\" before Initialize; dropped.", kind, name));
        return;
    }
    // The event's fields are filled by position, so the order must match AnalyticsEvent; the empty
    // braces stand at the channel.
    recorder_.Record(
        {kSdkName, std::move(kind), std::string(name), std::move(parameters), appKey_, {}, userId_});
}

}  // namespace Engine
