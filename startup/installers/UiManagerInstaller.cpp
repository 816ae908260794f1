/*
 * Maps the dialog factory interface to UiDialog::Factory in the installer's own container, cached
 * so that requests share one factory.
 */
#include "startup/installers/UiManagerInstaller.h"

#include "framework/dialogs/UiDialog.h"
#include "framework/dialogs/UiManager.h"
#include "platform/di/Container.h"

namespace Brevant::Installers {

void UiManagerInstaller::InstallBindings() {
    GetContainer().Bind<TK::GameBase::UiManager::IUiDialogFactory>().To<TK::GameBase::UiDialog::Factory>().AsCached();
}

}  // namespace Brevant::Installers

ENGINE_REGISTER_TYPE(Brevant::Installers::UiManagerInstaller);
