#pragma once

// Sharing an owned illustration as a picture, and its full-screen view. The share dialog shows
// the card's large picture with its description, captures the framed area once the frame is
// drawn, turns it a quarter turn (its top edge becomes the left one) and hands the PNG to the
// native share helper; a finished share hides it, a failed one leaves it open for another try.
// The watcher in the game scene shows the outcome tips. The full-screen dialog shows the large
// picture, slides its buttons away on request and opens the share dialog.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "platform/di/BindingId.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class RectTransform;
class SignalBus;
class Text;
class Texture2D;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config {
class IllustrationConfig;
class RemoteConfig;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::BusinessLogic::Signals {
struct OnIllustrationMarkedAsSharedSignal;
struct OnShareToSocialFinishedSignal;
struct OnWeChatClientInvalidSignal;
}  // namespace Brevant::BusinessLogic::Signals
namespace Brevant::Support::Share {
class ShareApi;
}
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}

namespace Brevant::UI::Clue {

// The capture turned a quarter turn counter-clockwise: W x H becomes H x W, with rows counted
// from the bottom the new pixel (x', y') takes the old (y', H - 1 - x').
std::shared_ptr<Engine::Texture2D> TurnQuarterCounterClockwise(const Engine::Texture2D& capture);

class UIShareIllustration : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIShareIllustration, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIShareIllustration>& t);
    void Construct(Engine::Id<Engine::Camera*, "UICamera"> camera, Support::Share::ShareApi* share,
                   TK::GameBase::IItemGetter& items, Engine::SignalBus& bus, Config::RemoteConfig* remote);

    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgIllustration;
    Engine::Ref<Engine::RectTransform> target;  // the area captured
    Engine::Ref<Engine::Button> btnHide, btnShareToWechat, btnShareToWechatTimeLine;
    Engine::Ref<Engine::GameObject> goNotShared, goShowIfQRCodeEnabled;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void ShareToWeChat();
    void ShareToWeChatMoments();
    // Once the frame is drawn: `target`'s screen area as PNG bytes, turned; an error when it
    // cannot be read or encoded.
    void ScreenCapture(std::function<void(Engine::Result<std::vector<std::uint8_t>>)> callback);
    const Config::IllustrationConfig* IllustrationConfig() const { return illustrationConfig; }

protected:
    void Awake() override;

private:
    void Share(bool moments);
    void OnShareToSocialFinished(const BusinessLogic::Signals::OnShareToSocialFinishedSignal& signal);
    void OnIllustrationMarkedAsShared(const BusinessLogic::Signals::OnIllustrationMarkedAsSharedSignal& signal);

    Engine::Camera* uiCamera = nullptr;  // none: the canvas is drawn straight to the screen
    Support::Share::ShareApi* shareApi = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    Engine::SignalBus* signalBus = nullptr;
    Config::RemoteConfig* remoteConfig = nullptr;
    const Config::IllustrationConfig* illustrationConfig = nullptr;
    Engine::SignalConnection finished, marked;
};

class IllustrationShareWatcher : public Engine::Component {
    ENGINE_TYPE(IllustrationShareWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<IllustrationShareWatcher>&) {}
    void Construct(Engine::SignalBus& bus, MessageBox::TipUi::ITipUi& tips);

protected:
    void Start() override;

private:
    Engine::SignalBus* signalBus = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    Engine::SignalConnection finished, invalid;
};

class UIFullScreenIllustration : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIFullScreenIllustration, TK::GameBase::UiDialog)
public:
    static constexpr float kButtonsAtRest = 134;  // the buttons' panel's anchored y when shown

    static void DescribeType(Engine::TypeBuilder<UIFullScreenIllustration>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher);

    Engine::Ref<TK::Addressable::UIAddressableImage> imgIllustration;
    Engine::Ref<Engine::Button> btnHide, btnHideButtons, btnShare;
    Engine::Ref<Engine::Text> txtDescription;
    Engine::Ref<UIAnimation::UIAnimation> hideButtonEffect;
    Engine::Ref<Engine::RectTransform> rectTransformButtons;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void HideButtons();
    void Share();

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    const Config::IllustrationConfig* illustrationConfig = nullptr;
};

}  // namespace Brevant::UI::Clue
