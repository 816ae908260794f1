/*
 * Overrides steps of the shared scene-dialogue view to decide, class by class, who answers a
 * request and what becomes of the commands in CommandQueue_. State about a play is set in
 * OnWillShow before the base class goes on. While the tree runs, a handler either answers at once
 * through the request's own callback or puts a widget up for the player. OnFinish then runs, hands
 * over or drops the queue. Callbacks that fire later hold an Engine::Ref and test it, so a view
 * gone in the meantime is left alone.
 */
#include "ui/scenechat/UISceneChatVariants.h"

#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UISceneChatWithBack);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIRecordSceneChat);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIRecordSceneChat);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIDifferentViewSceneChat);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIDifferentViewSceneChat);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIReplayEndSceneChat);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIReplayEndSceneChat);
ENGINE_REGISTER_TYPE(Brevant::UI::SceneChat::UIQuizChat);
ENGINE_INJECTABLE(Brevant::UI::SceneChat::UIQuizChat);

namespace Brevant::UI::SceneChat {

namespace DT = BusinessLogic::DialogueTrees;

// ---- the back button ----

void UISceneChatWithBack::OnCreated() {
    UISceneChat::OnCreated();
    if (Engine::Button* button = btnBack.Get()) {
        const Engine::Ref<UISceneChatWithBack> self(this);
        backListener_ = button->onClick.AddListener([self] {
            if (UISceneChatWithBack* view = self.Get()) view->OnBtnBack();
        });
    }
}

void UISceneChatWithBack::ShowBack(bool shown) {
    if (Engine::Button* button = btnBack.Get()) button->GetGameObject().SetActive(shown);
}

void UISceneChatWithBack::OnBtnBack() {
    // The tree's finish hides the view; the hide below is then ignored by the manager.
    StopTree();
    Hide();
}

// ---- record ----

void UIRecordSceneChat::OnWillShow(const std::any& param) {
    // Both resets come before the base call; after it they could wipe out what OnTreeReady has set
    // for the new tree.
    hasFinishedBeforePlayDialogueTree = false;
    ShowBack(false);
    UISceneChatWithBack::OnWillShow(param);
}

// Asks the record once, before play, and keeps the answer: OnFinish marks the tree finished, so a
// later question would turn a first play into a replay. Without a record or a tree the play counts
// as a first one.
void UIRecordSceneChat::OnTreeReady() {
    hasFinishedBeforePlayDialogueTree =
        finishedDialogueTreeRecord && DialogueTree && finishedDialogueTreeRecord->HasDialogueTreeFinished(*DialogueTree);
    ShowBack(hasFinishedBeforePlayDialogueTree);
}

void UIRecordSceneChat::OnMultipleChoiceWithNodeRequest(const DT::MultipleChoiceWithNodeRequest& request) {
    // Tree and node id together are the key under which a choice is saved and later loaded; a
    // request without a node uses id 0.
    const std::int32_t nodeId = request.Node ? request.Node->Id() : 0;
    if (hasFinishedBeforePlayDialogueTree) {
        const std::int32_t option = finishedDialogueTreeRecord ? finishedDialogueTreeRecord->LoadOptionIndex(request.Tree, nodeId) : 0;
        if (request.SelectOption) request.SelectOption(option);
        return;
    }
    const Engine::Ref<UIRecordSceneChat> self(this);
    // The callback runs after this call has returned, so it takes copies of the tree pointer and
    // the id instead of the request reference.
    const Engine::Dialogue::DialogueTree* tree = request.Tree;
    ShowChoices(request, [self, tree, nodeId](int value) {
        UIRecordSceneChat* view = self.Get();
        if (view && view->finishedDialogueTreeRecord) view->finishedDialogueTreeRecord->SaveOptionIndex(tree, nodeId, value);
    });
}

void UIRecordSceneChat::OnSlapNode(const DT::SlapNodeRequestInfo& request) {
    if (hasFinishedBeforePlayDialogueTree) {
        if (request.Continue) request.Continue();
        return;
    }
    UISceneChat::OnSlapNode(request);
}

void UIRecordSceneChat::OnUpdateProperty(const DT::UpdatePropertyRequestInfo& request) {
    // Queued in a replay too, where OnFinish drops it unrun. The tip appears now, while the change
    // itself waits for the end of the tree.
    QueueUpdateProperty(request);
    if (!hasFinishedBeforePlayDialogueTree) PublishPropertyTip(request);
}

void UIRecordSceneChat::OnFinish(bool success) {
    // A failed first play drops its commands and leaves the tree unmarked, so the next play is
    // again a first one and can still run them. A success runs them and marks the tree, and every
    // later play skips this block.
    if (success && !hasFinishedBeforePlayDialogueTree) {
        RunQueue();
        if (finishedDialogueTreeRecord && DialogueTree) finishedDialogueTreeRecord->MarkDialogueTreeFinish(*DialogueTree);
    }
    CommandQueue_.clear();
}

// ---- different view ----

void UIDifferentViewSceneChat::OnMultipleChoiceWithNodeRequest(const DT::MultipleChoiceWithNodeRequest& request) {
    // Names UISceneChat explicitly to step over UIRecordSceneChat, so choices are neither saved
    // nor selected from the record, even when the tree was finished before. OnTreeReady is still
    // inherited and sets the flag and the back button.
    UISceneChat::OnMultipleChoiceWithNodeRequest(request);
}

void UIDifferentViewSceneChat::OnSlapNode(const DT::SlapNodeRequestInfo& request) { UISceneChat::OnSlapNode(request); }

void UIDifferentViewSceneChat::OnUpdateProperty(const DT::UpdatePropertyRequestInfo& request) {
    UISceneChat::OnUpdateProperty(request);
}

void UIDifferentViewSceneChat::OnFinish(bool success) {
    if (success && !hasFinishedBeforePlayDialogueTree && finishedDialogueTreeRecord && DialogueTree) {
        finishedDialogueTreeRecord->MarkDialogueTreeFinish(*DialogueTree);
    }
    CommandQueue_.clear();
}

// ---- replay end ----

void UIReplayEndSceneChat::OnCreated() {
    HideAll();
    UISceneChatWithBack::OnCreated();
}

void UIReplayEndSceneChat::OnWillShow(const std::any& param) {
    // The answer depends on the context and not on the tree, so it needs no OnTreeReady; without a
    // context the button stays hidden.
    ShowBack(context && context->ShowQuitButton());
    UISceneChatWithBack::OnWillShow(param);
}

void UIReplayEndSceneChat::OnMultipleChoiceWithNodeRequest(const DT::MultipleChoiceWithNodeRequest& request) {
    const std::int32_t nodeId = request.Node ? request.Node->Id() : 0;
    // The -1 is only a start value: it goes no further unless TryLoadChoiceOption returns true. On
    // false the choices are shown and the pick is saved under the same tree and node id.
    std::int32_t option = -1;
    if (context && context->TryLoadChoiceOption(request.Tree, nodeId, option)) {
        if (request.SelectOption) request.SelectOption(option);
        return;
    }
    const Engine::Ref<UIReplayEndSceneChat> self(this);
    const Engine::Dialogue::DialogueTree* tree = request.Tree;
    ShowChoices(request, [self, tree, nodeId](int value) {
        UIReplayEndSceneChat* view = self.Get();
        if (view && view->context) view->context->SaveChoiceOption(tree, nodeId, value);
    });
}

void UIReplayEndSceneChat::OnSlapNode(const DT::SlapNodeRequestInfo& request) {
    if (context && context->ShouldSkipSlapNode()) {
        if (request.Continue) request.Continue();
        return;
    }
    UISceneChat::OnSlapNode(request);
}

void UIReplayEndSceneChat::OnUpdateProperty(const DT::UpdatePropertyRequestInfo& request) {
    QueueUpdateProperty(request);
    if (context && context->ShouldShowNpcPropertyChangedTip()) PublishPropertyTip(request);
}

void UIReplayEndSceneChat::OnFinish(bool success) {
    if (context) {
        // The context gets the queue after a failure as well, with the flag to tell the two apart.
        // With no context the commands are dropped unrun.
        context->OnDialogueTreeFinishedPlaying(success, CommandQueue_);
    } else {
        CommandQueue_.clear();
    }
}

// ---- quiz ----

namespace {
void SetActive(const Engine::Component* widget, bool active) {
    if (widget) widget->GetGameObject().SetActive(active);
}
}  // namespace

void UIQuizChat::OnCreated() {
    UISceneChat::OnCreated();
    if (Engine::Button* button = btnQuit.Get()) {
        const Engine::Ref<UIQuizChat> self(this);
        quitListener_ = button->onClick.AddListener([self] {
            if (UIQuizChat* view = self.Get()) view->OnQuit();
        });
    }
}

void UIQuizChat::OnWillShow(const std::any& param) {
    config_ = nullptr;
    // std::any_cast matches the stored type exactly, so a record passed as a BaseConfig pointer
    // fails the first test and needs the second. There the dynamic_cast gives null if the record
    // is of another kind, and config_ stays null.
    if (const auto* record = std::any_cast<const Config::NormalQuizConfig*>(&param)) config_ = *record;
    if (const auto* base = std::any_cast<const TK::GameBase::BaseConfig*>(&param))
        config_ = dynamic_cast<const Config::NormalQuizConfig*>(*base);
    quiz = nullptr;
    if (config_ && itemUpdater) {
        quiz = itemUpdater->GetItem<BusinessLogic::Quiz::ItemNormalQuiz>(config_->Id);
        // A quiz not yet owned is added once and looked up again. The second lookup may still give
        // null, which is why the later uses of quiz test it.
        if (!quiz) {
            itemUpdater->AddItem(config_->Id, 1);
            quiz = itemUpdater->GetItem<BusinessLogic::Quiz::ItemNormalQuiz>(config_->Id);
        }
    }
    if (Engine::Button* button = btnQuit.Get()) button->GetGameObject().SetActive(quiz && quiz->IsFinished());
    UISceneChat::OnWillShow(param);
}

std::shared_ptr<Engine::Dialogue::DialogueTree> UIQuizChat::TreeFromArgument(const std::any&) {
    if (!config_) {
        TK::TKLog::LogError("[UIQuizChat]没有测验档案，场景对话不打开");
        return nullptr;
    }
    // The tree comes from the record that OnWillShow stored, not from the argument, so config_ has
    // to be set before this runs.
    return UISceneChat::TreeFromArgument(std::any(config_->Tree.Name));
}

void UIQuizChat::Subscribe() {
    UISceneChat::Subscribe();
    if (!hub) return;
    const Engine::Ref<UIQuizChat> self(this);
    subscriptions_.push_back(hub->OnQuizMultipleChoiceWithNodeRequest.Connect([self](const DT::QuizMultipleChoiceWithNodeRequest& r) {
        if (UIQuizChat* view = self.Get()) view->OnQuizMultipleChoiceWithNodeRequest(r);
    }));
}

void UIQuizChat::OnQuizMultipleChoiceWithNodeRequest(const DT::QuizMultipleChoiceWithNodeRequest& request) {
    UISceneChatMultipleChoice* list = quizMultipleChoice.Get();
    if (!list) return;
    SetActive(list, true);
    const Engine::Ref<UISceneChatMultipleChoice> ref(list);
    // The list runs this callback before it selects the entry. A next question raised by that
    // selection therefore finds the list already hidden, and its own SetActive(true) stands.
    list->Show(request, [ref] { SetActive(ref.Get(), false); });
}

void UIQuizChat::HideAll() {
    UISceneChat::HideAll();
    SetActive(quizMultipleChoice.Get(), false);
}

void UIQuizChat::OnDialoguePaused(Engine::Dialogue::DialogueRun& run) {
    UISceneChat::OnDialoguePaused(run);
    // A pause only hides the question list; it is cleared when the dialogue finishes.
    SetActive(quizMultipleChoice.Get(), false);
}

void UIQuizChat::OnDialogueFinishedInternal(Engine::Dialogue::DialogueRun& run) {
    if (UISceneChatMultipleChoice* list = quizMultipleChoice.Get()) {
        list->Clear();
        SetActive(list, false);
    }
    UISceneChat::OnDialogueFinishedInternal(run);
}

void UIQuizChat::OnFinish(bool success) {
    if (quiz) quiz->Finish(success);
    CommandQueue_.clear();
}

void UIQuizChat::OnQuit() {
    StopTree();
    Hide();
}

}  // namespace Brevant::UI::SceneChat
