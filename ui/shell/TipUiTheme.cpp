/*
 * Keeps the current tip theme, reports changes to listeners and lets components follow it. Set
 * stores the value and fires the event; a setting connects in OnEnable, applies the current theme
 * itself, and lets go in OnDisable.
 */
#include "ui/shell/TipUiTheme.h"

#include <utility>

#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::MessageBox::TipUi::Theme {

Engine::EventHandlerId TipUiThemeProvider::Subscribe(Callback callback) {
    if (!callback) return {};
    return onThemeChanged.Add(std::move(callback));
}

bool TipUiThemeProvider::Unsubscribe(Engine::EventHandlerId subscription) { return onThemeChanged.Remove(subscription); }

Engine::EventConnection TipUiThemeProvider::Connect(Callback callback) {
    if (!callback) return {};
    return onThemeChanged.Connect(std::move(callback));
}

void TipUiThemeProvider::Set(const Defined::TipUiTheme& theme) {
    if (theme == tipUiTheme) return;
    // Stored before the event fires, so a callback that calls Get already sees the new theme.
    tipUiTheme = theme;
    onThemeChanged.Invoke(theme);
}

void TipUiThemeSetting::OnEnable() {
    if (!themeGetter) return;
    if (!onlyChangeThemeOnceEnable) {
        const Engine::Ref<TipUiThemeSetting> self(this);
        subscription_ = themeGetter->Connect([self](Defined::TipUiTheme theme) {
            if (TipUiThemeSetting* setting = self.Get()) setting->OnThemeChanged(theme);
        });
    }
    // The event reports changes only, so the theme already in force is applied by hand.
    OnThemeChanged(themeGetter->Get());
}

// Assigning an empty connection ends the old one, so a disabled setting hears no changes.
void TipUiThemeSetting::OnDisable() { subscription_ = {}; }

void TipUiThemeGraphicColorSetting::Awake() { graphicTarget = GetGameObject().GetComponent<Engine::Graphic>(); }

void TipUiThemeGraphicColorSetting::Start() {
    if (themeGetter) OnThemeChanged(themeGetter->Get());
}

void TipUiThemeGraphicColorSetting::OnThemeChanged(Defined::TipUiTheme theme) {
    Engine::Graphic* graphic = graphicTarget.Get();
    if (!graphic) return;
    const ThemeColor* chosen = nullptr;
    // The loop has no early exit, so a later entry replaces an earlier match: Normal red, then
    // Normal green, gives green. A theme without an entry keeps the graphic's present colour.
    for (const ThemeColor& entry : themeColorList) {
        if (entry.Theme == theme) chosen = &entry;
    }
    if (chosen) graphic->SetColor(chosen->Color);
}

}  // namespace Brevant::UI::MessageBox::TipUi::Theme

namespace ThemeNs = Brevant::UI::MessageBox::TipUi::Theme;
ENGINE_REGISTER_TYPE(ThemeNs::TipUiThemeProvider);
ENGINE_INJECTABLE(ThemeNs::TipUiThemeProvider);
ENGINE_REGISTER_TYPE(ThemeNs::TipUiThemeSetting);
ENGINE_INJECTABLE(ThemeNs::TipUiThemeSetting);
ENGINE_REGISTER_TYPE(ThemeNs::TipUiThemeGraphicColorSetting);
ENGINE_INJECTABLE(ThemeNs::TipUiThemeGraphicColorSetting);
