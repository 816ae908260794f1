// The messenger's contact and about-me tabs in the real game, headless at 1080 x 2340 on the
// stepped game clock, every step a tap through the real input: which contacts the list shows
// (by their blocked bits), rows alternating between the even and odd templates, a row's card
// with the favour's icon, and the about-me page's values read again at each showing.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "logic/contact/ItemContact.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/text/Text.h"
#include "startup/testing/ScreenSession.h"
#include "ui/vornchat/Contact.h"

namespace Brevant::Installers::Testing {
namespace {

using Lines = std::vector<std::string>;
namespace BL = BusinessLogic;

constexpr std::int32_t kMessenger = 101001001;
// kB is a contact that the list test makes sure is owned. kPlayer is the item whose property
// values the about-me test reads and changes.
constexpr std::int32_t kA = 102001001, kB = 102001002, kPlayer = 102003001;
constexpr std::int32_t kFavour = 102002004;
const char* const kApp = "UiManagerApps/DialogRoot/UIVornChat";
// The card's path lies below the messenger's own SubUi, so it can be found only while kApp's tree
// exists.
const char* const kDetail = "UiManagerApps/DialogRoot/UIVornChat/SubUi/DialogRoot/UIContactDetail";

// A null object, or one without a Text, reads as an empty string. A FindChild that finds nothing
// therefore reaches the comparison as "" instead of being dereferenced.
std::string TextOf(const Engine::GameObject* object) {
    const Engine::Text* text = object ? object->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

class ContactScreensTest : public ScreenTest {
protected:
    std::string Path(const std::string& below) { return std::string(kApp) + "/" + below; }
    // The date goes in through the options, before the game opens. The about-me test expects the
    // same day back as its start date.
    GameSession& OpenOn(const char* date) {
        GameSessionOptions options;
        options.debugDate = date;
        return OpenGame(options);
    }
    // Safe to call repeatedly in one session: the app is launched only when its root isn't found,
    // so later calls just switch tabs. The launch gets half a second before the tap, and three
    // frames pass after it, so callers read the page once the tap has been handled.
    void OpenTab(GameSession& game, const char* tab) {
        if (!Engine::GameObject::Find(kApp)) {
            Apps().Launch(kMessenger);
            game.Seconds(0.5);
        }
        Tap(Find(Path(std::string("SafeArea/Tabs/") + tab)));
        game.Frames(3);
    }
    // The shown rows, top first: (name, background colour).
    std::vector<std::pair<std::string, Engine::Color32>> Rows() {
        // Each row is keyed by the y of its centre, so the result follows what is on screen and
        // not the order of the children. Without Content the result is empty.
        std::vector<std::pair<float, std::pair<std::string, Engine::Color32>>> rows;
        Engine::GameObject* content = Find(Path("SafeArea/Pages/Contact/List/Viewport/Content"));
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i) {
            Engine::GameObject& row = content->GetChild(i);
            // Inactive children take no place in the result; counting them would shift the indexes
            // that the colour check relies on.
            if (!row.ActiveSelf()) continue;
            const auto* background = row.GetComponent<Engine::Image>();
            // The Image must sit on the row object itself. Colours are compared as 8-bit channels,
            // which allows an exact match against kEven and kOdd.
            rows.push_back({CentreOf(row).y, {TextOf(row.FindChild("Name")), Engine::Color32::From(background->GetColor())}});
        }
        // Ascending y puts the top row first. Only y is compared, so the names and colours need no
        // ordering.
        std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<std::pair<std::string, Engine::Color32>> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    // A contact of the test's own, owned from now on.
    void AddContact(GameSession& game, std::int32_t id, const char* name, Defined::ContactBlockedScenario blocked,
                    int favour) {
        // The config is filled completely before it is moved into the container, and the item is
        // acquired by id only after that. A failed ASSERT leaves this helper but not the calling
        // test.
        auto config = std::make_unique<Config::ContactConfig>();
        config->Id = id;
        config->Name = name;
        config->AvatarRef = "avatars/helper";
        config->blockedScenario = blocked;
        // Zero adds no initial value at all; -1 adds one entry pointing at the kFavour config,
        // which the card later shows as "-1".
        if (favour) {
            Config::ContactConfig::ContactPropertyInitValue init;
            init.ContactPropertyConfig.SetTarget(game.Configs().GetConfig<Config::ContactPropertyConfig>(kFavour));
            init.InitValue = favour;
            config->ContactPropertyInitValues.push_back(init);
        }
        ASSERT_TRUE(game.Configs().AddConfig(std::move(config)));
        game.Request().AcquireItem(id, 1);
        ASSERT_EQ(game.Count(id), 1);
    }
};

constexpr Engine::Color32 kEven{0xFF, 0xFF, 0xFF, 0xFF}, kOdd{0xF7, 0xF8, 0xFA, 0xFF};

TEST_F(ContactScreensTest, TheListShowsContactsByTheirBlockedBitsInAlternatingRows) {
    GameSession& game = OpenOn("2024-01-26 10:00:00");
    ASSERT_TRUE(game.Opened());
    using B = Defined::ContactBlockedScenario;
    // Acquired only when missing, so the test works whether or not the new game already owns this
    // contact.
    if (!game.Count(kB)) game.Request().AcquireItem(kB, 1);
    // Bit 2 (appointing detectives) keeps the row; bit 1 hides it, alone or with bit 2.
    AddContact(game, 102001091, "林小雨", B::AppointDetective, -1);
    AddContact(game, 102001092, "藏起来的人", B::ContactList, 0);
    // 3 is 1 | 2, both bits at once. A filter that compared the whole value with ContactList would
    // let this contact through, so the case requires a test of the single bit.
    AddContact(game, 102001093, "两者皆有", static_cast<B>(3), 0);

    OpenTab(game, "Contact");
    const auto rows = Rows();
    Lines names;
    for (const auto& r : rows) names.push_back(r.first);
    EXPECT_EQ(names, (Lines{"周明轩", "莉薇娅", "林小雨"})) << "the player and the tip contact are never listed";
    // With three rows, 0 and 2 must be kEven and row 1 kOdd.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].second, i % 2 == 0 ? kEven : kOdd) << "row " << i;
    }
    EXPECT_FALSE(Find(Path("SafeArea/Pages/Contact/Empty"))->ActiveSelf());
    Screenshot("contact-list");

    // A row is named after its contact; its tap opens the card. Favour 0 shows the good icon,
    // -1 the bad one.
    struct Case {
        const char* name;
        Lines texts;  // name, job, birthday, phone, favour
        // Chooses which of the card's two reference images the icon must match, and whether the
        // pixel is checked as well.
        bool good;
    };
    const Case cases[] = {
        {"周明轩", {"周明轩", "咖啡店老板", "4月18日", "138 0000 1001", "0"}, true},
        {"林小雨", {"林小雨", "", "", "", "-1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(Find(c.name));
        game.Seconds(0.5);
        Engine::GameObject* card = Find(kDetail);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->ActiveInHierarchy());
        EXPECT_EQ((Lines{TextOf(card->FindChild("Name")), TextOf(card->FindChild("Job")), TextOf(card->FindChild("Birthday")),
                         TextOf(card->FindChild("Phone")), TextOf(card->FindByPath("Favour/Value"))}),
                  c.texts);
        const auto* icon = card->FindByPath("Favour/Icon")->GetComponent<Engine::Image>();
        const auto* good = card->FindByPath("Favour/Good")->GetComponent<Engine::Image>();
        const auto* bad = card->FindByPath("Favour/Bad")->GetComponent<Engine::Image>();
        // The card carries both candidate sprites on its Good and Bad children, so the expectation
        // comes from the card itself and names no asset.
        EXPECT_EQ(icon->GetSprite(), (c.good ? good : bad)->GetSprite());
        if (c.good) {
            Screenshot("contact-detail");
            // The favour icon is drawn in the good colour.
            Engine::Vector2 centre = CentreOf(*card->FindByPath("Favour/Icon"));
            EXPECT_TRUE(Engine::Testing::PixelIs(PixelAt(centre), {0xF0, 0x44, 0x3A, 0xFF}, 8));
        }
        Tap(card->FindChild("Close"));
        game.Seconds(1);
        // The card is still read through the pointer taken before Close, so this relies on closing
        // to deactivate the object, not destroy it.
        EXPECT_FALSE(card->ActiveInHierarchy());
        game.Seconds(1);
    }
}

TEST_F(ContactScreensTest, TheAboutMePageReadsThePlayersValuesAtEachShowing) {
    GameSession& game = OpenOn("2024-01-26 10:00:00");
    ASSERT_TRUE(game.Opened());
    OpenTab(game, "Me");
    // This pointer is kept across the later tab switches, so the page must stay the same object
    // while hidden.
    Engine::GameObject* about = Find(Path("SafeArea/Pages/Me/About"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TextOf(about->FindChild("Name")), "我");
    EXPECT_EQ(TextOf(about->FindChild("StartDate")), "2024/01/26");
    auto* player = game.Inventory().GetItem<BL::VornChat::Contact::ItemContact>(kPlayer);
    ASSERT_NE(player, nullptr);
    // Looks the texts up again at each call, so the same lambda serves before and after the
    // change.
    auto Bars = [&] {
        return Lines{TextOf(about->FindByPath("Confidence/Name")), TextOf(about->FindByPath("Confidence/Value")),
                     TextOf(about->FindByPath("FavorToZMX/Name")), TextOf(about->FindByPath("FavorToZMX/Value"))};
    };
    // Expected texts come from the player's item at the moment of the call, so the test fixes no
    // starting numbers.
    const auto value = [&](Defined::ContactPropertyType type) { return std::to_string(player->QueryPropertyValue(type)); };
    EXPECT_EQ(Bars(), (Lines{"信任度", value(Defined::ContactPropertyType::Confidence), "对周明轩的好感",
                             value(Defined::ContactPropertyType::FavorToZMX)}));
    Screenshot("about-me");

    // Changed while another tab shows: the page shows the new values when it shows again.
    const std::string confidence = value(Defined::ContactPropertyType::Confidence);
    // Leaving the tab must come before the updates; otherwise the page would be showing during the
    // change, and the reread on showing would go untested.
    OpenTab(game, "Contact");
    player->UpdateProperty(Defined::ContactPropertyType::Confidence, 7);
    player->UpdateProperty(Defined::ContactPropertyType::FavorToZMX, 3);
    // Guards the next comparison: if the value had not moved, a page still holding its old text
    // would pass.
    ASSERT_NE(value(Defined::ContactPropertyType::Confidence), confidence);
    OpenTab(game, "Me");
    EXPECT_EQ(Bars(), (Lines{"信任度", value(Defined::ContactPropertyType::Confidence), "对周明轩的好感",
                             value(Defined::ContactPropertyType::FavorToZMX)}));
    auto* bar = about->FindByPath("Confidence")->GetComponent<UI::VornChat::Contact::UIContactProperty>();
    ASSERT_NE(bar, nullptr);
    // The slider is checked apart from the text, since the label could be refreshed while the bar
    // kept its old position.
    EXPECT_FLOAT_EQ(bar->bar.Get()->slider.Get()->Value(),
                    static_cast<float>(player->QueryPropertyValue(Defined::ContactPropertyType::Confidence)));
}

}  // namespace
}  // namespace Brevant::Installers::Testing
