#pragma once

// The different-view button of a schedule row: the other contact's name and portrait, a new mark
// until that telling was opened once. Because it spoils the season it plays only once the
// season has finished; before, a tap only says so. The mark goes when the dialogue closes.

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemGetter;
}
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::BusinessLogic::Schedule {
class ItemSchedule;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}

namespace Brevant::UI::Schedule {

class SchedulePlayer;

class UIScheduleDifferentViewButton : public Engine::Component {
    ENGINE_TYPE(UIScheduleDifferentViewButton, Engine::Component)
public:
    static constexpr const char* SpoilerTip = "内含剧透，本季完成后才可查看";
    static void DescribeType(Engine::TypeBuilder<UIScheduleDifferentViewButton>& t);
    void Construct(SchedulePlayer& player, TK::GameBase::IItemGetter& itemGetter, MessageBox::TipUi::ITipUi& tipUi);

    Engine::Ref<Engine::GameObject> goView;
    Engine::Ref<Engine::Button> btnSceneChat;
    std::string strContactNameFormat = "{0}的视角";
    Engine::Ref<Engine::Text> txtContactName;
    Engine::Ref<Engine::GameObject> goNew;
    Engine::Ref<TK::Addressable::UIAddressableImage> imgAvatar;  // may be absent

    void Setup(BusinessLogic::Schedule::ItemSchedule& itemSchedule);
    void RefreshUi();
    void OnClick();

protected:
    void Awake() override;

private:
    BusinessLogic::Schedule::ItemSchedule* Schedule() const;

    SchedulePlayer* player = nullptr;
    TK::GameBase::IItemGetter* itemGetter = nullptr;
    MessageBox::TipUi::ITipUi* tipUi = nullptr;
    std::int32_t scheduleId = 0;
    std::string avatarShown;
};

}  // namespace Brevant::UI::Schedule
