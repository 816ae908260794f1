#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project installer's step 7 ("configs, notifications, archive, requests, inventory"),
// right after the archive is bound: GameFirstLoginState (cached); IRequest to
// RequestLocalWithOptionalSave (single); RequestLocalWithOptionalSaveState (cached, made in a
// child container that binds its preference key "RequestLocalWithOptionalSaveEnabled"),
// exposed as IGetValue<bool> under "QueryRequestLocalWithOptionalSaveState" and as
// ISetValue<bool> under "SetRequestLocalWithOptionalSaveState". The request layer needs the
// inventory, the item factory, the notification centre and the archive bound in the same
// container (they may come later in the step). The switch reads the shared preferences unless
// an Engine::Prefs is bound.
void InstallRequestBindings(Engine::Container& container);

}  // namespace Brevant::BusinessLogic
