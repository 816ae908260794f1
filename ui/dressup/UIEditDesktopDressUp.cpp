/*
 * Runs the dialog for choosing the desktop background, line, portrait and portrait box, along with
 * its container bindings and the entrance button with its red dot. On opening, the saved items go
 * into four selectors, the grids build their models and the portrait tab comes up. The selectors
 * hold the choice while the dialog is open, and Save writes their ids to the desktop object;
 * closing without Save stores nothing. OnWillHide undoes what OnWillShow set up and leaves the
 * selectors empty, which the next opening counts on.
 */
#include "ui/dressup/UIEditDesktopDressUp.h"

#include "definitions/configs/RoomConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/widgets/ToggleStringTab.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "platform/di/Container.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "ui/animation/UIAnimation.h"
#include "ui/dressup/UIDressUpItemDetail.h"
#include "ui/effects/UiEffect.h"
#include "ui/shop/ListSelector.h"
#include "ui/shop/UIInAppPurchase.h"
#include "ui/shop/UIPaymentInfo.h"

namespace Brevant::UI::DressUp {

namespace {

bool Running(const Engine::Ref<UIAnimation::UIAnimation>& animation) {
    // An animation that is not set counts as not running, so it cannot keep the dialog from
    // closing.
    const UIAnimation::UIAnimation* a = animation.Get();
    return a && a->IsRunning();
}

template <class T>
std::int32_t IdOf(const Shop::ListSelector<T>* selector) {
    // A missing selector and an empty selection both give 0, so saving with no line chosen passes
    // 0 to SaveLine.
    const T* item = selector ? selector->SelectedItem() : nullptr;
    return item ? item->Id : 0;
}

template <class Grid>
void ShowGrid(const Engine::Ref<Grid>& grid, bool shown) {
    if (Grid* g = grid.Get()) g->GetGameObject().SetActive(shown);
}

}  // namespace

void UIEditDesktopDressUp::DescribeType(Engine::TypeBuilder<UIEditDesktopDressUp>& t) {
    t.Field("aniShow", &UIEditDesktopDressUp::aniShow)
        .Field("aniHide", &UIEditDesktopDressUp::aniHide)
        .Field("aniShowComponents", &UIEditDesktopDressUp::aniShowComponents)
        .Field("aniHideComponents", &UIEditDesktopDressUp::aniHideComponents)
        .Field("btnSave", &UIEditDesktopDressUp::btnSave)
        .Field("btnHide", &UIEditDesktopDressUp::btnHide)
        .Field("uiDressUpTabs", &UIEditDesktopDressUp::uiDressUpTabs)
        .Field("uiDesktopBgGrid", &UIEditDesktopDressUp::uiDesktopBgGrid)
        .Field("uiDesktopLineGrid", &UIEditDesktopDressUp::uiDesktopLineGrid)
        .Field("uiDesktopPortraitGrid", &UIEditDesktopDressUp::uiDesktopPortraitGrid)
        .Field("uiDesktopPortraitBoxGrid", &UIEditDesktopDressUp::uiDesktopPortraitBoxGrid);
}

void UIEditDesktopDressUp::Construct(BusinessLogic::DesktopDressUp::DesktopDressUp& desktop, Engine::SignalBus& bus,
                                     MessageBox::TipUi::ITipUi* tips,
                                     Shop::ListSelector<Config::DesktopBackgroundConfig>& bgSelector,
                                     Shop::ListSelector<Config::DesktopLineConfig>& lineSelector,
                                     Shop::ListSelector<Config::PortraitConfig>& portraitSelector,
                                     Shop::ListSelector<Config::PortraitBoxConfig>& portraitBoxSelector) {
    // All of these are kept as plain pointers: the dialog uses them but does not own them.
    desktop_ = &desktop;
    bus_ = &bus;
    tips_ = tips;
    bgSelector_ = &bgSelector;
    lineSelector_ = &lineSelector;
    portraitSelector_ = &portraitSelector;
    portraitBoxSelector_ = &portraitBoxSelector;
}

void UIEditDesktopDressUp::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnSave.Get()) b->onClick.AddListener(this, &UIEditDesktopDressUp::Save);
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener(this, &UIEditDesktopDressUp::TryToHide);
}

