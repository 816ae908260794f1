#include "startup/GameDefaultSettingInstaller.h"

#include "platform/di/Container.h"

namespace Brevant::Installers {

void GameDefaultSetting::DescribeType(Engine::TypeBuilder<GameDefaultSetting>& t) {
    using S = GameDefaultSetting;
    t.Field("ChangeBackgroundCoroutineTag", &S::ChangeBackgroundCoroutineTag)
        .Field("DialogueTreeControllerTag", &S::DialogueTreeControllerTag)
        .Field("hintCd", &S::hintCd)
        .Field("hpNeeded", &S::hpNeeded)
        .Field("coinNeeded", &S::coinNeeded)
        .Field("messagePreviewLength", &S::messagePreviewLength)
        .Field("previewDetectiveDuration", &S::previewDetectiveDuration)
        .Field("previewDetectiveEase", &S::previewDetectiveEase)
        .Field("changeSpriteInterval", &S::changeSpriteInterval)
        .Field("scrollDuration", &S::scrollDuration)
        .Field("accelerationTimeByConsumeCoin", &S::accelerationTimeByConsumeCoin)
        .Field("strGoldenFingerPageTip", &S::strGoldenFingerPageTip)
        .Field("strGiftPageTip", &S::strGiftPageTip)
        .Field("firstLoginCommands", &S::firstLoginCommands)
        .Field("sendNormalFlowerInteractionPoint", &S::sendNormalFlowerInteractionPoint)
        .Field("strInteractionPointDesc", &S::strInteractionPointDesc);
}

void GameDefaultSettingInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    const GameDefaultSetting& s = Settings();
    c.BindValue(s.ChangeBackgroundCoroutineTag).WithId("ChangeBackgroundCoroutineTag");
    c.BindValue(s.DialogueTreeControllerTag).WithId("DialogueTreeControllerTag");
    c.BindValue(s.hintCd).WithId("HintCD");
    c.BindValue(s.hpNeeded).WithId("HpToUnlockClue");
    c.BindValue(s.coinNeeded).WithId("CoinToUnlockClue");
    c.BindValue(s.messagePreviewLength).WithId("MessagePreviewLength");
    c.BindValue(s.previewDetectiveDuration).WithId("PreviewDetectiveDuration");
    c.BindValue(s.previewDetectiveEase).WithId("PreviewDetectiveEase");
    c.BindValue(s.changeSpriteInterval).WithId("ChangeSpriteInterval");
    c.BindValue(s.scrollDuration).WithId("ScrollDuration");
    c.BindValue(s.accelerationTimeByConsumeCoin).WithId("AccelerationTimeByConsumeCoin");
    c.BindValue(s.strGoldenFingerPageTip).WithId("StrGoldenFingerPageTip");
    c.BindValue(s.strGiftPageTip).WithId("StrGiftPageTip");
    c.BindValue(s.firstLoginCommands).WithId("FirstLoginCommands");
    c.BindValue(s.sendNormalFlowerInteractionPoint).WithId("SendNormalFlowerInteractionPoint");
    c.BindValue(s.strInteractionPointDesc).WithId("InteractionPointDesc");
}

}  // namespace Brevant::Installers

ENGINE_REGISTER_TYPE(Brevant::Installers::GameDefaultSetting);
