#pragma once

// Hiring one of the day's detectives: its portrait, fee and minutes, every contact that can be
// investigated as a selectable portrait (the newest lead first, rows of four: a row of one sits
// 100 from its edges, a fuller row 36), and an eye that looks at the chosen contact. Confirming
// pays the fee and starts the investigation; without a target or with a fee not paid nothing
// starts. Selecting a contact while the opening animation runs cuts it short.

#include <any>
#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/Math.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"
#include "framework/dialogs/UiDialog.h"

namespace Engine {
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class SignalBus;
class SpawnPool;
class Text;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImage;
}
namespace TK::GameBase {
class IItemGetter;
}
namespace Brevant::Config {
class DetectiveConfig;
}
namespace Brevant::BusinessLogic::Detective {
class IContactLeadGetter;
class IInvestigateContactGetter;
class ItemDetective;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::BusinessLogic::Currency {
class ICurrencyConsumer;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}

namespace Brevant::UI::Investigation {

using ItemContact = BusinessLogic::VornChat::Contact::ItemContact;

// Where the pupil goes to look at `target` (all in the eye's space): where the line from the
// target through the origin meets the segment from the side's point (left of the middle: the
// left one) to the middle.
Engine::Vector2 PupilPoint(Engine::Vector2 target, Engine::Vector2 origin, Engine::Vector2 left, Engine::Vector2 middle,
                           Engine::Vector2 right);

// The contacts in rows of four: how many each row holds and its distance from its edges (the
// authored one for a lone portrait, the other for more). The second row shows from five on.
struct TargetRows {
    int first = 0;
    int second = 0;
    int firstEdge = 0;
    int secondEdge = 0;
    bool operator==(const TargetRows&) const = default;
};
TargetRows LayOutTargetRows(int contacts, int oneContact, int moreContacts);

class UIEye : public Engine::Component {
    ENGINE_TYPE(UIEye, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIEye>& t);

    // ---- authored ----
    Engine::Ref<UIAnimation::UIAnimation> uiTwinkleStars;
    Engine::Ref<UIAnimation::UIAnimation> uiEyeBallTurnAround;
    Engine::Ref<UIAnimation::UIAnimation> uiChangeGradient;
    Engine::Ref<Engine::GameObject> goMask;
    Engine::Ref<Engine::RectTransform> rectEyeball;
    float eyeballMoveToTargetDuration = 1;
    Engine::Ref<Engine::Transform> transformOrigin;
    Engine::Ref<Engine::Transform> transformLeft;
    Engine::Ref<Engine::Transform> transformMiddle;
    Engine::Ref<Engine::Transform> transformRight;

    void LookAt(const Engine::Transform& target);
    void TurnAround();
    void Clean() { moveTweenHandle_.Kill(); }
    // Where the pupil is going (its local position), for the last LookAt.
    Engine::Vector2 LookTarget() const { return lookTarget_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle moveTweenHandle_;
    Engine::Vector2 lookTarget_{};
};

class UIInvestigationTarget : public Engine::Component {
    ENGINE_TYPE(UIInvestigationTarget, Engine::Component)
public:
    static constexpr float kNoneLeadAlphaValue = 0.6f;
    static constexpr const char* kNoLead = "目标当前没有可疑点需要侦查";
    using Callback = std::function<void(ItemContact*)>;
    static void DescribeType(Engine::TypeBuilder<UIInvestigationTarget>& t);
    void Construct(BusinessLogic::Detective::IContactLeadGetter* leads, MessageBox::TipUi::ITipUi* tips) {
        leadGetter_ = leads;
        tipUi_ = tips;
    }

    // ---- authored ----
    Engine::Ref<Engine::Toggle> toggleSelect;
    Engine::Ref<Engine::Image> imgAvatar;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::GameObject> goAvatarBg;
    Engine::Ref<Engine::Transform> transAvatarRoot;
    Engine::Ref<Engine::Transform> transOnSelected;
    Engine::Ref<Engine::Transform> transOnDeSelected;
    Engine::Ref<Engine::GameObject> goUnselectedBg;
    Engine::Ref<Engine::Text> txtName;
    Engine::Color selected{0.235f, 0.435f, 0.941f, 1};
    Engine::Color unselected{0.114f, 0.129f, 0.161f, 1};