bool UIEditDesktopDressUp::IsShowingAnimation() const {
    // The component animations run on their own and may outlast the main one, so all of them are
    // asked. Save and TryToHide use the answer to avoid closing midway.
    if (Running(aniShow) || Running(aniHide)) return true;
    for (const auto& a : aniShowComponents)
        if (Running(a)) return true;
    for (const auto& a : aniHideComponents)
        if (Running(a)) return true;
    return false;
}

void UIEditDesktopDressUp::ShowCustom(const std::any& param) {
    // Started without a callback: they play beside the main animation and do not hold back
    // OnDidShow.
    for (const auto& ref : aniShowComponents)
        if (UIAnimation::UIAnimation* a = ref.Get()) a->StartAnimation(this, nullptr);
    const Engine::Ref<UIEditDesktopDressUp> self(this);
    // Copies param and holds the dialog by Ref, because the animation may call this after
    // ShowCustom has returned, when the caller's param or the dialog itself may be gone.
    auto didShow = [self, param] {
        if (UIEditDesktopDressUp* dialog = self.Get()) dialog->OnDidShow(param);
    };
    if (UIAnimation::UIAnimation* show = aniShow.Get()) {
        show->StartAnimation(this, didShow);
    } else {
        // Without a main animation OnDidShow runs before ShowCustom returns, even if component
        // animations have just started.
        didShow();
    }
}

void UIEditDesktopDressUp::HideCustom(std::function<void()> onDidHide) {
    for (const auto& ref : aniHideComponents)
        if (UIAnimation::UIAnimation* a = ref.Get()) a->StartAnimation(this, nullptr);
    if (UIAnimation::UIAnimation* hide = aniHide.Get()) {
        // The handler keeps its own copy of onDidHide, since the parameter ends with this call. It
        // is tested first because calling an empty std::function throws.
        hide->StartAnimation(this, [onDidHide] {
            if (onDidHide) onDidHide();
        });
    } else if (onDidHide) {
        onDidHide();
    }
}

void UIEditDesktopDressUp::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // If "Portrait" were still remembered from the last time, the OnSelectDressUpType call below
    // would return at once and the grid would not be refreshed.
    currentSelectedTab_.clear();
    // The last closing cleared the selectors, so each selection is stored and announced.
    if (desktop_) {
        if (bgSelector_) bgSelector_->Select(desktop_->LoadBg());
        if (lineSelector_) lineSelector_->Select(desktop_->LoadLine());
        if (portraitSelector_) portraitSelector_->Select(desktop_->LoadPortrait());
        if (portraitBoxSelector_) portraitBoxSelector_->Select(desktop_->LoadPortraitBox());
    }
    // Placed after the selectors are filled and before the first grid Refresh, so the models exist
    // when that refresh runs.
    InitAllModels();
    // The toggle is switched on before the handlers are added further down, so it does not reach
    // OnSelectDressUpType; the explicit call after it opens the tab.
    if (!uiDressUpTabs.empty())
        if (TK::UI::Toggle::ToggleStringTab* first = uiDressUpTabs.front().Get()) first->SetIsOn(true);
    OnSelectDressUpType("Portrait");
    tabTokens_.clear();
    for (const auto& ref : uiDressUpTabs) {
        TK::UI::Toggle::ToggleStringTab* tab = ref.Get();
        // A missing tab still gets an empty token, which keeps the two lists in step by index.
        // With three tabs and the second one missing, the third tab's token sits at index 2, where
        // OnWillHide looks for it.
        tabTokens_.push_back(tab ? tab->ActOnSelect.Add(this, &UIEditDesktopDressUp::OnSelectDressUpType)
                                 : Engine::EventHandlerId{});
    }
}

