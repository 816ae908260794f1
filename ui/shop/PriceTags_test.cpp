// The plain price labels over their real templates: the currency's own picture at its size,
// the amount, and the second label hiding itself for a free price when asked.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/payment/PriceInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/shell/testing/ShellTestScene.h"
#include "ui/shop/UIPriceInfo.h"

namespace Brevant::UI::Shop {
namespace {

// Holds three currencies for the labels: a plain one, one of the derived HpConfig type, and one
// whose Image stays empty. The prices of the tests point at these members, so they have to live as
// long as the fixture.
class PriceTagsTest : public Testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        coin.Id = 108001002;
        coin.Name = "金币";
        coin.Image = "ui/shop/icons/coin";
        battery.Id = 108002001;
        battery.Name = "电池";
        battery.Image = "ui/shop/icons/battery";
        noPicture.Id = 108009999;
        noPicture.Name = "没有图片";
    }

    template <class T>
    T& Label(const std::string& key) {
        // Puts a copy of the real template under the canvas. A missing template or component
        // throws, so the returned reference is good to use without a check.
        Engine::GameObject* copy = Shell().InstantiateTemplate(Template(key), &TheCanvas().GetGameObject());
        if (!copy || !copy->GetComponent<T>()) throw std::logic_error("no label in " + key);
        return *copy->GetComponent<T>();
    }
    // The picture shown, told by its flat colour ("" for none).
    static std::string PictureOf(const Engine::Image& image) {
        // One corner pixel is enough because the pictures are flat. An unknown colour reads as
        // "another", so a wrong picture fails a case instead of passing for none.
        const std::shared_ptr<Engine::Sprite>& sprite = image.GetSprite();
        if (!sprite || !sprite->Texture()) return "";
        const Engine::Color32 colour = sprite->Texture()->GetPixel(0, 0);
        if (colour == Engine::Color32(0xF2, 0xB1, 0x1E)) return "coin";
        if (colour == Engine::Color32(0x2E, 0xB8, 0x6A)) return "battery";
        return "another";
    }
    static Config::PriceInfo Price(const Config::CurrencyConfig* currency, std::int32_t num) {
        Config::PriceInfo price;
        price.Currency.SetTarget(currency);
        price.Num = num;
        return price;
    }

    Config::CurrencyConfig coin;
    Config::HpConfig battery;
    Config::CurrencyConfig noPicture;
};

TEST_F(PriceTagsTest, TheLabelShowsTheCurrencysPictureAtItsOwnSizeAndTheAmount) {
    auto& label = Label<UIPriceInfo>("ui/shop/UIPriceInfo");
    Engine::Image& icon = *label.imgIcon.Get();
    ASSERT_NE(label.txtPrice.Get(), nullptr);
    // The starting size must differ from the 60 by 60 expected later; otherwise that check would
    // pass even if Setup never resized the icon.
    EXPECT_EQ(icon.GetRectTransform().SizeDelta(), Engine::Vector2(48, 48)) << "the template's own size before";

    struct Case {
        const char* what;
        const Config::CurrencyConfig* currency;
        std::int32_t num;
        const char* picture;
        const char* text;
    };
    const Case cases[] = {
        {"coins", &coin, 20, "coin", "20"},
        {"batteries", &battery, 1, "battery", "1"},
        {"a negative amount as it is", &coin, -3, "coin", "-3"},
        {"no currency", nullptr, 5, "", "5"},
        {"a currency without picture", &noPicture, 7, "", "7"},
    };
    // One label runs through the cases in order. "No currency" comes straight after a coin price,
    // so an empty picture there shows that Setup removes the old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Config::PriceInfo price = Price(c.currency, c.num);
        label.Setup(price);
        EXPECT_EQ(PictureOf(icon), c.picture);
        EXPECT_EQ(label.txtPrice.Get()->GetText(), c.text);
        // An empty name starts with its terminating zero, so the size is checked just for the
        // cases that expect a picture.
        if (*c.picture) {
            EXPECT_EQ(icon.GetRectTransform().SizeDelta(), Engine::Vector2(60, 60)) << "fitted to the picture";
        }
    }

    label.Setup(nullptr);
    EXPECT_EQ(PictureOf(icon), "") << "a missing price reads as free";
    EXPECT_EQ(label.txtPrice.Get()->GetText(), "0");

    // Puts the coin back first, since the null price left no picture. The battery price of 4 must
    // then change the text and leave the coin standing.
    label.Setup(Price(&coin, 9));
    label.showIcon = false;
    label.Setup(Price(&battery, 4));
    EXPECT_EQ(PictureOf(icon), "coin") << "without showIcon the picture is left as it was";
    EXPECT_EQ(label.txtPrice.Get()->GetText(), "4");
}

// Free covers an amount of 0, a missing price, and a price without currency even when its Num is
// 5.
TEST_F(PriceTagsTest, TheSecondLabelHidesAFreePriceOnlyWhenAsked) {
    auto& label = Label<UIPriceInfoV2>("ui/shop/UIPriceInfoV2");
    Engine::GameObject& root = *label.goRoot.Get();
    ASSERT_NE(&root, &label.GetGameObject()) << "the label hides its root, not itself";
    const Config::PriceInfo zero = Price(&coin, 0);
    const Config::PriceInfo withoutCurrency = Price(nullptr, 5);
    const Config::PriceInfo three = Price(&battery, 3);

    struct Case {
        const char* what;
        const Config::PriceInfo* price;
        bool hideIfFree;
        bool shown;
        const char* text;  // when shown
    };
    const Case cases[] = {
        {"an amount of 0", &zero, true, false, ""},
        {"no price at all", nullptr, true, false, ""},
        {"no currency", &withoutCurrency, true, false, ""},
        {"a price", &three, true, true, "3"},
        {"0 not hidden", &zero, false, true, "0"},
        {"no price not hidden", nullptr, false, true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The root starts in the opposite state to the expected one, so a Setup that does nothing
        // fails in every case.
        root.SetActive(!c.shown);
        // The dash marks untouched text: if Setup wrote the amount before hiding, the dash would
        // be gone.
        label.txtPrice.Get()->SetText("-");
        label.Setup(c.price, c.hideIfFree);
        EXPECT_EQ(root.ActiveSelf(), c.shown);
        EXPECT_EQ(label.txtPrice.Get()->GetText(), c.shown ? c.text : "-") << "a hidden label is not drawn";
    }
    // The last case drew a null price without hiding it, so the icon is empty before the battery
    // price fills it.
    EXPECT_EQ(PictureOf(*label.imgIcon.Get()), "");
    label.Setup(three, true);
    EXPECT_EQ(PictureOf(*label.imgIcon.Get()), "battery");
    // Hiding switches off the root alone; the label's own object stays active.
    label.Hide();
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Brevant::UI::Shop
