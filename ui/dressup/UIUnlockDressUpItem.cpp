/*
 * Announces dress-up items and gains, and draws such items as pictures or text. Signals from the
 * bus reach the watcher, which turns them into queued acquire dialogs through Popup. The unlock
 * dialog unpacks its argument into an item record, blanks its slots, then fills the slot and title
 * of that item's kind, and for cloths and lines may go on to a voice line. The icon makes the same
 * choice by kind with no owner or voice. Watcher and dialog get their services through Construct
 * and tolerate being used before it: without the launcher, the settings or the voice player the
 * affected step is skipped.
 */
#include "ui/dressup/UIUnlockDressUpItem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/images/UIAddressableImageV3.h"
#include "framework/items/ItemSignals.h"
#include "framework/logging/TKLog.h"
#include "logic/chunjie/ItemFirecracker.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/signals/RoomSignals.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/dressup/DressUpViews.h"

namespace Brevant::UI::DressUp {

namespace {

// Matches by address, not by content: the item has to be the very record the reference resolves
// to. The item should be non-null, which OnWillShow ensures before it asks for the owner.
template <class Record>
bool Lists(const std::vector<Content::ConfigRef<Record>>& list, const Config::DressUpItemConfig* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& ref) { return ref.Get() == item; });
}

}  // namespace

// ---- the watcher ----

void ItemPickedWatcher::Construct(Defined::Interfaces::IUIDialogLauncher& launcher, Engine::SignalBus& bus) {
    // Injection and enabling may come in either order. If the component is already enabled, the
    // subscription is made here; otherwise OnEnable makes it, because Listen does nothing until
    // bus_ is set.
    launcher_ = &launcher;
    bus_ = &bus;
    if (IsActiveAndEnabled()) Listen();
}

void ItemPickedWatcher::OnEnable() { Listen(); }

void ItemPickedWatcher::OnDisable() {
    // The three are dropped together, since Listen looks at dressUp_ alone to decide whether it is
    // subscribed. Leaving that one set would keep the next OnEnable from subscribing again.
    dressUp_ = {};
    gift_ = {};
    num_ = {};
}

void ItemPickedWatcher::Listen() {
    // Makes a second call harmless: Construct and OnEnable may both arrive here, and a double
    // subscription would queue two dialogs for one gain.
    if (!bus_ || dressUp_.IsConnected()) return;
    // The handlers hold this reference instead of a bare pointer, so a signal that arrives after
    // the component is gone finds null and does nothing.
    const Engine::Ref<ItemPickedWatcher> self(this);
    dressUp_ = bus_->Connect<BusinessLogic::Signals::OnDressUpItemPickedSignal>(
        [self](const BusinessLogic::Signals::OnDressUpItemPickedSignal& s) {
            ItemPickedWatcher* watcher = self.Get();
            if (watcher && s.DressUpItemConfig && !s.DressUpItemConfig->IsAutoUnlock)
                watcher->Popup(s.DressUpItemConfig, 1);
        });
    gift_ = bus_->Connect<BusinessLogic::Signals::OnGiftCommodityPurchasedSignal>(
        [self](const BusinessLogic::Signals::OnGiftCommodityPurchasedSignal& s) {
            if (ItemPickedWatcher* watcher = self.Get()) watcher->Popup(s.GiftCommodityConfig, 1);
        });
    num_ = bus_->Connect<Tovarek::Signal::OnItemNumChangedSignal>([self](const Tovarek::Signal::OnItemNumChangedSignal& s) {
        ItemPickedWatcher* watcher = self.Get();
        // Equal counts are ignored as well as losses. Going from 2 to 5 passes the test and
        // announces 3, the difference and not the new total.
        if (!watcher || !s.Item || s.Curr <= s.Prev) return;
        // This signal carries items of other kinds too; the cast lets firecrackers through and
        // drops the rest.
        if (const auto* firecracker = dynamic_cast<const BusinessLogic::Firecrackers::ItemFirecracker*>(s.Item))
            watcher->Popup(firecracker->GetBaseConfig(), s.Curr - s.Prev);
    });
}

// Wraps the record and its count in one ItemDataV2 and sends it as the dialog's single argument.
// The null test has to come before the holder is built, because that dereferences config, and the
// gift handler passes its config on unchecked.
void ItemPickedWatcher::Popup(const TK::GameBase::BaseConfig* config, std::int32_t num) {
    if (!launcher_ || !config) return;
    Config::ItemDataV2 gained;
    gained.Config = Configs::Helpers::ConfigHolder(*config);
    gained.Num = num;
    // Enqueued rather than shown directly, so several gains in a row each get their own request.
    launcher_->Prepare(Defined::UiDialogType::UICommonAcquireItem).SetArguments({std::any(gained)}).Enqueue();
}

