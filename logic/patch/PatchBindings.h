#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The applied-patch record, as itself and its interfaces (the archive resolves it as
// IPatchOperation, first of its persist list).
void InstallPatchRecordBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
