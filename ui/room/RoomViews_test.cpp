// The contact's figure and its entrance column over the rules' real dress-up, room settings,
// signals and pool glue: what a figure shows and saves, which template a contact gets, and how
// the column is built, folded and rebuilt.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/RoomConfigs.h"
#include "logic/currency/ICurrency.h"
#include "logic/contact/ItemContact.h"
#include "logic/room/ItemInteractionRoom.h"
#include "logic/room/SignInDesk.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/EconomyRecords.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/audio/AudioInterfaces.h"
#include "ui/room/UISendFlower.h"
#include "ui/room/UIStrokeCat.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/defined/EnumName.h"
#include "framework/assets/IAssetManager.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/images/UIAddressableImageV3.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/room/StrokeCat.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/app/TweenDriver.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/tween/TweenManager.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/room/UIContactEntrances.h"
#include "ui/room/UIDressUp.h"
#include "ui/room/UIInteractionRoom.h"
#include "ui/room/UIInteractionRoomContact.h"
#include "ui/shop/ListSelector.h"
#include "ui/widgets/FloatingText.h"
#include "ui/widgets/SpawnGlue.h"

namespace Brevant::UI::Room {
namespace {

namespace Cfg = Brevant::Config;
namespace BT = BusinessLogic::Testing;
using BusinessLogic::InteractiveRoom::InteractionRoomContactSetting;
using BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp;
using Defined::ContactEntranceType;
using Lines = std::vector<std::string>;

// The same ids key the saved dress-up, so the tests pass them straight to SaveCloth and to the
// Load methods.
constexpr std::int32_t kA = 102001001, kB = 102001002;

// Answers every picture at once and remembers what was asked, in order.
class RecordingAssets final : public TK::Addressable::IAssetManager {
    ENGINE_TYPE(RecordingAssets, TK::Addressable::IAssetManager)
public:
    // No load or unload event is ever raised here, so there is nothing to register and the empty
    // id is enough.
    Engine::EventHandlerId AddOnAssetLoaded(DelegateAssetLoaded) override { return {}; }
    bool RemoveOnAssetLoaded(Engine::EventHandlerId) override { return false; }
    Engine::EventHandlerId AddOnAssetUnloaded(DelegateAssetUnloaded) override { return {}; }
    bool RemoveOnAssetUnloaded(Engine::EventHandlerId) override { return false; }
    bool IsLoaded(const Engine::AssetReference&) const override { return true; }
    bool IsLoaded(std::string_view) const override { return true; }
    bool IsLoading(const Engine::AssetReference&) const override { return false; }
    bool IsLoading(std::string_view) const override { return false; }
    bool TryGetOrLoadObjectAsync(const Engine::AssetReference& reference, const Engine::TypeInfo& type,
                                 Engine::AssetHandle& handle) override {
        // The key is noted before the answer is given, so the order of this list is the order in
        // which the views asked.
        asked.push_back(reference.RuntimeKey());
        // The handle is finished but holds no asset. Views go through their loaded path at once,
        // without a frame passing, and the tests judge the requests rather than the pixels.
        handle = Engine::AssetHandle::Completed(type, nullptr);
        return true;
    }
    void Unload(const Engine::AssetReference&) override {}
    // Grows over the whole test, so a test clears it just before the step whose requests it wants
    // to compare.
    Lines asked;
};

// Remembers what was played and stopped, in order.
class RecordingEffects final : public AudioManager::IEffectAudioPlayer {
    ENGINE_TYPE(RecordingEffects, AudioManager::IEffectAudioPlayer)
public:
    float Volume() const override { return 1; }
    void SetVolume(float) override {}
    void Play(const Engine::AudioClipPtr&) override { heard.push_back("play"); }
    void StopAll() override { heard.push_back("stop all"); }
    // Stopping a single clip leaves no trace in heard, unlike StopAll.
    void Stop(const Engine::AudioClipPtr&) override {}
    void Mute() override {}
    void Unmute() override {}
    bool IsMuted() const override { return false; }
    Lines heard;
};

// The four default pieces of one contact. In the fixture's list, index 0 belongs to a and index 1
// to b.
struct Wardrobe {
    const Cfg::ClothConfig* cloth;
    const Cfg::ExpressionConfig* expression;
    const Cfg::ContactBackgroundConfig* background;
    const Cfg::LineConfig* line;
};

// Base of the fixtures below: a rules project with two dressed contacts, a cat without a wardrobe,
// and recorders in place of the picture loader and the sound player. Derived fixtures call this
// SetUp first, because their own steps resolve services from run.
class RoomViewsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The callback adds records and bindings through r, since run itself is assigned only
        // after make_unique returns.
        run = std::make_unique<BT::RulesProject>(prefs, nullptr, std::vector<std::string>{}, [this](BT::RulesProject& r) {
            a = r.AddRecord<Cfg::ContactConfig>(kA, "周明轩");
            b = r.AddRecord<Cfg::ContactConfig>(kB, "莉薇娅");
            cat = r.AddRecord<Cfg::ContactConfig>(kCatContactId, "多米");
            // Numbers the records of a contact alike: a gets cloth 129005001 and dress-up
            // 125001001, b gets 129005002 and 125001002. The picture keys start with the contact's
            // letter, so a recorded "b/expression" tells at once whose wardrobe it came from.
            std::int32_t next = 1;
            for (const char* who : {"a", "b"}) {
                const std::string w = who;
                auto* cloth = r.AddRecord<Cfg::ClothConfig>(129005000 + next);
                cloth->PortraitRef = w + "/cloth";
                auto* expression = r.AddRecord<Cfg::ExpressionConfig>(129003000 + next);
                expression->ExpressionRef = w + "/expression";
                auto* background = r.AddRecord<Cfg::ContactBackgroundConfig>(129004000 + next);
                background->BackgroundRef = w + "/bg";
                auto* line = r.AddRecord<Cfg::LineConfig>(129002000 + next);
                line->strLine = w + " says hi";
                auto* dress = r.AddRecord<Cfg::DressUpConfig>(125001000 + next);
                dress->DefaultCloth.SetTarget(cloth);
                dress->DefaultExpression.SetTarget(expression);
                dress->DefaultBackground.SetTarget(background);
                dress->DefaultLine.SetTarget(line);
                wardrobes.push_back({cloth, expression, background, line});
                dresses.push_back(dress);
                ++next;
            }
            // Belongs to no default dress-up, so a request for "a/spare" can come only from a save
            // or a selection. Its id stays clear of those the loop hands out.
            auto* extra = r.AddRecord<Cfg::ClothConfig>(129005099);
            extra->PortraitRef = "a/spare";
            spare = extra;
            coins = r.AddRecord<Cfg::CurrencyConfig>(BT::kCoinId, "金币");
            auto* points = r.AddRecord<Cfg::ContactPropertyConfig>(102002003);
            points->PropertyType = Defined::ContactPropertyType::InteractionPoint;
            points->Uncapped = true;  // held at its ceiling
            // Low enough for the flower test to reach: at two points a flower the balance goes 2,
            // 4 and then 5 instead of 6.
            points->PropertyValueCeiling = 5;
            // Read while the project is being built, so a derived fixture has to change addFlower
            // before it calls this SetUp.
            if (addFlower) {
                flower = r.AddRecord<Cfg::FlowerConfig>(123001001, "白玫瑰");
                flower->Price = BT::Price(coins, 10);
            }
            // The container is given the addresses of fixture members, not copies. That lets a
            // test read what was recorded and select through the very selectors the views listen
            // to, but the members must outlive run.
            r.container.Bind<AudioManager::IEffectAudioPlayer>().FromInstance(&effects);
            // Bound under an id, since a bare integer type would not say which number is wanted.
            r.container.BindValue(std::int32_t{2}).WithId("SendNormalFlowerInteractionPoint");
            r.container.Bind<TK::Addressable::IAssetManager>().FromInstance(&assets);
            r.container.Bind<Shop::ListSelector<Cfg::ClothConfig>>().FromInstance(&clothes);
            r.container.Bind<Shop::ListSelector<Cfg::ContactBackgroundConfig>>().FromInstance(&backgrounds);
            r.container.Bind<Shop::ListSelector<Cfg::ExpressionConfig>>().FromInstance(&expressions);
            r.container.Bind<Shop::ListSelector<Cfg::LineConfig>>().FromInstance(&lines);
        });
        auto& settings = run->Resolve<InteractionRoomContactSetting>();
        // Slot 0 is a and slot 1 is b. The Types helper of the entrance tests counts on this
        // order, and the room tests add the cat as slot 2.
        settings.contactSettings.resize(2);
        settings.contactSettings[0].ContactConfig.SetTarget(a);
        settings.contactSettings[0].DressUpConfig.SetTarget(dresses[0]);
        settings.contactSettings[1].ContactConfig.SetTarget(b);
        settings.contactSettings[1].DressUpConfig.SetTarget(dresses[1]);
        // Comes last, so that the login finds the records and the contact settings already in
        // place.
        run->LoginOnGameScene("roomer");
    }
    void TearDown() override {
        // The objects go first and at once, while the services their components point to still
        // exist; only then is the project destroyed. The other way round, a component that drops a
        // connection on its way out would reach into a dead container.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        made.clear();
        run.reset();
        EngineTest::TearDown();
    }

