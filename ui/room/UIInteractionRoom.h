#pragma once

// The interaction room app: one owned contact at a time (the cat only inside its season), in
// the room settings' order, stepped through in a ring by previous and next, or picked from the
// all-staff grid. The list is built once per show. An argument naming a listed contact shows it
// first; anything else shows the first. An empty list shows no contact (one error) and the
// buttons do nothing; a pick naming a contact missing from this visit's list is ignored with a
// warning. Showing clears the app's unread mark.

#include <any>
#include <cstdint>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "platform/core/Ref.h"
#include "platform/di/SignalConnection.h"
#include "platform/reflection/Type.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class Button;
class SignalBus;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::InteractiveRoom {
class InteractionRoomContactSetting;
class StrokeCatStateGetter;
}  // namespace Brevant::BusinessLogic::InteractiveRoom

namespace Brevant::UI::Room {

class UIInteractionRoomContact;

inline constexpr std::int32_t kCatContactId = 102001008;

class UIInteractionRoom : public App::UIApp {
    ENGINE_TYPE(UIInteractionRoom, App::UIApp)
public:
    static void DescribeType(Engine::TypeBuilder<UIInteractionRoom>& t);
    void Construct(TK::GameBase::IItemUpdater& items, BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                   Engine::SignalBus& bus, BusinessLogic::InteractiveRoom::StrokeCatStateGetter& cat);

    Engine::Ref<Engine::Button> btnPre;
    Engine::Ref<Engine::Button> btnNext;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<UIInteractionRoomContact> uiInteractionRoomContact;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void ShowNext();
    void ShowPre();
    void OnAllStaffSelectContact(const Config::ContactConfig* contact);

    const std::vector<const Config::ContactConfig*>& UnlockedContacts() const { return unlockedContacts_; }
    std::size_t CurIndex() const { return curIndex_; }

protected:
    void Awake() override;

private:
    void ShowCurrent();

    TK::GameBase::IItemUpdater* items_ = nullptr;
    BusinessLogic::InteractiveRoom::InteractionRoomContactSetting* settings_ = nullptr;
    Engine::SignalBus* bus_ = nullptr;
    BusinessLogic::InteractiveRoom::StrokeCatStateGetter* cat_ = nullptr;
    std::vector<const Config::ContactConfig*> unlockedContacts_;
    std::size_t curIndex_ = 0;
    Engine::SignalConnection allStaff_;
};

}  // namespace Brevant::UI::Room
