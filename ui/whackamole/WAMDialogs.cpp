/*
 * Drives the dialogs around a whack-a-mole round: pause, the paid offer of extra time, and the
 * results. They share a base holding the round's controller, settings and contact, which
 * ConstructRound must supply before the dialog is shown, since the OnWillShow methods read them.
 * Button handlers pass the player's choice to the controller, and the dialogs read the score back
 * from it. The results dialog also changes lasting state as it opens: play count, contact points,
 * highest score and at most one newly unlocked secret.
 */
#include "ui/whackamole/WAMDialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/extensions/GraphicExtensions.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/currency/ItemCurrency.h"
#include "logic/secret/ItemSecret.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/shop/UIPriceInfo.h"
#include "ui/whackamole/WAMGame.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameDialog);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGamePause);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIWAMGamePause);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMAddTime);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIWAMAddTime);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameOver);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIWAMGameOver);

namespace Brevant::UI::WhackAMole {

namespace {
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
// An empty key leaves the image with the sprite it already has, instead of trying to load nothing.
void ShowSprite(const Engine::Ref<Engine::Image>& image, const std::string& key) {
    Engine::Image* img = image.Get();
    if (!img || key.empty()) return;
    TK::Extensions::ImageExtensions::SetSpriteAndFit(*img, LoadRecordSprite(key));
}
std::string NameOf(const Config::ContactConfig* contact) { return contact ? contact->Name : std::string(); }
}  // namespace

// ---- shared ----

void UIWAMGameDialog::ConstructRound(WAMGameController* controller, Config::WAMGameSetting* setting,
                                     const Config::ContactConfig* contact) {
    controller_ = controller;
    setting_ = setting;
    contact_ = contact;
}

// Looked up through the reference on each call and possibly null, so callers test the result
// before using it.
WAMGameController* UIWAMGameDialog::Controller() const { return controller_.Get(); }

// Null when the settings or the contact are missing, or when GetSetting finds nothing for this
// contact. Callers then leave out the parts that depend on the contact.
const Config::WAMGameSetting::ContactSetting* UIWAMGameDialog::ContactSetting() const {
    return setting_ && contact_ ? setting_->GetSetting(contact_) : nullptr;
}

std::int32_t UIWAMGameDialog::Score() const {
    const WAMGameController* c = Controller();
    return c ? c->Score() : 0;
}

// ---- pause ----

void UIWAMGamePause::DescribeType(Engine::TypeBuilder<UIWAMGamePause>& t) {
    t.Field("btnRestart", &UIWAMGamePause::btnRestart)
        .Field("btnResume", &UIWAMGamePause::btnResume)
        .Field("btnQuit", &UIWAMGamePause::btnQuit)
        .Field("imgButtonQuit", &UIWAMGamePause::imgButtonQuit);
}

void UIWAMGamePause::Awake() {
    UIWAMGameDialog::Awake();
    // The listener captures a reference to the dialog, not a raw this, and resolves it on each
    // click; a click that finds no dialog or controller does nothing. Unlike Resume and Restart,
    // quitting does not call Hide here and leaves the rest to StopGame.
    const Engine::Ref<UIWAMGamePause> self(this);
    if (Engine::Button* b = btnQuit.Get()) b->onClick.AddListener([self] {
        if (UIWAMGamePause* d = self.Get(); d && d->Controller()) d->Controller()->StopGame();
    });
    if (Engine::Button* b = btnResume.Get()) b->onClick.AddListener(this, &UIWAMGamePause::Resume);
    if (Engine::Button* b = btnRestart.Get()) b->onClick.AddListener(this, &UIWAMGamePause::Restart);
}

void UIWAMGamePause::OnWillShow(const std::any& param) {
    UIWAMGameDialog::OnWillShow(param);
    if (const auto* s = ContactSetting()) ShowSprite(imgButtonQuit, s->SpButtonQuit);
}

void UIWAMGamePause::Resume() {
    if (WAMGameController* c = Controller()) c->Unpause();
    Hide();
}

void UIWAMGamePause::Restart() {
    if (WAMGameController* c = Controller()) c->Restart();
    Hide();
}

// ---- extra time ----

void UIWAMAddTime::DescribeType(Engine::TypeBuilder<UIWAMAddTime>& t) {
    t.Field("btnConfirm", &UIWAMAddTime::btnConfirm)
        .Field("btnCancel", &UIWAMAddTime::btnCancel)
        .Field("uiPriceInfo", &UIWAMAddTime::uiPriceInfo)
        .Field("txtRemainGCoin", &UIWAMAddTime::txtRemainGCoin)
        .Field("txtPrice", &UIWAMAddTime::txtPrice)
        .Field("clrHasEnoughMoney", &UIWAMAddTime::clrHasEnoughMoney)
        .Field("clrNotEnoughMoney", &UIWAMAddTime::clrNotEnoughMoney)
        .Field("txtCurrentReward", &UIWAMAddTime::txtCurrentReward)
        .Field("txtNextReward", &UIWAMAddTime::txtNextReward);
}

void UIWAMAddTime::Awake() {
    UIWAMGameDialog::Awake();
    if (Engine::Button* b = btnConfirm.Get()) b->onClick.AddListener(this, &UIWAMAddTime::OnConfirm);
    if (Engine::Button* b = btnCancel.Get()) b->onClick.AddListener(this, &UIWAMAddTime::OnCancel);
}

std::string UIWAMAddTime::CurrentRewardText(const std::string& name, std::int32_t points) {
    return Engine::Format("当前可获得{0}心动值 {1}", name, points);
}

std::string UIWAMAddTime::NextRewardText(const Config::WAMGameSetting::ContactSetting& setting,
                                         const std::string& name, std::int32_t score) {
    // The gap is the lower bound of the next range minus the score: at 35 points with a next range
    // starting at 50, the text asks for 15 more. When no higher range exists, the contact's own
    // closing line is shown instead.
    const auto* next = setting.GetNextScoreRangeInteractionPoint(score);
    if (!next) return setting.StrNotNextReward;
    return Engine::Format("还需{0}分可获得{1}心动值 {2}", next->ScoreRange.x - score, name, next->InteractionPointNum);
}

void UIWAMAddTime::OnWillShow(const std::any& param) {
    UIWAMGameDialog::OnWillShow(param);
    // The price stays null without settings, and that null goes on to the label and the currency
    // check, so both have to accept it.
    const Config::PriceInfo* price = setting_ ? &setting_->AddTimePrice : nullptr;
    if (Shop::UIPriceInfo* label = uiPriceInfo.Get()) label->Setup(price);
    const auto* coins = query_ ? query_->QueryGCoin() : nullptr;
    SetText(txtRemainGCoin, std::to_string(coins ? coins->Num() : 0));
    // A missing currency service counts as not enough money, which matches the test OnConfirm
    // makes.
    const bool enough = currency_ && currency_->HasEnoughCurrency(price);
    if (Engine::Text* t = txtPrice.Get()) t->SetColor(enough ? clrHasEnoughMoney : clrNotEnoughMoney);
    const auto* s = ContactSetting();
    // Price and balance are already filled in by now; only the two reward texts need the contact's
    // settings, and they keep their earlier content without them.
    if (!s) return;
    const std::int32_t score = Score();
    SetText(txtCurrentReward, CurrentRewardText(NameOf(contact_), s->GetInteractionPointNum(score)));
    SetText(txtNextReward, NextRewardText(*s, NameOf(contact_), score));
}

void UIWAMAddTime::OnConfirm() {
    const Config::PriceInfo* price = setting_ ? &setting_->AddTimePrice : nullptr;
    // Checked again at the click, since the balance may have changed after the dialog opened. When
    // funds are short the player gets a tip and the dialog stays open, so cancelling is still
    // possible.
    if (!currency_ || !currency_->HasEnoughCurrency(price)) {
        if (tips_) tips_->Show(kNotEnough, Defined::TipUiType::Normal);
        return;
    }
    // A refused payment buys no time: the offer stays open.
    if (!currency_->TryToConsume(price, "wam_" + std::to_string(contact_ ? contact_->Id : 0), false)) return;
    // Fired only once the payment has gone through, so listeners never hear of a refused purchase.
    // The signal precedes the resume, so they are told before the round runs on.
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnBuyItemByCoinSignal(price, "Tuboshu", "AddTime", 1));
    if (WAMGameController* c = Controller()) c->AddTimeToResume();
    Hide();
}