    // Objects made here are destroyed in TearDown. Those created directly with GameObject::Create
    // are not listed, so each must be parented under a listed one to go with it.
    Engine::GameObject& Made(const std::string& name, bool active = true) {
        Engine::GameObject& go = Engine::GameObject::Create(name);
        go.SetActive(active);
        made.push_back(&go);
        return go;
    }
    // A figure template: three pictures and a speech box.
    template <class Figure>
    Engine::GameObject& FigureTemplate(const std::string& name, bool showExpression = true, bool showLine = true) {
        // Stays inactive, so the template itself never acts as a figure; the pool's copies are
        // what gets shown.
        Engine::GameObject& root = Made(name, false);
        auto& figure = root.AddComponent<Figure>();
        figure.showExpression = showExpression;
        figure.showLine = showLine;
        // Walks the three picture fields through pointers to members of UIDressUp, which also
        // works for a figure type derived from it. The order here does not matter to the tests:
        // the order of the requests is decided by the figure's Setup.
        for (auto [field, picture] : {std::pair{&UIDressUp::imgBg, "Bg"}, std::pair{&UIDressUp::imgCloth, "Cloth"},
                                      std::pair{&UIDressUp::imgExpression, "Expression"}}) {
            Engine::GameObject& child = Engine::GameObject::Create(picture);
            child.GetTransform().SetParent(&root.GetTransform());
            auto& image = child.AddComponent<TK::Addressable::UIAddressableImageV3>();
            image.target = Engine::Ref<Engine::Image>(&child.AddComponent<Engine::Image>());
            figure.*field = Engine::Ref<TK::Addressable::UIAddressableImageV3>(&image);
        }
        Engine::GameObject& box = Engine::GameObject::Create("Line");
        box.GetTransform().SetParent(&root.GetTransform());
        auto& text = box.AddComponent<Engine::Text>();
        // A text no line record contains, so a test can tell a box that was left alone from one
        // that was written.
        text.SetText("as authored");
        auto& line = box.AddComponent<UILine>();
        line.txtContent = Engine::Ref<Engine::Text>(&text);
        figure.uiLine = Engine::Ref<UILine>(&line);
        return root;
    }
    // A pool whose copies the container makes.
    Engine::SpawnPool& Pool(const std::string& name) {
        // Inactive while it is put together. Both components are in place and injected before
        // SetActive wakes them; woken earlier, the injector would have no container to make the
        // copies with.
        Engine::GameObject& go = Made(name, false);
        auto& pool = go.AddComponent<Engine::SpawnPool>();
        go.AddComponent<SpawnPoolInjector>();
        run->container.InjectGameObject(go);
        go.SetActive(true);
        return pool;
    }
    // Needs a figure with a UIDressUp or a type derived from it, since the lookup result is used
    // without a check.
    std::string LineOf(const Engine::GameObject& figure) {
        return figure.GetComponent<UIDressUp>()->uiLine.Get()->txtContent.Get()->GetText();
    }
    ContactsDressUp& DressUp() { return run->Resolve<ContactsDressUp>(); }

    Engine::Prefs prefs{BT::UnwrittenPrefsFile()};
    RecordingAssets assets;
    RecordingEffects effects;
    const Cfg::CurrencyConfig* coins = nullptr;
    // Stays null when addFlower is false.
    Cfg::FlowerConfig* flower = nullptr;
    bool addFlower = true;
    Shop::ListSelector<Cfg::ClothConfig> clothes;
    Shop::ListSelector<Cfg::ContactBackgroundConfig> backgrounds;
    Shop::ListSelector<Cfg::ExpressionConfig> expressions;
    Shop::ListSelector<Cfg::LineConfig> lines;
    // Declared after the preferences, the recorders and the selectors it refers to. Members are
    // destroyed in reverse order, so the project would still go before them if TearDown had not
    // reset it.
    std::unique_ptr<BT::RulesProject> run;
    const Cfg::ContactConfig* a = nullptr;
    const Cfg::ContactConfig* b = nullptr;
    const Cfg::ContactConfig* cat = nullptr;
    const Cfg::ClothConfig* spare = nullptr;
    std::vector<Wardrobe> wardrobes;
    std::vector<const Cfg::DressUpConfig*> dresses;
    std::vector<Engine::GameObject*> made;
};

