// The contacts' and the desktop's dress-up over the real request layer, red dots, signals and
// archive: item picks, loads and saves of each kind with their defaults, the contact without a
// wardrobe, the desktop's automatic unlocks and the red-dot repair.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/inventory/IItemListGetter.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/desktopdressup/DesktopItems.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/dressup/ItemDressUpItem.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::InteractiveRoom::DressUp {
namespace {

namespace Cfg = Brevant::Config;
using Testing::RulesProject;
using Lines = std::vector<std::string>;

// Names both the login and the archived text, so a second project given the same device continues
// the first one's save.
constexpr const char* kUser = "player_one";
// kA and kB share one wardrobe. The other two cover the two ways of having no defaults: kNoSetting
// has a contact record but no room setting, kNoWardrobe has a setting that names no wardrobe.
constexpr std::int32_t kA = 102001001, kB = 102001002, kNoSetting = 102001009, kNoWardrobe = 102001003;
constexpr std::int32_t kWardrobe = 125001001;
// kCloth and kOtherExpression have records but are not defaults, so saving them over a fresh entry
// counts as a change.
constexpr std::int32_t kDefaultCloth = 129005001, kCloth = 129005002, kExpression = 129003001, kOtherExpression = 129003099;
constexpr std::int32_t kBackground = 129004001, kLine = 129002001;
constexpr std::int32_t kBg1 = 129008001, kBg2 = 129008002, kDeskLine = 129009001, kPortrait = 129007001,
                       kBox = 129006001;

template <class T>
T* Add(RulesProject& project, std::int32_t id) {
    return project.AddRecord<T>(id);
}

// One run of the game with its own records, settings and listeners. A restart is played by
// building a second Project from the archive the first one wrote.
struct Project {
    // Declared before `rules`, which is built on it and so has to be destroyed first.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<RulesProject> rules;
    Lines heard;
    // Declared last and so destroyed first, while the bus and the `heard` list the handlers write
    // to still exist.
    std::vector<Engine::SignalConnection> connections;