    void Setup(ItemContact* contact, Engine::ToggleGroup* group, Callback onSelect, Callback onDeselect);
    void OnValueChanged(bool isOn);
    void OnSelected();
    void OnDeselected();
    // The pool takes it back: the deselected look, the avatar let go.
    void Despawned();
    ItemContact* Contact() const { return contact_; }
    bool HasLead() const { return hasLead_; }

protected:
    void Awake() override;

private:
    static Engine::Routine SwitchOffNextFrame(Engine::Ref<UIInvestigationTarget> self);

    BusinessLogic::Detective::IContactLeadGetter* leadGetter_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    ItemContact* contact_ = nullptr;
    Callback onSelect_;
    Callback onDeselect_;
    bool hasLead_ = false;
};

class UIAppointDetective : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIAppointDetective, TK::GameBase::UiDialog)
public:
    static constexpr const char* kNotSelectTarget = "未选择目标";
    static constexpr const char* kStartInvestigationFormat = "开始侦查{0}了";
    static constexpr int kRowCapacity = 4;
    static void DescribeType(Engine::TypeBuilder<UIAppointDetective>& t);
    void Construct(TK::GameBase::IItemGetter* items, MessageBox::TipUi::ITipUi* tips, Engine::SignalBus* bus,
                   BusinessLogic::Currency::ICurrencyConsumer* consumer,
                   BusinessLogic::Detective::IInvestigateContactGetter* contacts,
                   BusinessLogic::Detective::IContactLeadGetter* leads) {
        itemGetter_ = items;
        tipUi_ = tips;
        signalBus_ = bus;
        consumer_ = consumer;
        contactGetter_ = contacts;
        leadGetter_ = leads;
    }

    // ---- authored ----
    Engine::Ref<UIAnimation::UIAnimation> uiShowPortrait;
    Engine::Ref<Engine::HorizontalLayoutGroup> contactPortraitHorizontalLayoutGroupFirst;
    Engine::Ref<Engine::HorizontalLayoutGroup> contactPortraitHorizontalLayoutGroupSecond;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Shop::UIPriceInfo> price;
    Engine::Ref<Engine::Text> txtDuration;
    Engine::Ref<Engine::Transform> trsRootFirst;
    Engine::Ref<Engine::Transform> trsRootSecond;
    Engine::Ref<Engine::GameObject> pfbInvestigationTarget;
    Engine::Ref<Engine::SpawnPool> pool;
    Engine::Ref<UIEye> uiEye;
    Engine::Ref<Engine::ToggleGroup> toggleGroup;
    int portraitDistanceFromEdgeOnOneContact = 100;
    int portraitDistanceFromEdgeOnMoreThanOneContact = 36;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void OnDidHide() override;
    void OnConfirmToPay();
    void OnSelect(ItemContact* contact);
    void OnDeselect(ItemContact* contact);

    BusinessLogic::Detective::ItemDetective* Detective() const { return detective_; }
    ItemContact* Target() const { return target_; }
    // The portraits shown, in their order.
    std::vector<UIInvestigationTarget*> Targets() const;
    const Engine::Transform* PortraitOf(std::int32_t contactId) const;

private:
    void Clear();

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    BusinessLogic::Currency::ICurrencyConsumer* consumer_ = nullptr;
    BusinessLogic::Detective::IInvestigateContactGetter* contactGetter_ = nullptr;
    BusinessLogic::Detective::IContactLeadGetter* leadGetter_ = nullptr;
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
    ItemContact* target_ = nullptr;
    std::map<std::int32_t, Engine::Ref<Engine::Transform>> contactPositions_;
    std::vector<Engine::Ref<UIInvestigationTarget>> spawned_;
    Engine::EventConnection pictureFailed_;
};

}  // namespace Brevant::UI::Investigation
