#pragma once

// The tips' look: Normal, or SceneChat while a scene dialogue is open (the scene-dialogue view
// sets it). One provider per game scene, Normal when made; setting the theme it already has
// calls nobody. Graphics with a per-theme colour list recolour themselves from it.

#include <vector>

#include "definitions/dialogs/DialogEnums.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace Brevant::UI::MessageBox::TipUi::Theme {

class TipUiThemeProvider final : public BusinessLogic::Storage::IGetValue<Defined::TipUiTheme>,
                                 public BusinessLogic::Storage::ISetValue<Defined::TipUiTheme> {
    ENGINE_TYPE(TipUiThemeProvider, BusinessLogic::Storage::IGetValue<Defined::TipUiTheme>,
                BusinessLogic::Storage::ISetValue<Defined::TipUiTheme>)
public:
    using Callback = BusinessLogic::Storage::IGetValue<Defined::TipUiTheme>::Callback;
    Defined::TipUiTheme Get() const override { return tipUiTheme; }
    Engine::EventHandlerId Subscribe(Callback callback) override;
    bool Unsubscribe(Engine::EventHandlerId subscription) override;
    void Set(const Defined::TipUiTheme& theme) override;
    // As Subscribe, but ended by the connection, which may outlive the provider.
    [[nodiscard]] Engine::EventConnection Connect(Callback callback);

private:
    Defined::TipUiTheme tipUiTheme = Defined::TipUiTheme::Normal;
    Engine::Event<Defined::TipUiTheme> onThemeChanged;
};

// Follows the theme while enabled (or, with onlyChangeThemeOnceEnable, takes it only when
// enabled).
class TipUiThemeSetting : public Engine::Component {
    ENGINE_TYPE(TipUiThemeSetting, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiThemeSetting>& t) {
        t.Field("onlyChangeThemeOnceEnable", &TipUiThemeSetting::onlyChangeThemeOnceEnable);
    }
    // The scene's provider; a tip may outlive it while the scene ends.
    void Construct(TipUiThemeProvider* getter) { themeGetter = getter; }

    bool onlyChangeThemeOnceEnable = false;

    virtual void OnThemeChanged(Defined::TipUiTheme) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

    TipUiThemeProvider* themeGetter = nullptr;

private:
    Engine::EventConnection subscription_;
};

// Sets its graphic's colour from the last entry of the list for the current theme.
class TipUiThemeGraphicColorSetting : public TipUiThemeSetting {
    ENGINE_TYPE(TipUiThemeGraphicColorSetting, TipUiThemeSetting)
public:
    struct ThemeColor {
        ENGINE_STRUCT(ThemeColor)
        Defined::TipUiTheme Theme = Defined::TipUiTheme::Normal;
        Engine::Color Color{1, 1, 1, 1};
        static void DescribeType(Engine::TypeBuilder<ThemeColor>& t) {
            t.Field("Theme", &ThemeColor::Theme).Field("Color", &ThemeColor::Color);
        }
    };
    static void DescribeType(Engine::TypeBuilder<TipUiThemeGraphicColorSetting>& t) {
        t.Field("themeColorList", &TipUiThemeGraphicColorSetting::themeColorList);
    }

    std::vector<ThemeColor> themeColorList;

    void OnThemeChanged(Defined::TipUiTheme theme) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::Graphic> graphicTarget;
};

}  // namespace Brevant::UI::MessageBox::TipUi::Theme
