#pragma once

// Acquisition notices of dress-up items, and the small icon of any dress-up item.
//
// - ItemPickedWatcher (game scene): queues "UICommonAcquireItem" for a dress-up item that became
//   owned (auto-unlocked ones arrive silently), for a bought gift, and for firecrackers gained
//   (one dialog with the number gained; a loss says nothing). Subscribed while enabled.
// - UIUnlockDressUpItem ("UIUnlockDressUpItem", argument: the item's record): the item with its
//   place ("渣堆" + owner + "服装:" + name and the like; a contact item that no wardrobe lists is
//   titled without owner, so the title never stays from an earlier item), and, for a cloth or a
//   line tied to a voice line, that line's text, played at once and again from the start by its
//   button. UIGainDressUpItemInstaller sits on its template and binds nothing.
// - UIDressUpItemIcon: any dress-up item as a picture (a line as its text) in reward lists.

#include <any>
#include <cstdint>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/di/ComponentInstaller.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace TK::GameBase {
class BaseConfig;
}
namespace Brevant::Config {
class RecordUtteranceUnlockMapConfig;
class RecordedUtteranceConfig;
}  // namespace Brevant::Config
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
}
namespace Brevant::UI::AudioManager {
class INpcAudioPlayer;
}

namespace Brevant::UI::DressUp {

class ItemPickedWatcher : public Engine::Component {
    ENGINE_TYPE(ItemPickedWatcher, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ItemPickedWatcher>&) {}
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, Engine::SignalBus& bus);

    void Popup(const TK::GameBase::BaseConfig* config, std::int32_t num);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();

    Defined::Interfaces::IUIDialogLauncher* launcher_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    Engine::SignalConnection dressUp_, gift_, num_;
};

class UIUnlockDressUpItem : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIUnlockDressUpItem, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockDressUpItem>& t);
    void Construct(AudioManager::INpcAudioPlayer* voice,
                   BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   Config::RecordUtteranceUnlockMapConfig* voiceLines) {
        voice_ = voice;
        settings_ = &settings;
        voiceLines_ = voiceLines;
    }

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtRecordUtterance;
    Engine::Ref<Engine::Button> btnRecordUtterance;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Engine::GameObject> goRecordUtterance;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgBg;
    Engine::Ref<Engine::Image> imgExpression;
    Engine::Ref<Engine::Image> imgCloth;
    Engine::Ref<Engine::Image> imgDesktopBg;
    Engine::Ref<Engine::Image> imgPortrait;
    Engine::Ref<Engine::Image> imgPortraitBox;
    Engine::Ref<Engine::GameObject> goLine;
    Engine::Ref<Engine::Text> txtLine;
    Engine::Ref<Engine::GameObject> goDesktopLine;
    Engine::Ref<Engine::Text> txtDesktopLine;

    void OnWillShow(const std::any& param) override;
    void ShowRecordedUtterance();
    void PlayRecordedUtterance();

    const Config::RecordedUtteranceConfig* RecordedUtterance() const { return recordedUtteranceConfig_; }

protected:
    void Awake() override;

private:
    // The first room contact whose wardrobe lists the item; null when none does.
    const Config::ContactConfig* OwnerOf(const Config::DressUpItemConfig* item) const;

    AudioManager::INpcAudioPlayer* voice_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* voiceLines_ = nullptr;
    const Config::RecordedUtteranceConfig* recordedUtteranceConfig_ = nullptr;
};

class UIGainDressUpItemInstaller : public Engine::ComponentInstaller {
    ENGINE_TYPE(UIGainDressUpItemInstaller, Engine::ComponentInstaller)
public:
    static void DescribeType(Engine::TypeBuilder<UIGainDressUpItemInstaller>&) {}
    void InstallBindings() override {}
};

class UIDressUpItemIcon : public Engine::Component {
    ENGINE_TYPE(UIDressUpItemIcon, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpItemIcon>& t);

    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgContactBg;
    Engine::Ref<Engine::Text> txtLine;
    Engine::Ref<Engine::Image> imgExpression;
    Engine::Ref<Engine::Image> imgCloth;
    Engine::Ref<Engine::Image> imgDesktopBg;
    Engine::Ref<Engine::Image> imgPortrait;
    Engine::Ref<Engine::Image> imgPortraitBox;

    // Null or another kind: "[UIDressUpItemIcon]{0}未定义的装扮类型", the icon as it was.
    void Setup(const Config::DressUpItemConfig* item);
    void Hide();
};

}  // namespace Brevant::UI::DressUp
