/*
 * Queues a dialog for each stored notice once a fetch has succeeded. Initialize passes the getter
 * a callback into TryToShow, which can also be called directly and then uses the last list
 * fetched. The remote switch is asked before the getter.
 */
#include "logic/notice/NoticeCaller.h"

#include <any>

#include "config/RemoteConfig.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/logging/TKLog.h"
#include "logic/notice/NoticeGetter.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::NoticeUtils {

ENGINE_INJECTABLE(NoticeCaller);

void NoticeCaller::Construct(Defined::Interfaces::IUIDialogLauncher* dialogLauncher_, NoticeGetter& noticeGetter_,
                             Config::RemoteConfig& remoteConfig_) {
    dialogLauncher = dialogLauncher_;
    noticeGetter = &noticeGetter_;
    remoteConfig = &remoteConfig_;
}

void NoticeCaller::Initialize() {
    noticeGetter->Fetch([this] { TryToShow(); });
}

bool NoticeCaller::TryToShow() {
    const Config::RemoteSettingConfig* settings = nullptr;
    if (remoteConfig->TryGetSettingConfig(settings) && settings && !settings->NoticeEnabled) return false;
    const std::vector<Defined::Notice>* notices = nullptr;
    if (!noticeGetter->Get(notices)) return false;
    // Tested after the list is known, so the warning can give the count and an empty list stays
    // silent.
    if (!dialogLauncher) {
        TK::TKLog::LogWarning("[NoticeCaller]no dialog launcher; {0} notices not shown", notices->size());
        return false;
    }
    for (const Defined::Notice& notice : *notices) {
        // std::any takes a copy, so a waiting dialog does not depend on the getter's list.
        dialogLauncher->Prepare(Defined::UiDialogType::UINotice).SetArguments({std::any(notice)}).Enqueue();
    }
    return true;
}

}  // namespace Brevant::BusinessLogic::NoticeUtils
