/*
 * Registers the plain app type and wraps the base's text form.
 */
#include "logic/app/ItemApp.h"

namespace Brevant::BusinessLogic::App {

ENGINE_REGISTER_TYPE(ItemApp);

std::string ItemApp::ToString() const {
    return "[ItemApp " + ItemBaseOf::ToString() + "]";
}

}  // namespace Brevant::BusinessLogic::App
