/*
 * Keeps the settings app's unread mark, its red dot entry and the shell in step, acting only on
 * real changes.
 */
#include "logic/app/ItemSetting.h"

#include "logic/reddot/IRedDotNode.h"
#include "logic/signals/ShellSignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::App {

ENGINE_REGISTER_TYPE(ItemSetting);
ENGINE_INJECTABLE(ItemSetting);

void ItemSetting::Construct(Engine::Id<RedDot::IRedDotNode*, 902001017> redDotNode) {
    unreadSetter = redDotNode.Get();
}

void ItemSetting::SetIsDirty(bool value) {
    // Must be tested before the base stores the value; afterwards both would be equal and no
    // change could be seen.
    if (value == IsDirty()) return;
    ItemApp::SetIsDirty(value);
    if (unreadSetter) unreadSetter->Set(ItemId(), value);
    if (!value && SignalBus) SignalBus->Fire(Signals::OnSettingAppNotDirtySignal());
}

}  // namespace Brevant::BusinessLogic::App
