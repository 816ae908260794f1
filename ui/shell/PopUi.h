#pragma once

// Components a screen places in its template to bring something up when asked, without
// knowing what: another dialog, an outside web link, or nothing but a delayed completion;
// and the confirm component that shows a confirmation message box.

#include <any>
#include <functional>
#include <string>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::MessageBox {

class IPopUi {
    ENGINE_TYPE(IPopUi)
    virtual ~IPopUi() = default;
    // `onComplete` (may be empty) runs when what came up is over.
    virtual void Show(const std::any& argument, std::function<void()> onComplete) = 0;
};

class PopUi : public Engine::Component, public IPopUi {
    ENGINE_TYPE(PopUi, Engine::Component, IPopUi)
public:
    void Show(const std::any&, std::function<void()>) override {}
    void Show(const std::any& argument) { Show(argument, {}); }
    void Show() { Show(std::any(), {}); }
};

// Shows a template on the scene's dialog manager; its completion runs when that dialog hid.
class PopUiDialog : public PopUi {
    ENGINE_TYPE(PopUiDialog, PopUi)
public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;
    static void DescribeType(Engine::TypeBuilder<PopUiDialog>& t);
    void Construct(TK::GameBase::UiManager& manager) { uiManager = &manager; }

    Engine::Ref<Engine::GameObject> uiPrefab;  // a template
    ShowModalOption option = ShowModalOption::BlackCurtain | ShowModalOption::TransparentBlock;
    bool recycleEnabled = true;
    bool AutoShowOnStart = false;

    using PopUi::Show;
    void Show(const std::any& argument, std::function<void()> onComplete) override;
    const TK::GameBase::UiDialogHandlePtr& Handle() const { return handle; }

protected:
    void Start() override;

    Engine::Ref<TK::GameBase::UiManager> uiManager;
    TK::GameBase::UiDialogHandlePtr handle;

private:
    Engine::EventConnection completion_;
};

// The same above the scene dialogues, always a fresh instance (destroyed after it hid).
class PopSceneChatUiDialog : public PopUiDialog {
    ENGINE_TYPE(PopSceneChatUiDialog, PopUiDialog)
public:
    void Construct(Engine::Id<TK::GameBase::UiManager&, "sceneChatUiManager"> manager) { uiManager = &manager.Get(); }
    using PopUi::Show;
    void Show(const std::any& argument, std::function<void()> onComplete) override;
};

// Opens a shopping link (an outside web address) in the system browser and completes at once.
class PopUiJumpToLink : public PopUi {
    ENGINE_TYPE(PopUiJumpToLink, PopUi)
public:
    static void DescribeType(Engine::TypeBuilder<PopUiJumpToLink>& t) {
        t.Field("targetConfig", &PopUiJumpToLink::targetConfig);
    }
    Content::ConfigRef<Config::JumpToShoppingLinkConfig> targetConfig;

    using PopUi::Show;
    void Show(const std::any& argument, std::function<void()> onComplete) override;
};

// Shows nothing; completes half a second (game time) later.
class PopUiConsole : public PopUi {
    ENGINE_TYPE(PopUiConsole, PopUi)
public:
    using PopUi::Show;
    void Show(const std::any& argument, std::function<void()> onComplete) override;

private:
    static Engine::Routine CompleteLater(std::function<void()> onComplete);
};

class ConfirmUi : public Engine::Component {
    ENGINE_TYPE(ConfirmUi, Engine::Component)
public:
    virtual void Show(std::function<void()>) {}
    virtual void Show() {}
    virtual void Show(const std::string&, std::function<void()>) {}
};

// Shows a message-box template and wires its confirm callback (and content).
class ConfirmUiDialog : public ConfirmUi {
    ENGINE_TYPE(ConfirmUiDialog, ConfirmUi)
public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;
    static void DescribeType(Engine::TypeBuilder<ConfirmUiDialog>& t);
    void Construct(TK::GameBase::UiManager& manager) { uiManager = &manager; }

    Engine::Ref<Engine::GameObject> uiPrefab;
    ShowModalOption option = ShowModalOption::BlackCurtain;
    bool recycleEnabled = true;

    void Show(std::function<void()> onConfirm) override;
    void Show() override;
    void Show(const std::string& text, std::function<void()> onConfirm) override;

private:
    class UiMessageBox* ShowBox();
    Engine::Ref<TK::GameBase::UiManager> uiManager;
};

}  // namespace Brevant::UI::MessageBox
