/*
 * Ties each name in the settings asset to the member that holds its value, then registers the
 * class with the reflection system. DescribeType makes one chained Field call for each data
 * member, so a member added to the class needs its own entry here to be described.
 */
#include "definitions/configs/GameDefaultSetting.h"

namespace Brevant::Config {

void GameDefaultSetting::DescribeType(Engine::TypeBuilder<GameDefaultSetting>& t) {
    using S = GameDefaultSetting;
    // The string and the member pointer are independent: renaming a member leaves its string as it
    // was, so content written under the old name keeps matching.
    t.Field("ChangeBackgroundCoroutineTag", &S::ChangeBackgroundCoroutineTag)
        .Field("DialogueTreeControllerTag", &S::DialogueTreeControllerTag)
        .Field("hintCd", &S::hintCd)
        .Field("hpNeeded", &S::hpNeeded)
        .Field("coinNeeded", &S::coinNeeded)
        .Field("messagePreviewLength", &S::messagePreviewLength)
        .Field("newbieSchedule", &S::newbieSchedule)
        .Field("previewDetectiveDuration", &S::previewDetectiveDuration)
        .Field("previewDetectiveEase", &S::previewDetectiveEase)
        .Field("changeSpriteInterval", &S::changeSpriteInterval)
        .Field("scrollDuration", &S::scrollDuration)
        .Field("accelerationTimeByConsumeCoin", &S::accelerationTimeByConsumeCoin)
        .Field("accelerationPriceInfo", &S::accelerationPriceInfo)
        .Field("vipAccelerationPriceInfo", &S::vipAccelerationPriceInfo)
        .Field("strGoldenFingerPageTip", &S::strGoldenFingerPageTip)
        .Field("strGiftPageTip", &S::strGiftPageTip)
        .Field("firstLoginCommands", &S::firstLoginCommands)
        .Field("sendNormalFlowerInteractionPoint", &S::sendNormalFlowerInteractionPoint)
        .Field("strInteractionPointDesc", &S::strInteractionPointDesc);
}

}  // namespace Brevant::Config

// Placed outside the namespace, hence the fully qualified name.
ENGINE_REGISTER_TYPE(Brevant::Config::GameDefaultSetting);
