/*
 * Fills the home screen with app icons and hides it behind full-screen apps. Showing the dialog
 * hands a configuration to Desktop, whose layout pass unlocks what it may, takes icon copies from
 * the pool and gives each a callback that leads a tap back to the launcher. A picked app item
 * repeats that pass, while launcher events between OnDidShow and OnDidHide switch visibility.
 * Icons ask the item getter for ownership themselves. Configurations are kept as plain pointers
 * and must outlive the desktop and its icons.
 */
#include "ui/shell/Desktop.h"

#include <algorithm>
#include <cmath>

#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/items/ItemBase.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/Notification.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/app/ItemApp.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/StateWatchers.h"
#include "ui/widgets/WidgetSprites.h"

ENGINE_REGISTER_TYPE(Brevant::UI::App::TileLayoutCellView);
ENGINE_REGISTER_TYPE(Brevant::UI::App::UIAppIcon);
ENGINE_INJECTABLE(Brevant::UI::App::UIAppIcon);
ENGINE_REGISTER_TYPE(Brevant::UI::App::AppIconFactory);
ENGINE_REGISTER_TYPE(Brevant::UI::App::Desktop);
ENGINE_INJECTABLE(Brevant::UI::App::Desktop);

namespace {
const bool kInvokables = [] {
    Engine::RegisterInvokable<Brevant::UI::App::UIAppIcon>("OnLaunch", &Brevant::UI::App::UIAppIcon::OnLaunch);
    return true;
}();
}  // namespace

namespace Brevant::UI::App {

using TK::Notification::NotifyKeys;

namespace {

// Rounds to the nearest whole tile and never goes below one, so {1.5, 0.2} becomes 2 by 1 and a
// zero or negative size still covers a tile.
TK::UI::Layout::TileSize TilesOf(Engine::Vector2 cellSize) {
    return {std::max(1, static_cast<int>(std::lround(cellSize.x))), std::max(1, static_cast<int>(std::lround(cellSize.y)))};
}

}  // namespace

void DeclareDesktopSignals(Engine::SignalBus& bus) {
    bus.DeclareSignal<OnDesktopVisibleStateChangedSignal>().OptionalSubscriber();
}

std::string DesktopIconName(const std::string& name) {
    // Counted in characters, not bytes: the names are Chinese.
    std::vector<std::size_t> starts;
    // UTF-8 continuation bytes have the form 10xxxxxx, so each byte that is not one starts a
    // character. "聊天" is six bytes with starts 0 and 3, and is split at byte 3.
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
    if (starts.size() != 2) return name;
    return name.substr(0, starts[1]) + "  " + name.substr(starts[1]);
}

TK::UI::Layout::TileSize TileLayoutCellView::GetTileLayoutCellSize() const { return TilesOf(cellSize); }

// ---- the icon ----

void UIAppIcon::DescribeType(Engine::TypeBuilder<UIAppIcon>& t) {
    t.Field("imgIcon", &UIAppIcon::imgIcon)
        .Field("txtName", &UIAppIcon::txtName)
        .Field("redDot", &UIAppIcon::redDot)
        .Field("redDotWatcher", &UIAppIcon::redDotWatcher)
        .Field("cellSize", &UIAppIcon::cellSize)
        .Field("receiver", &UIAppIcon::receiver);
}

TK::UI::Layout::TileSize UIAppIcon::GetTileLayoutCellSize() const { return TilesOf(cellSize); }

// False until both the getter and a configuration are set, so an icon that is enabled before
// Configure counts as not owned.
bool UIAppIcon::Owned() const { return appConfig_ && itemGetter_ && itemGetter_->HasItem(appConfig_->Id); }

void UIAppIcon::Configure(const Config::AppConfig& config, LaunchCallback onLaunch) {
    GetGameObject().SetName(config.Name);
    appConfig_ = &config;
    onLaunch_ = std::move(onLaunch);
    if (Engine::Text* label = txtName.Get(); label && !config.Name.empty()) label->SetText(DesktopIconName(config.Name));
    const Config::AppIconConfig* icon = config.AppIconConfig.Get();
    if (Engine::Image* image = imgIcon.Get(); image && icon && !icon->Image.empty()) {
        // A picture the catalogue lacks is logged by name once and leaves the neutral look.
        image->SetSprite(LoadRecordSprite(icon->Image, &pictureHold_));
        image->SetPreserveAspect(true);
    }
    // A pooled icon may still show the dot of the app it stood for before, so it is hidden first
    // and comes back only for an owned app.
    if (Engine::GameObject* dot = redDot.Get()) dot->SetActive(false);
    if (Owned()) RefreshRedDot();
}

void UIAppIcon::RefreshRedDot() {
    const Config::AppIconConfig* icon = appConfig_ ? appConfig_->AppIconConfig.Get() : nullptr;
    Engine::GameObject* dot = redDot.Get();
    if (!icon || icon->UnreadKey <= 0) {
        if (dot) dot->SetActive(false);
        return;
    }
    if (dot) dot->SetActive(true);
    if (UIRedDotWatcher* watcher = redDotWatcher.Get()) watcher->SetRedDotId(icon->UnreadKey);
}

void UIAppIcon::OnEnable() {
    // A pooled icon can be enabled many times; the flag lets the ownership check and the
    // registration happen on the first enable alone, so picks are not registered for twice.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (Owned()) return;
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(NotifyKeys::kOnItemPicked, TK::Notification::NotificationCallback(this, &UIAppIcon::OnItemPicked));
}

void UIAppIcon::OnItemPicked(const TK::Notification::Notification& n) {
    const auto* picked = n.Data.As<TK::GameBase::ItemBase>();
    if (picked && appConfig_ && picked->ItemId() == appConfig_->Id) RefreshRedDot();
}

void UIAppIcon::OnLaunch() {
    if (!appConfig_) return;
    // Ownership is asked at the tap, not remembered from Configure, so an app picked up meanwhile
    // launches at once.
    if (!Owned()) {
        if (tip_) tip_->Show(AppLocked, Defined::TipUiType::Warning);
        return;
    }
    if (onLaunch_) onLaunch_(*appConfig_);
}

const Engine::GameObject* AppIconFactory::GetPrefab(const Config::AppConfig& config) const {
    const Config::AppIconConfig* icon = config.AppIconConfig.Get();
    const Defined::IconSizeType size = icon ? icon->IconSizeType : Defined::IconSizeType::Size1X1;
    if (size == Defined::IconSizeType::Size1X1 && appIcon1x1.Get()) return appIcon1x1.Get();
    TK::TKLog::LogError("没有找到Id为{0}的app图标预制", config.Id);
    return nullptr;
}

// ---- the desktop ----

void Desktop::DescribeType(Engine::TypeBuilder<Desktop>& t) {
    t.Field("parent", &Desktop::parent)
        .Field("appIconFactory", &Desktop::appIconFactory)
        .Field("pool", &Desktop::pool)
        .Field("receiver", &Desktop::receiver);
}

void Desktop::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // any_cast matches the exact type: the parameter must be a vector of any whose first entry
    // holds a const Config::AppConfig*, not a DesktopConfig*. Anything else returns with neither a
    // layout nor a registration.
    const auto* list = std::any_cast<std::vector<std::any>>(&param);
    if (!list || list->empty()) return;
    const auto* config = std::any_cast<const Config::AppConfig*>(&list->front());
    if (!config || !*config) return;
    Configure(**config);
    // Registered after the first layout, whose own unlocks must not lay it out again.
    if (Support::Notification::NotificationAgent* agent = receiver.Get())
        agent->RegisterNotification(NotifyKeys::kOnItemPicked, TK::Notification::NotificationCallback(this, &Desktop::OnAppUnlock));
}

