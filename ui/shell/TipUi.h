#pragma once

// The tip services and the tip factory.
//
// TipUiFactory: the editor's rows, one per TipUiType: the tip dialog's template and its show
// option. A type without a row logs "[QueuedTipUi]没有找到类型为{0}的提示UI".
//
// QueuedTipUi (the plain ITipUi): one tip at a time in arrival order, shown recycled on its
// own dialog manager. When a tip has hidden, every waiting tip right behind it with the same
// text (whatever its type) is dropped with it; their callbacks still run. Queue entries are
// pooled: a burst of tips makes no garbage for them.
// TipUiImmediate ("tipUiImmediate"): each tip at once in a fresh dialog, destroyed after it hid.
// TipUiConsole: shows nothing.
// All three: an empty message logs "[QueueTipUi] ignore empty message." and runs the callback
// at once; so does a type without a row (after the factory's error).

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/dialogs/DialogEnums.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "framework/pools/Pools.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Brevant::UI::MessageBox::TipUi {

class TipUiFactory : public Engine::Component {
    ENGINE_TYPE(TipUiFactory, Engine::Component)
public:
    using ShowModalOption = TK::GameBase::UiManager::ShowModalOption;
    struct PrefabSetting {
        ENGINE_STRUCT(PrefabSetting)
        Defined::TipUiType Type = Defined::TipUiType::Normal;
        Engine::Ref<Engine::GameObject> Prefab;  // a template ({"template": key})
        ShowModalOption Option = ShowModalOption::Invisible;
        static void DescribeType(Engine::TypeBuilder<PrefabSetting>& t);
    };
    static void DescribeType(Engine::TypeBuilder<TipUiFactory>& t) {
        t.Field("prefabSettings", &TipUiFactory::prefabSettings);
    }

    std::vector<PrefabSetting> prefabSettings;

    // The first row of that type whose template is there; null (logged) for none.
    const PrefabSetting* GetPrefabSetting(Defined::TipUiType type) const;
};

// A tip service of the scene: the factory's rows and a dialog manager of its own.
class TipUiService : public Engine::Component, public ITipUi {
    ENGINE_TYPE(TipUiService, Engine::Component, ITipUi)
public:
    static void DescribeType(Engine::TypeBuilder<TipUiService>& t) {
        t.Field("tipUiFactory", &TipUiService::tipUiFactory).Field("uiManager", &TipUiService::uiManager);
    }

    Engine::Ref<TipUiFactory> tipUiFactory;
    Engine::Ref<TK::GameBase::UiManager> uiManager;
};

class QueuedTipUi : public TipUiService {
    ENGINE_TYPE(QueuedTipUi, TipUiService)
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden = {}) override;

    bool IsBusy() const { return isBusy; }
    std::size_t Waiting() const { return tipQueue.size(); }

    // One queued tip (pooled; returning it clears it).
    struct TipSetting final : TK::GameBase::ITKPooledObject {
        std::string Message;
        TK::GameBase::UiManager::ShowModalOption Option = TK::GameBase::UiManager::ShowModalOption::Invisible;
        Engine::Ref<Engine::GameObject> Prefab;
        std::function<void()> OnHidden;
        void OnEnterPool() override;
    };

protected:
    void OnDestroy() override;

private:
    void ShowNext();
    void OnTipUiHidden();

    std::deque<TipSetting*> tipQueue;
    bool isBusy = false;
    Engine::EventConnection hidden_;
};

class TipUiImmediate : public TipUiService {
    ENGINE_TYPE(TipUiImmediate, TipUiService)
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden = {}) override;

private:
    static Engine::Routine ShowAndWait(Engine::Ref<TipUiImmediate> self, std::string message, Defined::TipUiType type,
                                       std::function<void()> onHidden);
};

class TipUiConsole final : public ITipUi {
    ENGINE_TYPE(TipUiConsole, ITipUi)
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()> onHidden = {}) override;
};

}  // namespace Brevant::UI::MessageBox::TipUi
