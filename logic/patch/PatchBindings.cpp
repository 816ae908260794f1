/*
 * Binds the patch record as cached, so whoever resolves it shares one set of marks.
 */
#include "logic/patch/PatchBindings.h"

#include "logic/patch/Patches.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

void InstallPatchRecordBindings(Engine::Container& container) {
    container.BindInterfacesAndSelfTo<Support::Patch::PatchRecord>().AsCached();
}

}  // namespace Brevant::BusinessLogic
