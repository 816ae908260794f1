#pragma once

// The hide-and-seek screens: the leaf placed on a page of the phone, the short "found" tip, and
// the event dialog with today's characters, the found count on its bar and the reward steps
// along it. The rules (who hides today, when a leaf may show one, the count and the rewards)
// belong to the daily controller and the statistics; these only show them and pass taps on.
//
// - A leaf asks the controller each time it is enabled (and, on the desktop, each time the
//   desktop shows again): a shown character stays until tapped, so no other leaf shows one.
// - A character or a reward picture the settings lack is logged by name; that row or step shows
//   without its picture.

#include <any>
#include <cstdint>
#include <string>

#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
class FeedbackPlayer;
}  // namespace Engine
namespace Brevant::Config {
class HideAndSeekSettings;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::HideAndSeek {
class HideAndSeekDailyController;
class HideAndSeekStat;
}  // namespace Brevant::BusinessLogic::HideAndSeek
namespace Brevant::UI {
class SpawnHelper;
class UIProgressBar;
}  // namespace Brevant::UI

namespace Brevant::UI::Events {

// The avatar of a target into an image, sized to the picture; false (logged) when the settings
// name none or the catalogue does not serve it.
bool ShowTargetAvatar(const Config::HideAndSeekSettings* settings, Defined::HideAndSeekTarget target,
                      Engine::Image* image, Engine::AssetHold& hold, const char* who);

class UIHideAndSeekLeaf : public Engine::Component {
    ENGINE_TYPE(UIHideAndSeekLeaf, Engine::Component)
public:
    static constexpr float kFadeSeconds = 0.5f;

    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekLeaf>& t);
    void Construct(Config::HideAndSeekSettings* settings, BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller,
                   Defined::Interfaces::IUIDialogLauncher* launcher, Engine::SignalBus* bus) {
        settings_ = settings;
        controller_ = controller;
        launcher_ = launcher;
        bus_ = bus;
    }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goRoot;
    Engine::Ref<Engine::Image> imgNpc;
    Engine::Ref<Engine::Button> btn;
    Defined::HideAndSeekPage hsPage = Defined::HideAndSeekPage::DesktopApp;
    // The desktop is never disabled under an open app (it shrinks away): its leaf asks again
    // each time the desktop shows.
    bool askWhenDesktopShows = false;

    void Show(Defined::HideAndSeekTarget target);
    void OnTargetFound();
    Defined::HideAndSeekTarget Target() const { return target_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Ask();

    Config::HideAndSeekSettings* settings_ = nullptr;
    BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller_ = nullptr;
    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    Defined::HideAndSeekTarget target_ = Defined::HideAndSeekTarget::NotSpecified;
    Engine::TweenHandle fade_;
    Engine::SignalConnection desktopShown_;
    Engine::AssetHold avatar_;
};

// "UIHideAndSeekFoundTip": opened with the found target; hides itself a second later.
class UIHideAndSeekFoundTip : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIHideAndSeekFoundTip, TK::GameBase::UiDialog)
public:
    static constexpr float kSeconds = 1.0f;

    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekFoundTip>& t);
    void Construct(Config::HideAndSeekSettings* settings) { settings_ = settings; }

    // ---- authored ----
    Engine::Ref<Engine::Image> imgAvatar;
    Engine::Ref<Engine::Text> txtName;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;

private:
    static Engine::Routine HideLater(Engine::Ref<UIHideAndSeekFoundTip> self);

    Config::HideAndSeekSettings* settings_ = nullptr;
    Engine::RoutineHandle hideLater_;
    Engine::AssetHold avatar_;
};

// A grey look over a picture: its colour becomes `grey` while on, its own colour while off.
class UIHideAndSeekGreyFilter : public Engine::Component {
    ENGINE_TYPE(UIHideAndSeekGreyFilter, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekGreyFilter>& t);

    Engine::Ref<Engine::Image> target;
    Engine::Color grey{0.6f, 0.62f, 0.66f, 1};

    void SetOn(bool on);
    bool IsOn() const { return on_; }

protected:
    void Awake() override;

private:
    Engine::Color own_{1, 1, 1, 1};
    bool on_ = false;
};

// A character of today's list, with the mark once found.
class UIHideAndSeekTarget : public Engine::Component {
    ENGINE_TYPE(UIHideAndSeekTarget, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekTarget>& t);
    void Construct(Config::HideAndSeekSettings* settings, BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller,
                   Engine::SignalBus* bus) {
        settings_ = settings;
        controller_ = controller;
        bus_ = bus;
    }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goFound;
    Engine::Ref<Engine::Image> imgAvatar;
    Engine::Ref<Engine::Text> txtName;

    void Setup(Defined::HideAndSeekTarget target);
    void Check();
    Defined::HideAndSeekTarget Target() const { return target_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Config::HideAndSeekSettings* settings_ = nullptr;
    BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    Defined::HideAndSeekTarget target_ = Defined::HideAndSeekTarget::NotSpecified;
    Engine::SignalConnection desktopShown_;
    Engine::AssetHold avatar_;
};

// A reward step standing on the bar where its count lies.
class UIHideAndSeekStep : public Engine::Component {
    ENGINE_TYPE(UIHideAndSeekStep, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekStep>& t);
    void Construct(BusinessLogic::HideAndSeek::HideAndSeekStat* stat) { stat_ = stat; }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goClaimed;
    Engine::Ref<Engine::GameObject> goClaimable;
    Engine::Ref<UIHideAndSeekGreyFilter> grayScale;
    Engine::Ref<Engine::FeedbackPlayer> feedbacks;
    Engine::Ref<Engine::Button> btnClaim;
    Engine::Ref<Engine::Text> txtCountNeeded;
    Engine::Color clrReached{1, 0.69f, 0.125f, 1};
    Engine::Color clrNotYet{0.525f, 0.565f, 0.612f, 1};

    void Setup(std::int32_t index, std::int32_t countNeeded, std::int32_t total);
    void RefreshUi();
    void OnClaim();
    std::int32_t Index() const { return index_; }

protected:
    void Awake() override;

private:
    BusinessLogic::HideAndSeek::HideAndSeekStat* stat_ = nullptr;
    std::int32_t index_ = -1;
};

// "UIHideAndSeekEvent": today's characters, the found count and the reward steps.
class UIHideAndSeekEvent : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIHideAndSeekEvent, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIHideAndSeekEvent>& t);
    void Construct(Config::HideAndSeekSettings* settings, BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller,
                   BusinessLogic::HideAndSeek::HideAndSeekStat* stat) {
        settings_ = settings;
        controller_ = controller;
        stat_ = stat;
    }

    // ---- authored ----
    Engine::Ref<Engine::GameObject> goAllFoundTip;
    Engine::Ref<UIProgressBar> uiProgressBar;
    Engine::Ref<SpawnHelper> rewardSpawner;
    Engine::Ref<SpawnHelper> targetSpawner;
    Engine::Ref<Engine::Text> txtStat;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void RefreshUi();

private:
    Config::HideAndSeekSettings* settings_ = nullptr;
    BusinessLogic::HideAndSeek::HideAndSeekDailyController* controller_ = nullptr;
    BusinessLogic::HideAndSeek::HideAndSeekStat* stat_ = nullptr;
};

}  // namespace Brevant::UI::Events