// ---- the unlock dialog ----

void UIUnlockDressUpItem::DescribeType(Engine::TypeBuilder<UIUnlockDressUpItem>& t) {
    t.Field("txtName", &UIUnlockDressUpItem::txtName)
        .Field("txtRecordUtterance", &UIUnlockDressUpItem::txtRecordUtterance)
        .Field("btnRecordUtterance", &UIUnlockDressUpItem::btnRecordUtterance)
        .Field("btnConfirm", &UIUnlockDressUpItem::btnConfirm)
        .Field("goRecordUtterance", &UIUnlockDressUpItem::goRecordUtterance)
        .Field("imgBg", &UIUnlockDressUpItem::imgBg)
        .Field("imgExpression", &UIUnlockDressUpItem::imgExpression)
        .Field("imgCloth", &UIUnlockDressUpItem::imgCloth)
        .Field("imgDesktopBg", &UIUnlockDressUpItem::imgDesktopBg)
        .Field("imgPortrait", &UIUnlockDressUpItem::imgPortrait)
        .Field("imgPortraitBox", &UIUnlockDressUpItem::imgPortraitBox)
        .Field("goLine", &UIUnlockDressUpItem::goLine)
        .Field("txtLine", &UIUnlockDressUpItem::txtLine)
        .Field("goDesktopLine", &UIUnlockDressUpItem::goDesktopLine)
        .Field("txtDesktopLine", &UIUnlockDressUpItem::txtDesktopLine);
}

// The base class wakes first. Either button may be missing from the template, in which case its
// listener is simply not added. The confirm listener goes through a reference, so a click cannot
// reach a destroyed dialog.
void UIUnlockDressUpItem::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnRecordUtterance.Get())
        b->onClick.AddListener(this, &UIUnlockDressUpItem::PlayRecordedUtterance);
    if (Engine::Button* b = btnConfirm.Get()) b->onClick.AddListener([self = Engine::Ref<UIUnlockDressUpItem>(this)] {
        if (UIUnlockDressUpItem* dialog = self.Get()) dialog->Hide();
    });
}

// Looks through the cloths, lines and expressions of each contact in turn. Backgrounds, portraits
// and desktop items are not searched and give null, which does no harm as their titles have no
// owner part. A listing contact whose own record does not resolve also gives null, without a look
// at later contacts.
const Config::ContactConfig* UIUnlockDressUpItem::OwnerOf(const Config::DressUpItemConfig* item) const {
    if (!settings_) return nullptr;
    for (const auto& setting : settings_->ContactSettings()) {
        const Config::DressUpConfig* wardrobe = setting.DressUpConfig.Get();
        if (!wardrobe) continue;
        if (Lists(wardrobe->Cloths, item) || Lists(wardrobe->Lines, item) || Lists(wardrobe->Expressions, item))
            return setting.ContactConfig.Get();
    }
    return nullptr;
}

