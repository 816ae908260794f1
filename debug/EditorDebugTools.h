#pragma once

// Developer components (developer builds) that try parts of the game in isolation: each one,
// while it is in the game scene and the console is on, adds its buttons to the console's options
// panel under a category named after its class, in the order below. A button is one operation
// without arguments; its inputs are the component's authored fields. Nothing in the game calls
// them.
//
// Inputs that name something with no record (an item id, a configuration) are one error naming
// the id, and the button does nothing; a dialog name without a template is the launcher's warning.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/defined/Enums.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/debugconsole/DebugOptions.h"
#include "platform/di/Container.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace Engine {
class GameObject;
class Graphic;
class Transform;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
class IItemUpdater;
class IItemListGetter;
}  // namespace TK::GameBase
namespace TK::Interface {
class IConfigGetter;
class IRequest;
}  // namespace TK::Interface
namespace TK::Notification {
class ISendNotification;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}
namespace Brevant::BusinessLogic::Timer {
class ITimer;
}
namespace Brevant::BusinessLogic::UnionCommands {
class IUnionCommandExecutorFactory;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::UI::AudioManager {
class IAudioController;
}
namespace Brevant::UI::Debugging {
class DebugConsole;
}

namespace Brevant::EditorOnly {

// The base of the components: registers the buttons once the console is on, drops them when
// the component goes.
class EditorDebugTool : public Engine::Component {
    ENGINE_TYPE(EditorDebugTool, Engine::Component)
public:
    static void InjectFields(Engine::FieldInjection<EditorDebugTool>& f);

    UI::Debugging::DebugConsole* console = nullptr;  // optional

    // The panel's category: the class's name.
    virtual std::string_view Category() const = 0;
    // The buttons, in their order: (label, operation).
    virtual std::vector<std::pair<std::string, std::function<void()>>> Buttons() = 0;
    bool HasButtons() const { return registered_; }

protected:
    void Update() override;
    void OnDestroy() override;
    // Wraps an operation so that it runs only while the component lives.
    template <class T>
    static std::function<void()> Call(T& self, void (T::*operation)()) {
        const Engine::Ref<T> ref(&self);
        return [ref, operation] {
            if (T* t = ref.Get()) (t->*operation)();
        };
    }

private:
    Engine::DebugOptionsRegistration registration_;
    bool registered_ = false;
};

class AddColorTransitionTool final : public EditorDebugTool {
    ENGINE_TYPE(AddColorTransitionTool, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<AddColorTransitionTool>& t);

    float ratioOfColor = 1;
    Engine::Ref<Engine::GameObject> goGraphicRoot;
    float duration = 1;
    Engine::Ease ease = Engine::Ease::Linear;

    // One colour transition per active graphic at or below the root, aimed at its colour times
    // the ratio (alpha 1); a second run adds a second set.
    void AddColorTransitions();
    void ClearTransitions();
    void RemoveSelf();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
};

class AudioSwitchDebugger final : public EditorDebugTool {
    ENGINE_TYPE(AudioSwitchDebugger, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<AudioSwitchDebugger>&) {}
    void Construct(UI::AudioManager::IAudioController* controller) { audioController = controller; }

    void MuteMusic();
    void UnmuteMusic();
    void MuteEffect();
    void UnmuteEffect();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    UI::AudioManager::IAudioController* audioController = nullptr;
};

class ContactPropertyDebugger final : public EditorDebugTool {
    ENGINE_TYPE(ContactPropertyDebugger, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<ContactPropertyDebugger>& t);
    void Construct(TK::GameBase::IItemUpdater& updater, TK::Notification::ISendNotification* notifications) {
        itemUpdater = &updater;
        sendNotification = notifications;
    }

    Content::ConfigRef<Config::ContactConfig> contactConfig;
    Defined::ContactPropertyType contactPropertyType = Defined::ContactPropertyType::FavorToQNT;
    std::int32_t num = 0;

    // The contact's property changes by num; a tip follows unless it is the interaction points.
    void UpdateProperty();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Notification::ISendNotification* sendNotification = nullptr;
};

class TweenTest final : public EditorDebugTool {
    ENGINE_TYPE(TweenTest, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<TweenTest>& t);

    Engine::Ease ease = Engine::Ease::Linear;
    float duration = 1;
    bool isRelative = true;
    Engine::Ref<Engine::Graphic> imgDoFade;
    float fromAlpha = 0;
    float toAlpha = 1;
    Engine::Ref<Engine::Transform> transDoShake;
    Engine::Vector2 strength{10, 10};
    std::int32_t vibrato = 10;
    float randomness = 90;

    // The graphic's alpha set to fromAlpha (at most 1), then tweened to toAlpha.
    void DoFade();
    // The transform's position shaken for the duration, fading out, no snapping.
    void DoShake();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
};

class ItemManager final : public EditorDebugTool {
    ENGINE_TYPE(ItemManager, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<ItemManager>& t);
    void Construct(TK::Interface::IRequest& requestLayer, TK::GameBase::IItemGetter& getter,
                   TK::Interface::IConfigGetter* configGetter) {
        request = &requestLayer;
        itemGetter = &getter;
        configs_ = configGetter;
    }

    std::vector<std::int32_t> itemIds;
    std::vector<Content::ConfigRef<TK::GameBase::BaseConfig>> configs;

    void AcquireItems();
    void PrintItems();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    // Count 1 of each id then of each configuration, in that order; false (one error naming
    // the id) when one has no record.
    bool CollectIds(std::vector<std::int32_t>& ids) const;

