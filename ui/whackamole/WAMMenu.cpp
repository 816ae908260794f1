/*
 * Turns one contact's score tiers into a flat run of row models and draws them through a list of
 * title and secret rows. Showing the dialog picks the contact out of the parameter and looks up
 * its settings; the icon, tip, models and start button then all read that one cached lookup. The
 * list chooses a holder by model type, and the holder passes its model to the row component found
 * under its root. Secret rows derive their state from the inventory and redraw on signals while
 * enabled; the dialog follows best-score signals from showing to hiding.
 */
#include "ui/whackamole/WAMMenu.h"

#include <algorithm>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "framework/extensions/GraphicExtensions.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/secret/ItemSecret.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/core/Format.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/whackamole/WAMGame.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIRewardModel);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UITitleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UISecretModel);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameRewardTitle);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameSecret);
// Of the types registered here, the secret row and the menu are marked injectable: they are the
// two that receive services through Construct.
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIWAMGameSecret);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIRewardViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UITitleViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UISecretViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIRewardParams);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameRewardListView);
ENGINE_REGISTER_TYPE(Brevant::UI::WhackAMole::UIWAMGameMenu);
ENGINE_INJECTABLE(Brevant::UI::WhackAMole::UIWAMGameMenu);

namespace Brevant::UI::WhackAMole {

namespace {
// An unset reference is skipped here and in the two helpers below, so a template lacking one of
// these parts still shows the rest.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}
// The picture at its own size; an empty key leaves the image as it is.
void ShowSprite(const Engine::Ref<Engine::Image>& image, const std::string& key) {
    Engine::Image* img = image.Get();
    if (!img || key.empty()) return;
    TK::Extensions::ImageExtensions::SetSpriteAndFit(*img, LoadRecordSprite(key));
}
}  // namespace

// ---- rows ----

void UIWAMGameRewardTitle::DescribeType(Engine::TypeBuilder<UIWAMGameRewardTitle>& t) {
    t.Field("txtTitle", &UIWAMGameRewardTitle::txtTitle);
}

// A threshold of 300 gives "达到300分可能发现的秘密……".
std::string UIWAMGameRewardTitle::TitleText(std::int32_t score) {
    return Engine::Format("达到{0}分可能发现的秘密……", score);
}

void UIWAMGameRewardTitle::Setup(const UITitleModel& model) { SetText(txtTitle, TitleText(model.Score)); }

void UIWAMGameSecret::DescribeType(Engine::TypeBuilder<UIWAMGameSecret>& t) {
    t.Field("txtTitle", &UIWAMGameSecret::txtTitle)
        .Field("clrTitleHasFinished", &UIWAMGameSecret::clrTitleHasFinished)
        .Field("clrTitleNotFinished", &UIWAMGameSecret::clrTitleNotFinished)
        .Field("clrDescHasFinished", &UIWAMGameSecret::clrDescHasFinished)
        .Field("clrDescNotFinished", &UIWAMGameSecret::clrDescNotFinished)
        .Field("txtDesc", &UIWAMGameSecret::txtDesc)
        .Field("goShowOnLocked", &UIWAMGameSecret::goShowOnLocked)
        .Field("goShowOnHasFinished", &UIWAMGameSecret::goShowOnHasFinished)
        .Field("goShowOnNotFinished", &UIWAMGameSecret::goShowOnNotFinished)
        .Field("btnJumpToInvestigation", &UIWAMGameSecret::btnJumpToInvestigation)
        .Field("imgMoleIcon", &UIWAMGameSecret::imgMoleIcon);
}

// Bound in Awake and not in OnEnable, which can run again whenever the row is switched back on;
// binding there could stack listeners, and one tap would launch the jump several times.
void UIWAMGameSecret::Awake() {
    if (Engine::Button* b = btnJumpToInvestigation.Get()) b->onClick.AddListener(this, &UIWAMGameSecret::OnClickJumpTo);
}

void UIWAMGameSecret::OnEnable() {
    // Without a bus the row still draws on Setup, it just doesn't follow later changes.
    if (!bus_) return;
    // The handlers hold a Ref instead of a raw this and resolve it on every signal, so a signal
    // that arrives after the row is gone does nothing.
    const Engine::Ref<UIWAMGameSecret> self(this);
    // The payload is ignored: whichever secret was picked, the row re-reads its own item. The
    // finished signal below works the same way.
    picked_ = bus_->Connect<BusinessLogic::Signals::OnSecretPickedSignal>(
        [self](const BusinessLogic::Signals::OnSecretPickedSignal&) {
            if (UIWAMGameSecret* row = self.Get()) row->RefreshUI();
        });
    finished_ = bus_->Connect<BusinessLogic::Signals::OnSecretFinishedSignal>(
        [self](const BusinessLogic::Signals::OnSecretFinishedSignal&) {
            if (UIWAMGameSecret* row = self.Get()) row->RefreshUI();
        });
}

void UIWAMGameSecret::OnDisable() {
    // Counterpart of OnEnable: the held connections are replaced with empty ones, so a
    // switched-off row no longer redraws. Setup brings it up to date when it is given a model
    // again.
    picked_ = {};
    finished_ = {};
}

// Keeps the two records rather than the model, because a signal can call RefreshUI later with no
// model at hand. Both must be stored before the refresh, which reads them.
void UIWAMGameSecret::Setup(const UISecretModel& model) {
    secretConfig_ = model.SecretConfig;
    contactConfig_ = model.ContactConfig;
    RefreshUI();
}

void UIWAMGameSecret::RefreshUI() {
    // The lookup needs both the settings and a contact; with either missing, the icon keeps its
    // current picture and the rest of the row is still drawn.
    const auto* setting = setting_ && contactConfig_ ? setting_->GetSetting(contactConfig_) : nullptr;
    if (setting) ShowSprite(imgMoleIcon, setting->SPSecretIcon);
    if (!secretConfig_) return;
    const auto* item = items_ ? items_->GetItem<BusinessLogic::Secret::ItemSecret>(secretConfig_->Id) : nullptr;
    // No item in the inventory means the secret was never picked up, hence Locked. An item whose
    // HasFinished() is false gives Found: real name, unlocked description, not-finished colours
    // and goShowOnNotFinished alone switched on.
    state_ = !item ? State::Locked : (item->HasFinished() ? State::Finished : State::Found);
    const bool finished = state_ == State::Finished;
    // Found and Finished share the same words; they differ in colour and in the object switched on
    // below.
    SetText(txtTitle, state_ == State::Locked ? secretConfig_->LockedName : secretConfig_->Name);
    SetText(txtDesc, state_ == State::Locked ? secretConfig_->LockedDescription : secretConfig_->UnlockedDescription);
    // A locked row takes the not-finished colours too, since finished is false for it.
    if (Engine::Text* t = txtTitle.Get()) t->SetColor(finished ? clrTitleHasFinished : clrTitleNotFinished);
    if (Engine::Text* t = txtDesc.Get()) t->SetColor(finished ? clrDescHasFinished : clrDescNotFinished);
    // Exactly one of the three conditions holds, and each object is set explicitly on or off, so a
    // row redrawn in a new state drops the marker of the old one.
    SetActive(goShowOnLocked, state_ == State::Locked);
    SetActive(goShowOnHasFinished, state_ == State::Finished);
    SetActive(goShowOnNotFinished, state_ == State::Found);
}

void UIWAMGameSecret::OnClickJumpTo() {
    // A second finger is a stray touch, not a tap.
    if (Engine::Input::TouchCount() >= 2) return;
    // The target is fixed: every row opens the same investigation place, whichever secret it
    // shows.
    if (urlLauncher_) urlLauncher_->Launch(Defined::JumpTarget::Investigation);
}

// ---- holders ----

bool UIRewardViewsHolder::CanPresentModelType(const Engine::TypeInfo&) const {
    // Reached only through a plain UIRewardViewsHolder; the title and secret holders override this
    // with a real type test and don't call it.
    TK::TKLog::LogError("[UIRewardViewsHolder]CanPresentModelType is not implemented");
    return false;
}

void UITitleViewsHolder::CollectViews() {
    UIRewardViewsHolder::CollectViews();
    // Looked up once the root exists and kept in row for UpdateViews. If there is no root or no
    // such component beneath it, row stays empty and updates draw nothing.
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<UIWAMGameRewardTitle>();
}

void UITitleViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    UIRewardViewsHolder::UpdateViews(model);
    // The cast is unchecked. It holds because CreateViewsHolder pairs this holder with a
    // UITitleModel and CanPresentModelType accepts no other kind, so those two tests must stay in
    // step.
    if (UIWAMGameRewardTitle* view = row.Get()) view->Setup(static_cast<UITitleModel&>(model));
}

