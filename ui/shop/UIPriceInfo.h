#pragma once

// Plain price labels: a currency's icon and an amount (schedule rows, investigation items, clue
// hints, memory items, quiz items, the extra-time offer). UIPriceInfoV2 can also hide itself for
// a free price.

#include "definitions/payment/PriceInfo.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"

namespace Brevant::UI::Shop {

// The parts both labels share, so that they draw a price the same way.
class UIPriceLabel : public Engine::Component {
    ENGINE_TYPE(UIPriceLabel, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIPriceLabel>& t) {
        t.Field("showIcon", &UIPriceLabel::showIcon)
            .Field("imgIcon", &UIPriceLabel::imgIcon)
            .Field("txtPrice", &UIPriceLabel::txtPrice)
            .Field("goRoot", &UIPriceLabel::goRoot);
    }

    bool showIcon = true;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> txtPrice;
    Engine::Ref<Engine::GameObject> goRoot;

protected:
    // The currency's picture (at the sprite's own size) when showIcon, and the amount. A missing
    // price reads as free: no picture, "0".
    void Draw(const Config::PriceInfo* price);

private:
    Engine::AssetHold iconHold_;  // the picture stays loaded for the next price
};

class UIPriceInfo : public UIPriceLabel {
    ENGINE_TYPE(UIPriceInfo, UIPriceLabel)
public:
    static void DescribeType(Engine::TypeBuilder<UIPriceInfo>&) {}

    void Setup(const Config::PriceInfo* price) { Draw(price); }
    void Setup(const Config::PriceInfo& price) { Draw(&price); }
};

class UIPriceInfoV2 : public UIPriceLabel {
    ENGINE_TYPE(UIPriceInfoV2, UIPriceLabel)
public:
    static void DescribeType(Engine::TypeBuilder<UIPriceInfoV2>&) {}

    // With hideIfFree, a missing or free price (no currency, or 0) hides the label.
    void Setup(const Config::PriceInfo* price, bool hideIfFree);
    void Setup(const Config::PriceInfo& price, bool hideIfFree) { Setup(&price, hideIfFree); }
    void Hide();
};

}  // namespace Brevant::UI::Shop
