/*
 * Forwards a cell's wish for a new size as a signal on the bus. The bus is injected as optional,
 * so a missing bus or an undeclared signal leads to a logged warning and nothing is fired.
 */
#include "framework/lists/OsaBaseCell.h"

#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaRequestSizeChangeSignal.h"
#include "framework/logging/TKLog.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace TK::OsaExtensions {

void OsaBaseCell::InjectFields(Engine::FieldInjection<OsaBaseCell>& f) { f.Optional(&OsaBaseCell::signalBus); }

void OsaBaseCell::RequestSizeChange(float newSize) {
    if (!signalBus || !signalBus->IsDeclared<OsaRequestSizeChangeSignal>()) {
        TKLog::LogWarning("未声明OsaRequestSizeChangeSignal，无法实现更新size的请求");
        return;
    }
    // The holder's index, not ours: ours may lag behind a recycle.
    const int index = ViewsHolder ? ViewsHolder->ItemIndex : itemIndex;
    // If the holder shows item 7 while the cell still stores 5, the signal carries 7.
    signalBus->Fire(OsaRequestSizeChangeSignal(index, newSize));
}

}  // namespace TK::OsaExtensions

ENGINE_REGISTER_TYPE(TK::OsaExtensions::OsaBaseCell);
ENGINE_INJECTABLE(TK::OsaExtensions::OsaBaseCell);
