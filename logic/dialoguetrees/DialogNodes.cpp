/*
 * Opens a dialog from a story node and lets the tree go on when it closes. Both Execute methods
 * first make a finish callback tied to the run, then show the dialog, and call finish themselves
 * if nothing appeared. The launcher nodes share one Execute and differ in the dialog name, show
 * option and config they supply through virtuals; the arrived-order list uses the dialog manager
 * directly.
 */
#include "logic/dialoguetrees/DialogNodes.h"

#include <any>
#include <vector>

#include "definitions/content/ResolveConfigRef.h"
#include "framework/dialogs/UiDialogHandle.h"
#include "framework/dialogs/UiManager.h"
#include "framework/logging/TKLog.h"
#include "logic/dialoguetrees/StoryNodes.h"
#include "platform/di/Container.h"
#include "platform/dialogue/DialogueRun.h"
#include "platform/scene/GameObject.h"

namespace Brevant::BusinessLogic::DialogueTrees {

using Engine::Dialogue::DialogueRun;
using Engine::Dialogue::Status;

ENGINE_REGISTER_TYPE(ShowContactIntro);
ENGINE_REGISTER_TYPE(ShowFileImage);
ENGINE_REGISTER_TYPE(ShowFileItemIntro);
ENGINE_REGISTER_TYPE(ShowArrivedOrderList);
ENGINE_INJECTABLE(ShowContactIntro);
ENGINE_INJECTABLE(ShowFileImage);
ENGINE_INJECTABLE(ShowFileItemIntro);
ENGINE_INJECTABLE(ShowArrivedOrderList);

using Content::ResolveConfigRef;

Status DialogLaunchNode::Execute(DialogueRun& run) {
    auto finish = run.Callback(*this, [this](DialogueRun& r) { OnStatementFinish(r, *this); });
    std::vector<std::any> arguments;
    // The any holds exactly a const BaseConfig pointer, whichever node supplied it, so a reader
    // must cast to that type and not to the derived config.
    arguments.emplace_back(Argument());
    Defined::Interfaces::IUIDialogLaunchSetting& setting = launcher_->Prepare(Defined::UiDialogType(DialogName()));
    // Launch comes last, so that the quit callback is in place before the dialog can close.
    setting.SetArguments(std::move(arguments))
        .SetDisplayLevel(Defined::UiDialogDisplayLevel::AboveSceneChat)
        .SetShowOption(ShowOption())
        .AddQuitCallback(finish)
        .Launch();
    if (!setting.Shown()) {
        // No quit callback will ever come: a story stuck here is worse than one skipped.
        TK::TKLog::LogWarning("[{0}]the dialog {1} was not shown; the dialogue goes on without it", GetType().Name(),
                              DialogName());
        finish();
    }
    return Status::Running;
}

const TK::GameBase::BaseConfig* ShowContactIntro::Argument() const { return ResolveConfigRef(configs_, ContactConfig); }
const TK::GameBase::BaseConfig* ShowFileImage::Argument() const { return ResolveConfigRef(configs_, ImageConfig); }
const TK::GameBase::BaseConfig* ShowFileItemIntro::Argument() const { return ResolveConfigRef(configs_, ItemConfig); }

void ShowArrivedOrderList::Construct(Engine::Id<Engine::Ref<Engine::GameObject>, "UIArrivedList"> dialogTemplate,
                                     Engine::Ref<TK::GameBase::UiManager> uiManager) {
    template_ = dialogTemplate.Get();
    uiManager_ = std::move(uiManager);
}

Status ShowArrivedOrderList::Execute(DialogueRun& run) {
    auto finish = run.Callback(*this, [this](DialogueRun& r) { OnStatementFinish(r, *this); });
    TK::GameBase::UiDialogHandlePtr handle;
    // Either reference may be empty; the handle then stays null and the branch below lets the
    // story go on.
    Engine::GameObject* dialogTemplate = template_.Get();
    if (TK::GameBase::UiManager* manager = uiManager_.Get(); manager && dialogTemplate) {
        handle = manager->ShowModalPrefab(*dialogTemplate, false, std::any(),
                                          TK::GameBase::UiManager::ShowModalOption::BlackCurtain);
    }
    if (!handle) {
        TK::TKLog::LogWarning("[ShowArrivedOrderList]the arrived-order list was not shown; the dialogue goes on");
        finish();
        return Status::Running;
    }
    // The handler keeps its own copy of finish, because the dialog may hide long after this method
    // has returned.
    handle->Hidden.Add([finish](TK::GameBase::UiDialog*, const std::any&) { finish(); });
    return Status::Running;
}

}  // namespace Brevant::BusinessLogic::DialogueTrees
