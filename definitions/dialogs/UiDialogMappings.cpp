#include "definitions/dialogs/UiDialogMappings.h"

namespace Brevant::Config {

ENGINE_REGISTER_TYPE(UiDialogMappings);

}  // namespace Brevant::Config