    TK::Interface::IRequest* request = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    TK::Interface::IConfigGetter* configs_ = nullptr;
};

class PlayDialogueTreeAtEditor final : public EditorDebugTool {
    ENGINE_TYPE(PlayDialogueTreeAtEditor, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<PlayDialogueTreeAtEditor>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher* launcher) { dialogLauncher = launcher; }

    Content::DialogueTreeRef tree;

    void PlayAsMemory();
    void PlayAsSchedule();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    void Play(const char* dialog);
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
};

class RedDotControlPanel final : public EditorDebugTool {
    ENGINE_TYPE(RedDotControlPanel, EditorDebugTool)
public:
    using Node = BusinessLogic::RedDot::IRedDotNode;
    static void DescribeType(Engine::TypeBuilder<RedDotControlPanel>& t);
    void Construct(Engine::Id<Node*, 902001001> message, Engine::Id<Node*, 902001002> timeline,
                   Engine::Id<Node*, 902001003> contact, Engine::Id<Node*, 902001004> vornChat,
                   Engine::Id<Node*, 902001005> investigation, Engine::Id<Node*, 902001006> schedule,
                   Engine::Id<Node*, 902001007> memory);

    std::vector<Content::ConfigRef<Config::ContactConfig>> contactConfigsMessages;
    bool messageRead = false;
    std::vector<Content::ConfigRef<Config::TimelineConfig>> timelineConfigs;
    bool timelineRead = false;
    std::vector<Content::ConfigRef<Config::ContactConfig>> contactConfigsDetail;
    bool contactRead = false;
    std::vector<Content::ConfigRef<Config::DetectiveConfig>> investConfigs;
    bool investRead = false;
    std::vector<Content::ConfigRef<Config::ScheduleConfig>> scheduleConfigs;
    bool scheduleRead = false;
    std::vector<Content::ConfigRef<Config::MemoryConfig>> memoryConfigs;
    bool memoryRead = false;

    void MarkTimelineRead();
    void MarkContactRead();
    void MarkMessageRead();
    void MarkScheduleRead();
    void MarkMemoryRead();
    void MarkDetectiveRead();
    void PrintState() {}

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

    Node* rdMessage = nullptr;
    Node* rdTimeline = nullptr;
    Node* rdContact = nullptr;
    Node* rdVornChat = nullptr;
    Node* rdInvestigation = nullptr;
    Node* rdSchedule = nullptr;
    Node* rdMemory = nullptr;

private:
    template <class C>
    void Mark(Node* node, const std::vector<Content::ConfigRef<C>>& list, bool flag);
};

class RedDotDebugger final : public EditorDebugTool {
    ENGINE_TYPE(RedDotDebugger, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<RedDotDebugger>& t);

    std::int32_t redDotId = 0;

    void Query() {}
    void QueryAll() {}

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
};

class RunCommandInEditor final : public EditorDebugTool {
    ENGINE_TYPE(RunCommandInEditor, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<RunCommandInEditor>& t);
    void Construct(BusinessLogic::UnionCommands::IUnionCommandExecutorFactory* factory) { executorFactory = factory; }

    std::vector<BusinessLogic::Condition::UnionCommandConfig> UnionCommands;

    // Only while the component's scene is the running one, and with commands to run.
    void Execute();
    bool GameIsRunning() const;

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    BusinessLogic::UnionCommands::IUnionCommandExecutorFactory* executorFactory = nullptr;
};

class TestNewbieGuide final : public EditorDebugTool {
    ENGINE_TYPE(TestNewbieGuide, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<TestNewbieGuide>& t);
    void Construct(TK::GameBase::IItemUpdater& updater, TK::GameBase::IItemListGetter& lists,
                   BusinessLogic::Timer::ITimer& timerService) {
        itemUpdater = &updater;
        itemListGetter = &lists;
        timer = &timerService;
    }

    Content::ConfigRef<Config::TimelineConfig> timelineFirst;
    Content::ConfigRef<Config::TimelineConfig> timelineAnonymously;
    Content::ConfigRef<Config::AppConfig> InvestigationApp;
    Content::ConfigRef<Config::LeadConfig> LeadConfig;

    void TestTimelineReply();
    void TestFollowAnonymously();
    void TestAppointDetective();
    // Every investigating detective's timer brought to its end.
    void TestInvestigationProgress();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    void AddOne(const Content::ConfigRefBase& config, const char* field);

    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::GameBase::IItemListGetter* itemListGetter = nullptr;
    BusinessLogic::Timer::ITimer* timer = nullptr;
};

class UiDialogDebugger final : public EditorDebugTool {
    ENGINE_TYPE(UiDialogDebugger, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<UiDialogDebugger>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher* launcher) { dialogLauncher = launcher; }

    std::string dialogType;

    void Launch();
    void Hide();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
};

class UserSessionDebugger final : public EditorDebugTool {
    ENGINE_TYPE(UserSessionDebugger, EditorDebugTool)
public:
    static void DescribeType(Engine::TypeBuilder<UserSessionDebugger>&) {}
    void Construct(Defined::Interfaces::IUIDialogLauncher* launcher) { dialogLauncher = launcher; }

    void ShowUserAgreement();
    void ShowLoginByPhone();
    void ShowRegisterByPhone();
    void ResetPassword();
    void UnderageTip();
    void DebugRealNameAuth();

    std::string_view Category() const override { return EngineTypeName; }
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
};

}  // namespace Brevant::EditorOnly