void UIWAMAddTime::OnCancel() {
    // The offer has been made, so this opens the end of the round.
    if (WAMGameController* c = Controller()) c->GameOver();
    Hide();
}

// ---- game over ----

void UIWAMGameOver::DescribeType(Engine::TypeBuilder<UIWAMGameOver>& t) {
    t.Field("btnRestart", &UIWAMGameOver::btnRestart)
        .Field("btnQuit", &UIWAMGameOver::btnQuit)
        .Field("txtTip", &UIWAMGameOver::txtTip)
        .Field("txtTipTitle", &UIWAMGameOver::txtTipTitle)
        .Field("txtScore", &UIWAMGameOver::txtScore)
        .Field("txtHighestScore", &UIWAMGameOver::txtHighestScore)
        .Field("txtInteractionPoint", &UIWAMGameOver::txtInteractionPoint)
        .Field("goShowOnHighestScore", &UIWAMGameOver::goShowOnHighestScore)
        .Field("imgButtonQuit", &UIWAMGameOver::imgButtonQuit)
        .Field("txtSecretState", &UIWAMGameOver::txtSecretState)
        .Field("imgMole", &UIWAMGameOver::imgMole);
}

void UIWAMGameOver::Awake() {
    UIWAMGameDialog::Awake();
    const Engine::Ref<UIWAMGameOver> self(this);
    if (Engine::Button* b = btnQuit.Get()) b->onClick.AddListener([self] {
        if (UIWAMGameOver* d = self.Get(); d && d->Controller()) d->Controller()->StopGame();
    });
    if (Engine::Button* b = btnRestart.Get()) b->onClick.AddListener(this, &UIWAMGameOver::Restart);
}

