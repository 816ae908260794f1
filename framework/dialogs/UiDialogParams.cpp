/*
 * Wraps an argument array in a pooled object, moving the array in to avoid a copy.
 */
#include "framework/dialogs/UiDialogParams.h"

#include <utility>

namespace TK::GameBase {

UiDialogParams* UiDialogParams::Factory::Create(std::vector<std::any> parameters) {
    UiDialogParams* params = ObjectPool<UiDialogParams>::Claim();
    params->parameters = std::move(parameters);
    return params;
}

}  // namespace TK::GameBase
