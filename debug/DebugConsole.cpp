/*
 * Keeps a debug console switched off until SwitchOn is called, then builds its options and shows a
 * trigger button that toggles a panel. The options object fills the console's registry, and the
 * scene host hands that registry to the panel it creates. Console and host can come up in either
 * order: a host that starts while the console is on shows itself, and a console switched on later
 * calls the host it was given.
 */
#include "debug/DebugConsole.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "debug/DebugConsoleOptions.h"
#include "debug/DebugToolsSetting.h"
#include "definitions/content/ContentLoader.h"
#include "framework/logging/TKLog.h"
#include "platform/debugconsole/DebugOptionsPanel.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/SystemFonts.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Debugging::DebugToolsSetting);
ENGINE_REGISTER_TYPE(Brevant::UI::Debugging::DebugConsoleHost);
ENGINE_INJECTABLE(Brevant::UI::Debugging::DebugConsoleHost);

namespace Brevant::UI::Debugging {

using TK::TKLog;

// Defined here because the header only forward-declares the options type, and destroying the
// unique_ptr to it needs the full definition.
DebugConsole::DebugConsole() = default;
DebugConsole::~DebugConsole() = default;

// The code is copied, but the factory is kept by address and must still be alive when SwitchOn
// first runs.
void DebugConsole::Construct(OptionsFactory& factory, DebugToolsSetting* setting) {
    factory_ = &factory;
    accessCode_ = setting ? setting->DebugAccessCode : std::string();
}

// Letter case is ignored, so "Ab1" matches "aB1". Sizes are compared first because std::equal gets
// only the start of the stored code and would read past its end for a longer input.
bool DebugConsole::IsAccessCode(std::string_view code) const {
    // An empty code is no code: the way in is off.
    return !accessCode_.empty() && code.size() == accessCode_.size() &&
           std::equal(code.begin(), code.end(), accessCode_.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// on_ guards the setup, so a second call adds no duplicate entries and only asks the host to show.
// With no host yet, the flag is enough: Start shows the trigger later.
void DebugConsole::SwitchOn() {
    if (!on_) {
        on_ = true;
        if (factory_) options_ = factory_->Create();
        if (options_) options_->AddDebugOptions(registry_);
        TKLog::LogInfo("[DebugConsole]控制台已打开");
    }
    if (DebugConsoleHost* host = host_.Get()) host->Show();
}

void DebugConsole::SetHost(DebugConsoleHost* host) { host_ = host; }

void DebugConsoleHost::Start() {
    if (!console_) return;
    console_->SetHost(this);
    if (console_->IsOn()) Show();
}

// A replacement host may already have registered itself when the old one is destroyed, so the link
// is cleared only if it still points here.
void DebugConsoleHost::OnDestroy() {
    if (console_ && console_->Host() == this) console_->SetHost(nullptr);
}

void DebugConsoleHost::Show() {
    if (canvas_.Get() || !console_) return;
    const std::shared_ptr<Engine::Font> font = Engine::SystemFonts::SharedUiFont();

    // A canvas of its own above the game's, at the game's reference size.
    Engine::RectTransform& canvasRect = Engine::RectTransform::CreateObject("DebugConsoleCanvas", &GetGameObject().GetTransform());
    Engine::GameObject& canvasObject = canvasRect.GetGameObject();
    canvasObject.SetActive(false);  // woken once set up, so the scaler starts with its settings
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    Engine::CanvasScaler& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 2340};
    scaler.matchWidthOrHeight = 0;
    canvas_ = &canvasObject;

    // The trigger: a small round button at the right edge.
    Engine::RectTransform& button = Engine::RectTransform::CreateObject("DebugConsoleTrigger", &canvasRect);
    // Both anchors meet at one point, so the size comes from the delta alone. With the pivot on
    // the right side and an x of -24, the button spans from 156 to 24 units inside the right edge.
    button.SetAnchors({1, 0.72f}, {1, 0.72f});
    button.SetPivot({1, 0.5f});
    button.SetSizeDelta({132, 132});
    button.SetAnchoredPosition({-24, 0});
    Engine::Image& image = button.GetGameObject().AddComponent<Engine::Image>();
    image.SetColor(Engine::Color{0.12f, 0.14f, 0.2f, 0.78f});
    Engine::RectTransform& labelRect = Engine::RectTransform::CreateObject("Label", &button);
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({0, 0});
    labelRect.SetOffsetMax({0, 0});
    Engine::Text& label = labelRect.GetGameObject().AddComponent<Engine::Text>();
    label.SetFont(font);
    label.SetFontSize(30);
    label.SetColor(Engine::Color{1, 1, 1, 1});
    label.SetAlignment(Engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    label.SetText("控制台");
    trigger_ = &button.GetGameObject();

    Engine::DebugOptionsPanel& panel = Engine::DebugOptionsPanel::Create(canvasRect, console_->Registry(), font);
    panel_ = &panel;
    // The click handler holds a Ref instead of the raw panel pointer, so a click after the panel
    // is gone finds null and does nothing.
    const Engine::Ref<Engine::DebugOptionsPanel> toggled(&panel);
    button.GetGameObject().AddComponent<Engine::Button>().onClick.AddListener([toggled] {
        if (Engine::DebugOptionsPanel* p = toggled.Get()) p->Toggle();
    });
    canvasObject.SetActive(true);
}

GameSceneDebugTools::GameSceneDebugTools(Engine::Container& container, Engine::GameObject& parent)
    : container_(&container), parent_(&parent) {}

void GameSceneDebugTools::Initialize() {
    Engine::GameObject* parent = parent_.Get();
    if (!parent) return;
    auto prototype = templates_.Get(kTemplate);
    if (!prototype) {
        TKLog::LogError("[GameSceneDebugTools]{0}", std::string(prototype.ErrorText()));
        return;
    }
    container_->InstantiateTemplate(**prototype, parent);
}

void InstallDebugConsoleBindings(Engine::Container& container, const Content::SettingsStore* settings) {
    if (const DebugToolsSetting* setting = settings ? settings->Get<DebugToolsSetting>() : nullptr) {
        container.Bind<DebugToolsSetting>().FromInstance(const_cast<DebugToolsSetting*>(setting));
        if (setting->DebugConsoleId != 0) container.BindValue(setting->DebugConsoleId).WithId("DebugConsoleId");
    }
    // The console makes its one options object through this factory, injected from here.
    container.BindFactory<DebugConsoleOptions>();
    // Both types must lead to one instance: otherwise the switch could turn on one console while
    // the host watches another that stays off.
    container.Bind<BusinessLogic::CustomReward::IDebugConsoleSwitch, DebugConsole>().To<DebugConsole>().AsSingle();
}

void InstallGameSceneDebugTools(Engine::Container& container, Engine::GameObject& sceneContext) {
    container.Bind<Engine::IInitializable>().FromInstance(std::make_unique<GameSceneDebugTools>(container, sceneContext));
}

}  // namespace Brevant::UI::Debugging
