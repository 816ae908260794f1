#pragma once

// The unlock panels of a locked dress-up item, one per edit screen, each the single instance of
// its screen's container so that every row opens the same one.
//
// - UIDressUpItemDetail (contact items): the item large, its name and description, a voice-line
//   mark, and either the unlock commodity's price with a buy button or the text saying how else
//   the item is obtained. The buy buys one unit through the purchase entry and closes the panel
//   whatever the outcome; the rows turn owned when the item's picked signal arrives.
// - UIDesktopDressUpItemDetail (desktop items): the same without title, description and mark;
//   without an unlock commodity the buy only logs and the panel stays open.
//
// A Show while showing redraws the content without replaying the show animation; a Show during
// the hide animation stops it and plays the show animation again.

#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "platform/core/Ref.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImageV3;
}
namespace Brevant::Config {
class CommodityConfig;
class DressUpUnlockMapConfig;
class RecordUtteranceUnlockMapConfig;
}  // namespace Brevant::Config
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}
namespace Brevant::UI::Shop {
class UIInAppPurchase;
class UIPaymentInfo;
}  // namespace Brevant::UI::Shop

namespace Brevant::UI::DressUp {

// The unlock commodity of an item; null, with "[<owner>]没有配置<item>的解锁商品", without one.
const Config::CommodityConfig* FindUnlockCommodity(const Config::DressUpUnlockMapConfig* map,
                                                   const Config::DressUpItemConfig* item, const char* owner);
// Whether a cloth or a line is tied to a voice line (false for other kinds).
bool IsTiedToVoiceLine(const Config::RecordUtteranceUnlockMapConfig* map, const Config::DressUpItemConfig* item);

class UIDressUpItemDetail : public Engine::Component {
    ENGINE_TYPE(UIDressUpItemDetail, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDressUpItemDetail>& t);
    void Construct(Shop::UIInAppPurchase* purchase, Config::DressUpUnlockMapConfig* unlockMap,
                   Config::RecordUtteranceUnlockMapConfig* voiceLines) {
        purchase_ = purchase;
        unlockMap_ = unlockMap;
        voiceLines_ = voiceLines;
    }

    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDressUpName;
    Engine::Ref<TK::Addressable::UIAddressableImageV3> imgBg;
    Engine::Ref<Engine::Image> imgExpression;
    Engine::Ref<Engine::Image> imgCloth;
    Engine::Ref<Engine::GameObject> goLine;
    Engine::Ref<Engine::Text> txtLine;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::GameObject> goRecordedUtterance;
    Engine::Ref<UIAnimation::UIAnimation> aniShow;
    Engine::Ref<UIAnimation::UIAnimation> aniHide;
    Engine::Ref<Engine::Text> txtCanNotPurchasedDesc;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;

    void Show(const Config::DressUpItemConfig* item);
    void Hide();
    void OnConfirm();

    bool IsShowing() const { return isShowing_; }
    const Config::DressUpItemConfig* Item() const { return dressUpItemConfig_; }

protected:
    void Awake() override;

private:
    Shop::UIInAppPurchase* purchase_ = nullptr;
    const Config::DressUpUnlockMapConfig* unlockMap_ = nullptr;
    const Config::RecordUtteranceUnlockMapConfig* voiceLines_ = nullptr;
    const Config::DressUpItemConfig* dressUpItemConfig_ = nullptr;
    bool isShowing_ = false;
};

class UIDesktopDressUpItemDetail : public Engine::Component {
    ENGINE_TYPE(UIDesktopDressUpItemDetail, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDesktopDressUpItemDetail>& t);
    void Construct(Shop::UIInAppPurchase* purchase, Config::DressUpUnlockMapConfig* unlockMap) {
        purchase_ = purchase;
        unlockMap_ = unlockMap;
    }

    Engine::Ref<Engine::Text> txtDressUpName;
    Engine::Ref<Engine::GameObject> bgRoot;
    Engine::Ref<Engine::Image> imgBg;
    Engine::Ref<Engine::GameObject> PortraitRoot;
    Engine::Ref<Engine::Image> imgPortrait;
    Engine::Ref<Engine::GameObject> PortraitBoxRoot;
    Engine::Ref<Engine::Image> imgPortraitBox;
    Engine::Ref<Engine::GameObject> goLine;
    Engine::Ref<Engine::Text> txtLine;
    Engine::Ref<UIAnimation::UIAnimation> aniShow;
    Engine::Ref<UIAnimation::UIAnimation> aniHide;
    Engine::Ref<Engine::Text> txtCanNotPurchasedDesc;
    Engine::Ref<Engine::Button> btnHide;
    Engine::Ref<Engine::Button> btnConfirm;
    Engine::Ref<Shop::UIPaymentInfo> uiPaymentInfo;

    void Show(const Config::DressUpItemConfig* item);
    void Hide();
    void OnConfirm();

    bool IsShowing() const { return isShowing_; }
    const Config::DressUpItemConfig* Item() const { return dressUpItemConfig_; }

protected:
    void Awake() override;

private:
    Shop::UIInAppPurchase* purchase_ = nullptr;
    const Config::DressUpUnlockMapConfig* unlockMap_ = nullptr;
    const Config::DressUpItemConfig* dressUpItemConfig_ = nullptr;
    bool isShowing_ = false;
};

}  // namespace Brevant::UI::DressUp