    // `bg2Auto`: the content of a later version also unlocks background 2 by itself.
    explicit Project(const TK::Testing::InMemoryArchive* earlier = nullptr, bool bg2Auto = false) {
        rules = earlier ? std::make_unique<RulesProject>(prefs, earlier, std::vector<std::string>{kUser})
                        : std::make_unique<RulesProject>(prefs);
        for (std::int32_t id : {kA, kB, kNoSetting, kNoWardrobe}) Add<Cfg::ContactConfig>(*rules, id);
        Add<Cfg::ClothConfig>(*rules, kDefaultCloth);
        Add<Cfg::ClothConfig>(*rules, kCloth);
        Add<Cfg::ExpressionConfig>(*rules, kExpression);
        Add<Cfg::ExpressionConfig>(*rules, kOtherExpression);
        Add<Cfg::ContactBackgroundConfig>(*rules, kBackground);
        Add<Cfg::LineConfig>(*rules, kLine);
        // Only the ids of the defaults are set, which is all AddDefaultDressUp reads from a
        // wardrobe.
        auto* wardrobe = Add<Cfg::DressUpConfig>(*rules, kWardrobe);
        wardrobe->DefaultCloth.Id = kDefaultCloth;
        wardrobe->DefaultExpression.Id = kExpression;
        wardrobe->DefaultBackground.Id = kBackground;
        wardrobe->DefaultLine.Id = kLine;
        Add<Cfg::DesktopBackgroundConfig>(*rules, kBg1)->IsAutoUnlock = true;
        Add<Cfg::DesktopBackgroundConfig>(*rules, kBg2)->IsAutoUnlock = bg2Auto;
        Add<Cfg::DesktopLineConfig>(*rules, kDeskLine)->IsAutoUnlock = true;
        Add<Cfg::PortraitConfig>(*rules, kPortrait)->IsAutoUnlock = true;
        Add<Cfg::PortraitBoxConfig>(*rules, kBox)->IsAutoUnlock = true;

        auto& settings = rules->Resolve<InteractionRoomContactSetting>();
        // Three settings for four contacts: kNoSetting is left out, so the wardrobe look-up fails
        // for it.
        settings.contactSettings.resize(3);
        settings.contactSettings[0].ContactConfig.Id = kA;
        settings.contactSettings[0].DressUpConfig.SetTarget(wardrobe);
        settings.contactSettings[1].ContactConfig.Id = kB;
        settings.contactSettings[1].DressUpConfig.SetTarget(wardrobe);
        // DressUpConfig stays unset here, so the look-up succeeds with a null wardrobe and
        // AddDefaultDressUp logs the error itself.
        settings.contactSettings[2].ContactConfig.Id = kNoWardrobe;
        auto& desk = rules->Resolve<Cfg::DesktopDressUpSetting>();
        desk.DefaultBg.SetTarget(rules->configs.GetBaseConfig(kBg1));
        desk.DefaultLine.SetTarget(rules->configs.GetBaseConfig(kDeskLine));
        desk.DefaultPortrait.SetTarget(rules->configs.GetBaseConfig(kPortrait));
        desk.DefaultPortraitBox.SetTarget(rules->configs.GetBaseConfig(kBox));
        // Listening starts before the login, so whatever the login fires lands in `heard` too;
        // tests clear the list before the step they measure.
        Listen();
        rules->LoginOnGameScene(kUser);
    }
    // Writes each signal as one line into a shared list, so a test can compare the order between
    // kinds as well as the content. Contact backgrounds have no listener here, so changing one
    // adds no line.
    void Listen() {
        auto& bus = rules->Resolve<Engine::SignalBus>();
        // A null record becomes the word "null", which lets a test expect a signal whose id had no
        // record.
        auto id = [](const TK::GameBase::BaseConfig* c) { return c ? std::to_string(c->Id) : std::string("null"); };
        connections.push_back(bus.Connect<Signals::OnDressUpItemPickedSignal>(
            [this, id](const Signals::OnDressUpItemPickedSignal& s) { heard.push_back("picked " + id(s.DressUpItemConfig)); }));
        connections.push_back(bus.Connect<Signals::OnClothPickedSignal>(
            [this, id](const Signals::OnClothPickedSignal& s) { heard.push_back("cloth picked " + id(s.ClothConfig)); }));
        connections.push_back(bus.Connect<Signals::OnDressUpClothSignal>([this, id](const Signals::OnDressUpClothSignal& s) {
            heard.push_back("wears cloth " + id(s.ContactConfig) + " " + id(s.ClothConfig));
        }));
        connections.push_back(bus.Connect<Signals::OnDressUpExpressionSignal>(
            [this, id](const Signals::OnDressUpExpressionSignal& s) {
                heard.push_back("wears expression " + id(s.ContactConfig) + " " + id(s.ExpressionConfig));
            }));
        connections.push_back(bus.Connect<Signals::OnDressUpLineSignal>([this, id](const Signals::OnDressUpLineSignal& s) {
            heard.push_back("wears line " + id(s.ContactConfig) + " " + id(s.LineConfig));
        }));
        connections.push_back(bus.Connect<Signals::OnSaveDesktopBackgroundSignal>(
            [this, id](const Signals::OnSaveDesktopBackgroundSignal& s) {
                heard.push_back("desktop bg " + id(s.DesktopBackgroundConfig));
            }));
    }
    ContactsDressUp& Contacts() { return rules->Resolve<ContactsDressUp>(); }
    DesktopDressUp::DesktopDressUp& Desktop() { return rules->Resolve<DesktopDressUp::DesktopDressUp>(); }
    // Saves through the request layer, then copies the user's text out of this run's archive into
    // `device`, which outlives the project. The text is read as soon as Save returns, so the save
    // has to be complete by then.
    void SaveTo(TK::Testing::InMemoryArchive& device) {
        rules->Request().Save([] {});
        device.SetText(kUser, rules->archive.Text(kUser));
    }
};

TEST(ContactsDressUpTest, AClothPickTellsTheRoomFirst) {
    Project project;
    project.heard.clear();
    project.rules->Request().AcquireItem(kCloth, 1);
    project.rules->Request().AcquireItem(kExpression, 1);
    // The cloth gives two lines, the general pick and then its own signal; the expression gives
    // only the general one. Comparing the whole list fixes that order.
    EXPECT_EQ(project.heard, (Lines{"picked 129005002", "cloth picked 129005002", "picked 129003001"}));
}

// The first load writes all four defaults; a save of what is worn fires nothing, a change
// fires its kind's signal once; the entry survives a restart.
TEST(ContactsDressUpTest, LoadsAndSavesStartFromTheWardrobesDefaults) {
    // Declared outside the inner block so that the saved text outlives the first project and can
    // feed the second.
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        first.heard.clear();
        ContactsDressUp& dress = first.Contacts();
        // Find makes no entry, so this can check the empty state without disturbing the first load
        // below.
        EXPECT_EQ(dress.Find(kA), nullptr);
        ASSERT_NE(dress.LoadCloth(kA), nullptr);
        EXPECT_EQ(dress.LoadCloth(kA)->Id, kDefaultCloth);
        const ContactsDressUp::ContactDressUp* entry = dress.Find(kA);
        ASSERT_NE(entry, nullptr);
        // Only the cloth was loaded, yet all four ids are filled, because an entry is made whole.
        EXPECT_EQ((std::vector{entry->ClothId, entry->ExpressionId, entry->BackgroundId, entry->LineId}),
                  (std::vector{kDefaultCloth, kExpression, kBackground, kLine}));
        // `kind` picks the save to call: 'c' for cloth, 'e' for expression, 'l' for line. `heard`
        // holds the exact lines that save must cause, empty for a silent one.
        struct Step {
            std::int32_t contact;
            char kind;
            std::int32_t id;
            Lines heard;
        };
        // The steps build on each other, so their order matters: the second save of kCloth is
        // silent only because the step before it stored that id.
        const Step steps[] = {
            {kB, 'l', kLine, {}},  // no entry yet: made from the defaults, and the line is the default
            {kA, 'c', kCloth, {"wears cloth 102001001 129005002"}},
            {kA, 'c', kCloth, {}},
            {kA, 'e', kOtherExpression, {"wears expression 102001001 129003099"}},
            {kA, 'e', 129003777, {"wears expression 102001001 null"}},  // no such record: worn id, null load
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(1, step.kind) + std::to_string(step.id));
            // Cleared for each step, so the expected lines cover that save alone.
            first.heard.clear();
            if (step.kind == 'c') dress.SaveCloth(step.contact, step.id);
            if (step.kind == 'e') dress.SaveExpression(step.contact, step.id);
            if (step.kind == 'l') dress.SaveLine(step.contact, step.id);
            EXPECT_EQ(first.heard, step.heard);
        }
        // The line save for kB fired nothing but still left an entry behind.
        EXPECT_NE(dress.Find(kB), nullptr);
        // The entry now holds 129003777, which has no record, so the load gives null although the
        // contact has a wardrobe.
        EXPECT_EQ(dress.LoadExpression(kA), nullptr);
        // Puts an id with a record back before saving; otherwise the expression load after the
        // restart would give null and the check could not read its Id.
        dress.SaveExpression(kA, kOtherExpression);
        first.SaveTo(device);
    }
    Project second(&device);
    EXPECT_EQ(second.Contacts().LoadCloth(kA)->Id, kCloth);
    EXPECT_EQ(second.Contacts().LoadExpression(kA)->Id, kOtherExpression);
    // No background was ever chosen for kB; this is the wardrobe default that came with its entry.
    EXPECT_EQ(second.Contacts().LoadBackground(kB)->Id, kBackground);
}

