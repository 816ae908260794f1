#pragma once

// The widgets a message cell (or a post) sets up with its clue: a text whose clue words fill in
// like a marker pen when tapped, and a picture that gains an outline. Both follow one unlock:
//
// - a clue may be unlocked only while the scene's clue enabler ("UIClueEnabler") allows its id
//   (a clue search over its pack runs); otherwise "[UITextClue]不允许解锁线索[id={0}]";
// - the widget turns taps off, publishes EvtOnStartHighlightingClue (the director blocks taps)
//   and animates for the setting's Duration; then UnlockClue: once per clue, the tip
//   TipAfterUnlock (type Clue), the saved clue store's flag set (its subscribers run at once:
//   this widget shows found, the pack reports to the director), EvtOnClueUnlockedPosition with
//   the widget's world position and OnMarkClueFinished;
// - EvtOnUnlockClue with the widget's clue id (a hint) unlocks it the same way; for a clue
//   already found "[UITextClue]线索[id={0}]已经解锁，忽略。".
//
// The text clue's unlock runs after Duration on its own, not bound to the widget: the clue is
// taken when the call is scheduled, the store and the tip are always done for that clue, and
// the steps that need the widget are skipped when it is gone or shows another clue meanwhile
// (a pooled cell recycled for another message). The call ends with the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "definitions/configs/Clues.h"
#include "framework/config/IConfigGetter.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/notifications/MonoBehaviourEx.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/di/Container.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/widgets/Button.h"
#include "ui/clue/HighlightText.h"
#include "ui/clue/TextClickController.h"
#include "ui/shop/UIJumpToRealShop.h"

namespace TK::Notification {
class ISendNotification;
}
namespace Brevant::BusinessLogic::VornChat::Chat {
class ChatMessage;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Clue {

class IChatMessageLocatorDelegate {
public:
    using Messages = std::vector<std::shared_ptr<BusinessLogic::VornChat::Chat::ChatMessage>>;
    virtual ~IChatMessageLocatorDelegate() = default;
    // The messages the window holds, in display order.
    virtual const Messages& GetChatMessages() const = 0;
    // Scrolls until the message is in view, then calls onLocated (once).
    virtual void Locate(const BusinessLogic::VornChat::Chat::ChatMessage* message, std::function<void()> onLocated) = 0;
};

struct AnimationSetting {
    ENGINE_STRUCT(AnimationSetting)
    float Duration = 1;
    Engine::Ease Ease = Engine::Ease::Linear;
    static void DescribeType(Engine::TypeBuilder<AnimationSetting>& t) {
        t.Field("Duration", &AnimationSetting::Duration).Field("Ease", &AnimationSetting::Ease);
    }
};

class UIClueWidget : public TK::GameBase::MonoBehaviourEx {
    ENGINE_TYPE(UIClueWidget, TK::GameBase::MonoBehaviourEx)
public:
    using ClueStore = BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>;
    using ClueSwitches = BusinessLogic::Storage::IKeyValueGetter<std::int64_t, bool>;

    static void DescribeType(Engine::TypeBuilder<UIClueWidget>& t) {
        t.Field("unlockAnimationSetting", &UIClueWidget::unlockAnimationSetting)
            .Field("OnMarkClueStart", &UIClueWidget::OnMarkClueStart)
            .Field("OnMarkClueFinished", &UIClueWidget::OnMarkClueFinished);
    }
    void Construct(ClueStore& clueStore, Engine::Id<ClueSwitches&, "UIClueEnabler"> clueEnabler,
                   MessageBox::TipUi::ITipUi& tipUi, TK::Notification::ISendNotification& sender);

    AnimationSetting unlockAnimationSetting;
    Engine::AuthoredEvent OnMarkClueStart;
    Engine::AuthoredEvent OnMarkClueFinished;

