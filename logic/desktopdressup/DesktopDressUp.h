#pragma once

// DesktopDressUp: the desktop's chosen background, portrait, portrait box and line, saved under
// "DesktopDressUp" as record ids; 0 = not chosen, and the setting's default applies (defaults are
// never copied into the save, so an authored change reaches every player who never chose); so does
// it for a stored id that no record has, which is logged once and kept. A
// save fires its kind's save signal with the record of the saved id, also for the id already
// chosen.
//
// InitAutoUnlockDesktopDressUp: at every inventory load, owns every desktop record marked for
// automatic unlock (backgrounds, lines, portraits, portrait boxes, each in id order).
//
// DesktopDressUpItemRedDotStateFixer (a component of the game scene): when it starts, an owned
// desktop item's saved unread flag wins over its red-dot entry where the two differ.

#include <cstdint>
#include <set>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/persistence/PersistableObject.h"
#include "platform/di/BindingId.h"
#include "platform/di/Initializable.h"
#include "platform/scene/Component.h"

namespace Engine {
class SignalBus;
}
namespace TK::GameBase {
class IItemListGetter;
class IItemUpdater;
}  // namespace TK::GameBase
namespace Tovarek::Signal {
struct OnInventoryLoadedSignal;
}
namespace TK::Interface {
class IConfigGetter;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::DesktopDressUp {

class DesktopDressUp : public TK::Interface::PersistableObject {
    ENGINE_TYPE(DesktopDressUp, TK::Interface::PersistableObject)
public:
    void Construct(TK::Interface::IConfigGetter& configGetter, Config::DesktopDressUpSetting& desktopDressUpSetting,
                   Engine::SignalBus& signalBus);

    const Config::DesktopBackgroundConfig* LoadBg() const;
    const Config::PortraitConfig* LoadPortrait() const;
    const Config::PortraitBoxConfig* LoadPortraitBox() const;
    const Config::DesktopLineConfig* LoadLine() const;
    void SaveBg(std::int32_t id);
    void SavePortrait(std::int32_t id);
    void SavePortraitBox(std::int32_t id);
    void SaveLine(std::int32_t id);

    std::int32_t BgId() const { return bgId; }

    static void DescribeType(Engine::TypeBuilder<DesktopDressUp>& t) {
        t.Field("bgId", &DesktopDressUp::bgId)
            .Field("portraitId", &DesktopDressUp::portraitId)
            .Field("portraitBoxId", &DesktopDressUp::portraitBoxId)
            .Field("lineId", &DesktopDressUp::lineId);
    }

private:
    std::int32_t bgId = 0;
    std::int32_t portraitId = 0;
    std::int32_t portraitBoxId = 0;
    std::int32_t lineId = 0;
    template <class T>
    const T* Loaded(std::int32_t id, const Config::ConfigRef<T>& fallback) const;
    TK::Interface::IConfigGetter* configGetter_ = nullptr;
    mutable std::set<std::int32_t> missing_;
    Config::DesktopDressUpSetting* setting_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
};

class InitAutoUnlockDesktopDressUp final : public Engine::IInitializable {
    ENGINE_TYPE(InitAutoUnlockDesktopDressUp, Engine::IInitializable)
public:
    ~InitAutoUnlockDesktopDressUp() override;
    void Construct(TK::GameBase::IItemUpdater& itemUpdater, Config::Helper::ConfigCollectionFactory& factory,
                   Engine::SignalBus& signalBus);
    void Initialize() override;
    void OnInventoryLoaded(const Tovarek::Signal::OnInventoryLoadedSignal& signal);

private:
    TK::GameBase::IItemUpdater* itemUpdater_ = nullptr;
    Config::Helper::ConfigCollectionFactory* factory_ = nullptr;
    Engine::SignalBus* signalBus_ = nullptr;
};

class DesktopDressUpItemRedDotStateFixer : public Engine::Component {
    ENGINE_TYPE(DesktopDressUpItemRedDotStateFixer, Engine::Component)
public:
    void Construct(TK::GameBase::IItemListGetter& items) { items_ = &items; }
    // What Start does; public for the tests.
    void TryToFixAll();

protected:
    void Start() override { TryToFixAll(); }

private:
    TK::GameBase::IItemListGetter* items_ = nullptr;
};

}  // namespace Brevant::BusinessLogic::DesktopDressUp
