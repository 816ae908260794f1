/*
 * Pulls the description out of an event page's JSON and folds each kind of failure into an empty
 * optional, so callers have one case to handle.
 */
#include "config/MarketingEventPage.h"

#include "platform/io/JsonValue.h"

namespace Brevant::Config {

std::optional<std::string> ReadEventPageDescription(std::string_view json) {
    if (json.empty()) return std::nullopt;
    Engine::Result<Engine::JsonValue> root = Engine::JsonValue::Parse(json);
    if (!root) return std::nullopt;
    Engine::Result<std::string> description = root->GetString("Description");
    if (!description) return std::nullopt;
    return std::move(description).Value();
}

}  // namespace Brevant::Config
