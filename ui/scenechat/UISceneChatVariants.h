#pragma once

// The scene-dialogue view's classes, which differ in what the collected commands do at the end,
// whether choices are recorded or replayed, and when the back button is offered:
// - UIRecordSceneChat (schedules, memories, endings): a first play records each choice and, on
//   success, runs the commands and then marks the tree finished; a replay of a finished tree
//   selects the recorded choices without showing them, skips the slap game, shows no property
//   tips, runs nothing and offers the back button from the start.
// - UIReplayEndSceneChat (schedule and memory replays): the replay-end context answers the
//   choices, the slap game, the tips, the back button and takes the queue at the end.
// - UIDifferentViewSceneChat: never applies its tree's side effects; marks the tree finished
//   after its first successful play.
// - UIQuizChat: plays a quiz's tree (the argument is the quiz record); its questions come
//   through the quiz choice list; the end finishes the quiz item with the tree's success and the
//   queue never runs; the quit button only once the quiz was passed.
// Back: stops the tree with failure (its finish hides the view; a second hide is ignored).
// A recorded or replayed choice reaches the tree only through SelectOption, whose guard takes a
// value out of range.

#include "definitions/configs/InvestigationConfigs.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/dialoguetrees/FinishedDialogueTreeRecord.h"
#include "logic/quiz/ItemNormalQuiz.h"
#include "logic/schedule/IScheduleReplayEndContext.h"
#include "ui/scenechat/UISceneChat.h"

namespace Brevant::UI::SceneChat {

// The back button shared by the three schedule classes.
class UISceneChatWithBack : public UISceneChat {
    ENGINE_TYPE(UISceneChatWithBack, UISceneChat)
public:
    static void DescribeType(Engine::TypeBuilder<UISceneChatWithBack>& t) {
        t.Field("btnBack", &UISceneChatWithBack::btnBack);
    }

    Engine::Ref<Engine::Button> btnBack;

    void OnBtnBack();

protected:
    void OnCreated() override;
    void ShowBack(bool shown);

private:
    Engine::EventHandlerId backListener_{};
};

class UIRecordSceneChat : public UISceneChatWithBack {
    ENGINE_TYPE(UIRecordSceneChat, UISceneChatWithBack)
public:
    static void DescribeType(Engine::TypeBuilder<UIRecordSceneChat>&) {}
    static void InjectFields(Engine::FieldInjection<UIRecordSceneChat>& f) {
        f.Optional(&UIRecordSceneChat::finishedDialogueTreeRecord);
    }

    BusinessLogic::DialogueTrees::FinishedDialogueTreeRecord* finishedDialogueTreeRecord = nullptr;
    bool HasFinishedBeforePlay() const { return hasFinishedBeforePlayDialogueTree; }

    void OnWillShow(const std::any& param) override;

protected:
    void OnMultipleChoiceWithNodeRequest(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request) override;
    void OnSlapNode(const BusinessLogic::DialogueTrees::SlapNodeRequestInfo& request) override;
    void OnUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request) override;
    void OnFinish(bool success) override;
    void OnTreeReady() override;

    bool hasFinishedBeforePlayDialogueTree = false;
};

class UIDifferentViewSceneChat : public UIRecordSceneChat {
    ENGINE_TYPE(UIDifferentViewSceneChat, UIRecordSceneChat)
public:
    static void DescribeType(Engine::TypeBuilder<UIDifferentViewSceneChat>&) {}

protected:
    // As the base view: choices shown, slap game, tips.
    void OnMultipleChoiceWithNodeRequest(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request) override;
    void OnSlapNode(const BusinessLogic::DialogueTrees::SlapNodeRequestInfo& request) override;
    void OnUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request) override;
    void OnFinish(bool success) override;
};

class UIReplayEndSceneChat : public UISceneChatWithBack {
    ENGINE_TYPE(UIReplayEndSceneChat, UISceneChatWithBack)
public:
    static void DescribeType(Engine::TypeBuilder<UIReplayEndSceneChat>&) {}
    static void InjectFields(Engine::FieldInjection<UIReplayEndSceneChat>& f) {
        f.Optional(&UIReplayEndSceneChat::context);
    }

    BusinessLogic::Schedule::IScheduleReplayEndContext* context = nullptr;

    void OnWillShow(const std::any& param) override;

protected:
    void OnCreated() override;
    void OnMultipleChoiceWithNodeRequest(const BusinessLogic::DialogueTrees::MultipleChoiceWithNodeRequest& request) override;
    void OnSlapNode(const BusinessLogic::DialogueTrees::SlapNodeRequestInfo& request) override;
    void OnUpdateProperty(const BusinessLogic::DialogueTrees::UpdatePropertyRequestInfo& request) override;
    void OnFinish(bool success) override;
};

class UIQuizChat : public UISceneChat {
    ENGINE_TYPE(UIQuizChat, UISceneChat)
public:
    static void DescribeType(Engine::TypeBuilder<UIQuizChat>& t) {
        t.Field("btnQuit", &UIQuizChat::btnQuit).Field("quizMultipleChoice", &UIQuizChat::quizMultipleChoice);
    }
    static void InjectFields(Engine::FieldInjection<UIQuizChat>& f) { f.Optional(&UIQuizChat::itemUpdater); }

    Engine::Ref<Engine::Button> btnQuit;
    Engine::Ref<UISceneChatMultipleChoice> quizMultipleChoice;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;

    BusinessLogic::Quiz::ItemNormalQuiz* Quiz() const { return quiz; }
    void OnWillShow(const std::any& param) override;
    void OnQuit();

protected:
    void OnCreated() override;
    void Subscribe() override;
    void HideAll() override;
    void OnDialoguePaused(Engine::Dialogue::DialogueRun& run) override;
    void OnDialogueFinishedInternal(Engine::Dialogue::DialogueRun& run) override;
    void OnFinish(bool success) override;
    std::shared_ptr<Engine::Dialogue::DialogueTree> TreeFromArgument(const std::any& param) override;

private:
    void OnQuizMultipleChoiceWithNodeRequest(const BusinessLogic::DialogueTrees::QuizMultipleChoiceWithNodeRequest& request);

    BusinessLogic::Quiz::ItemNormalQuiz* quiz = nullptr;
    const Config::NormalQuizConfig* config_ = nullptr;
    Engine::EventHandlerId quitListener_{};
};

}  // namespace Brevant::UI::SceneChat
