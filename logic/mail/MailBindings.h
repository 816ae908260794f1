#pragma once

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic {

// The project's mail-app unlocker (so the container initialises it) and notice getter. The
// mail and notice services (IMailApi, IQueryNoticeApi) are bound by the channel's installer.
void InstallMailAndNoticeBindings(Engine::Container& container);

// The notice caller of a scene (start scene and game scene each have one).
void InstallNoticeCallerBindings(Engine::Container& sceneContainer);

}  // namespace Brevant::BusinessLogic