void UISecretViewsHolder::CollectViews() {
    UIRewardViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<UIWAMGameSecret>();
}

void UISecretViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    UIRewardViewsHolder::UpdateViews(model);
    // Relies on the same pairing as the title holder, here with UISecretModel. Setup ends in
    // RefreshUI, so each update also reads the inventory afresh.
    if (UIWAMGameSecret* view = row.Get()) view->Setup(static_cast<UISecretModel&>(model));
}

// ---- the list ----

float UIWAMGameRewardListView::GetInitialItemSize(int itemIndex) {
    const UIRewardModel* model = ModelAt(itemIndex);
    // Anything that isn't a title, a missing model included, gets the secret height. A tier with
    // three secrets therefore starts at 106 + 3 * 241 = 829, before any spacing.
    return model && model->CachedType().IsA<UITitleModel>() ? kTitleHeight : kSecretHeight;
}

std::unique_ptr<Engine::ViewsHolder> UIWAMGameRewardListView::CreateViewsHolder(int itemIndex) {
    UIRewardModel* model = ModelAt(itemIndex);
    const UIRewardParams& p = Params();
    const Engine::TypeInfo* type = model ? &model->CachedType() : nullptr;
    std::unique_ptr<UIRewardViewsHolder> vh;
    const Engine::GameObject* prefab = nullptr;
    // Name of the prefab field for the chosen row type, used in the error message below.
    const char* field = "";
    if (type && type->IsA<UITitleModel>()) {
        vh = std::make_unique<UITitleViewsHolder>();
        prefab = p.PfbTitle.Get();
        field = "PfbTitle";
    } else if (type && type->IsA<UISecretModel>()) {
        vh = std::make_unique<UISecretViewsHolder>();
        prefab = p.PfbSecret.Get();
        field = "PfbSecret";
    } else {
        // No model or an unknown type: a bare holder that carries its index but no prefab or
        // views, so the caller still gets an object and not null.
        auto empty = std::make_unique<UIRewardViewsHolder>();
        empty->ItemIndex = itemIndex;
        return empty;
    }
    // Has to be in place before Init, which is handed the prefab to put under the content.
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(p.Pool);
    Engine::RectTransform* content = p.content.Get();
    if (!prefab || !content) {
        TK::TKLog::LogError(this, "[UIWAMGameRewardListView]没有配置{0}，该行留空", field);
        // Init would have received the index; as it is skipped here, the index is set by hand and
        // the row stays blank.
        vh->ItemIndex = itemIndex;
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// Null both when the index has no visible holder and when its holder has no root, as with a row
// left blank.
Engine::GameObject* UIWAMGameRewardListView::VisibleRow(int index) const {
    Engine::ViewsHolder* vh = GetItemViewsHolderIfVisible(index);
    Engine::RectTransform* root = vh ? vh->Root() : nullptr;
    return root ? &root->GetGameObject() : nullptr;
}

// ---- the dialog ----

void UIWAMGameMenu::DescribeType(Engine::TypeBuilder<UIWAMGameMenu>& t) {
    t.Field("btnStart", &UIWAMGameMenu::btnStart)
        .Field("btnHide", &UIWAMGameMenu::btnHide)
        .Field("txtHighestScore", &UIWAMGameMenu::txtHighestScore)
        .Field("txtTip", &UIWAMGameMenu::txtTip)
        .Field("uiWAMGameRewardListView", &UIWAMGameMenu::uiWAMGameRewardListView)
        .Field("imgMoleIcon", &UIWAMGameMenu::imgMoleIcon);
}

std::string UIWAMGameMenu::HighestScoreText(std::int32_t score) { return Engine::Format("历史最高 {0}", score); }

void UIWAMGameMenu::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnStart.Get()) b->onClick.AddListener(this, &UIWAMGameMenu::OnClick);
    // Hide goes through a lambda that resolves the dialog at click time, so a click after the
    // dialog is gone is ignored.
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIWAMGameMenu>(this)] {
        if (UIWAMGameMenu* dialog = self.Get()) dialog->Hide();
    });
}

