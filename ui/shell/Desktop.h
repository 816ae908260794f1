#pragma once

// The phone's home screen: one icon per app of its DesktopConfig that the player owns and that
// is meant to be shown there, in list order, on a tile layout. Apps marked for automatic
// unlocking are unlocked whenever the icons are laid out. The desktop is no UIApp: the app
// launcher opens it with its DesktopConfig at game start and closing every app leaves it.
//
// - Icons are spawned from the desktop's pool under its layout parent and all returned to the
//   pool (then laid out again) whenever an app item is picked; other items change nothing.
// - While the top app that showed last is a full-screen one the desktop is scaled to 0 and
//   OnDesktopVisibleStateChangedSignal says Visible false; when a full-screen app (or one that
//   was not on the launcher's stack) starts to hide it comes back and says true.
// - An icon size without a template: "没有找到Id为{0}的app图标预制" and that app has no icon;
//   an app without icon config gets the plain 1x1 icon without picture or red dot.
// - A tap on the icon of an app that is not owned shows "APP稍后就绪，暂时无法使用" (a Warning
//   tip) and launches nothing.

#include <any>
#include <cstdint>
#include <set>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/layout/ITileLayoutCellView.h"
#include "framework/dialogs/UiDialog.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class GameObject;
class Image;
class SignalBus;
class SpawnPool;
class Text;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace TK::Notification {
class Notification;
}
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI {
class UIRedDotWatcher;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::App {

struct OnDesktopVisibleStateChangedSignal {
    ENGINE_STRUCT(OnDesktopVisibleStateChangedSignal)
    explicit OnDesktopVisibleStateChangedSignal(bool visible = true) : Visible(visible) {}
    bool Visible = true;
};

// The desktop's signals: OnDesktopVisibleStateChangedSignal, which may fire without subscriber.
void DeclareDesktopSignals(Engine::SignalBus& bus);

// "AB" for a two-character name becomes "A  B"; other names stay as they are.
std::string DesktopIconName(const std::string& name);

// A plain tile of the layout: the tiles it covers.
class TileLayoutCellView : public Engine::Component, public TK::UI::Layout::ITileLayoutCellView {
    ENGINE_TYPE(TileLayoutCellView, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<TileLayoutCellView>& t) { t.Field("cellSize", &TileLayoutCellView::cellSize); }
    Engine::Vector2 cellSize{1, 1};
    TK::UI::Layout::TileSize GetTileLayoutCellSize() const override;
};

class UIAppIcon : public Engine::Component, public TK::UI::Layout::ITileLayoutCellView {
    ENGINE_TYPE(UIAppIcon, Engine::Component)
public:
    static constexpr const char* AppLocked = "APP稍后就绪，暂时无法使用";
    using LaunchCallback = std::function<void(const Config::AppConfig&)>;

    static void DescribeType(Engine::TypeBuilder<UIAppIcon>& t);
    void Construct(TK::GameBase::IItemGetter* itemGetter, MessageBox::TipUi::ITipUi* tip) {
        itemGetter_ = itemGetter;
        tip_ = tip;
    }

    // ---- authored ----
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> txtName;  // may be absent
    Engine::Ref<Engine::GameObject> redDot;  // shown when the app has a red-dot node
    Engine::Ref<UIRedDotWatcher> redDotWatcher;
    Engine::Vector2 cellSize{1, 1};
    Engine::Ref<Support::Notification::NotificationAgent> receiver;

    // Names the object after the app, shows its name and picture, binds its red dot.
    void Configure(const Config::AppConfig& config, LaunchCallback onLaunch);
    // The button's action: launches an owned app, else the warning tip.
    void OnLaunch();
    // Shows the red-dot object and follows the icon's node when it has one, else hides it.
    void RefreshRedDot();

    const Config::AppConfig* AppConfig() const { return appConfig_; }
    TK::UI::Layout::TileSize GetTileLayoutCellSize() const override;

protected:
    void OnEnable() override;

private:
    bool Owned() const;
    void OnItemPicked(const TK::Notification::Notification& n);

    TK::GameBase::IItemGetter* itemGetter_ = nullptr;
    MessageBox::TipUi::ITipUi* tip_ = nullptr;
    const Config::AppConfig* appConfig_ = nullptr;
    LaunchCallback onLaunch_;
    Engine::AssetHold pictureHold_;  // the picture stays loaded for the next layout
    bool enabledOnce_ = false;
};

// The icon template of each icon size; only the 1x1 one exists.
class AppIconFactory : public Engine::Component {
    ENGINE_TYPE(AppIconFactory, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<AppIconFactory>& t) { t.Field("appIcon1x1", &AppIconFactory::appIcon1x1); }
    Engine::Ref<Engine::GameObject> appIcon1x1;  // a template ({"template": key})

    // The template of the app's icon size, or null (logged) for a size without one.
    const Engine::GameObject* GetPrefab(const Config::AppConfig& config) const;
};

class Desktop : public TK::GameBase::UiDialog, public BusinessLogic::App::IApp {
    ENGINE_TYPE(Desktop, TK::GameBase::UiDialog, BusinessLogic::App::IApp)
public:
    static void DescribeType(Engine::TypeBuilder<Desktop>& t);
    void Construct(BusinessLogic::App::IAppLauncher* appLauncher, TK::GameBase::IItemUpdater* itemUpdater,
                   Engine::SignalBus* signalBus) {
        appLauncher_ = appLauncher;
        itemUpdater_ = itemUpdater;
        signalBus_ = signalBus;
    }

    // ---- authored ----
    Engine::Ref<Engine::Transform> parent;
    Engine::Ref<AppIconFactory> appIconFactory;
    Engine::Ref<Engine::SpawnPool> pool;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;

    void OnWillShow(const std::any& param) override;
    void OnDidShow(const std::any& param) override;
    void OnDidHide() override;

    // IApp: lays the icons out from a DesktopConfig (anything else: logged, nothing changes).
    void Configure(const Config::AppConfig& config) final;
    void Quit() final {}
    void HandleUri(const Defined::Uri&) override {}

    const Config::DesktopConfig* ShownConfig() const { return appConfig_; }
    bool Visible() const { return visible_; }
    // The icons now, in place order.
    std::vector<UIAppIcon*> Icons() const;

private:
    void LayOut();
    void ClearIcons();
    void OnAppShowed(const Config::AppConfig* config);
    void OnAppHidden(const Config::AppConfig* config);
    void OnAppUnlock(const TK::Notification::Notification& n);
    void SetVisible(bool visible);
    bool PictureMissing(const Config::AppConfig& app);

    BusinessLogic::App::IAppLauncher* appLauncher_ = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
    const Config::DesktopConfig* appConfig_ = nullptr;
    Engine::EventConnection showed_;
    Engine::EventConnection willHide_;
    bool visible_ = true;
    bool layingOut_ = false;
    bool layOutAgain_ = false;
    std::set<std::string> missingPictures_;  // each named once, not at every layout
};

}  // namespace Brevant::UI::App