// Without a room setting or a wardrobe there are no defaults: no entry, null, nothing saved.
TEST(ContactsDressUpTest, AContactWithoutAWardrobeWearsNothing) {
    Project project;
    ContactsDressUp& dress = project.Contacts();
    for (std::int32_t contact : {kNoSetting, kNoWardrobe}) {
        SCOPED_TRACE(contact);
        // Created inside the loop, so the error count below belongs to one contact.
        Engine::Testing::LogCapture log;
        project.heard.clear();
        EXPECT_EQ(dress.LoadCloth(contact), nullptr);
        dress.SaveCloth(contact, kCloth);
        EXPECT_EQ(dress.Find(contact), nullptr);
        EXPECT_TRUE(project.heard.empty());
        // A failed attempt leaves no entry, so LoadCloth and SaveCloth each try to make one and
        // each logs an error: two in all. Find adds none.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::to_string(contact)));
    }
}

TEST(DesktopDressUpTest, UnchosenKindsShowTheDefaultsAndEverySaveIsTold) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        auto& desktop = first.Desktop();
        // Nothing has been chosen yet, so these four loads give the defaults that Project set on
        // the desktop setting.
        EXPECT_EQ(desktop.LoadBg()->Id, kBg1);
        EXPECT_EQ(desktop.LoadLine()->Id, kDeskLine);
        EXPECT_EQ(desktop.LoadPortrait()->Id, kPortrait);
        EXPECT_EQ(desktop.LoadPortraitBox()->Id, kBox);
        first.heard.clear();
        desktop.SaveBg(kBg2);
        // Saving the same id again is announced again, unlike a contact's save, which is why
        // 129008002 is expected twice in a row.
        desktop.SaveBg(kBg2);
        EXPECT_EQ(desktop.LoadBg()->Id, kBg2);
        // 0 takes the choice back: the signal carries null, while the load returns to the default
        // kBg1.
        desktop.SaveBg(0);
        EXPECT_EQ(desktop.LoadBg()->Id, kBg1);
        EXPECT_EQ(first.heard, (Lines{"desktop bg 129008002", "desktop bg 129008002", "desktop bg null"}));
        // Chosen again so that the archive holds something other than the default; with kBg1 the
        // check after the restart could not tell a kept choice from a lost one.
        desktop.SaveBg(kBg2);
        first.SaveTo(device);
    }
    Project second(&device);
    EXPECT_EQ(second.Desktop().LoadBg()->Id, kBg2);
}

