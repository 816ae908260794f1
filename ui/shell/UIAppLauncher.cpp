/*
 * Opens phone app screens from a config, an id, a jump target or a url, and tracks which apps are
 * open. Every route ends in LaunchWith, which gets the prefab, prepares a dialog, records the
 * config in openedApps, hooks the dialog's events and shows it. When a dialog is about to hide,
 * its hook takes the config off openedApps and tells the listeners. Prepared launch settings
 * belong to the launcher, which clears out old ones at the next Prepare.
 */
#include "ui/shell/UIAppLauncher.h"

#include <algorithm>
#include <cctype>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/IConfigGetter.h"
#include "framework/logging/TKLog.h"
#include "framework/pools/Pools.h"
#include "logic/schedule/JumpTargetToUrl.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "ui/shell/UIApp.h"

namespace Brevant::UI::AppLauncher {

using TK::GameBase::UiDialog;
using TK::GameBase::UiDialogHandlePtr;

namespace {
// Ignores case. The size test keeps std::equal from reading past b, and the casts are needed
// because tolower is undefined for most negative char values.
bool SameScheme(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// ---- launch settings ----

UIAppLaunchSettings::UIAppLaunchSettings(UIAppLauncher& launcher_, const Config::AppConfig* appConfig_)
    : launcher(&launcher_), appConfig(appConfig_), preparedFrame_(Engine::Time::Current().FrameCount()) {}

// Puts the app config ahead of the caller's arguments, where AppConfigOf looks for it: {a, b}
// becomes {config, a, b}. A second call replaces the first list.
BusinessLogic::App::IAppLaunchSettings& UIAppLaunchSettings::SetArguments(std::vector<std::any> arguments) {
    param.clear();
    param.emplace_back(appConfig);
    for (std::any& a : arguments) param.push_back(std::move(a));
    hasParam = true;
    return *this;
}

void UIAppLaunchSettings::Launch() {
    if (launched_) {
        TK::TKLog::LogWarning("[UIAppLauncher]launch settings are launched once");
        return;
    }
    // Set before the checks below, so a failed attempt uses up the settings too and SweepSettings
    // may drop them.
    launched_ = true;
    UIAppLauncher* owner = launcher.Get();
    if (!owner) return;
    if (!appConfig) {
        TK::TKLog::LogError("[UIAppLauncher]no app config to launch");
        return;
    }
    // The list is passed as a copy, and no member is read after the call: a Prepare made during
    // the showing may already delete these settings, since they count as launched.
    owner->LaunchWith(*appConfig, hasParam ? std::any(param) : std::any());
}

// ---- the launcher ----

void UIAppLauncher::Construct(TK::Interface::IConfigGetter& configGetter_,
                              Config::Helper::ConfigCollectionFactory& configCollectionFactory_) {
    configGetter = &configGetter_;
    configCollectionFactory = &configCollectionFactory_;
}

UIAppLauncher::~UIAppLauncher() = default;

void UIAppLauncher::Launch(const Config::AppConfig& config) {
    LaunchWith(config, std::vector<std::any>{std::any(&config)});
}

// The returned reference is to settings the launcher owns, and a Prepare in a later frame deletes
// them, so they should be filled and launched in the same frame. An unknown id still yields
// settings, whose Launch then only logs an error.
BusinessLogic::App::IAppLaunchSettings& UIAppLauncher::Prepare(std::int32_t appId) {
    SweepSettings();
    const Config::AppConfig* config = configGetter ? configGetter->GetConfig<Config::AppConfig>(appId) : nullptr;
    if (!config) TK::TKLog::LogError("[UIAppLauncher]no app of id {0}", appId);
    settings_.push_back(std::make_unique<UIAppLaunchSettings>(*this, config));
    return *settings_.back();
}

void UIAppLauncher::Launch(std::int32_t appId) {
    const Config::AppConfig* config = configGetter ? configGetter->GetConfig<Config::AppConfig>(appId) : nullptr;
    if (!config) {
        TK::TKLog::LogError("[UIAppLauncher]no app of id {0}", appId);
        return;
    }
    Launch(*config);
}

// Goes by openedApps, so an app stops counting as alive when its hiding begins, not when it has
// finished.
bool UIAppLauncher::IsAppAlive(std::int32_t appId) const {
    return std::any_of(openedApps.begin(), openedApps.end(),
                       [appId](const Config::AppConfig* c) { return c && c->Id == appId; });
}

void UIAppLauncher::Launch(Defined::JumpTarget target) {
    OpenUrl(BusinessLogic::Schedule::JumpTargetToUrl::Convert(target).value_or(std::string()));
}

UiDialog* UIAppLauncher::LaunchWith(const Config::AppConfig& config, const std::any& argument) {
    TK::GameBase::UiManager* manager = uiManager.Get();
    if (!manager) {
        TK::TKLog::LogError("[UIAppLauncher]{0}: no dialog manager for the apps", config.Name);
        return nullptr;
    }
    auto prefab = templates_.Get(config.UiPrefab);
    if (!prefab) {
        TK::TKLog::LogError("[UIAppLauncher]App {0}({1}) 的界面无法打开: {2}", config.Name, config.Id, prefab.ErrorText());
        return nullptr;
    }
    UiDialog* dialog = manager->Prepare(**prefab, true);
    if (!dialog) return nullptr;
    // Showing an open app again replaces it on the stack as the manager replaces its entry.
    std::erase_if(openedApps, [&config](const Config::AppConfig* c) { return c && c->Id == config.Id; });
    // Wired before the show: a custom entrance may end at once.
    openedApps.push_back(&config);
    // The config is already recorded at this point, so OnAppShowed finds it at the back of
    // openedApps even if the event fires during Show.
    Wire(*dialog, config);
    if (!manager->Show(dialog, argument, showOption)) {
        // Takes back the entry made before the show; otherwise IsAppAlive would go on reporting an
        // app that never appeared.
        std::erase(openedApps, &config);
        return nullptr;
    }
    return dialog;
}

void UIAppLauncher::Wire(UiDialog& dialog, const Config::AppConfig& config) {
    auto it = std::find_if(wirings_.begin(), wirings_.end(), [&dialog](const Wiring& w) { return w.dialog == &dialog; });
    if (it == wirings_.end()) {
        // Entries whose dialog is gone are dropped before a new one is added. Both steps can
        // invalidate iterators, so the new entry's position is taken afresh afterwards.
        std::erase_if(wirings_, [](const Wiring& w) { return !w.dialog; });
        wirings_.push_back({&dialog, &config, {}, {}});
        it = wirings_.end() - 1;
    }
    // A recycled dialog carries each handler once.
    Unwire(*it);
    // A reused dialog may now stand for another app, and OnAppWillHide reads the config from this
    // entry.
    it->config = &config;
    const Engine::Ref<UIAppLauncher> self(this);
    it->didShow = dialog.OnDidShowEvent.Add([self](const std::any&) {
        if (UIAppLauncher* launcher = self.Get()) launcher->OnAppShowed();
    });
    const Engine::Ref<UiDialog> hiding(&dialog);
    it->willHide = dialog.OnWillHideEvent.Add([self, hiding] {
        if (UIAppLauncher* launcher = self.Get()) launcher->OnAppWillHide(hiding.Get());
    });
}

// Clearing the handles makes a repeated call harmless, as does a new entry with empty handles. If
// the dialog is gone there is nothing to remove from.
void UIAppLauncher::Unwire(Wiring& wiring) {
    if (UiDialog* dialog = wiring.dialog.Get()) {
        if (wiring.didShow) dialog->OnDidShowEvent.Remove(wiring.didShow);
        if (wiring.willHide) dialog->OnWillHideEvent.Remove(wiring.willHide);
    }
    wiring.didShow = {};
    wiring.willHide = {};
}

void UIAppLauncher::OnAppShowed() {
    if (OnAppShowedEvent.Empty() || openedApps.empty()) return;
    // Listeners receive the last entry, which is the most recently launched app still open.
    OnAppShowedEvent.Invoke(openedApps.back());
}

void UIAppLauncher::OnAppWillHide(const UiDialog* dialog) {
    const Config::AppConfig* config = nullptr;
    for (const Wiring& w : wirings_) {
        if (w.dialog.Get() == dialog) config = w.config;
    }
    auto it = config ? std::find(openedApps.rbegin(), openedApps.rend(), config) : openedApps.rend();
    if (it == openedApps.rend()) {
        // Reached when no open app belongs to the dialog; listeners are still told of the hiding,
        // with null.
        OnAppWillHideEvent.Invoke(nullptr);
        return;
    }
    // A reverse iterator's base lies one past its element, hence the step: in [A, B, C] with it at
    // C, it.base() is the end and std::next(it).base() is C. Erasing comes before the event, so a
    // listener asking IsAppAlive no longer finds this entry.
    openedApps.erase(std::next(it).base());
    OnAppWillHideEvent.Invoke(config);
}

void UIAppLauncher::KillAll() {
    TK::GameBase::UiManager* manager = uiManager.Get();
    if (!manager) return;
    TK::GameBase::PooledList<UiDialogHandlePtr> handles = TK::GameBase::ListPool<UiDialogHandlePtr>::Claim(8);
    // The handles are first gathered into a separate pooled list, so hiding dialogs does not alter
    // the list being walked. The search goes by dialog type, not by openedApps.
    manager->FindHandles<App::UIApp>(*handles);
    for (const UiDialogHandlePtr& handle : *handles) {
        if (UiDialog* dialog = handle ? handle->Dialog.Get() : nullptr) dialog->Hide();
    }
}

const Config::AppConfig* UIAppLauncher::FindAppByScheme(std::string_view scheme) const {
    const Config::AppConfig* found = nullptr;
    if (configCollectionFactory) {
        auto* all = configCollectionFactory->CreateConfigCollection<Config::AppConfig>();
        for (const Config::AppConfig* config : *all) {
            // The first match wins. Apps without a scheme are skipped, so an empty scheme finds
            // none.
            if (config && !config->UrlScheme.empty() && SameScheme(config->UrlScheme, scheme)) {
                found = config;
                break;
            }
        }
        // The loop breaks instead of returning, so the collection is disposed of whether or not a
        // match was found.
        all->Dispose();
    }
    if (!found) TK::TKLog::LogError("未找到 UrlScheme 为 " + std::string(scheme) + " 的 App");
    return found;
}

void UIAppLauncher::OpenUrl(std::string_view url) {
    const std::optional<Defined::Uri> uri = Defined::Uri::Parse(url);
    if (!uri) {
        TK::TKLog::LogError("url解析失败," + std::string(url));
        return;
    }
    const Config::AppConfig* config = FindAppByScheme(uri->scheme);
    if (!config) return;
    UiDialog* dialog = LaunchWith(*config, std::vector<std::any>{std::any(config)});
    // A failed launch gives null, and casting null gives null, so one test covers both that and a
    // dialog that is not an app. The uri is handed over only after the show.
    if (auto* app = dynamic_cast<BusinessLogic::App::IApp*>(dialog)) app->HandleUri(*uri);
}

void UIAppLauncher::SweepSettings() {
    const std::int64_t frame = Engine::Time::Current().FrameCount();
    // Settings prepared in the current frame and not yet launched stay, because a caller may still
    // hold a reference to them.
    std::erase_if(settings_, [frame](const std::unique_ptr<UIAppLaunchSettings>& s) {
        return s->Launched() || s->PreparedFrame() < frame;
    });
}

void UIAppLauncher::OnDestroy() {
    // The handlers come off first, because the handles needed to remove them are stored in the
    // entries cleared next.
    for (Wiring& w : wirings_) Unwire(w);
    wirings_.clear();
    settings_.clear();
    openedApps.clear();
    templates_.Clear();
}

}  // namespace Brevant::UI::AppLauncher

ENGINE_REGISTER_TYPE(Brevant::UI::AppLauncher::UIAppLauncher);
ENGINE_INJECTABLE(Brevant::UI::AppLauncher::UIAppLauncher);