void UIUnlockDressUpItem::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    const Config::DressUpItemConfig* item = nullptr;
    const std::any* arg = &param;
    // The argument may come bare or as the first entry of a list. An empty list leaves arg on the
    // list itself, which none of the casts below accept, so item stays null.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty()) arg = &list->front();
    // std::any_cast needs the exact stored type and knows nothing of base classes: a stored const
    // ClothConfig* does not match const DressUpItemConfig*. That is why each kind has its own
    // branch; a new kind passed by its own pointer type needs one here too. A pointer to non-const
    // matches none of them.
    if (const auto* p = std::any_cast<const Config::DressUpItemConfig*>(arg)) item = *p;
    else if (const auto* c = std::any_cast<const Config::ClothConfig*>(arg)) item = *c;
    else if (const auto* l = std::any_cast<const Config::LineConfig*>(arg)) item = *l;
    else if (const auto* e = std::any_cast<const Config::ExpressionConfig*>(arg)) item = *e;
    else if (const auto* b = std::any_cast<const Config::ContactBackgroundConfig*>(arg)) item = *b;
    else if (const auto* d = std::any_cast<const Config::DesktopBackgroundConfig*>(arg)) item = *d;
    else if (const auto* pt = std::any_cast<const Config::PortraitConfig*>(arg)) item = *pt;
    else if (const auto* pb = std::any_cast<const Config::PortraitBoxConfig*>(arg)) item = *pb;
    else if (const auto* dl = std::any_cast<const Config::DesktopLineConfig*>(arg)) item = *dl;

    // Blanks the slots before the test for a missing item, so a picture, line or voice block from
    // an earlier show does not remain beside the new one or on a dialog without an item.
    SetImageActive(imgBg, false);
    SetImageActive(imgCloth, false);
    SetImageActive(imgExpression, false);
    SetActive(goLine, false);
    SetImageActive(imgDesktopBg, false);
    SetImageActive(imgPortrait, false);
    SetImageActive(imgPortraitBox, false);
    SetActive(goDesktopLine, false);
    SetActive(goRecordUtterance, false);
    if (!item) return;

    // A contact item no wardrobe lists is titled without its owner rather than under the last one's.
    const Config::ContactConfig* owner = OwnerOf(item);
    // Contact titles are joined from parts: owner "A" and cloth "B" give "渣堆A服装:B", and with no
    // owner "渣堆服装:B".
    const std::string ownerName = owner ? owner->Name : std::string();
    const Config::RecordedUtteranceConfig* voiceLine = nullptr;
    bool hasVoiceLine = false;
    // The argument may have come as a base pointer, so the kind is worked out again from the
    // object itself, whichever cast above succeeded.
    if (const auto* cloth = dynamic_cast<const Config::ClothConfig*>(item)) {
        SetText(txtName, "渣堆" + ownerName + "服装:" + item->Name);
        ShowPicture(imgCloth, cloth->CommodityIcon, false);
        // The lookup fills voiceLine through its second argument. With no voice-line table the &&
        // stops before the call and the flag stays false.
        hasVoiceLine = voiceLines_ && voiceLines_->TryGetRecordedUtteranceUnlockByCloth(cloth, voiceLine);
    } else if (const auto* background = dynamic_cast<const Config::ContactBackgroundConfig*>(item)) {
        SetText(txtName, "渣堆场所:" + item->Name);
        ShowPicture(imgBg, background->BackgroundRef);
    } else if (const auto* line = dynamic_cast<const Config::LineConfig*>(item)) {
        SetText(txtName, "渣堆" + ownerName + "台词:" + item->Name);
        SetActive(goLine, true);
        SetText(txtLine, line->strLine);
        hasVoiceLine = voiceLines_ && voiceLines_->TryGetRecordedUtteranceUnlockByLine(line, voiceLine);
    } else if (const auto* expression = dynamic_cast<const Config::ExpressionConfig*>(item)) {
        SetText(txtName, "渣堆" + ownerName + "表情:" + item->Name);
        ShowPicture(imgExpression, expression->CommodityIcon, true);
    } else if (const auto* desktopBg = dynamic_cast<const Config::DesktopBackgroundConfig*>(item)) {
        SetText(txtName, "桌面背景:" + item->Name);
        ShowPicture(imgDesktopBg, desktopBg->Icon, false);
    } else if (const auto* portrait = dynamic_cast<const Config::PortraitConfig*>(item)) {
        SetText(txtName, "桌面头像:" + item->Name);
        ShowPicture(imgPortrait, portrait->Portrait, false);
    } else if (const auto* box = dynamic_cast<const Config::PortraitBoxConfig*>(item)) {
        SetText(txtName, "桌面头像框:" + item->Name);
        ShowPicture(imgPortraitBox, box->PortraitBox, false);
    } else if (const auto* desktopLine = dynamic_cast<const Config::DesktopLineConfig*>(item)) {
        SetText(txtName, "桌面签名:" + item->Name);
        SetActive(goDesktopLine, true);
        SetText(txtDesktopLine, desktopLine->Line);
    }
    // Both the flag and the pointer must hold. The record is stored first, because
    // ShowRecordedUtterance and later presses of the button read it from the member.
    if (hasVoiceLine && voiceLine) {
        recordedUtteranceConfig_ = voiceLine;
        ShowRecordedUtterance();
    }
}

void UIUnlockDressUpItem::ShowRecordedUtterance() {
    SetActive(goRecordUtterance, true);
    if (recordedUtteranceConfig_) SetText(txtRecordUtterance, recordedUtteranceConfig_->Text);
    PlayRecordedUtterance();
}

// Serves both the first showing and the button, reading the record that OnWillShow stored. Without
// a player or a record it returns silently.
void UIUnlockDressUpItem::PlayRecordedUtterance() {
    if (!voice_ || !recordedUtteranceConfig_) return;
    // Stopped before the clip is looked up, so a press restarts the line, and a clip that cannot
    // be found leaves silence instead of the previous voice.
    voice_->Stop();
    const std::string& key = recordedUtteranceConfig_->CharacterVoice;
    // An empty key is not looked up; it ends in the same error as a key with no clip, which names
    // the utterance's id and the key.
    Engine::AudioClipPtr clip = key.empty() ? nullptr : Engine::AudioClip::Resolve(key);
    if (clip) voice_->Play(clip);
    else TK::TKLog::LogError("[UIUnlockDressUpItem]语录{0}没有找到语音{1}", recordedUtteranceConfig_->Id, key);
}