void Desktop::Configure(const Config::AppConfig& config) {
    const auto* desktop = dynamic_cast<const Config::DesktopConfig*>(&config);
    if (!desktop) {
        TK::TKLog::LogError("[Desktop]{0}({1}) is no desktop configuration: nothing to lay out", config.Name, config.Id);
        return;
    }
    appConfig_ = desktop;
    LayOut();
}

void Desktop::LayOut() {
    // A pick inside the layout (an auto-unlock) asks for one more pass instead of nesting one.
    if (layingOut_) {
        // A nested pass would clear the icons of the pass still running and lay out every app,
        // after which the outer loop would add its remaining ones a second time.
        layOutAgain_ = true;
        return;
    }
    layingOut_ = true;
    do {
        // Reset before the work, so only a pick during this pass asks for another. The next pass
        // finds the unlocked app owned and does not unlock it again, which ends the loop.
        layOutAgain_ = false;
        ClearIcons();
        Engine::SpawnPool* iconPool = pool.Get();
        Engine::Transform* under = parent.Get();
        const AppIconFactory* factory = appIconFactory.Get();
        if (!appConfig_ || !iconPool || !under || !factory || !itemUpdater_) {
            TK::TKLog::LogError("[Desktop]the desktop's layout, pool, icon factory or items are missing");
            // Leaving by break still reaches the reset of layingOut_ below; a return would keep it
            // true and turn each later LayOut into a mere request.
            break;
        }
        for (const auto& ref : appConfig_->AppConfigs) {
            const Config::AppConfig* app = ref.Get();
            if (!app) continue;
            if (!itemUpdater_->HasItem(app->Id)) {
                if (!app->AutoUnlock) continue;
                itemUpdater_->UnlockItem(app->Id);
            }
            // Comes after the unlock, so an auto-unlock app that is not displayed still becomes
            // owned.
            if (!app->DisplayOnDesktop) continue;
            if (PictureMissing(*app)) continue;
            const Engine::GameObject* prefab = factory->GetPrefab(*app);
            if (!prefab) continue;
            Engine::GameObject* copy = iconPool->Spawn(*prefab, &under->GetGameObject());
            UIAppIcon* icon = copy ? copy->GetComponent<UIAppIcon>() : nullptr;
            if (!icon) continue;
            const Engine::Ref<Desktop> self(this);
            icon->Configure(*app, [self](const Config::AppConfig& launched) {
                if (Desktop* desktop = self.Get(); desktop && desktop->appLauncher_) desktop->appLauncher_->Launch(launched);
            });
            // A copy reused from the pool may sit anywhere among the children; moving each to the
            // end as it is configured makes sibling order follow the list, which Icons reads back.
            copy->GetTransform().SetAsLastSibling();
        }
    } while (layOutAgain_);
    layingOut_ = false;
}