// The two flags act differently. Without showExpression the expression picture is not even
// requested, so the list shrinks to cloth and background; without showLine the pictures are
// untouched and the box keeps its authored text.
TEST_F(RoomViewsTest, AFigureShowsTheSavedDressUpAsItsTemplateAsks) {
    struct Case {
        bool showExpression, showLine;
        Lines pictures;
        std::string line;
    } cases[] = {
        {true, true, {"a/cloth", "a/expression", "a/bg"}, "a says hi"},
        {false, true, {"a/cloth", "a/bg"}, "a says hi"},
        {true, false, {"a/cloth", "a/expression", "a/bg"}, "as authored"},
    };
    auto& pool = Pool("Figures");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showExpression << c.showLine);
        Engine::GameObject& prototype = FigureTemplate<UIDressUp>("FigureA", c.showExpression, c.showLine);
        Engine::GameObject* figure = pool.Spawn(prototype);
        ASSERT_NE(figure, nullptr);
        // Cleared after the spawn, so the list holds what Setup asked for and nothing from the
        // spawn or an earlier case.
        assets.asked.clear();
        figure->GetComponent<UIDressUp>()->Setup(a);
        EXPECT_EQ(assets.asked, c.pictures);
        EXPECT_EQ(LineOf(*figure), c.line);
    }
    // A saved change is what the next figure shows.
    DressUp().SaveCloth(kA, spare->Id);
    Engine::GameObject* figure = pool.Spawn(FigureTemplate<UIDressUp>("FigureA"));
    assets.asked.clear();
    figure->GetComponent<UIDressUp>()->Setup(a);
    // Cloth is the first picture a figure asks for, so the front entry is enough.
    EXPECT_EQ(assets.asked.front(), "a/spare");
}

// Both entries name contact a, so the result depends on the order of the list alone. Spawned
// copies carry their template's name, which is how the test sees which entry won.
TEST_F(RoomViewsTest, TheFactoryGivesTheFirstTemplateOfAContact) {
    Engine::GameObject& first = FigureTemplate<UIDressUp>("FirstA");
    Engine::GameObject& second = FigureTemplate<UIDressUp>("SecondA");
    Engine::GameObject& holder = Made("Factory");
    auto& factory = holder.AddComponent<ContactRelatedPrefabFactory>();
    factory.spawnPool = Engine::Ref<Engine::SpawnPool>(&Pool("Figures"));
    factory.contactDressUpPrefabs.resize(2);
    factory.contactDressUpPrefabs[0].Contact.SetTarget(a);
    factory.contactDressUpPrefabs[0].Prefab = Engine::Ref<Engine::GameObject>(&first);
    factory.contactDressUpPrefabs[1].Contact.SetTarget(a);
    factory.contactDressUpPrefabs[1].Prefab = Engine::Ref<Engine::GameObject>(&second);
    Engine::GameObject& parent = Made("Parent");

    Engine::GameObject* figure = factory.Spawn(a, &parent);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetName(), "FirstA");
    EXPECT_EQ(figure->GetTransform().GetParent(), &parent.GetTransform());
    ASSERT_NE(figure->GetComponent<UIDressUp>(), nullptr);

    Engine::Testing::LogCapture log;
    // Contact b has no entry. The factory must answer with null and an error that names the
    // contact, so callers have to be ready for a missing figure.
    EXPECT_EQ(factory.Spawn(b, &parent), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[UIDressUpSpawnPool]未配置莉薇娅的Prefab"));
    // Sends back the one figure that was spawned; the failed request for b must not have left
    // another behind.
    factory.DespawnAll();
    EXPECT_EQ(factory.spawnPool.Get()->SpawnedCount(), 0);
}

// Picks made in a preview live in the figure until Save. As figures are pooled, the risk is that
// an abandoned pick survives in the object and is saved by a later opening.
TEST_F(RoomViewsTest, APreviewFollowsTheSelectorsWhileEnabledAndADroppedOneIsNeverSaved) {
    auto& pool = Pool("Figures");
    Engine::GameObject& prototype = FigureTemplate<UIDressUpDynamic>("PreviewA");
    Engine::GameObject* figure = pool.Spawn(prototype);
    auto* preview = figure->GetComponent<UIDressUpDynamic>();
    preview->Setup(a);

    // Setup has just asked for a's own pictures; they are dropped here so that the selections
    // alone are compared.
    assets.asked.clear();
    clothes.Select(spare);
    lines.Select(wardrobes[1].line);
    expressions.Select(wardrobes[1].expression);
    // Three selections but two requests: a line has no picture, and a new cloth does not load the
    // expression and the background again.
    EXPECT_EQ(assets.asked, (Lines{"a/spare", "b/expression"}));
    EXPECT_EQ(LineOf(*figure), "b says hi");
    backgrounds.Select(wardrobes[1].background);
    backgrounds.Select(wardrobes[1].background);  // the second one clears the selector, not the pick
    EXPECT_EQ(preview->curBackground, wardrobes[1].background);

    // The screen closes without saving; the next opening gets the same pooled figure.
    pool.Despawn(*figure);
    assets.asked.clear();
    clothes.Select(wardrobes[1].cloth);  // a figure waiting in the pool follows nothing
    EXPECT_TRUE(assets.asked.empty());
    Engine::GameObject* again = pool.Spawn(prototype);
    // The reuse is asserted first, because the checks below would prove nothing on a fresh figure.
    ASSERT_EQ(again, figure);
    preview->Setup(a);
    // Null although the cloth selector still holds b's cloth from the time in the pool: a preview
    // takes up changes made while it is enabled, not what was selected before.
    EXPECT_EQ(preview->curCloth, nullptr);
    EXPECT_EQ(preview->curBackground, nullptr);
    // The selector still holds this line from the first opening, and selecting a held entry again
    // clears it, as seen with the background above. Unselecting first makes the next call a real
    // pick.
    lines.UnSelect();
    lines.Select(wardrobes[1].line);
    preview->Save();
    // Cloth, background and expression still load as a's defaults, since the second opening picked
    // only a line. Had the dropped picks survived, these would return the spare cloth and b's
    // pieces.
    EXPECT_EQ(DressUp().LoadCloth(kA), wardrobes[0].cloth);
    EXPECT_EQ(DressUp().LoadBackground(kA), wardrobes[0].background);
    EXPECT_EQ(DressUp().LoadExpression(kA), wardrobes[0].expression);
    EXPECT_EQ(DressUp().LoadLine(kA), wardrobes[1].line);
}

