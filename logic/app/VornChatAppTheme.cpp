/*
 * Stores the current theme and tells the subscribers when Set brings a different one.
 */
#include "logic/app/VornChatAppTheme.h"

#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::App::Theme {

ENGINE_REGISTER_TYPE(VornChatAppTheme);
ENGINE_INJECTABLE(VornChatAppTheme);

void VornChatAppTheme::Set(const Defined::VornChatTheme& theme) {
    if (theme == vornChatTheme) return;
    // Stored before the event is raised, so a callback that calls Get already sees the new theme.
    vornChatTheme = theme;
    onThemeChanged.Invoke(theme);
}

Engine::EventHandlerId VornChatAppTheme::Subscribe(Callback callback) {
    // An empty callback is not added; the caller gets a default id.
    if (!callback) return {};
    return onThemeChanged.Add(std::move(callback));
}

bool VornChatAppTheme::Unsubscribe(Engine::EventHandlerId subscription) {
    return onThemeChanged.Remove(subscription);
}

}  // namespace Brevant::BusinessLogic::App::Theme