void UIEditDesktopDressUp::OnWillHide() {
    ReleaseAllModels();
    // Bounded by both sizes: if no tokens were stored, the loop does nothing.
    for (std::size_t i = 0; i < uiDressUpTabs.size() && i < tabTokens_.size(); ++i)
        if (TK::UI::Toggle::ToggleStringTab* tab = uiDressUpTabs[i].Get()) tab->ActOnSelect.Remove(tabTokens_[i]);
    tabTokens_.clear();
    // The desktop reloads the saved items before the selections go.
    if (bus_) bus_->Fire(BusinessLogic::Signals::OnHideEditDesktopDressUpSignal());
    if (bgSelector_) bgSelector_->UnSelect();
    if (lineSelector_) lineSelector_->UnSelect();
    if (portraitSelector_) portraitSelector_->UnSelect();
    if (portraitBoxSelector_) portraitBoxSelector_->UnSelect();
    UiDialog::OnWillHide();
}

void UIEditDesktopDressUp::OnSelectDressUpType(const std::string& key) {
    // Choosing the tab that is already open does not refresh its grid again.
    if (key.empty() || key == currentSelectedTab_) return;
    const bool portrait = key == "Portrait", box = key == "PortraitBox", bg = key == "Background", line = key == "Line";
    // An unknown key leaves before any grid is touched, so the current tab stays. Past this line
    // exactly one of the four flags is true, and the ShowGrid calls leave one grid on.
    if (!portrait && !box && !bg && !line) return;
    ShowGrid(uiDesktopPortraitGrid, portrait);
    ShowGrid(uiDesktopPortraitBoxGrid, box);
    ShowGrid(uiDesktopBgGrid, bg);
    ShowGrid(uiDesktopLineGrid, line);
    currentSelectedTab_ = key;
    // Only the grid now showing is refreshed, once it has been made active. The last branch needs
    // no test of its own: for "Line" the first three fail and the line grid is what remains.
    if (portrait) {
        if (auto* g = uiDesktopPortraitGrid.Get()) g->Refresh();
    } else if (box) {
        if (auto* g = uiDesktopPortraitBoxGrid.Get()) g->Refresh();
    } else if (bg) {
        if (auto* g = uiDesktopBgGrid.Get()) g->Refresh();
    } else if (auto* g = uiDesktopLineGrid.Get()) {
        g->Refresh();
    }
}

void UIEditDesktopDressUp::InitAllModels() {
    if (auto* g = uiDesktopBgGrid.Get()) g->InitModels();
    if (auto* g = uiDesktopLineGrid.Get()) g->InitModels();
    if (auto* g = uiDesktopPortraitGrid.Get()) g->InitModels();
    if (auto* g = uiDesktopPortraitBoxGrid.Get()) g->InitModels();
}

void UIEditDesktopDressUp::ReleaseAllModels() {
    // Mirrors InitAllModels; a new grid has to be added to both, and to the tab switch above.
    if (auto* g = uiDesktopBgGrid.Get()) g->ReleaseModels();
    if (auto* g = uiDesktopLineGrid.Get()) g->ReleaseModels();
    if (auto* g = uiDesktopPortraitGrid.Get()) g->ReleaseModels();
    if (auto* g = uiDesktopPortraitBoxGrid.Get()) g->ReleaseModels();
}

void UIEditDesktopDressUp::Save() {
    if (tips_) tips_->Show(kSaved, Defined::TipUiType::Normal);
    // All four choices are written whichever tab is open, including those the user did not change.
    if (desktop_) {
        desktop_->SaveBg(IdOf(bgSelector_));
        desktop_->SaveLine(IdOf(lineSelector_));
        desktop_->SavePortrait(IdOf(portraitSelector_));
        desktop_->SavePortraitBox(IdOf(portraitBoxSelector_));
    }
    // The choices are stored even during an animation; only the Hide call is skipped then.
    if (!IsShowingAnimation()) Hide();
}