// Adds the column with its own pool and entrance factory. Both are bound to the container before
// the view is injected, as injection looks them up.
class EntrancesTest : public RoomViewsTest {
protected:
    void SetUp() override {
        RoomViewsTest::SetUp();
        entrancePool = &Pool("Entrances");
        // Bound with an id because the tests use several pools of the same type.
        run->container.Bind<Engine::SpawnPool>().WithId("InteractionEntrancePool").FromInstance(entrancePool);
        Engine::GameObject& factoryHolder = Made("EntranceFactory");
        factory = &factoryHolder.AddComponent<EntrancePrefabFactory>();
        run->container.Bind<EntrancePrefabFactory>().FromInstance(factory);
        point = &Made("Point", false);
        // An empty dialog name stands for an entrance without action. Story has no template here,
        // and the error case of the column test depends on that.
        for (auto [type, dialog] : {std::pair{ContactEntranceType::SendFlower, "UISendFlower"},
                                    std::pair{ContactEntranceType::Vent, "UIVent"},
                                    std::pair{ContactEntranceType::ComingSoon, ""}}) {
            Engine::GameObject& prototype = Made(Defined::EnumName(type), false);
            auto& button = prototype.AddComponent<Engine::Button>();
            // Tests the first character, so the empty name takes the other branch and its button
            // is left unconnected.
            if (*dialog) {
                auto& entrance = prototype.AddComponent<UIEntranceShowUI>();
                entrance.btn = Engine::Ref<Engine::Button>(&button);
                entrance.dialogType = dialog;
            } else {
                prototype.AddComponent<UIEntranceBase>();
            }
            factory->entrancePrefabs.push_back({type, Engine::Ref<Engine::GameObject>(&prototype)});
        }
        // Inactive until its template, its column and its services are set, then activated at the
        // end of SetUp.
        Engine::GameObject& view = Made("Entrances", false);
        column = &Engine::GameObject::Create("Column");
        column->GetTransform().SetParent(&view.GetTransform());
        entrances = &view.AddComponent<UIContactEntrances>();
        entrances->pfbPoint = Engine::Ref<Engine::GameObject>(point);
        entrances->root = Engine::Ref<Engine::GameObject>(column);
        run->container.InjectGameObject(view);
        view.SetActive(true);
    }
    void Types(const Cfg::ContactConfig* contact, std::vector<ContactEntranceType> types) {
        auto& settings = run->Resolve<InteractionRoomContactSetting>();
        // Any contact other than a is taken to be b, so the cat must not be passed. The change
        // shows in the column only after the next Setup.
        settings.contactSettings[contact == a ? 0 : 1].EntranceTypes = std::move(types);
    }
    // Returns the names of the spawned objects, separators included, and checks on the way that
    // the scene agrees with the list. A dead reference appears as "gone" instead of crashing the
    // test.
    Lines Column() {
        Lines names;
        for (const auto& ref : entrances->SpawnObjects()) names.push_back(ref.Get() ? ref.Get()->GetName() : "gone");
        Lines children;
        for (std::size_t i = 0; i < column->ChildCount(); ++i) {
            Engine::GameObject& child = column->GetChild(i);
            // Objects waiting in the pool may still hang under the column, so inactive children
            // are not counted.
            if (child.ActiveSelf()) children.push_back(child.GetName());
        }
        EXPECT_EQ(children, names);  // the column shows exactly what it holds, in order
        return names;
    }

    Engine::SpawnPool* entrancePool = nullptr;
    EntrancePrefabFactory* factory = nullptr;
    Engine::GameObject* point = nullptr;
    Engine::GameObject* column = nullptr;
    UIContactEntrances* entrances = nullptr;
};

// Each type adds two objects, a separator and an entrance, so three types give six, and a repeated
// type is listed again. A type without a template adds neither: SendFlower with Story leaves two
// objects, with no separator dangling at the end.
TEST_F(EntrancesTest, TheColumnListsEachTypeAfterASeparatorInOrder) {
    using T = ContactEntranceType;
    struct Case {
        std::vector<T> types;
        Lines column;
        std::string error;
    } cases[] = {
        {{T::SendFlower, T::Vent}, {"Point", "SendFlower", "Point", "Vent"}, ""},
        {{}, {}, ""},
        {{T::Vent, T::Vent, T::ComingSoon}, {"Point", "Vent", "Point", "Vent", "Point", "ComingSoon"}, ""},
        {{T::SendFlower, T::Story}, {"Point", "SendFlower"}, "[EntrancePrefabFactory] 没有配置Story类型对应的预制体"},
    };
    // All cases run on the same view, so each Setup also has to clear the column before it; the
    // empty second case would otherwise still show the four objects of the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.size());
        Types(a, c.types);
        Engine::Testing::LogCapture log;
        entrances->Setup(a);
        EXPECT_EQ(Column(), c.column);
        // A case without an expected message demands that no error at all was logged.
        if (!c.error.empty()) EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.error));
        else EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

TEST_F(EntrancesTest, FoldingHidesTheColumnUntilTheNextContact) {
    Types(a, {ContactEntranceType::SendFlower});
    Types(b, {ContactEntranceType::Vent, ContactEntranceType::SendFlower});
    entrances->Setup(a);
    entrances->ToggleShow();
    EXPECT_FALSE(column->ActiveSelf());
    entrances->ToggleShow();
    EXPECT_TRUE(column->ActiveSelf());
    // The third toggle leaves the column folded, so that the Setup for b has something to undo.
    entrances->ToggleShow();
    entrances->Setup(b);
    EXPECT_TRUE(column->ActiveSelf());
    EXPECT_EQ(Column(), (Lines{"Point", "Vent", "Point", "SendFlower"}));
    // Deactivating the view has to give back all four objects, separators as well as entrances, or
    // the pool would count them as in use.
    entrances->GetGameObject().SetActive(false);  // the contact view goes: everything returns
    EXPECT_EQ(entrancePool->SpawnedCount(), 0);
}

TEST_F(EntrancesTest, AnEntranceOpensItsDialogWithTheContactAndTellsItsCloseOnce) {
    Types(a, {ContactEntranceType::SendFlower, ContactEntranceType::ComingSoon});
    Types(b, {ContactEntranceType::SendFlower});
    Lines heard;
    // The connection is declared after heard, so it is dropped first and the handler cannot write
    // to a list that is gone.
    auto connection = run->Resolve<Engine::SignalBus>().Connect<BusinessLogic::Signals::OnHideInteractionContactSubUISignal>(
        [&](const BusinessLogic::Signals::OnHideInteractionContactSubUISignal& s) {
            heard.push_back(s.ContactConfig ? s.ContactConfig->Name : "null");
        });
    // Three setups in a row put the same pooled objects to use again. A click handler or a contact
    // left from an earlier round would show up below as a second launch or the wrong argument.
    entrances->Setup(a);
    entrances->Setup(b);  // a pooled entrance shows the latest contact only
    entrances->Setup(a);
    // Takes an index into the spawned objects, where separators count too: 0 is a separator, 1 is
    // SendFlower, 2 is a separator and 3 is ComingSoon.
    auto tap = [&](std::size_t index) {
        entrances->SpawnObjects()[index].Get()->GetComponent<Engine::Button>()->onClick.Invoke();
    };
    tap(3);  // coming soon: a button without action
    EXPECT_TRUE(run->dialogLauncher.launches.empty());
    tap(1);
    ASSERT_EQ(run->dialogLauncher.launches.size(), 1u);
    EXPECT_EQ(run->dialogLauncher.launches[0].name, "UISendFlower");
    // any_cast matches the exact type, so this also checks that the dialog receives a pointer to a
    // const contact config; anything else would throw.
    EXPECT_EQ(std::any_cast<const Cfg::ContactConfig*>(run->dialogLauncher.launches[0].argument), a);
    run->dialogLauncher.Hide(Defined::UiDialogType("UISendFlower"));
    // The second close must stay silent: the entrance tells of the close it was waiting for and
    // then stops listening.
    run->dialogLauncher.Hide(Defined::UiDialogType("UISendFlower"));
    EXPECT_EQ(heard, (Lines{"周明轩"}));
}

