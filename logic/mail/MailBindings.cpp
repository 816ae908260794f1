/*
 * Registers the mail unlocker and the notice classes as single instances, the notice caller in a
 * scene's own container.
 */
#include "logic/mail/MailBindings.h"

#include "config/RemoteConfig.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/mail/MailAppUnlocker.h"
#include "platform/di/SignalBus.h"
#include "logic/notice/NoticeCaller.h"
#include "logic/notice/NoticeGetter.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallMailAndNoticeBindings(Engine::Container& container) {
    // Bound under its own class as well as its interfaces; the unlocker below is bound under its
    // interfaces only.
    container.BindInterfacesAndSelfTo<NoticeUtils::NoticeGetter>().AsSingle();
    container.BindInterfacesTo<MailUtils::MailAppUnlocker>().AsSingle();
}

void InstallNoticeCallerBindings(Engine::Container& sceneContainer) {
    sceneContainer.Bind<NoticeUtils::NoticeCaller>().AsSingle();
}

}  // namespace Brevant::BusinessLogic
