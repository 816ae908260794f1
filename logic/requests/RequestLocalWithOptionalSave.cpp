/*
 * Asks the switch anew on each Save, so a change takes effect from the next call.
 */
#include "logic/requests/RequestLocalWithOptionalSave.h"

#include <utility>

namespace Brevant::BusinessLogic::Request {

void RequestLocalWithOptionalSave::Save(OnSucc onSucc, OnFail onFail) {
    if (!canSaveGetter->Get()) return;
    RequestLocal::Save(std::move(onSucc), std::move(onFail));
}

}  // namespace Brevant::BusinessLogic::Request