// Adds the contact view with its title, its figure and the floating texts. The figure factory is
// bound before the view is injected, and each figure template carries its contact's name so a test
// can see whose figure is up.
class ContactViewTest : public EntrancesTest {
protected:
    void SetUp() override {
        EntrancesTest::SetUp();
        Engine::GameObject& holder = Made("FigureFactory");
        figures = &holder.AddComponent<ContactRelatedPrefabFactory>();
        figures->spawnPool = Engine::Ref<Engine::SpawnPool>(&Pool("Figures"));
        for (const Cfg::ContactConfig* who : {a, b}) {
            figures->contactDressUpPrefabs.emplace_back();
            figures->contactDressUpPrefabs.back().Contact.SetTarget(who);
            figures->contactDressUpPrefabs.back().Prefab =
                Engine::Ref<Engine::GameObject>(&FigureTemplate<UIDressUp>("Figure" + who->Name));
        }
        run->container.Bind<ContactRelatedPrefabFactory>().WithId("ContactRelatedDressUpSpawnPool").FromInstance(figures);

        Engine::GameObject& root = Made("Contact", false);
        Engine::GameObject& title = Engine::GameObject::Create("Title");
        title.GetTransform().SetParent(&root.GetTransform());
        Engine::GameObject& floats = Engine::GameObject::Create("Floats");
        floats.GetTransform().SetParent(&root.GetTransform());
        floats.AddComponent<Engine::SpawnPool>();
        auto& generator = floats.AddComponent<UIFloatingTextGenerator>();
        Engine::GameObject& floating = Made("Float", false);
        floating.AddComponent<UIFloatingText>().text = Engine::Ref<Engine::Text>(&floating.AddComponent<Engine::Text>());
        generator.pfbFloating = Engine::Ref<Engine::GameObject>(&floating);
        floatsRoot = &floats;
        auto& player = root.AddComponent<InteractionPointUpdatedEffectPlayer>();
        player.uiFloatingTextGenerator = Engine::Ref<UIFloatingTextGenerator>(&generator);
        view = &root.AddComponent<UIInteractionRoomContact>();
        view->txtName = Engine::Ref<Engine::Text>(&title.AddComponent<Engine::Text>());
        view->uiContactEntrances = Engine::Ref<UIContactEntrances>(entrances);
        // The figure is hung directly under the view, while the entrance column lives in a
        // separate object outside it.
        view->dressUpRoot = Engine::Ref<Engine::GameObject>(&root);
        view->interactionPointUpdatedEffectPlayer = Engine::Ref<InteractionPointUpdatedEffectPlayer>(&player);
        run->container.InjectGameObject(root);
        root.SetActive(true);
        // The two contacts get different entrances, so the column alone tells which one is shown.
        Types(a, {ContactEntranceType::SendFlower});
        Types(b, {ContactEntranceType::Vent});
    }
    // The texts on show, in child order. Faded ones that are back in the pool are inactive and are
    // skipped.
    Lines Floats() {
        Lines shown;
        for (std::size_t i = 0; i < floatsRoot->ChildCount(); ++i) {
            Engine::GameObject& child = floatsRoot->GetChild(i);
            if (child.ActiveSelf()) shown.push_back(child.GetComponent<Engine::Text>()->GetText());
        }
        return shown;
    }

    ContactRelatedPrefabFactory* figures = nullptr;
    UIInteractionRoomContact* view = nullptr;
    Engine::GameObject* floatsRoot = nullptr;
};

TEST_F(ContactViewTest, ASubScreenClosingRebuildsOnlyTheShownContact) {
    view->Setup(a);
    EXPECT_EQ(view->txtName.Get()->GetText(), "周明轩的虚拟空间");
    ASSERT_NE(view->Figure(), nullptr);
    EXPECT_EQ(view->Figure()->GetGameObject().GetName(), "Figure周明轩");
    EXPECT_EQ(Column(), (Lines{"Point", "SendFlower"}));

    auto& bus = run->Resolve<Engine::SignalBus>();
    assets.asked.clear();
    bus.Fire(BusinessLogic::Signals::OnHideInteractionContactSubUISignal(b));
    // The signal names b while a is shown, so not one picture may be requested.
    EXPECT_TRUE(assets.asked.empty());
    bus.Fire(BusinessLogic::Signals::OnHideInteractionContactSubUISignal(a));
    // The whole figure is set up again, because the closed screen may have changed any part of the
    // saved dress-up.
    EXPECT_EQ(assets.asked, (Lines{"a/cloth", "a/expression", "a/bg"}));
    EXPECT_EQ(figures->spawnPool.Get()->SpawnedCount(), 1);  // the old figure went back

    view->Setup(b);
    EXPECT_EQ(view->Figure()->GetGameObject().GetName(), "Figure莉薇娅");
    EXPECT_EQ(Column(), (Lines{"Point", "Vent"}));
    view->GetGameObject().SetActive(false);
    EXPECT_EQ(figures->spawnPool.Get()->SpawnedCount(), 0);
    // The entrances are not children of the view, so switching the view off does not reach them by
    // itself; it has to clear the column on purpose.
    EXPECT_EQ(entrancePool->SpawnedCount(), 0);
}

