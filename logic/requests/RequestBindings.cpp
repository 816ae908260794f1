/*
 * Binds the request layer and its optional-save switch. The switch is built in a child container
 * and then exposed under two ids, one for reading and one for writing, so users depend on a bool
 * contract and not on the class.
 */
#include "logic/requests/RequestBindings.h"

#include <string>

#include "definitions/defined/StoreKey.h"
#include "framework/persistence/IRequest.h"
#include "logic/gameinit/GameFirstLoginState.h"
#include "logic/requests/RequestLocalWithOptionalSave.h"
#include "logic/requests/RequestLocalWithOptionalSaveState.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

namespace {
void InstallRequestLocalWithOptionalSaveState(Engine::Container& sub) {
    sub.Bind<Request::RequestLocalWithOptionalSaveState>().AsCached();
    // Construct asks for a plain string without an id, so the key is bound here, next to its one
    // user.
    sub.BindValue(std::string(Defined::StoreKey::RequestLocalWithOptionalSaveEnabled));
}
}  // namespace

void InstallRequestBindings(Engine::Container& container) {
    using Request::RequestLocalWithOptionalSaveState;
    container.Bind<GameInit::GameFirstLoginState>().AsCached();
    container.Bind<TK::Interface::IRequest>().To<Request::RequestLocalWithOptionalSave>().AsSingle();
    container.Bind<RequestLocalWithOptionalSaveState>()
        .FromSubContainerResolve(&InstallRequestLocalWithOptionalSaveState)
        .AsCached();
    // Both ids resolve to the same cached switch. This one must match the id in
    // RequestLocalWithOptionalSave::Construct.
    container.Bind<Storage::IGetValue<bool>>()
        .WithId("QueryRequestLocalWithOptionalSaveState")
        .FromResolve<RequestLocalWithOptionalSaveState>();
    container.Bind<Storage::ISetValue<bool>>()
        .WithId("SetRequestLocalWithOptionalSaveState")
        .FromResolve<RequestLocalWithOptionalSaveState>();
}

}  // namespace Brevant::BusinessLogic
