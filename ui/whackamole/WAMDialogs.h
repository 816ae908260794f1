#pragma once

// The round's three dialogs, launched by its controller without arguments: pause (resume,
// restart, quit), the one offer of extra time when the time first runs out (coins for 10 s, or
// on to the end), and the end of a round, where it counts: one more play, the contact's
// interaction points by score range, the best score, a roll for a locked secret by score tier
// (higher tiers first), and the announcement of the finished round.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "definitions/configs/EventSettings.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "ui/audio/AudioInterfaces.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class SignalBus;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace Brevant::BusinessLogic::Currency {
class ICurrencyOperator;
class ICurrencyQuery;
}  // namespace Brevant::BusinessLogic::Currency
namespace Brevant::BusinessLogic::WAMGame {
class WAMGamePersistentData;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}

namespace Brevant::UI::WhackAMole {

class WAMGameController;

// What the three dialogs share: the round's controller, the settings and the opponent.
class UIWAMGameDialog : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIWAMGameDialog, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIWAMGameDialog>&) {}
    void ConstructRound(WAMGameController* controller, Config::WAMGameSetting* setting,
                        const Config::ContactConfig* contact);

protected:
    WAMGameController* Controller() const;
    // The opponent's setting (null, logged by the settings, without one).
    const Config::WAMGameSetting::ContactSetting* ContactSetting() const;
    std::int32_t Score() const;

    Engine::Ref<WAMGameController> controller_;
    Config::WAMGameSetting* setting_ = nullptr;
    const Config::ContactConfig* contact_ = nullptr;
};

class UIWAMGamePause : public UIWAMGameDialog {
    ENGINE_TYPE(UIWAMGamePause, UIWAMGameDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIWAMGamePause>& t);
    void Construct(WAMGameController* controller, Config::WAMGameSetting* setting,
                   Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact) {
        ConstructRound(controller, setting, contact);
    }

    Engine::Ref<Engine::Button> btnRestart;
    Engine::Ref<Engine::Button> btnResume;
    Engine::Ref<Engine::Button> btnQuit;
    Engine::Ref<Engine::Image> imgButtonQuit;

    void OnWillShow(const std::any& param) override;
    void Restart();
    void Resume();

protected:
    void Awake() override;
};

class UIWAMAddTime : public UIWAMGameDialog {
    ENGINE_TYPE(UIWAMAddTime, UIWAMGameDialog)
public:
    static constexpr const char* kNotEnough = "G元不足";

    static void DescribeType(Engine::TypeBuilder<UIWAMAddTime>& t);
    void Construct(WAMGameController* controller, Config::WAMGameSetting* setting,
                   Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact,
                   BusinessLogic::Currency::ICurrencyOperator* currency, BusinessLogic::Currency::ICurrencyQuery* query,
                   MessageBox::TipUi::ITipUi* tips, Engine::SignalBus* bus) {
        ConstructRound(controller, setting, contact);
        currency_ = currency;
        query_ = query;
        tips_ = tips;
        bus_ = bus;
    }

    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Engine::Button> btnCancel;
    Engine::Ref<Shop::UIPriceInfo> uiPriceInfo;
    Engine::Ref<Engine::Text> txtRemainGCoin;
    Engine::Ref<Engine::Text> txtPrice;
    Engine::Color clrHasEnoughMoney{0.11f, 0.13f, 0.16f, 1};
    Engine::Color clrNotEnoughMoney{0.94f, 0.27f, 0.23f, 1};
    Engine::Ref<Engine::Text> txtCurrentReward;
    Engine::Ref<Engine::Text> txtNextReward;

    void OnWillShow(const std::any& param) override;
    void OnConfirm();
    void OnCancel();

    static std::string CurrentRewardText(const std::string& name, std::int32_t points);
    // The next range's text, or the setting's own line when the score is in the last range or none.
    static std::string NextRewardText(const Config::WAMGameSetting::ContactSetting& setting, const std::string& name,
                                      std::int32_t score);

protected:
    void Awake() override;

private:
    BusinessLogic::Currency::ICurrencyOperator* currency_ = nullptr;
    BusinessLogic::Currency::ICurrencyQuery* query_ = nullptr;
    MessageBox::TipUi::ITipUi* tips_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
};

class UIWAMGameOver : public UIWAMGameDialog {
    ENGINE_TYPE(UIWAMGameOver, UIWAMGameDialog)
public:
    static constexpr const char* kFound = "发现新线索";
    static constexpr const char* kNotFound = "未发现线索";
    static constexpr const char* kNoneLeft = "暂时没有线索了";
    using Draw = std::function<float()>;  // uniform in [0, 1], both ends

    static void DescribeType(Engine::TypeBuilder<UIWAMGameOver>& t);
    void Construct(WAMGameController* controller, Config::WAMGameSetting* setting,
                   Engine::Id<Config::ContactConfig*, "WAMGameContact"> contact, TK::GameBase::IItemUpdater* items,
                   BusinessLogic::WAMGame::WAMGamePersistentData* record, Engine::SignalBus* bus,
                   AudioManager::INpcAudioPlayer* voice) {
        ConstructRound(controller, setting, contact);
        items_ = items;
        record_ = record;
        bus_ = bus;
        voice_ = voice;
    }

    Engine::Ref<Engine::Button> btnRestart;
    Engine::Ref<Engine::Button> btnQuit;
    Engine::Ref<Engine::Text> txtTip;
    Engine::Ref<Engine::Text> txtTipTitle;
    Engine::Ref<Engine::Text> txtScore;
    Engine::Ref<Engine::Text> txtHighestScore;
    Engine::Ref<Engine::Text> txtInteractionPoint;
    Engine::Ref<Engine::GameObject> goShowOnHighestScore;
    Engine::Ref<Engine::Image> imgButtonQuit;
    Engine::Ref<Engine::Text> txtSecretState;
    Engine::Ref<Engine::Image> imgMole;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Restart();

    // Whether some secret of any tier is not owned yet.
    static bool HasLockedSecret(const Config::WAMGameSetting::ContactSetting& setting,
                                const TK::GameBase::IItemGetter& items);
    // Higher tiers first, tiers above the score skipped: the first locked secret whose draw falls
    // below its probability; null when none does. A secret naming no lead is never given (logged).
    static const Config::SecretConfig* TryToGetALockedSecret(const Config::WAMGameSetting::ContactSetting& setting,
                                                             const TK::GameBase::IItemGetter& items,
                                                             std::int32_t score, const Draw& draw);
    static std::string InteractionPointText(const std::string& name, std::int32_t points);

protected:
    void Awake() override;

private:
    void UnlockSecret(const Config::SecretConfig& secret);

    TK::GameBase::IItemUpdater* items_ = nullptr;
    BusinessLogic::WAMGame::WAMGamePersistentData* record_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    AudioManager::ChannelHandle<AudioManager::INpcAudioPlayer> voice_;
};

}  // namespace Brevant::UI::WhackAMole