std::string UIWAMGameOver::InteractionPointText(const std::string& name, std::int32_t points) {
    return Engine::Format("获得{0}心动值 x{1}", name, points);
}

// Looks at every tier, whatever the score. It answers whether anything is left to find, while
// TryToGetALockedSecret decides whether this round finds it; a secret in a tier above the score
// therefore leads to the "not found" texts, not the "none left" ones.
bool UIWAMGameOver::HasLockedSecret(const Config::WAMGameSetting::ContactSetting& setting,
                                    const TK::GameBase::IItemGetter& items) {
    for (const auto& tier : setting.ScoreSecrets)
        for (const auto& entry : tier.SecretProbabilities)
            if (const Config::SecretConfig* secret = entry.SecretConfig.Get(); secret && !items.HasItem(secret->Id))
                return true;
    return false;
}

// Tries the reachable tiers from the highest down and returns the first secret whose draw
// succeeds. With tiers at 100, 50 and 20 and a score of 60, tier 100 is skipped, then 50 is tried,
// then 20. If those two hold one secret each, at 0.3 and 0.5, the second is reached 70% of the
// time and found in 35% of rounds.
const Config::SecretConfig* UIWAMGameOver::TryToGetALockedSecret(const Config::WAMGameSetting::ContactSetting& setting,
                                                                  const TK::GameBase::IItemGetter& items,
                                                                  std::int32_t score, const Draw& draw) {
    // Pointers are sorted, so the shared settings keep their authored order; the stable sort keeps
    // that order among tiers with equal scores too.
    std::vector<const Config::WAMGameSetting::ScoreSecret*> tiers;
    for (const auto& tier : setting.ScoreSecrets) tiers.push_back(&tier);
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto* a, const auto* b) { return a->Score > b->Score; });
    for (const auto* tier : tiers) {
        if (tier->Score > score) continue;
        for (const auto& entry : tier->SecretProbabilities) {
            const Config::SecretConfig* secret = entry.SecretConfig.Get();
            if (!secret || items.HasItem(secret->Id)) continue;
            // Granting it would grant nothing: it stays locked rather than be spent.
            if (!secret->LeadConfig.Get()) {
                TK::TKLog::LogError("[UIWAMGameOver]秘密{0}的线索{1}不存在", secret->Id, secret->LeadConfig.Id);
                continue;
            }
            // One draw is taken for each eligible entry, and owned secrets or those without a lead
            // use none. The comparison is strict, so with draws from 0 upwards a probability of 0
            // never wins.
            if (draw() < entry.Probability) return secret;
        }
    }
    return nullptr;
}