// Both the contact and the property must match. The text is the plain signed number: a gain of 5
// floats as "5" without a plus sign, a loss as "-3".
TEST_F(ContactViewTest, OnlyTheShownContactsInteractionPointsFloat) {
    using P = Defined::ContactPropertyType;
    struct Case {
        const Cfg::ContactConfig* contact;
        P property;
        std::int32_t delta;
        Lines floats;
    } cases[] = {
        {a, P::InteractionPoint, 5, {"5"}},
        {a, P::InteractionPoint, -3, {"-3"}},
        {a, P::FavorToZMX, 5, {}},
        {b, P::InteractionPoint, 5, {}},
    };
    view->Setup(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        // No frame passes between the cases, so earlier texts are still on show and have to be
        // told from the new ones.
        Lines before = Floats();
        run->Resolve<Engine::SignalBus>().Fire(
            BusinessLogic::Signals::OnContactPropertyUpdatedSignal(c.contact, c.property, c.delta));
        Lines after = Floats();
        // Drops as many entries from the front as were there before. In the second case {"5",
        // "-3"} loses one and leaves {"-3"}; this holds because a new text is added behind the old
        // ones.
        after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(before.size()));
        EXPECT_EQ(after, c.floats);
    }
}

// Adds the room, which chooses the contact the view shows. The cat joins the settings with no
// figure template and no entrances, so the tests judge it by the shown contact's name.
class RoomTest : public ContactViewTest {
protected:
    void SetUp() override {
        ContactViewTest::SetUp();
        // Nothing here need listen to this signal, so it is declared with an optional subscriber
        // and firing it unheard is no error.
        run->Resolve<Engine::SignalBus>().DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        auto& settings = run->Resolve<InteractionRoomContactSetting>();
        settings.contactSettings.resize(3);
        settings.contactSettings[2].ContactConfig.SetTarget(cat);
        auto& season = run->Resolve<BusinessLogic::InteractiveRoom::StrokeCatConfig>();
        season.BeginDate = "2024-01-01 00:00:00";
        // The season ends at midnight at the start of the 31st, so one second later the cat is
        // already out of season.
        season.EndDate = "2024-12-31 00:00:00";
        run->clock.Set(Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local));
        Engine::GameObject& go = Made("Room", false);
        room = &go.AddComponent<UIInteractionRoom>();
        room->uiInteractionRoomContact = Engine::Ref<UIInteractionRoomContact>(view);
        run->container.InjectGameObject(go);
        go.SetActive(true);
    }
    // Owning a contact does not refresh an open room; the tests call Show again so that the list
    // is built anew.
    void Own(std::initializer_list<const Cfg::ContactConfig*> contacts) {
        for (const Cfg::ContactConfig* c : contacts) run->Resolve<TK::GameBase::IItemUpdater>().AddItem(c->Id, 1);
    }
    // Shows the room with the app's argument list (null: none at all).
    void Show(const std::vector<std::any>* arguments) {
        // A filled contact list is taken as the sign that the room is open, and an open room is
        // hidden before it is shown again, which keeps the two calls paired.
        if (room->UnlockedContacts().size()) room->OnWillHide();
        room->OnWillShow(arguments ? std::any(*arguments) : std::any());
    }
    std::string Shown() { return view->Contact() ? view->Contact()->Name : "none"; }

    UIInteractionRoom* room = nullptr;
};

// Going round also works with a single contact, where next and previous both lead back to it. With
// three, next passes indexes 0, 1, 2 and returns to 0, and previous from 0 goes to 2. The order is
// that of the contact settings.
TEST_F(RoomTest, NextAndPreviousGoRoundTheListedContacts) {
    Own({a});
    Show(nullptr);
    room->ShowNext();
    EXPECT_EQ(Shown(), "周明轩");
    room->ShowPre();
    EXPECT_EQ(Shown(), "周明轩");

    Own({b, cat});
    Show(nullptr);
    Lines seen{Shown()};
    for (int i = 0; i < 3; ++i) {
        room->ShowNext();
        seen.push_back(Shown());
    }
    room->ShowPre();
    seen.push_back(Shown());
    EXPECT_EQ(seen, (Lines{"周明轩", "莉薇娅", "多米", "周明轩", "多米"}));
}

