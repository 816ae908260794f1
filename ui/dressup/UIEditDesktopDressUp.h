#pragma once

// The desktop dress-up screen "UIEditDesktopDressUp", opened by its entrance on the desktop with
// no curtain (Invisible | TransparentBlock), so that the live desktop behind it previews the
// chosen items. Four tabs ("Portrait", "PortraitBox", "Background", "Line"), each showing the grid
// of its kind; the portrait grid shows at every opening. It shows and hides through its own
// animations; while one runs, close does nothing and save stores the items but keeps the screen.
//
// Opening selects the four saved items (or the defaults) in the order background, line,
// portrait, frame, then makes the grids' models. Save tips "保存成功!" and saves all four (each
// save signal fires, also for an unchanged item), then closes. Closing releases the models,
// unbinds the tabs, fires OnHideEditDesktopDressUpSignal (the desktop goes back to the saved
// items) and only then clears the selections.
//
// - UIEditDesktopDressUpInstaller: the screen's own container: its unlock panel and one selector
//   per kind.
// - UIEditDesktopDressUpEntrance: the desktop's button that opens the screen; its red dot follows
//   the desktop dress-up red dot (alpha 1 and the effect playing, or alpha 0 and stopped).

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "ui/dressup/UIDesktopDressUpGrid.h"

namespace Engine {
class Button;
class CanvasGroup;
class SignalBus;
}  // namespace Engine
namespace TK::UI::Toggle {
class ToggleStringTab;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::DesktopDressUp {
class DesktopDressUp;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}
namespace Brevant::UI::Effect {
class UiAnimationEffect;
}

namespace Brevant::UI::DressUp {

class UIDesktopDressUpItemDetail;

class UIEditDesktopDressUp : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIEditDesktopDressUp, TK::GameBase::UiDialog)
public:
    static constexpr const char* kSaved = "保存成功!";

    static void DescribeType(Engine::TypeBuilder<UIEditDesktopDressUp>& t);
    void Construct(BusinessLogic::DesktopDressUp::DesktopDressUp& desktop, Engine::SignalBus& bus,
                   MessageBox::TipUi::ITipUi* tips, Shop::ListSelector<Config::DesktopBackgroundConfig>& bgSelector,
                   Shop::ListSelector<Config::DesktopLineConfig>& lineSelector,
                   Shop::ListSelector<Config::PortraitConfig>& portraitSelector,
                   Shop::ListSelector<Config::PortraitBoxConfig>& portraitBoxSelector);

    // ---- authored ----
    Engine::Ref<UIAnimation::UIAnimation> aniShow;
    Engine::Ref<UIAnimation::UIAnimation> aniHide;
    std::vector<Engine::Ref<UIAnimation::UIAnimation>> aniShowComponents;
    std::vector<Engine::Ref<UIAnimation::UIAnimation>> aniHideComponents;
    Engine::Ref<Engine::Button> btnSave;
    Engine::Ref<Engine::Button> btnHide;
    std::vector<Engine::Ref<TK::UI::Toggle::ToggleStringTab>> uiDressUpTabs;
    Engine::Ref<UIDesktopBgGrid> uiDesktopBgGrid;
    Engine::Ref<UIDesktopLineGrid> uiDesktopLineGrid;
    Engine::Ref<UIDesktopPortraitGrid> uiDesktopPortraitGrid;
    Engine::Ref<UIDesktopPortraitBoxGrid> uiDesktopPortraitBoxGrid;

    bool NeedCustomShow() override { return true; }
    bool NeedCustomHide() override { return true; }
    void ShowCustom(const std::any& param) override;
    void HideCustom(std::function<void()> onDidHide) override;
    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;

    void OnSelectDressUpType(const std::string& key);
    void InitAllModels();
    void ReleaseAllModels();
    void Save();
    void TryToHide();
    bool IsShowingAnimation() const;

    const std::string& CurrentSelectedTab() const { return currentSelectedTab_; }

protected:
    void Awake() override;

private:
    BusinessLogic::DesktopDressUp::DesktopDressUp* desktop_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    Shop::ListSelector<Config::DesktopBackgroundConfig>* bgSelector_ = nullptr;
    Shop::ListSelector<Config::DesktopLineConfig>* lineSelector_ = nullptr;
    Shop::ListSelector<Config::PortraitConfig>* portraitSelector_ = nullptr;
    Shop::ListSelector<Config::PortraitBoxConfig>* portraitBoxSelector_ = nullptr;
    std::string currentSelectedTab_;
    std::vector<Engine::EventHandlerId> tabTokens_;
};

class UIEditDesktopDressUpInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIEditDesktopDressUpInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIEditDesktopDressUpInstaller>& t) {
        t.Field("uiDesktopDressUpItemDetail", &UIEditDesktopDressUpInstaller::uiDesktopDressUpItemDetail);
    }
    Engine::Ref<UIDesktopDressUpItemDetail> uiDesktopDressUpItemDetail;
    void InstallBindings() override;
};

class UIEditDesktopDressUpEntrance : public Engine::Component {
    ENGINE_TYPE(UIEditDesktopDressUpEntrance, Engine::Component)
public:
    static constexpr std::int32_t kShowOption = 4097;  // Invisible | TransparentBlock

    static void DescribeType(Engine::TypeBuilder<UIEditDesktopDressUpEntrance>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher* launcher) { launcher_ = launcher; }

    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Effect::UiAnimationEffect> redDotEffect;
    Engine::Ref<Engine::CanvasGroup> redDotCanvasGroup;

    void OnClick();
    void OnRedDotValueChanged(bool value);

protected:
    void Awake() override;
    void Start() override;

private:
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    bool redDotOn_ = false;
    bool started_ = false;
};

}  // namespace Brevant::UI::DressUp
