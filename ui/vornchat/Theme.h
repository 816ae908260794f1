#pragma once

// The messenger's two looks (Normal, Anonymous) as small components on its objects: each
// follows the one shared theme value while enabled, and applies, in list order, every row of
// the current theme (so the last such row wins for colour and picture). A component enabled
// after a switch shows the current theme at once. The reply setting gives the timeline reply
// headers their contact-name colour per theme; a theme without a row gives black, with a
// warning. UIVornChatThemeInstaller binds that setting for the screens below it.

#include <vector>

#include "definitions/defined/Enums.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/reflection/MathDescriptions.h"

namespace Brevant::BusinessLogic::Storage {
template <class T>
class IGetValue;
}

namespace Brevant::UI::VornChat::Theme {

using ThemeGetter = BusinessLogic::Storage::IGetValue<Defined::VornChatTheme>;

class UIVornChatThemeSetting : public Engine::Component {
    ENGINE_TYPE(UIVornChatThemeSetting, Engine::Component)
public:
    void Construct(ThemeGetter& getter) { themeGetter = &getter; }
    Defined::VornChatTheme CurrentTheme() const;

protected:
    virtual void OnThemeChanged(Defined::VornChatTheme) {}
    void OnEnable() override;
    void OnDisable() override;

    ThemeGetter* themeGetter = nullptr;

private:
    Engine::EventHandlerId subscription{};
};

// The four settings: RefreshUi when enabled and on every change.
class UIVornChatThemeRows : public UIVornChatThemeSetting {
    ENGINE_TYPE(UIVornChatThemeRows, UIVornChatThemeSetting)
public:
    virtual void RefreshUi() = 0;

protected:
    void OnThemeChanged(Defined::VornChatTheme) override { RefreshUi(); }
    void OnEnable() override {
        UIVornChatThemeSetting::OnEnable();
        RefreshUi();
    }
};

class UIVornChatThemeGameObjectActiveSetting final : public UIVornChatThemeRows {
    ENGINE_TYPE(UIVornChatThemeGameObjectActiveSetting, UIVornChatThemeRows)
public:
    struct GameObjectActive {
        ENGINE_STRUCT(GameObjectActive)
        Engine::Ref<Engine::GameObject> GameObject;
        bool IsActive = true;
        static void DescribeType(Engine::TypeBuilder<GameObjectActive>& t) {
            t.Field("GameObject", &GameObjectActive::GameObject).Field("IsActive", &GameObjectActive::IsActive);
        }
    };
    struct ThemeGameObjectActive {
        ENGINE_STRUCT(ThemeGameObjectActive)
        Defined::VornChatTheme Theme = Defined::VornChatTheme::Normal;
        std::vector<GameObjectActive> GameObjects;
        static void DescribeType(Engine::TypeBuilder<ThemeGameObjectActive>& t) {
            t.Field("Theme", &ThemeGameObjectActive::Theme).Field("GameObjects", &ThemeGameObjectActive::GameObjects);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeGameObjectActiveSetting>& t) {
        t.Field("themeOfGameObjectActiveList", &UIVornChatThemeGameObjectActiveSetting::themeOfGameObjectActiveList);
    }
    std::vector<ThemeGameObjectActive> themeOfGameObjectActiveList;
    void RefreshUi() override;
};

class UIVornChatThemeGraphicColorSetting final : public UIVornChatThemeRows {
    ENGINE_TYPE(UIVornChatThemeGraphicColorSetting, UIVornChatThemeRows)
public:
    struct ThemeColor {
        ENGINE_STRUCT(ThemeColor)
        Defined::VornChatTheme Theme = Defined::VornChatTheme::Normal;
        Engine::Color Color = Engine::Color::White();
        static void DescribeType(Engine::TypeBuilder<ThemeColor>& t) {
            t.Field("Theme", &ThemeColor::Theme).Field("Color", &ThemeColor::Color);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeGraphicColorSetting>& t) {
        t.Field("themeColorList", &UIVornChatThemeGraphicColorSetting::themeColorList);
    }
    std::vector<ThemeColor> themeColorList;
    void RefreshUi() override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Graphic> graphicTarget;
};

class UIVornChatThemeSpriteSetting final : public UIVornChatThemeRows {
    ENGINE_TYPE(UIVornChatThemeSpriteSetting, UIVornChatThemeRows)
public:
    // The picture of a row is held by an image of the template (usually hidden).
    struct ThemeSprite {
        ENGINE_STRUCT(ThemeSprite)
        Defined::VornChatTheme Theme = Defined::VornChatTheme::Normal;
        Engine::Ref<Engine::Image> Sprite;
        static void DescribeType(Engine::TypeBuilder<ThemeSprite>& t) {
            t.Field("Theme", &ThemeSprite::Theme).Field("Sprite", &ThemeSprite::Sprite);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeSpriteSetting>& t) {
        t.Field("themeSpriteList", &UIVornChatThemeSpriteSetting::themeSpriteList);
    }
    std::vector<ThemeSprite> themeSpriteList;
    void RefreshUi() override;

protected:
    void Awake() override;
    void Start() override { RefreshUi(); }

private:
    Engine::Ref<Engine::Image> imgTarget;
};

class UIVornChatThemeVisibleSetting final : public UIVornChatThemeRows {
    ENGINE_TYPE(UIVornChatThemeVisibleSetting, UIVornChatThemeRows)
public:
    struct ThemeVisible {
        ENGINE_STRUCT(ThemeVisible)
        Defined::VornChatTheme Theme = Defined::VornChatTheme::Normal;
        bool IsActive = true;
        static void DescribeType(Engine::TypeBuilder<ThemeVisible>& t) {
            t.Field("Theme", &ThemeVisible::Theme).Field("IsActive", &ThemeVisible::IsActive);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeVisibleSetting>& t) {
        t.Field("themeVisibleSpriteList", &UIVornChatThemeVisibleSetting::themeVisibleSpriteList);
    }
    std::vector<ThemeVisible> themeVisibleSpriteList;
    void RefreshUi() override;

protected:
    // Hidden by its own rows it would stop listening: it keeps following the theme while the
    // object is inactive, until it is destroyed.
    void OnDisable() override {}
    void OnDestroy() override { UIVornChatThemeSetting::OnDisable(); }
};

class UIVornChatThemeTimelineReplySetting : public Engine::Component {
    ENGINE_TYPE(UIVornChatThemeTimelineReplySetting, Engine::Component)
public:
    struct Setting {
        ENGINE_STRUCT(Setting)
        Defined::VornChatTheme Theme = Defined::VornChatTheme::Normal;
        Engine::Color ClrContactName = Engine::Color::Black();
        static void DescribeType(Engine::TypeBuilder<Setting>& t) {
            t.Field("Theme", &Setting::Theme).Field("ClrContactName", &Setting::ClrContactName);
        }
    };
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeTimelineReplySetting>& t) {
        t.Field("settings", &UIVornChatThemeTimelineReplySetting::settings);
    }
    void Construct(ThemeGetter& getter) { themeGetter = &getter; }

    std::vector<Setting> settings;
    Engine::Color GetContactNameColor() const;

private:
    ThemeGetter* themeGetter = nullptr;
};

class UIVornChatThemeInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIVornChatThemeInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIVornChatThemeInstaller>& t) {
        t.Field("timelineReplySetting", &UIVornChatThemeInstaller::timelineReplySetting);
    }
    Engine::Ref<UIVornChatThemeTimelineReplySetting> timelineReplySetting;
    void InstallBindings() override;
};

}  // namespace Brevant::UI::VornChat::Theme