// An icon whose picture the catalogue lacks is left out, with one error naming the picture; the
// rest of the home screen still opens.
bool Desktop::PictureMissing(const Config::AppConfig& app) {
    const Config::AppIconConfig* icon = app.AppIconConfig.Get();
    const Engine::AssetDatabase* database = Engine::AssetDatabase::TryCurrent();
    if (!icon || icon->Image.empty() || !database || database->Contains(icon->Image)) return false;
    // The set is keyed by picture, so two apps sharing a missing one give a single error, naming
    // the first app, though both are left out.
    if (missingPictures_.insert(icon->Image).second)
        TK::TKLog::LogError("[Desktop]{0}({1})的图标图片{2}不存在，此图标不显示", app.Name, app.Id, icon->Image);
    return true;
}

void Desktop::ClearIcons() {
    Engine::SpawnPool* iconPool = pool.Get();
    Engine::Transform* under = parent.Get();
    if (!iconPool || !under) return;
    std::vector<Engine::GameObject*> spawned;
    const Engine::GameObject& holder = under->GetGameObject();
    // Collected first and returned afterwards, since despawning may alter the child list being
    // indexed. Children the pool did not spawn stay.
    for (std::size_t i = 0; i < holder.ChildCount(); ++i)
        if (iconPool->IsSpawned(holder.GetChild(i))) spawned.push_back(&holder.GetChild(i));
    for (Engine::GameObject* go : spawned) iconPool->Despawn(*go);
}

std::vector<UIAppIcon*> Desktop::Icons() const {
    std::vector<UIAppIcon*> icons;
    if (Engine::Transform* under = parent.Get()) {
        const Engine::GameObject& holder = under->GetGameObject();
        for (std::size_t i = 0; i < holder.ChildCount(); ++i)
            if (holder.GetChild(i).ActiveSelf())
                if (UIAppIcon* icon = holder.GetChild(i).GetComponent<UIAppIcon>()) icons.push_back(icon);
    }
    return icons;
}

void Desktop::OnDidShow(const std::any& param) {
    UiDialog::OnDidShow(param);
    if (!appLauncher_) return;
    // The handlers capture this, so the connections are held in members; assigning over them on a
    // second show replaces the old ones, and OnDidHide drops both.
    showed_ = appLauncher_->OnAppShowedEvent.Connect([this](const Config::AppConfig* config) { OnAppShowed(config); });
    willHide_ = appLauncher_->OnAppWillHideEvent.Connect([this](const Config::AppConfig* config) { OnAppHidden(config); });
}

void Desktop::OnDidHide() {
    showed_ = {};
    willHide_ = {};
    UiDialog::OnDidHide();
}

void Desktop::OnAppShowed(const Config::AppConfig* config) {
    if (config && config->IsFullScreen) SetVisible(false);
}

void Desktop::OnAppHidden(const Config::AppConfig* config) {
    if (!config || config->IsFullScreen) SetVisible(true);
}

void Desktop::SetVisible(bool visible) {
    visible_ = visible;
    const float scale = visible ? 1.0F : 0.0F;
    // Scaling leaves the object active, so hiding disables no component and no OnEnable runs again
    // on return.
    GetGameObject().GetTransform().SetLocalScale({scale, scale, scale});
    // Fired last, so a subscriber already sees the new state, and on each call, even when the
    // visibility did not change.
    if (signalBus_) signalBus_->Fire(OnDesktopVisibleStateChangedSignal(visible));
}

void Desktop::OnAppUnlock(const TK::Notification::Notification& n) {
    if (n.Data.As<BusinessLogic::App::ItemApp>()) LayOut();
}

}  // namespace Brevant::UI::App
