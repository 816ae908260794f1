/*
 * Runs the theme rows against one shared theme value: the base setting owns the subscription, and
 * a change reaches the derived RefreshUi through OnThemeChanged. RefreshUi asks CurrentTheme again
 * instead of using the value passed in, so enabling and changing share one path. Construct has to
 * supply the getter before OnEnable, since without it nothing is subscribed and the theme reads as
 * Normal. The reply setting stands outside this chain and is asked for its colour on demand.
 */
#include "ui/vornchat/Theme.h"

#include "framework/logging/TKLog.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/di/Container.h"

namespace Brevant::UI::VornChat::Theme {

Defined::VornChatTheme UIVornChatThemeSetting::CurrentTheme() const {
    return themeGetter ? themeGetter->Get() : Defined::VornChatTheme::Normal;
}

void UIVornChatThemeSetting::OnEnable() {
    // The subscription test matters for a setting that keeps its handle through OnDisable: enabled
    // again, it would otherwise hear each change twice.
    if (!themeGetter || subscription) return;  // held once
    subscription = themeGetter->Subscribe([self = Engine::Ref<UIVornChatThemeSetting>(this)](Defined::VornChatTheme theme) {
        if (UIVornChatThemeSetting* s = self.Get()) s->OnThemeChanged(theme);
    });
}

void UIVornChatThemeSetting::OnDisable() {
    if (themeGetter && subscription) themeGetter->Unsubscribe(subscription);
    // Clearing the handle lets the next OnEnable subscribe again and makes a second OnDisable do
    // nothing.
    subscription = {};
}

void UIVornChatThemeGameObjectActiveSetting::RefreshUi() {
    const Defined::VornChatTheme theme = CurrentTheme();
    // Objects listed only under another theme are left as they are, so an object shown for one
    // theme needs an entry that hides it in the other.
    for (const ThemeGameObjectActive& row : themeOfGameObjectActiveList) {
        if (row.Theme != theme) continue;
        for (const GameObjectActive& entry : row.GameObjects) {
            if (Engine::GameObject* object = entry.GameObject.Get()) object->SetActive(entry.IsActive);
        }
    }
}

void UIVornChatThemeGraphicColorSetting::Awake() {
    graphicTarget = Engine::Ref<Engine::Graphic>(GetComponent<Engine::Graphic>());
}

void UIVornChatThemeGraphicColorSetting::RefreshUi() {
    Engine::Graphic* graphic = graphicTarget.Get();
    if (!graphic) return;
    const Defined::VornChatTheme theme = CurrentTheme();
    for (const ThemeColor& row : themeColorList) {
        if (row.Theme == theme) graphic->SetColor(row.Color);
    }
}

void UIVornChatThemeSpriteSetting::Awake() { imgTarget = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

void UIVornChatThemeSpriteSetting::RefreshUi() {
    Engine::Image* image = imgTarget.Get();
    if (!image) return;
    const Defined::VornChatTheme theme = CurrentTheme();
    for (const ThemeSprite& row : themeSpriteList) {
        if (row.Theme != theme) continue;
        // The row refers to an Image and takes its sprite; an empty reference keeps the picture
        // set so far.
        if (const Engine::Image* source = row.Sprite.Get()) image->SetSprite(source->GetSprite());
    }
}

void UIVornChatThemeVisibleSetting::RefreshUi() {
    const Defined::VornChatTheme theme = CurrentTheme();
    for (const ThemeVisible& row : themeVisibleSpriteList) {
        if (row.Theme == theme) GetGameObject().SetActive(row.IsActive);
    }
}

Engine::Color UIVornChatThemeTimelineReplySetting::GetContactNameColor() const {
    const Defined::VornChatTheme theme = themeGetter ? themeGetter->Get() : Defined::VornChatTheme::Normal;
    // The first match returns, while in the loops above a later row overwrites an earlier one.
    for (const Setting& row : settings) {
        if (row.Theme == theme) return row.ClrContactName;
    }
    TK::TKLog::LogWarning("[UIVornChatThemeTimelineReplySetting]Failed to find setting for theme[{0}]",
                          theme == Defined::VornChatTheme::Anonymous ? "Anonymous" : "Normal");
    return Engine::Color::Black();
}

void UIVornChatThemeInstaller::InstallBindings() {
    if (UIVornChatThemeTimelineReplySetting* setting = timelineReplySetting.Get()) {
        GetContainer().Bind<UIVornChatThemeTimelineReplySetting>().FromInstance(setting);
    }
}

}  // namespace Brevant::UI::VornChat::Theme

namespace VCT = Brevant::UI::VornChat::Theme;
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeSetting);
// The two types that declare Construct are marked injectable; the row settings inherit theirs from
// the base.
ENGINE_INJECTABLE(VCT::UIVornChatThemeSetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeRows);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeGameObjectActiveSetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeGraphicColorSetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeSpriteSetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeVisibleSetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeTimelineReplySetting);
ENGINE_INJECTABLE(VCT::UIVornChatThemeTimelineReplySetting);
ENGINE_REGISTER_TYPE(VCT::UIVornChatThemeInstaller);
