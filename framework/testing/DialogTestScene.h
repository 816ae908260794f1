#pragma once

// A dialog manager on a phone-sized canvas, wired by a container as the scenes wire it,
// with recording dialogs made from templates, for tests of the manager and of screens.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/DialogSignals.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "framework/dialogs/UiManagerCurtain.h"
#include "platform/app/TweenDriver.h"
#include "platform/content/TemplateLoader.h"
#include "platform/di/Container.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/widgets/Button.h"

namespace TK::GameBase::Testing {

// Writes every showing step into its journal ("WillShow:<text param>", "DidShow", "WillHide",
// "DidHide"); a text param is shown as itself, anything else as "-".
class DialogTestRecorder : public UiDialog {
    ENGINE_TYPE(DialogTestRecorder, UiDialog)

public:
    std::vector<std::string> journal;

    void OnWillShow(const std::any& param) override {
        UiDialog::OnWillShow(param);
        journal.push_back("WillShow:" + Text(param));
    }
    void OnDidShow(const std::any& param) override {
        UiDialog::OnDidShow(param);
        journal.push_back("DidShow:" + Text(param));
    }
    void OnWillHide() override {
        UiDialog::OnWillHide();
        journal.push_back("WillHide");
    }
    void OnDidHide() override {
        UiDialog::OnDidHide();
        journal.push_back("DidHide");
    }

    static std::string Text(const std::any& value) {
        if (const auto* s = std::any_cast<std::string>(&value)) return *s;
        return "-";
    }
};

// Plays its own entrance and exit: the test ends them by calling the kept callbacks.
class DialogTestCustom : public DialogTestRecorder {
    ENGINE_TYPE(DialogTestCustom, DialogTestRecorder)

public:
    std::optional<std::any> pendingShow;
    std::vector<std::function<void()>> pendingHides;
    bool customShow = true;
    bool customHide = true;

    bool NeedCustomShow() override { return customShow; }
    void ShowCustom(const std::any& param) override { pendingShow = param; }
    bool NeedCustomHide() override { return customHide; }
    void HideCustom(std::function<void()> onDidHide) override {
        pendingHides.push_back(std::move(onDidHide));
    }

    void EndShow() {
        if (!pendingShow) return;
        std::any param = *pendingShow;
        pendingShow.reset();
        OnDidShow(param);
    }
};

class DialogTest : public Engine::Testing::UiTest {
protected:
    using Option = UiManager::ShowModalOption;

    void SetUp() override {
        UiTest::SetUp();
        tweenDriver_.emplace(App().Loop(), App().GetTime(), Engine::TweenManager::Default());

        container_ = std::make_unique<Engine::Container>();
        bus_ = &container_->InstallSignalBus();
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogDidShowSignal>().OptionalSubscriber();
        container_->DeclareSignal<Tovarek::Signal::OnUiDialogDidHideSignal>().OptionalSubscriber();
        container_->Bind<UiManager::IUiDialogFactory>().To<UiDialog::Factory>().AsCached();
        container_->Start();
        (void)bus_->Subscribe<Tovarek::Signal::OnUiDialogDidHideSignal>(
            [this](const Tovarek::Signal::OnUiDialogDidHideSignal& s) {
                didHide.push_back(s.Dialog.Get() ? s.Dialog.Get()->GetGameObject().GetName() : "gone");
            });

        // Background below the manager's layer: a full-screen button that counts taps.
        Engine::RectTransform& background = Stretch(Make("Background"));
        background.GetGameObject().AddComponent<Engine::Image>();
        background.GetGameObject().AddComponent<Engine::Button>().onClick.AddListener(
            [this] { ++backgroundTaps; });

        manager_ = &AddManager("UiLayer");
    }

    // Another dialog manager's layer, above the ones made before, wired like the first.
    UiManager& AddManager(const std::string& name) {
        Engine::RectTransform& layer = Stretch(Make(name));
        Engine::RectTransform& dialogs = Stretch(Make("DialogRoot", {}, &layer));
        Engine::RectTransform& parked = Stretch(Make("InactiveDialogs", {}, &layer));
        parked.GetGameObject().SetActive(false);
        UiManagerCurtain& curtain = UiManagerCurtain::Build(dialogs);
        UiManager& manager = layer.GetGameObject().AddComponent<UiManager>();
        manager.dialogRoot = &dialogs;
        manager.inactiveDialogsRoot = &parked;
        manager.curtain = curtain.GetGameObject().GetRectTransform();
        manager.uiCurtain = &curtain;
        container_->InjectGameObject(layer.GetGameObject());
        return manager;
    }

    // The container the managers and their dialogs are injected from (started).
    Engine::Container& DialogContainer() { return *container_; }

    void TearDown() override {
        Engine::TweenManager::Default().KillAll();
        container_.reset();
        tweenDriver_.reset();
        UiTest::TearDown();
    }

    static Engine::RectTransform& Stretch(Engine::RectTransform& rect) {
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        return rect;
    }

    // A dialog template (a sleeping prototype) of `width` x `height` with a "Close" button
    // wired as its default close button.
    template <class T = DialogTestRecorder>
    Engine::GameObject& MakeTemplate(const std::string& name, Engine::Vector2 size = {400, 300}) {
        Engine::GameObject& root =
            Engine::GameObject::Create(name, Engine::TemplateLoader::PrototypeHolder());
        Engine::RectTransform& rect = Engine::RectTransform::GetOrAdd(root);
        rect.SetSizeDelta(size);
        root.AddComponent<Engine::Image>();
        T& dialog = root.AddComponent<T>();
        Engine::RectTransform& close = Engine::RectTransform::CreateObject("Close", &rect);
        close.SetSizeDelta({80, 80});
        close.SetAnchoredPosition({100, 0});
        close.GetGameObject().AddComponent<Engine::Image>();
        dialog.btnHideDefault = &close.GetGameObject().AddComponent<Engine::Button>();
        return root;
    }

    UiManager& Manager() { return *manager_; }
    UiManagerCurtain& Curtain() { return *manager_->GetCurtain(); }
    Engine::GameObject& CurtainObject() { return Curtain().GetGameObject(); }
    float CurtainAlpha() { return Curtain().GetImage()->GetColor().a; }
    Engine::GameObject& DialogRoot() { return manager_->dialogRoot.Get()->GetGameObject(); }
    Engine::GameObject& ParkedRoot() { return manager_->inactiveDialogsRoot.Get()->GetGameObject(); }
    Engine::SignalBus& Bus() { return *bus_; }

    // The names of the dialog root's children in draw order.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        Engine::GameObject& root = DialogRoot();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) names.push_back(root.GetChild(i).GetName());
        return names;
    }

    // Steps frames of `seconds` each until `total` seconds have passed.
    void Run(double total, double step = kFrame) {
        for (double t = 0; t < total - 1e-9; t += step) Frame(step);
    }

    std::vector<std::string> didHide;
    int backgroundTaps = 0;

private:
    std::optional<Engine::TweenDriver> tweenDriver_;
    std::unique_ptr<Engine::Container> container_;
    Engine::SignalBus* bus_ = nullptr;
    UiManager* manager_ = nullptr;
};

}  // namespace TK::GameBase::Testing
