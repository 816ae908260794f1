/*
 * Draws a price as icon and number for both label classes through the shared Draw. UIPriceInfoV2
 * adds the choice to hide its root instead of drawing a free price.
 */
#include "ui/shop/UIPriceInfo.h"

#include <string>

#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::Shop {

void UIPriceLabel::Draw(const Config::PriceInfo* price) {
    if (showIcon) {
        if (Engine::Image* icon = imgIcon.Get()) {
            const Config::CurrencyConfig* currency = price ? price->Currency.Get() : nullptr;
            // A null currency clears the sprite, so a reused label does not keep the icon of the
            // price before.
            icon->SetSprite(currency ? LoadRecordSprite(currency->Image, &iconHold_) : nullptr);
            // The native size comes from the sprite, so this waits until there is one.
            if (icon->GetSprite()) icon->SetNativeSize();
        }
    }
    if (Engine::Text* text = txtPrice.Get()) text->SetText(std::to_string(price ? price->Num : 0));
}

void UIPriceInfoV2::Setup(const Config::PriceInfo* price, bool hideIfFree) {
    if (hideIfFree && Config::PriceInfoExtensions::IsFree(price)) {
        Hide();
        return;
    }
    // An earlier free price may have hidden the root, so it is switched on again before drawing.
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(true);
    Draw(price);
}

void UIPriceInfoV2::Hide() {
    if (Engine::GameObject* root = goRoot.Get()) root->SetActive(false);
}

}  // namespace Brevant::UI::Shop

ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIPriceLabel);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIPriceInfo);
ENGINE_REGISTER_TYPE(Brevant::UI::Shop::UIPriceInfoV2);