// Every inventory load owns the records marked for it, also ones an update marked; a desktop
// item lights its node until seen; the repair lets the saved flag win over the node.
class DesktopDressUpSceneTest : public Engine::Testing::EngineTest {};

TEST_F(DesktopDressUpSceneTest, AutomaticUnlocksAndTheirRedDots) {
    TK::Testing::InMemoryArchive device;
    {
        Project first;
        // These four are marked for automatic unlock in Project, so the login alone gives them,
        // without any AcquireItem. kBg2 is not marked in this run and must stay unowned.
        for (std::int32_t id : {kBg1, kDeskLine, kPortrait, kBox})
            EXPECT_NE(first.rules->Resolve<TK::GameBase::IItemGetter>().GetItem(id), nullptr) << id;
        EXPECT_EQ(first.rules->Resolve<TK::GameBase::IItemGetter>().GetItem(kBg2), nullptr);
        auto& node = first.rules->Resolve<RedDot::IRedDotNode>(902001029);
        EXPECT_TRUE(node.Get(kBg1, false));
        EXPECT_TRUE(first.rules->Resolve<RedDot::IRedDotNode>(902001030).Get());
        // Clearing the item's flag also puts out its entry in the node, with no call on the node
        // itself. This seen state is saved and checked again after the restart.
        first.rules->Resolve<TK::GameBase::IItemGetter>().GetItem(kDeskLine)->SetIsDirty(false);
        EXPECT_FALSE(first.rules->Resolve<RedDot::IRedDotNode>(902001026).Get(kDeskLine, false));
        first.SaveTo(device);
    }
    // The archive has no kBg2, but its record is now marked, so loading the inventory has to add
    // it.
    Project second(&device, /*bg2Auto=*/true);
    auto& items = second.rules->Resolve<TK::GameBase::IItemGetter>();
    ASSERT_NE(items.GetItem(kBg2), nullptr);
    // kBg1 is still marked and was already owned; a count of 1 shows that the second load did not
    // grant it again.
    EXPECT_EQ(items.GetItem(kBg1)->Num(), 1);
    // A node entry lost (an older save) is put back from the item's flag; an agreeing one is kept.
    auto& bgNode = second.rules->Resolve<RedDot::IRedDotNode>(902001029);
    // Changes only the node: the item's flag is still set from the first run, so the two now
    // disagree.
    bgNode.Set(kBg1, false);
    Engine::GameObject& object = Engine::GameObject::Create("Fixer");
    auto& fixer = object.AddComponent<DesktopDressUp::DesktopDressUpItemRedDotStateFixer>();
    // The test hands over the item list itself, and does so before TryToFixAll is called.
    fixer.Construct(second.rules->Resolve<TK::GameBase::IItemListGetter>());
    fixer.TryToFixAll();
    // Both directions are covered: kBg1 has its flag set and its entry out, so the entry is lit
    // again; kDeskLine was seen, so its entry stays out. A repair that lit everything would fail
    // the second check.
    EXPECT_TRUE(bgNode.Get(kBg1, false));
    EXPECT_FALSE(second.rules->Resolve<RedDot::IRedDotNode>(902001026).Get(kDeskLine, false));
    Engine::Destroy(object);
    Frame();
}

}  // namespace
}  // namespace Brevant::BusinessLogic::InteractiveRoom::DressUp
