/*
 * Registers the room, whack-a-mole, desktop dress-up and cat services in the container, one
 * install function per group. Settings all pass through BindSetting, so a service can resolve its
 * settings type whether or not the caller supplied an asset. The stateful services are bound as
 * single.
 */
#include "logic/room/RoomBindings.h"

#include <memory>

#include "definitions/helpers/ConfigCollection.h"
#include "framework/config/IConfigGetter.h"
#include "framework/helpers/IDateTime.h"
#include "framework/inventory/IItemUpdater.h"
#include "platform/di/SignalBus.h"

#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/InteractionRoomApp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/SignInDesk.h"
#include "logic/room/StrokeCat.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic {

using namespace InteractiveRoom;

namespace {
// Binds T and the types in Also to one instance, so asking for an interface gives the same
// settings object as asking for T. With no Also given, T is deduced from the pointer.
template <class T, class... Also>
void BindSetting(Engine::Container& c, const T* setting) {
    if (setting) {
        // FromInstance is handed a non-const T*, hence the cast on an asset the callers pass as
        // const.
        c.Bind<T, Also...>().FromInstance(const_cast<T*>(setting));
    } else {
        c.Bind<T, Also...>().FromInstance(std::make_unique<T>());
    }
}
}  // namespace

void InstallInteractionRoomBindings(Engine::Container& c, const InteractionRoomContactSetting* contactSetting,
                                    const Config::RecordUtteranceUnlockMapConfig* voiceLines,
                                    const Config::DressUpUnlockMapConfig* unlockMap) {
    c.Bind<InteractionRoomGetter>().AsSingle();
    BindSetting<InteractionRoomContactSetting, DressUp::IContactDefaultExpression, DressUp::IContactWardrobe>(
        c, contactSetting);
    // Both types lead to one ContactsDressUp, so expressions stored through the interface are seen
    // by users of the class.
    c.Bind<DressUp::ContactsDressUp, DressUp::IContactExpressionStore>().To<DressUp::ContactsDressUp>().AsSingle();
    c.Bind<SignInDesk>().AsSingle();
    BindSetting(c, voiceLines);
    BindSetting(c, unlockMap);
}

void InstallWhackAMoleRecordBindings(Engine::Container& c, const Config::WAMGameSetting* setting) {
    c.Bind<WAMGame::WAMGamePersistentData>().AsSingle();
    BindSetting(c, setting);
}

void InstallDesktopDressUpAndCatBindings(Engine::Container& c, const Config::DesktopDressUpSetting* desktopSetting,
                                         const StrokeCatConfig* strokeCatConfig) {
    BindSetting(c, desktopSetting);
    c.Bind<DesktopDressUp::DesktopDressUp>().AsSingle();
    c.BindInterfacesTo<DesktopDressUp::InitAutoUnlockDesktopDressUp>().AsSingle();
    BindSetting(c, strokeCatConfig);
    c.Bind<StrokeCatStateGetter>().AsSingle();
}

}  // namespace Brevant::BusinessLogic