void UIWAMGameMenu::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: a caller must store a const Config::ContactConfig*, as a plain Config::ContactConfig*
    // would not be recognised.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    // The contact may also come as the first element of a list. A non-empty list replaces the
    // earlier result even when its first element is something else, which leaves no contact.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    contactConfig_ = asked ? *asked : nullptr;
    // Fetched once a showing: a contact without settings logs once.
    contactSetting_ = setting_ && contactConfig_ ? setting_->GetSetting(contactConfig_) : nullptr;
    const auto* setting = contactSetting_;
    if (setting) {
        ShowSprite(imgMoleIcon, setting->SpMoleIcon);
        SetText(txtTip, setting->StrGameMenuTip);
    }
    // This and OnInitialized read contactConfig_ and contactSetting_, so both must be assigned
    // first.
    UpdateHighestScore();
    OnInitialized();
    if (bus_) {
        const Engine::Ref<UIWAMGameMenu> self(this);
        // Assigning to highest_ replaces any connection from an earlier showing, so the dialog
        // holds at most one.
        highest_ = bus_->Connect<BusinessLogic::Signals::OnWAMGameUpdateHighestScoreSignal>(
            [self](const BusinessLogic::Signals::OnWAMGameUpdateHighestScoreSignal&) {
                if (UIWAMGameMenu* dialog = self.Get()) dialog->UpdateHighestScore();
            });
    }
}

