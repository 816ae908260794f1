#pragma once

// When the player gets an illustration card: an automatic one at once, one listing schedules when
// one of them finishes (EndBlocked does not count), one bound to a vent prop when that prop is
// used. The unlocker (a game-scene component) catches up at each scene start over every record
// by id, then follows the finish and use signals; every path looks at ownership first, so no
// card is granted twice. The listener enqueues "UIUnlockIllustration" (curtain, a tap on it
// closes) for every card picked that is not automatic; the dialog shows the card at its native
// size, plays its sparkle once and offers sharing where the channel allows it.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "definitions/configs/IllustrationConfig.h"
#include "definitions/defined/Enums.h"
#include "framework/dialogs/UiDialog.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class SignalBus;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config::Helper {
class ConfigCollectionFactory;
}
namespace Brevant::Defined::Interfaces {
class IUIDialogLauncher;
}
namespace Brevant::Support::Share {
class ShareApi;
}
namespace Brevant::Support::Gifs {
class UIGifPlayer;
}

namespace Brevant::UI::Clue {

using IllustrationList = std::vector<const Config::IllustrationConfig*>;

// The cards of the start's catch-up, in the order given: not owned, and automatic or with a
// listed schedule owned and Finished (the first such schedule decides). Vent props are not
// looked at.
IllustrationList IllustrationsToCatchUp(const IllustrationList& records, const std::function<bool(std::int32_t)>& owned,
                                        const std::function<Defined::ScheduleState(std::int32_t)>& scheduleState);
// The cards not owned that list the finished schedule.
IllustrationList IllustrationsUnlockedBySchedule(const IllustrationList& records, std::int32_t scheduleId,
                                                 const std::function<bool(std::int32_t)>& owned);
// The cards not owned that the used prop unlocks.
IllustrationList IllustrationsUnlockedByVentProp(const IllustrationList& records, std::int32_t ventPropId,
                                                 const std::function<bool(std::int32_t)>& owned);

class IllustrationUnlocker : public Engine::Component {
    ENGINE_TYPE(IllustrationUnlocker, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<IllustrationUnlocker>&) {}
    void Construct(Engine::SignalBus& signalBus, Config::Helper::ConfigCollectionFactory& configs,
                   TK::GameBase::IItemUpdater& itemUpdater);

    void CheckToUnlock();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    IllustrationList Records() const;
    void Grant(const IllustrationList& cards);

    Engine::SignalBus* signalBus = nullptr;
    Config::Helper::ConfigCollectionFactory* configFactory = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    Engine::SignalConnection scheduleFinished, ventPropUsed;
};

class IllustrationUnlockListener : public Engine::Component {
    ENGINE_TYPE(IllustrationUnlockListener, Engine::Component)
public:
    static constexpr std::int32_t kShowOption = 0x100 | 0x10;  // dark curtain, a tap on it closes

    static void DescribeType(Engine::TypeBuilder<IllustrationUnlockListener>&) {}
    void Construct(Engine::SignalBus& signalBus, Defined::Interfaces::IUIDialogLauncher& launcher);

    void OnIllustrationUnlock(const Config::IllustrationConfig* illustration);

protected:
    void Awake() override;

private:
    Engine::SignalBus* signalBus = nullptr;
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    Engine::SignalConnection picked;
};

class UIUnlockIllustration : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIUnlockIllustration, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIUnlockIllustration>& t);
    void Construct(Defined::Interfaces::IUIDialogLauncher& launcher, Support::Share::ShareApi* share);

    Engine::Ref<Engine::Button> btnShare;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgIllustration;
    Engine::Ref<Support::Gifs::UIGifPlayer> sparkle;  // played once at each showing

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void OnTryToShare();
    const Config::IllustrationConfig* IllustrationConfig() const { return illustrationConfig; }

protected:
    void Awake() override;

private:
    Defined::Interfaces::IUIDialogLauncher* dialogLauncher = nullptr;
    Support::Share::ShareApi* shareApi = nullptr;
    const Config::IllustrationConfig* illustrationConfig = nullptr;
};

}  // namespace Brevant::UI::Clue