void UIEditDesktopDressUp::TryToHide() {
    // A press during an animation is dropped, not queued, so it has to be repeated once the
    // animation ends.
    if (!IsShowingAnimation()) Hide();
}

// ---- the screen's container ----

void UIEditDesktopDressUpInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    // AsSingle gives one selector per config type in this container, so the dialog and whatever
    // else is injected from it share one selection. The template argument keeps the four apart.
    c.Bind<Shop::ListSelector<Config::DesktopBackgroundConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::DesktopLineConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::PortraitConfig>>().AsSingle();
    c.Bind<Shop::ListSelector<Config::PortraitBoxConfig>>().AsSingle();
    // Without a detail object the binding is left out, so no null instance is registered.
    if (UIDesktopDressUpItemDetail* detail = uiDesktopDressUpItemDetail.Get())
        c.Bind<UIDesktopDressUpItemDetail>().FromInstance(detail);
}

// ---- the entrance ----

void UIEditDesktopDressUpEntrance::DescribeType(Engine::TypeBuilder<UIEditDesktopDressUpEntrance>& t) {
    t.Field("btn", &UIEditDesktopDressUpEntrance::btn)
        .Field("redDotEffect", &UIEditDesktopDressUpEntrance::redDotEffect)
        .Field("redDotCanvasGroup", &UIEditDesktopDressUpEntrance::redDotCanvasGroup);
}

void UIEditDesktopDressUpEntrance::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener(this, &UIEditDesktopDressUpEntrance::OnClick);
}

void UIEditDesktopDressUpEntrance::OnClick() {
    // Does nothing while launcher_ is not set.
    if (launcher_) launcher_->Prepare(Defined::UiDialogType::UIEditDesktopDressUp).SetShowOption(kShowOption).Launch();
}

void UIEditDesktopDressUpEntrance::Start() {
    // Set before the call, which would otherwise return early. The last value is then replayed: if
    // true was reported before Start, the alpha is already 1 and the effect now plays as well.
    started_ = true;
    OnRedDotValueChanged(redDotOn_);
}

void UIEditDesktopDressUpEntrance::OnRedDotValueChanged(bool value) {
    redDotOn_ = value;
    // The dot is hidden through its alpha, so its object's active state is not changed here. This
    // part also runs before Start.
    if (Engine::CanvasGroup* group = redDotCanvasGroup.Get()) group->SetAlpha(value ? 1.0f : 0.0f);
    // The effect's clip player wakes after the red dot first reports: Start plays it then.
    if (!started_) return;
    Effect::UiAnimationEffect* effect = redDotEffect.Get();
    if (!effect) return;
    if (value) {
        // Each true reported after Start calls Play again, whether or not the effect is already
        // playing.
        effect->Play();
    } else if (effect->IsPlaying()) {
        // Reached only while the effect plays, so replaying false from Start leaves an idle effect
        // alone.
        effect->Stop();
    }
}

}  // namespace Brevant::UI::DressUp

namespace {
// The constant exists for its initializer, which registers the handler during static
// initialization.
const bool kInvokables = [] {
    using Brevant::UI::DressUp::UIEditDesktopDressUpEntrance;
    // The string is the name used for the registration and is separate from the method's C++ name,
    // so renaming the method does not change it.
    Engine::RegisterInvokable<UIEditDesktopDressUpEntrance>("OnRedDotValueChanged",
                                                           &UIEditDesktopDressUpEntrance::OnRedDotValueChanged);
    return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIEditDesktopDressUp);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIEditDesktopDressUp);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIEditDesktopDressUpInstaller);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIEditDesktopDressUpEntrance);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIEditDesktopDressUpEntrance);
