/*
 * Publishes the fields of one settings object in the dependency injection container, each under a
 * string id. A consumer has to ask with the same type and the same id to receive its value.
 */
#include "startup/GameDefaultSettingInstaller.h"

#include "platform/di/Container.h"

namespace Brevant::Installers {

void GameDefaultSettingInstaller::InstallBindings() {
    Engine::Container& c = GetContainer();
    const GameDefaultSetting& s = Settings();
    c.BindValue(s.ChangeBackgroundCoroutineTag).WithId("ChangeBackgroundCoroutineTag");
    c.BindValue(s.DialogueTreeControllerTag).WithId("DialogueTreeControllerTag");
    // The id is the contract, not the field name: hintCd is found as "HintCD" and hpNeeded as
    // "HpToUnlockClue". A field can be renamed freely, but a changed id breaks the lookups that
    // use it.
    c.BindValue(s.hintCd).WithId("HintCD");
    c.BindValue(s.hpNeeded).WithId("HpToUnlockClue");
    c.BindValue(s.coinNeeded).WithId("CoinToUnlockClue");
    c.BindValue(s.messagePreviewLength).WithId("MessagePreviewLength");
    c.BindValue(s.newbieSchedule).WithId("NewbieSchedule");
    c.BindValue(s.previewDetectiveDuration).WithId("PreviewDetectiveDuration");
    c.BindValue(s.previewDetectiveEase).WithId("PreviewDetectiveEase");
    c.BindValue(s.changeSpriteInterval).WithId("ChangeSpriteInterval");
    c.BindValue(s.scrollDuration).WithId("ScrollDuration");
    c.BindValue(s.accelerationTimeByConsumeCoin).WithId("AccelerationTimeByConsumeCoin");
    // Both prices share one type, so the id alone tells them apart. They are bound by pointer into
    // the settings object, which must therefore outlive their use.
    c.Bind<Config::PriceInfo>().FromInstance(const_cast<Config::PriceInfo*>(&s.accelerationPriceInfo)).WithId("AccelerationPriceInfo");
    c.Bind<Config::PriceInfo>().FromInstance(const_cast<Config::PriceInfo*>(&s.vipAccelerationPriceInfo)).WithId("VipAccelerationPriceInfo");
    c.BindValue(s.strGoldenFingerPageTip).WithId("StrGoldenFingerPageTip");
    c.BindValue(s.strGiftPageTip).WithId("StrGiftPageTip");
    c.BindValue(s.firstLoginCommands).WithId("FirstLoginCommands");
    c.BindValue(s.sendNormalFlowerInteractionPoint).WithId("SendNormalFlowerInteractionPoint");
    c.BindValue(s.strInteractionPointDesc).WithId("InteractionPointDesc");
}

}  // namespace Brevant::Installers
