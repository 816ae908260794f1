#pragma once

// Shows the fetched notices, one dialog each through the launch queue, so each opens after
// the previous one has closed. Nothing is shown, and the answer is false, when the remote
// settings switch notices off (an absent settings section does not) or there is no notice;
// the settings app then shows its "暂无公告" tip. Without a dialog launcher (the phone shell
// has not started) it warns and shows nothing.

#include "platform/reflection/Type.h"

namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::Config {
class RemoteConfig;
}

namespace Brevant::BusinessLogic::NoticeUtils {

class NoticeGetter;

class NoticeCaller {
    ENGINE_TYPE(NoticeCaller)
public:
    NoticeCaller() = default;
    virtual ~NoticeCaller() = default;
    void Construct(Defined::Interfaces::IUIDialogLauncher* dialogLauncher, NoticeGetter& noticeGetter,
                   Config::RemoteConfig& remoteConfig);

    // Fetches, then TryToShow.
    void Initialize();
    bool TryToShow();

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    NoticeGetter* noticeGetter = nullptr;
    Config::RemoteConfig* remoteConfig = nullptr;
};

}  // namespace Brevant::BusinessLogic::NoticeUtils