void UIWAMGameOver::UnlockSecret(const Config::SecretConfig& secret) {
    // The ownership test keeps a second call from adding another copy of the same secret.
    if (items_ && !items_->HasItem(secret.Id)) items_->AddItem(secret.Id, 1);
}

void UIWAMGameOver::OnWillShow(const std::any& param) {
    UIWAMGameDialog::OnWillShow(param);
    const std::int32_t score = Score();
    // Counted on each showing of this dialog, so showing it twice for one round would count two
    // plays.
    if (record_) record_->SetPlayTimes(contact_, record_->GetPlayTimes(contact_) + 1);
    const auto* s = ContactSetting();
    if (s) {
        ShowSprite(imgButtonQuit, s->SpButtonQuit);
        ShowSprite(imgMole, s->SpMoleIcon);
    }
    SetText(txtScore, std::to_string(score));

    // Without contact settings the points are 0; the text is still written, and the contact's item
    // is still updated with that 0.
    const std::int32_t points = s ? s->GetInteractionPointNum(score) : 0;
    SetText(txtInteractionPoint, InteractionPointText(NameOf(contact_), points));
    if (items_ && contact_) {
        using BusinessLogic::VornChat::Contact::ItemContact;
        if (auto* item = items_->GetOrAddItem<ItemContact>(contact_->Id))
            item->UpdateProperty(Defined::ContactPropertyType::InteractionPoint, points);
    }

    // Worked out before the new score is stored, because afterwards the comparison would always be
    // false. A tie is no record: with a best of 120, a score of 120 leaves the mark hidden, while
    // 121 shows it.
    const bool record = record_ && record_->GetHighestScore(contact_) < score;
    if (record) record_->SetHighestScore(contact_, score);
    if (Engine::GameObject* mark = goShowOnHighestScore.Get()) mark->SetActive(record);
    // Read back after the store, so a new record of 121 already appears as the highest score.
    SetText(txtHighestScore, std::to_string(record_ ? record_->GetHighestScore(contact_) : 0));

    // This is settled before anything is unlocked, so finding the last remaining secret still
    // shows the "found" texts; "none left" appears from the next round.
    if (s && items_ && HasLockedSecret(*s, *items_)) {
        const Config::SecretConfig* secret =
            TryToGetALockedSecret(*s, *items_, score, [] { return Engine::Random::Global().Value01(); });
        if (secret) {
            if (voice_ && !s->AudioOnFindSecret.empty()) voice_.Get()->Play(Engine::AudioClip::Resolve(s->AudioOnFindSecret));
            UnlockSecret(*secret);
            SetText(txtSecretState, kFound);
            SetText(txtTipTitle, s->StrFindSecretTip);
            SetText(txtTip, secret->Tip);
        } else {
            if (voice_ && !s->AudiosOnNotFindSecret.empty()) {
                // The list is known not to be empty here, so there is an index to pick.
                const int pick = Engine::Random::Global().Range(0, static_cast<int>(s->AudiosOnNotFindSecret.size()));
                voice_.Get()->Play(Engine::AudioClip::Resolve(s->AudiosOnNotFindSecret[std::size_t(pick)]));
            }
            SetText(txtSecretState, kNotFound);
            SetText(txtTipTitle, s->StrNotFindSecretTip);
            SetText(txtTip, s->StrNotFindExistsSecret);
        }
    } else {
        // Also reached when the contact settings or the item store are missing. Without settings
        // the title and tip are blanked, so texts from an earlier showing do not linger.
        SetText(txtSecretState, kNoneLeft);
        SetText(txtTipTitle, s ? s->StrFindAllSecretTip : std::string());
        SetText(txtTip, s ? s->StrNotSecret : std::string());
    }
    // Fired last, once the points, record and secret are stored, so listeners that read them see
    // the finished round.
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnWamGameFinishedSignal(score));
}

void UIWAMGameOver::OnWillHide() {
    // The voice line started in OnWillShow may still be playing and would otherwise run on after
    // the dialog closes.
    if (auto* voice = voice_.Get()) voice->Stop();
    UIWAMGameDialog::OnWillHide();
}

void UIWAMGameOver::Restart() {
    if (WAMGameController* c = Controller()) c->Restart();
    Hide();
}

}  // namespace Brevant::UI::WhackAMole
