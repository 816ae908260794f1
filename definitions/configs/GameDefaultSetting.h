#pragma once

// The game's tunable values, a settings asset (content/settings/GameDefaultSetting.json),
// bound by id into the project container by the start-up's GameDefaultSettingInstaller.
// Fields whose record classes are not built yet (price infos, flower,
// interaction-room, stroke-cat and whack-a-mole settings, the VIP expiry date) are added with
// their modules.

#include <cstdint>
#include <string>
#include <vector>

#include "definitions/condition/TkCommand.h"
#include "definitions/payment/PriceInfo.h"
#include "platform/reflection/Type.h"
#include "platform/tween/Ease.h"

namespace Brevant::Config {

class GameDefaultSetting {
    ENGINE_TYPE(GameDefaultSetting)
    virtual ~GameDefaultSetting() = default;

    std::string ChangeBackgroundCoroutineTag;
    std::string DialogueTreeControllerTag;
    float hintCd = 0;
    std::int32_t hpNeeded = 0;
    std::int32_t coinNeeded = 0;
    std::int32_t messagePreviewLength = 20;
    // The schedule a new game plays first (a ScheduleConfig id; 0: none).
    std::int32_t newbieSchedule = 0;
    float previewDetectiveDuration = 1;
    Engine::Ease previewDetectiveEase = Engine::Ease::InOutQuint;
    float changeSpriteInterval = 5;
    float scrollDuration = 0.51f;
    std::int32_t accelerationTimeByConsumeCoin = 0;
    // An investigation's acceleration: the price reported, and the price paid.
    PriceInfo accelerationPriceInfo;
    PriceInfo vipAccelerationPriceInfo;
    std::string strGoldenFingerPageTip;
    std::string strGiftPageTip;
    std::vector<BusinessLogic::Condition::UnionCommandConfig> firstLoginCommands;
    std::int32_t sendNormalFlowerInteractionPoint = 0;
    std::string strInteractionPointDesc;

    static void DescribeType(Engine::TypeBuilder<GameDefaultSetting>& t);
};

}  // namespace Brevant::Config