    // The clue given last to Setup (null before, and for the image clue after a disable).
    const Config::ClueBase* Clue() const { return bound; }
    bool HasClueUnlocked() const;
    virtual void RefreshClueState() = 0;
    virtual void UnlockClueAnimated() = 0;
    // The unlock of `target` (see above); the widget's own steps only while it shows target.
    void UnlockClue(const Config::ClueBase& target);

protected:
    struct Services {
        ClueStore* store = nullptr;
        MessageBox::TipUi::ITipUi* tips = nullptr;
        TK::Notification::ISendNotification* sender = nullptr;
    };
    static void UnlockClue(Engine::Ref<UIClueWidget> widget, const Config::ClueBase& target, const Services& services);

    // Binds the clue: the object named after its id, the hint notification registered.
    void Bind(const Config::ClueBase* clue);
    // Found-flag changes of the bound clue refresh the widget (an earlier subscription is dropped).
    void SubscribeStore();
    void UnsubscribeStore();
    // The enabler allows the bound clue; otherwise the warning.
    bool MayUnlock() const;
    void PublishStartHighlighting();
    // Runs `action` after `seconds` on the scene's root object (not on this widget).
    void CallAfterOnScene(float seconds, std::function<void()> action);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Services services;
    const ClueSwitches* clueEnabler = nullptr;
    const Config::ClueBase* bound = nullptr;

private:
    void OnManuallyUnlockClue(const TK::Notification::Notification& notification);

    std::int64_t subscribedId = 0;
    Engine::EventHandlerId subscription;
};

class UITextClue final : public UIClueWidget {
    ENGINE_TYPE(UITextClue, UIClueWidget)
public:
    static void DescribeType(Engine::TypeBuilder<UITextClue>& t) {
        t.Field("highlightText", &UITextClue::highlightText).Field("textClickController", &UITextClue::textClickController);
    }
    Engine::Ref<HighlightText> highlightText;
    Engine::Ref<TextClickController> textClickController;

    // Binds the widget to a clue text (pooled cells call it for each message); null shows nothing.
    // A prefix (a timeline reply's header) goes before the text; the clue ranges move by
    // `offsetIndex`, its UTF-16 length with any markup, as the layout counts characters.
    void Setup(const Config::TextClue* textClue, std::string_view prefix = {}, int offsetIndex = 0);
    int OffsetIndex() const { return offsetIndex; }
    const Config::TextClue* TextClue() const { return static_cast<const Config::TextClue*>(bound); }
    void RefreshClueState() override;
    void UnlockClueAnimated() override;
    void PlayUnlockAnimation();
    void SetHighlightValue(float value);
    void OnTextCharacterClicked(int index);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetTaps(bool on);

    Engine::TweenHandle fill;
    Engine::EventConnection clicks;
    int offsetIndex = 0;
};

class UIImageClue final : public UIClueWidget {
    ENGINE_TYPE(UIImageClue, UIClueWidget)
public:
    // Told whether the picture loaded (a failed load with one error naming it), and whether it
    // came from the cache.
    using OnImageLoaded = std::function<void(bool loaded, bool fromCache)>;

    static void DescribeType(Engine::TypeBuilder<UIImageClue>& t) {
        t.Field("btnClick", &UIImageClue::btnClick)
            .Field("addressableImage", &UIImageClue::addressableImage)
            .Field("outlineGraphic", &UIImageClue::outlineGraphic)
            .Field("uiJumpToRealShop", &UIImageClue::uiJumpToRealShop);
    }
    // A picture of a dialogue tree names its commodity by id only: looked up here.
    static void InjectFields(Engine::FieldInjection<UIImageClue>& f) { f.Optional(&UIImageClue::configs); }
    Engine::Ref<Engine::Button> btnClick;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Graphic> outlineGraphic;
    Engine::Ref<Shop::UIJumpToRealShop> uiJumpToRealShop;

    void Setup(const Config::ImageClue* imageClue, OnImageLoaded onImageLoaded);
    void RefreshClueState() override;
    // Also the picture's click.
    void UnlockClueAnimated() override;
    void PlayUnlockAnimation(std::function<void()> onUnlocked);
    void SetAlpha(float a);

protected:
    void OnDisable() override;

private:
    TK::Interface::IConfigGetter* configs = nullptr;
    Engine::EventConnection loadFailed;
    Engine::TweenHandle fade;
    float fadeTarget = 1;
};

}  // namespace Brevant::UI::Clue