// The contact is the second argument, after the app. A list that is too short, a value of another
// type such as the name as text, or a contact that is not listed all fall back to the first
// contact.
TEST_F(RoomTest, TheArgumentPicksTheFirstContactWhenItIsListed) {
    const std::any app = static_cast<const Cfg::AppConfig*>(nullptr);
    Own({a, cat});
    const std::vector<std::any> toB{app, std::any(b)};
    Show(&toB);  // a contact not owned is not listed
    EXPECT_EQ(Shown(), "周明轩");
    Own({b});
    // These match the season set in SetUp. Both ends belong to the season, so the cat is found at
    // either moment and missing one second outside.
    const Engine::DateTime begin(2024, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    const Engine::DateTime end(2024, 12, 31, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    const Engine::TimeSpan second = Engine::TimeSpan::FromSeconds(1);
    struct Case {
        std::vector<std::any> arguments;
        Engine::DateTime now;
        std::string shown;
    } cases[] = {
        {{}, begin, "周明轩"},
        {{app}, begin, "周明轩"},
        {{app, std::any(b)}, begin, "莉薇娅"},
        {{app, std::any(std::string("莉薇娅"))}, begin, "周明轩"},
        {{app, std::any(cat)}, begin, "多米"},
        {{app, std::any(cat)}, end, "多米"},
        {{app, std::any(cat)}, begin - second, "周明轩"},
        {{app, std::any(cat)}, end + second, "周明轩"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " " + std::to_string(c.arguments.size()));
        // The clock is set before the room is shown, since the season is judged when the list is
        // built.
        run->clock.Set(c.now);
        Show(&c.arguments);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// With no contact owned, the room logs one error, and next and previous must cope with an empty
// list, where wrapping an index has no valid result.
TEST_F(RoomTest, AnEmptyListOrAPickFromOutsideItShowsNothingNew) {
    Engine::Testing::LogCapture log;
    Show(nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    room->ShowNext();
    room->ShowPre();
    EXPECT_EQ(Shown(), "none");

    Own({a, b});
    Show(nullptr);
    run->Resolve<Engine::SignalBus>().Fire(BusinessLogic::Signals::OnAllStaffSelectContactSignal(b));
    EXPECT_EQ(Shown(), "莉薇娅");
    // Cleared so that the warning found below can come only from the pick that follows.
    log.Clear();
    // The cat is in season but not owned, so it is not in the list. The room keeps the contact it
    // has and logs a warning with the cat's name.
    run->Resolve<Engine::SignalBus>().Fire(BusinessLogic::Signals::OnAllStaffSelectContactSignal(cat));
    EXPECT_EQ(Shown(), "莉薇娅");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "多米"));
    room->OnWillHide();
    run->Resolve<Engine::SignalBus>().Fire(BusinessLogic::Signals::OnAllStaffSelectContactSignal(a));
    EXPECT_EQ(Shown(), "莉薇娅");  // a hidden room follows no pick
}

// The app config in the first argument leads the room to its item, which is stored under the app's
// own id.
TEST_F(RoomTest, ShowingTheRoomClearsItsUnreadMark) {
    Own({a});
    auto* app = run->AddRecord<Cfg::AppConfig>(101001016, "互动室");
    auto* item = run->Resolve<TK::GameBase::IItemUpdater>().GetOrAddItem<BusinessLogic::InteractiveRoom::ItemInteractionRoom>(app->Id);
    ASSERT_NE(item, nullptr);
    item->SetIsDirty(true);
    // The cast fixes the type held in the any. A pointer to a non-const config would be another
    // type to any_cast, and the room would not find its app.
    const std::vector<std::any> arguments{std::any(static_cast<const Cfg::AppConfig*>(app))};
    Show(&arguments);
    EXPECT_FALSE(item->IsDirty());
}

// Adds the flower dialog and a tween driver, so that flights move when a test runs frames. The
// recorded messages show both what was bought and what was spent, in the order the signals came.
class FlowerTest : public ContactViewTest {
protected:
    void SetUp() override {
        ContactViewTest::SetUp();
        tweens = std::make_unique<Engine::TweenDriver>(App().Loop(), Clock(), Engine::TweenManager::Default());
        auto& bus = run->Resolve<Engine::SignalBus>();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        Engine::GameObject& go = Made("UISendFlower", false);
        dialog = &go.AddComponent<UISendFlower>();
        Engine::GameObject& send = Engine::GameObject::Create("Send");
        send.GetTransform().SetParent(&go.GetTransform());
        send.AddComponent<Engine::Image>();
        dialog->btnSendFlower = Engine::Ref<Engine::Button>(&send.AddComponent<Engine::Button>());
        Engine::GameObject& fx = Engine::GameObject::Create("FlowerFx");
        fx.GetTransform().SetParent(&go.GetTransform());
        auto& player = fx.AddComponent<SendFlowerEffectPlayer>();
        player.spawnPool = Engine::Ref<Engine::SpawnPool>(&fx.AddComponent<Engine::SpawnPool>());
        // Equal ends make each flight last exactly one second, so a test can say when it has
        // landed.
        player.durationRange = {1, 1};
        Engine::GameObject& flying = Made("FlyingFlower", false);
        auto& picture = flying.AddComponent<TK::Addressable::UIAddressableImageV3>();
        picture.target = Engine::Ref<Engine::Image>(&flying.AddComponent<Engine::Image>());
        flying.AddComponent<UIFlowerEffect>().img = Engine::Ref<TK::Addressable::UIAddressableImageV3>(&picture);
        player.pfbFlowerEffect = Engine::Ref<Engine::GameObject>(&flying);
        dialog->sendFlowerEffectPlayer = Engine::Ref<SendFlowerEffectPlayer>(&player);
        run->container.InjectGameObject(go);
        go.SetActive(true);
        // B() uses the item without a check, so the contact must be owned before any test runs.
        run->Resolve<TK::GameBase::IItemUpdater>().AddItem(kB, 1);
        heardBuys = bus.Connect<BusinessLogic::Signals::OnBuyItemByCoinSignal>([this](const auto& s) {
            heard.push_back(s.ItemType + " " + s.ItemName + " " + std::to_string(static_cast<int>(s.Price)) + " x" +
                            std::to_string(s.Num));
        });
        heardSpends = bus.Connect<BusinessLogic::Signals::OnCurrencyConsumedSignal>([this](const auto& s) {
            heard.push_back("spent " + std::to_string(s.Num) + " for " + s.Reason + (s.ShowTip ? " with tip" : ""));
        });
    }
    // Empties the balance and then adds the wanted count. Both steps are skipped for zero, so no
    // zero amount is consumed or added.
    void SetCoins(std::int32_t count) {
        auto& items = run->Resolve<TK::GameBase::IItemUpdater>();
        if (const std::int32_t now = Coins()) items.ConsumeItem(BT::kCoinId, now);
        if (count) items.AddItem(BT::kCoinId, count);
    }
    BusinessLogic::VornChat::Contact::ItemContact& B() {
        return *run->Resolve<TK::GameBase::IItemGetter>().GetItem<BusinessLogic::VornChat::Contact::ItemContact>(kB);
    }
    std::int32_t Coins() {
        auto* item = run->Resolve<TK::GameBase::IItemGetter>().GetItem(BT::kCoinId);
        return item ? item->Num() : 0;
    }
    std::int32_t Points() { return B().QueryPropertyValue(Defined::ContactPropertyType::InteractionPoint); }
    std::size_t Flying() {
        std::size_t n = 0;
        Engine::GameObject& fx = dialog->sendFlowerEffectPlayer.Get()->GetGameObject();
        // Landed flowers stay in the pool as children, so those in flight are counted and not the
        // children.
        for (std::size_t i = 0; i < fx.ChildCount(); ++i)
            if (auto* e = fx.GetChild(i).GetComponent<UIFlowerEffect>(); e && e->IsFlying()) ++n;
        return n;
    }

    void TearDown() override {
        // The connections and the tween driver go before the base TearDown, which destroys the
        // objects, the signal bus and the project they depend on.
        heardBuys = {};
        heardSpends = {};
        tweens.reset();
        ContactViewTest::TearDown();
    }

    std::unique_ptr<Engine::TweenDriver> tweens;
    UISendFlower* dialog = nullptr;
    Lines heard;
    Engine::SignalConnection heardBuys, heardSpends;
};

// A send costs 10 coins and brings 2 points and one flower. From 20 coins the first two clicks
// leave 10 and then 0, and the third is refused without a signal, a point or a new flight. The
// payment is announced before the purchase.
TEST_F(FlowerTest, EachSendPaysOnceUntilTheBalanceIsShortAndThePointsStopAtTheirCeiling) {
    SetCoins(20);
    dialog->OnWillShow(std::vector<std::any>{std::any(b)});
    struct Case {
        std::int32_t coins, points, flowers;
        std::size_t flying;
        Lines heard;
    } cases[] = {
        {10, 2, 1, 1, {"spent 10 for 123001001 with tip", "SendFlowerTo 莉薇娅 10 x1"}},
        {0, 4, 2, 2, {"spent 10 for 123001001 with tip", "SendFlowerTo 莉薇娅 10 x1"}},
        {0, 4, 2, 2, {}},  // the price equals nothing left: refused, nothing else
    };
    for (const Case& c : cases) {
        dialog->btnSendFlower.Get()->onClick.Invoke();
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(Points(), c.points);
        EXPECT_EQ(B().FlowerCount(), c.flowers);
        EXPECT_EQ(Flying(), c.flying) << "each send flies its own flower";
        EXPECT_EQ(heard, c.heard);
        heard.clear();
    }
    // 70 frames of a sixtieth of a second make about 1.17 seconds, past the one second a flight
    // lasts.
    Frames(70, 1.0 / 60);
    EXPECT_EQ(Flying(), 0u) << "a landed flower goes back to its pool";

    SetCoins(30);  // 4 points: the next send reaches the ceiling of 5 and stays there
    for (int i = 0; i < 2; ++i) dialog->OnClick();
    EXPECT_EQ(Points(), 5);
    // The count goes from 2 to 4 although the points stuck at 5: the ceiling limits the points,
    // not the sending.
    EXPECT_EQ(B().FlowerCount(), 4);
}

class NoFlowerTest : public FlowerTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which reads it while adding the records.
        addFlower = false;
        FlowerTest::SetUp();
    }
};

// The missing record is reported once, when the dialog opens. A click afterwards must return
// before paying: the 20 coins stay and no flower is counted.
TEST_F(NoFlowerTest, WithoutAFlowerRecordNothingCanBeSent) {
    SetCoins(20);
    Engine::Testing::LogCapture log;
    dialog->OnWillShow(std::vector<std::any>{std::any(b)});
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "FlowerConfig"));
    dialog->OnClick();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(B().FlowerCount(), 0);
}

