#pragma once

// The robots of the messenger and the scene dialogues (developer builds):
// - AutoRunRobotVornChat: in the messenger app, enters every chat with an unfinished session until
//   all are done (their clues unlocked by hint), then answers the timeline's pending replies and
//   unlocks their clues; then hides the app.
// - AutoRunRobotVornChatDialogue: in a chat room, picks the first option of every choice.
// - AutoRunRobotSceneChatDialogue: in a scene dialogue, presses continue on every line and picks
//   the first option of every choice.
// - AutoRunRobotTimeline: follows anonymously every timeline publisher who allows it.
// A choice panel that never becomes active within the ten checks leaves the request unanswered.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "debug/AutoRunRobot.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace TK::GameBase {
template <class T>
class ItemsGetter;
}
namespace Brevant::BusinessLogic::VornChat::Contact {
class ItemContact;
}
namespace Brevant::BusinessLogic::VornChat::Timeline {
class ItemTimeline;
}
namespace Brevant::BusinessLogic::DialogueTrees {
class DialogueRequestHub;
}
namespace Brevant::UI::VornChat {
class UIVornChat;
}
namespace Brevant::UI::VornChat::Chat {
class UISpecialChatRoom;
}
namespace Brevant::UI::SceneChat {
class UIDialogueContinueTrigger;
}

namespace Brevant::EditorOnly::DebuggingUtils {

class AutoRunRobotVornChat final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotVornChat, AutoRunRobot)
public:
    static constexpr const char* kNoChatList = "雀信UI打开但UIChatHistoryList未找到！";
    static constexpr const char* kNoChatRoom = "聊天窗口[UIChatRoom]未打开！";
    static constexpr const char* kNoTimelineList = "未能找到雀圈列表！";
    void Construct(TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Contact::ItemContact>* contacts) {
        contactsGetter = contacts;
    }

    void TryGetBusy() override;
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;

private:
    Engine::Routine IMessenger(Engine::Ref<UI::VornChat::UIVornChat> app);
    Engine::Routine IChatPass();
    Engine::Routine ITimelinePass();
    Engine::Routine IUnlockCluesByHint(std::function<bool()> allFound);
    void PublishHint();

    TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Contact::ItemContact>* contactsGetter = nullptr;
};

class AutoRunRobotVornChatDialogue final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotVornChatDialogue, AutoRunRobot)
public:
    void Construct(BusinessLogic::DialogueTrees::DialogueRequestHub* requestHub) { hub = requestHub; }

    void Stop() override;
    void OnDialogDidShow(TK::GameBase::UiDialog& dialog) override;
    void OnDialogDidHide(TK::GameBase::UiDialog& dialog) override;

private:
    static bool IsChatRoom(const TK::GameBase::UiDialog& dialog);
    static Engine::Routine IChoose();
    Engine::Routine ICloseWhenFinished(Engine::Ref<UI::VornChat::Chat::UISpecialChatRoom> room);

    BusinessLogic::DialogueTrees::DialogueRequestHub* hub = nullptr;
    std::vector<Engine::EventConnection> handlers;
};

class AutoRunRobotSceneChatDialogue final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotSceneChatDialogue, AutoRunRobot)
public:
    void Construct(BusinessLogic::DialogueTrees::DialogueRequestHub* requestHub) { hub = requestHub; }

    void Stop() override;
    void TryGetBusy() override;
    void OnDialogWillShow(TK::GameBase::UiDialog& dialog) override;
    void OnDialogDidHide(TK::GameBase::UiDialog& dialog) override;
    // Presses continue twice, 0.1 s apart.
    void Continue();

private:
    void Subscribe();
    static Engine::Routine IContinue(Engine::Ref<AutoRunRobotSceneChatDialogue> self);
    static Engine::Routine IChoose();

    BusinessLogic::DialogueTrees::DialogueRequestHub* hub = nullptr;
    Engine::Ref<UI::SceneChat::UIDialogueContinueTrigger> trigger;
    std::vector<Engine::EventConnection> handlers;
};

class AutoRunRobotTimeline final : public AutoRunRobot {
    ENGINE_TYPE(AutoRunRobotTimeline, AutoRunRobot)
public:
    void Construct(TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>* posts) {
        timelineGetter = posts;
    }

    void TryGetBusy() override;
    void Stop() override;
    void FollowPass();

private:
    TK::GameBase::ItemsGetter<BusinessLogic::VornChat::Timeline::ItemTimeline>* timelineGetter = nullptr;
};

}  // namespace Brevant::EditorOnly::DebuggingUtils
