#pragma once

// What the desktop shows of its dress-up: the signature line, the portrait, its frame and the
// cats (the three pictures of the chosen background). From their first frame each view shows the
// saved item (or the default when none is saved), follows its kind's preview while the edit
// screen is open and shows the saved item again when that screen closes.
//
// UICatJumpController: a tap makes the cat jump (a punch up and a squash, 0.3 s) with its button
// off and the desktop's moving images paused; then the cat's scale is set back exactly, the images
// go on from where they stopped and the button comes back. Each tap fires OnClickDesktopCatSignal.

#include <vector>

#include "definitions/configs/PhoneConfigs.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SignalBus;
class Text;
}  // namespace Engine
namespace Brevant::BusinessLogic::DesktopDressUp {
class DesktopDressUp;
}
namespace Brevant::UI::UIAnimation {
class UIAnimationMoveAndFadeImages;
}

namespace Brevant::UI::DressUp {

template <class TConfig>
class UIDesktopDressUpView : public Engine::Component {
    ENGINE_TYPE(UIDesktopDressUpView, Engine::Component)
public:
    void Construct(Engine::SignalBus& bus, BusinessLogic::DesktopDressUp::DesktopDressUp& desktop) {
        bus_ = &bus;
        desktop_ = &desktop;
    }

    virtual void Load(const TConfig* record) = 0;
    // The saved record again.
    void LoadCurrent();
    const TConfig* Shown() const { return shown_; }

protected:
    void Start() override;
    // The saved record of the kind (or its default).
    virtual const TConfig* Saved() const = 0;
    // Subscribes Load to the kind's preview signal.
    virtual Engine::SignalConnection FollowPreview() = 0;

    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::DesktopDressUp::DesktopDressUp* desktop_ = nullptr;
    const TConfig* shown_ = nullptr;

private:
    Engine::SignalConnection preview_;
    Engine::SignalConnection hidden_;
};

class UIDesktopLine final : public UIDesktopDressUpView<Config::DesktopLineConfig> {
    ENGINE_TYPE(UIDesktopLine, UIDesktopDressUpView<Config::DesktopLineConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopLine>& t) { t.Field("txtLine", &UIDesktopLine::txtLine); }
    Engine::Ref<Engine::Text> txtLine;
    void Load(const Config::DesktopLineConfig* record) override;

protected:
    const Config::DesktopLineConfig* Saved() const override;
    Engine::SignalConnection FollowPreview() override;
};

class UIDesktopPortrait final : public UIDesktopDressUpView<Config::PortraitConfig> {
    ENGINE_TYPE(UIDesktopPortrait, UIDesktopDressUpView<Config::PortraitConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopPortrait>& t) {
        t.Field("imgPortrait", &UIDesktopPortrait::imgPortrait);
    }
    Engine::Ref<Engine::Image> imgPortrait;
    void Load(const Config::PortraitConfig* record) override;

protected:
    const Config::PortraitConfig* Saved() const override;
    Engine::SignalConnection FollowPreview() override;
};

class UIDesktopPortraitBox final : public UIDesktopDressUpView<Config::PortraitBoxConfig> {
    ENGINE_TYPE(UIDesktopPortraitBox, UIDesktopDressUpView<Config::PortraitBoxConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopPortraitBox>& t) {
        t.Field("imgPortraitBox", &UIDesktopPortraitBox::imgPortraitBox);
    }
    Engine::Ref<Engine::Image> imgPortraitBox;
    void Load(const Config::PortraitBoxConfig* record) override;

protected:
    const Config::PortraitBoxConfig* Saved() const override;
    Engine::SignalConnection FollowPreview() override;
};

class UIDesktopCats final : public UIDesktopDressUpView<Config::DesktopBackgroundConfig> {
    ENGINE_TYPE(UIDesktopCats, UIDesktopDressUpView<Config::DesktopBackgroundConfig>)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopCats>& t) {
        t.Field("imgCat1s", &UIDesktopCats::imgCat1s)
            .Field("imgCat2s", &UIDesktopCats::imgCat2s)
            .Field("imgCat3s", &UIDesktopCats::imgCat3s);
    }
    std::vector<Engine::Ref<Engine::Image>> imgCat1s;
    std::vector<Engine::Ref<Engine::Image>> imgCat2s;
    std::vector<Engine::Ref<Engine::Image>> imgCat3s;
    void Load(const Config::DesktopBackgroundConfig* record) override;

protected:
    const Config::DesktopBackgroundConfig* Saved() const override;
    Engine::SignalConnection FollowPreview() override;
};

class UICatJumpController : public Engine::Component {
    ENGINE_TYPE(UICatJumpController, Engine::Component)
public:
    static constexpr float kJumpSeconds = 0.3f;

    static void DescribeType(Engine::TypeBuilder<UICatJumpController>& t);
    void Construct(Engine::SignalBus& bus) { bus_ = &bus; }

    float jumpHeight = 60;
    float ScaleX = -0.1f;
    float ScaleY = 0.15f;
    float initialXScale = 1;
    float initialYScale = 1;
    Engine::Ref<Engine::Button> btnCat;
    Engine::Ref<UIAnimation::UIAnimationMoveAndFadeImages> aniMoveQueue;

    void OnClickCat();
    void OnSequenceComplete();
    bool Jumping() const { return seqJump_.IsActive(); }

protected:
    void Start() override;
    void OnDestroy() override { seqJump_.Kill(); }

private:
    Engine::SignalBus* bus_ = nullptr;
    Engine::Ref<Engine::RectTransform> recCat_;
    Engine::SequenceHandle seqJump_;
};

}  // namespace Brevant::UI::DressUp