void UIWAMGameMenu::OnWillHide() {
    highest_ = {};
    UiDialog::OnWillHide();
}

void UIWAMGameMenu::UpdateHighestScore() {
    // Falls back to 0 when there is no record store or no contact, which reads "历史最高 0".
    SetText(txtHighestScore, HighestScoreText(record_ && contactConfig_ ? record_->GetHighestScore(contactConfig_) : 0));
}

void UIWAMGameMenu::OnInitialized() {
    RefreshModels();
    if (UIWAMGameRewardListView* view = uiWAMGameRewardListView.Get()) {
        view->Init();
        // The view gets its own vector holding the same shared models, so ClearModels on the
        // menu's side does not empty the list on screen.
        view->RefreshItems(UIWAMGameRewardListView::ModelList(models_.begin(), models_.end()));
    }
}

void UIWAMGameMenu::ClearModels() { models_.clear(); }

void UIWAMGameMenu::RefreshModels() {
    // Cleared before the settings check, so a contact without settings ends with an empty list and
    // not the rows of the contact shown before.
    ClearModels();
    const auto* setting = contactSetting_;
    if (!setting) return;
    // Pointers are sorted instead of the tiers, which leaves the shared configuration in its own
    // order.
    std::vector<const Config::WAMGameSetting::ScoreSecret*> tiers;
    for (const auto& tier : setting->ScoreSecrets) tiers.push_back(&tier);
    // The stable sort keeps tiers of equal score in configured order: 500 (A), 200, 500 (B)
    // becomes 200, A, B.
    std::stable_sort(tiers.begin(), tiers.end(), [](const auto* a, const auto* b) { return a->Score < b->Score; });
    // Each tier adds its title and then its secrets. A 200 tier with two secrets and a 500 tier
    // with one give five models: title, secret, secret, title, secret.
    for (const auto* tier : tiers) {
        auto title = std::make_shared<UITitleModel>();
        title->Score = tier->Score;
        models_.push_back(std::move(title));
        for (const auto& entry : tier->SecretProbabilities) {
            auto secret = std::make_shared<UISecretModel>();
            secret->SecretConfig = entry.SecretConfig.Get();
            // The row needs the contact as well, to find the secret icon in that contact's
            // settings.
            secret->ContactConfig = contactConfig_;
            models_.push_back(std::move(secret));
        }
    }
}

void UIWAMGameMenu::OnClick() {
    const auto* setting = contactSetting_;
    // contactSetting_ is non-null only when it was looked up with a contact, so passing this check
    // also means contactConfig_ is set.
    if (!setting || !sceneSwitch_) return;
    sceneSwitch_->LoadRound(setting->Scene, contactConfig_);
}

}  // namespace Brevant::UI::WhackAMole