// ---- the icon ----

void UIDressUpItemIcon::DescribeType(Engine::TypeBuilder<UIDressUpItemIcon>& t) {
    t.Field("imgContactBg", &UIDressUpItemIcon::imgContactBg)
        .Field("txtLine", &UIDressUpItemIcon::txtLine)
        .Field("imgExpression", &UIDressUpItemIcon::imgExpression)
        .Field("imgCloth", &UIDressUpItemIcon::imgCloth)
        .Field("imgDesktopBg", &UIDressUpItemIcon::imgDesktopBg)
        .Field("imgPortrait", &UIDressUpItemIcon::imgPortrait)
        .Field("imgPortraitBox", &UIDressUpItemIcon::imgPortraitBox);
}

void UIDressUpItemIcon::Setup(const Config::DressUpItemConfig* item) {
    // dynamic_cast of a null pointer gives null, so a null item needs no test of its own: it fails
    // all eight casts and lands in the error branch.
    const auto* background = dynamic_cast<const Config::ContactBackgroundConfig*>(item);
    const auto* cloth = dynamic_cast<const Config::ClothConfig*>(item);
    const auto* expression = dynamic_cast<const Config::ExpressionConfig*>(item);
    const auto* line = dynamic_cast<const Config::LineConfig*>(item);
    const auto* desktopLine = dynamic_cast<const Config::DesktopLineConfig*>(item);
    const auto* desktopBg = dynamic_cast<const Config::DesktopBackgroundConfig*>(item);
    const auto* portrait = dynamic_cast<const Config::PortraitConfig*>(item);
    const auto* box = dynamic_cast<const Config::PortraitBoxConfig*>(item);
    if (!background && !cloth && !expression && !line && !desktopLine && !desktopBg && !portrait && !box) {
        TK::TKLog::LogError("[UIDressUpItemIcon]{0}未定义的装扮类型", item ? item->ShortDesc() : std::string("Null"));
        return;
    }
    // Comes after the kind check, so a rejected item does not switch on a hidden icon.
    GetGameObject().SetActive(true);
    // The same icon can be set up again for another item, so the previous picture is hidden before
    // the new one is shown.
    SetImageActive(imgContactBg, false);
    SetImageActive(imgCloth, false);
    SetImageActive(imgExpression, false);
    SetImageActive(imgDesktopBg, false);
    SetImageActive(imgPortrait, false);
    SetImageActive(imgPortraitBox, false);
    // Written for picture items too, with an empty string, which removes the text a line item left
    // behind.
    SetText(txtLine, line ? line->strLine : (desktopLine ? desktopLine->Line : std::string()));
    if (background) ShowPicture(imgContactBg, background->BackgroundRef);
    if (cloth) ShowPicture(imgCloth, cloth->CommodityIcon, true);
    if (expression) ShowPicture(imgExpression, expression->CommodityIcon, true);
    if (desktopBg) ShowPicture(imgDesktopBg, desktopBg->Icon, true);
    if (portrait) ShowPicture(imgPortrait, portrait->Portrait, true);
    if (box) ShowPicture(imgPortraitBox, box->PortraitBox, true);
}

// Empties the icon but leaves its game object active; a caller that wants the object itself hidden
// must do that separately.
void UIDressUpItemIcon::Hide() {
    SetImageActive(imgContactBg, false);
    SetImageActive(imgCloth, false);
    SetImageActive(imgExpression, false);
    SetImageActive(imgDesktopBg, false);
    SetImageActive(imgPortrait, false);
    SetImageActive(imgPortraitBox, false);
    SetText(txtLine, std::string());
}

}  // namespace Brevant::UI::DressUp

// The watcher and the dialog are also marked injectable, as they take their services through
// Construct. The installer and the icon have no Construct and are just registered.
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::ItemPickedWatcher);
ENGINE_INJECTABLE(Brevant::UI::DressUp::ItemPickedWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIUnlockDressUpItem);
ENGINE_INJECTABLE(Brevant::UI::DressUp::UIUnlockDressUpItem);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIGainDressUpItemInstaller);
ENGINE_REGISTER_TYPE(Brevant::UI::DressUp::UIDressUpItemIcon);
