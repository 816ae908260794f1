#pragma once

// The investigation guides.
//
// Appoint-detective: once the player owns the investigation app (at once inside Setup when
// already owned, else one frame after the app is picked) it clears the screen (recorded scene
// dialogues hidden, every app closed), leads to the app's icon, waits for the market to end
// its opening sweep, leads to the detectives, to the contact to investigate, explains the
// confirmation and leads to "BtnConfirm".
//
// Investigation-progress: when the progress button finds a result it announces the guide
// (the progress list closes) and one frame later explains the button, leads to it and then to
// a result's download button.

#include <string>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/content/ConfigRef.h"
#include "definitions/dialogs/IAppLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/notifications/NotificationCenter.h"
#include "platform/di/BindingId.h"
#include "ui/guides/NewbieGuide.h"

namespace TK::Notification {
class Notification;
}

namespace Brevant::UI::Guide {

class NewbieGuideAppointDetective final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideAppointDetective, NewbieGuideBase)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideAppointDetective>& t);
    void Construct(HighlightMask& mask, TK::GameBase::IItemGetter& itemGetter, BusinessLogic::App::IAppKiller& appKiller,
                   TK::GameBase::UiManager& uiManager,
                   Engine::Id<TK::GameBase::UiManager*, "sceneChatUiManager"> sceneChatUiManager);

    Content::ConfigRef<Config::AppConfig> targetApp;
    Content::ConfigRef<Config::ContactConfig> targetContact;
    std::string detectiveScrollerName = "UIDetectiveMarket/SafeArea/Pages";
    std::string detectiveContainerName = "UIDetectiveMarket/SafeArea/Pages/Viewport/Content";
    Engine::Ref<NewbieGuideHighlighter> confirmHighlighter;
    // waitDialog watches the apps; this one the layer the appoint dialog opens on.
    Engine::Ref<NewbieGuideWaitDialog> waitDialogAppoint;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnItemPicked(const TK::Notification::Notification& notification);

    // The steps.
    void KillAllApp(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickInvestigation(const TK::GameBase::OnFinishedAction& done);
    void WaitForPreviewAnimationEnd(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickAnyDetective(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickContact(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickConfirm(const TK::GameBase::OnFinishedAction& done);

private:
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    BusinessLogic::App::IAppKiller* appKiller = nullptr;
    Engine::Ref<TK::GameBase::UiManager> uiManager;
    Engine::Ref<TK::GameBase::UiManager> sceneChatUiManager;
    Engine::EventConnection initEnd;
    bool beginning = false;
};

class NewbieGuideInvestigationProgress final : public NewbieGuideBase {
    ENGINE_TYPE(NewbieGuideInvestigationProgress, NewbieGuideBase)
public:
    static void DescribeType(Engine::TypeBuilder<NewbieGuideInvestigationProgress>& t);
    void Construct(HighlightMask& mask, TK::Notification::ISendNotification& sender);

    std::string progressButtonName = "InvestigationProgress";
    std::string downloadButtonName = "Download";
    Engine::Ref<NewbieGuideHighlighter> progressHighlighter;

    void Setup(const Config::NewbieGuideConfig& config) override;
    void BeginGuide() override;
    void OnHasInvestigationResult(const TK::Notification::Notification& notification);

    // The steps.
    void ShowProgressDesc(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickProgressButton(const TK::GameBase::OnFinishedAction& done);
    void WaitToClickDownloadButton(const TK::GameBase::OnFinishedAction& done);

private:
    TK::Notification::ISendNotification* sender = nullptr;
    bool beginning = false;
};

}  // namespace Brevant::UI::Guide
