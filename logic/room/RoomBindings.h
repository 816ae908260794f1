#pragma once

namespace Engine {
class Container;
}

namespace Brevant::Config {
class DesktopDressUpSetting;
class DressUpUnlockMapConfig;
class RecordUtteranceUnlockMapConfig;
class WAMGameSetting;
}  // namespace Brevant::Config
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
class StrokeCatConfig;
}  // namespace Brevant::BusinessLogic::InteractiveRoom

namespace Brevant::BusinessLogic {

// Settings assets come from the content; null binds an empty one, owned by the container.

// The interaction room's project services, all single: the room getter, the contacts' dress-up
// and the sign-in desk (both saved; the archive's persist list takes them from here), the room's
// contact settings, what unlocks the voice lines and the dress-up items' unlock commodities.
void InstallInteractionRoomBindings(Engine::Container& container,
                                    const InteractiveRoom::InteractionRoomContactSetting* contactSetting = nullptr,
                                    const Config::RecordUtteranceUnlockMapConfig* voiceLines = nullptr,
                                    const Config::DressUpUnlockMapConfig* unlockMap = nullptr);

// The whack-a-mole record (single, saved) and the game's settings.
void InstallWhackAMoleRecordBindings(Engine::Container& container, const Config::WAMGameSetting* setting = nullptr);

// The desktop's dress-up (saved) with its settings and its automatic unlocks (initialised by the
// container, at their place in the order), and the cat's season with its settings.
void InstallDesktopDressUpAndCatBindings(Engine::Container& container,
                                         const Config::DesktopDressUpSetting* desktopSetting = nullptr,
                                         const InteractiveRoom::StrokeCatConfig* strokeCatConfig = nullptr);

}  // namespace Brevant::BusinessLogic