class CatTest : public RoomViewsTest {
protected:
    void SetUp() override {
        RoomViewsTest::SetUp();
        auto& season = run->Resolve<BusinessLogic::InteractiveRoom::StrokeCatConfig>();
        season.BeginDate = "2024-01-01 00:00:00";
        season.EndDate = "2024-12-31 23:59:59";
        season.currencyConfig.SetTarget(coins);
        // The upper end is exclusive, so a stroke pays 5 to 9 coins, which are the bounds the test
        // checks.
        season.GCoinRange = {5, 10};
        // One line in each list, so the text is known however a line is picked from it.
        season.FirstStrokeLines = {"first"};
        season.NotFirstStrokeLines = {"again"};
        season.StrDefaultLine = "pet me";
        // Left inactive at the end of SetUp, so a test can set the clock before the cat wakes.
        Engine::GameObject& go = Made("Cat", false);
        cat = &go.AddComponent<UIStrokeCat>();
        go.AddComponent<Engine::Image>();
        cat->btnClick = Engine::Ref<Engine::Button>(&go.AddComponent<Engine::Button>());
        Engine::GameObject& box = Engine::GameObject::Create("Line");
        box.GetTransform().SetParent(&go.GetTransform());
        auto& line = box.AddComponent<UICatLine>();
        line.txtLine = Engine::Ref<Engine::Text>(&box.AddComponent<Engine::Text>());
        cat->uiCatLine = Engine::Ref<UICatLine>(&line);
        run->container.InjectGameObject(go);
    }
    std::int32_t Coins() {
        auto* item = run->Resolve<TK::GameBase::IItemGetter>().GetItem(BT::kCoinId);
        return item ? item->Num() : 0;
    }
    UICatLine& Line() { return *cat->uiCatLine.Get(); }
    std::string Said() { return Line().txtLine.Get()->GetText(); }
    const std::vector<std::string>& Days() { return run->Resolve<BusinessLogic::InteractiveRoom::SignInDesk>().SignInDates(); }

    // Hides the contact record of the same name in the base fixture: here it is the component that
    // gets clicked.
    UIStrokeCat* cat = nullptr;
};

// A new day is a new calendar date, not 24 hours: the touches at 23:59 on the 27th and 00:01 on
// the 28th are two minutes apart and both pay. After the season a touch still gets an answer, the
// line for repeated strokes, but brings neither coins nor a sign-in.
TEST_F(CatTest, TheFirstTouchOfEachDayInsideTheSeasonSignsInAndPays) {
    run->clock.Set(Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local));
    cat->GetGameObject().SetActive(true);
    // One frame lets the woken component run its start, after which the default line is there.
    Frame();
    EXPECT_EQ(Said(), "pet me") << "the default line before any touch";
    struct Case {
        Engine::DateTime now;
        std::string said;
        bool paid;
        std::size_t days;
    } cases[] = {
        {Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local), "first", true, 1},
        {Engine::DateTime(2024, 1, 26, 10, 0, 1, 0, Engine::DateTimeKind::Local), "again", false, 1},
        {Engine::DateTime(2024, 1, 27, 23, 59, 0, 0, Engine::DateTimeKind::Local), "first", true, 2},
        {Engine::DateTime(2024, 1, 28, 0, 1, 0, 0, Engine::DateTimeKind::Local), "first", true, 3},
        {Engine::DateTime(2025, 1, 2, 10, 0, 0, 0, Engine::DateTimeKind::Local), "again", false, 3},  // after the season
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said + " " + std::to_string(c.days));
        run->clock.Set(c.now);
        // Taken anew for each case, as the payment is random within its range and the running
        // total cannot be known beforehand.
        const std::int32_t before = Coins();
        effects.heard.clear();
        cat->btnClick.Get()->onClick.Invoke();
        EXPECT_EQ(Said(), c.said);
        if (c.paid) {
            EXPECT_GE(Coins() - before, 5);
            EXPECT_LE(Coins() - before, 9);
        } else {
            EXPECT_EQ(Coins(), before);
        }
        EXPECT_EQ(Days().size(), c.days);
        EXPECT_EQ(effects.heard, (Lines{"stop all"})) << "no clip authored: only the stop";
    }
    // The date is stored without a time, and the touch after the season has added nothing behind
    // it.
    EXPECT_EQ(Days().back(), "2024-01-28");
}

TEST_F(CatTest, TheLineStaysUntilItsDurationAfterTheLatestTouch) {
    run->clock.Set(Engine::DateTime(2024, 1, 26, 10, 0, 0, 0, Engine::DateTimeKind::Local));
    cat->GetGameObject().SetActive(true);
    Line().duration = 3;
    cat->OnClick();
    // Two seconds of the three have passed, so the line is still up.
    Frames(20, 0.1);  // 2 s
    EXPECT_TRUE(Line().IsShown());
    cat->OnClick();
    Frames(20, 0.1);  // 4 s after the first, 2 after the second
    EXPECT_TRUE(Line().IsShown()) << "the second touch started the wait again";
    // Another 1.2 seconds make 3.2 since the second touch, just past the duration.
    Frames(12, 0.1);
    EXPECT_FALSE(Line().IsShown());
    // The line is hidden by making it transparent, so the component stays there to show the next
    // one.
    EXPECT_EQ(Line().GetComponent<Engine::CanvasGroup>()->Alpha(), 0);

    // The clock still stands on the day of the first touch, so the next stroke draws from this
    // list. Emptied, it must give an empty text instead of failing on a pick from nothing.
    run->Resolve<BusinessLogic::InteractiveRoom::StrokeCatConfig>().NotFirstStrokeLines.clear();
    cat->OnClick();
    EXPECT_EQ(Said(), "") << "an empty list shows an empty line";
    EXPECT_TRUE(Line().IsShown());
}

}  // namespace
}  // namespace Brevant::UI::Room
