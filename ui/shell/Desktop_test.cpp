/*
 * Exercises the desktop and its icons through the real pool, container, signal bus and
 * notification centre, with fakes for the inventory, the launcher and the tips. SetUp builds an
 * icon prototype and a desktop by hand and wires their references. A test lists apps with AddApp,
 * then calls Show, which passes the home configuration to OnWillShow. After that, adding an app
 * item to the fake inventory publishes a pick on the centre and so triggers a new layout, while
 * launcher events are invoked directly.
 */
#include "ui/shell/Desktop.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "definitions/dialogs/ITipUi.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/app/ItemApp.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/shell/StateWatchers.h"

namespace Brevant::UI::App {
namespace {

using ::testing::ElementsAre;

// Owned items by id; a new one is picked up and announced as the inventory does.
class FakeItems final : public TK::GameBase::IItemUpdater {
public:
    // Keeps a reference, so the centre must outlive this object; the fixture declares centre
    // before items, which ensures it.
    explicit FakeItems(TK::Notification::NotificationCenter& centre) : centre_(centre) {}
    TK::GameBase::ItemBase* GetItem(std::int32_t id) const override {
        const auto it = items_.find(id);
        return it == items_.end() ? nullptr : it->second.get();
    }
    bool HasItem(std::int32_t id) const override { return items_.count(id) != 0; }
    std::int32_t ItemCount(std::int32_t id) const override { return HasItem(id) ? 1 : 0; }
    void AddItem(std::int32_t id, std::int32_t) override {
        if (HasItem(id)) return;
        std::unique_ptr<TK::GameBase::ItemBase> item;
        // The integer division picks the type from the id: 101001014 gives 101 and an ItemApp,
        // 108001002 gives 108 and a plain ItemBase. The desktop rebuilds only for the first kind.
        if (id / 1000000 == 101) item = std::make_unique<BusinessLogic::App::ItemApp>();
        else item = std::make_unique<TK::GameBase::ItemBase>();
        item->SetItemId(id);
        // The raw pointer is taken before the move empties item, and the map owns the item before
        // the pick is published, because a handler that lays the icons out asks HasItem straight
        // away.
        TK::GameBase::ItemBase* raw = item.get();
        items_[id] = std::move(item);
        centre_.Publish(TK::Notification::NotifyKeys::kOnItemPicked, raw);
    }
    // Goes through AddItem, so an automatic unlock inside a layout announces a pick like any
    // other.
    void UnlockItem(std::int32_t id) override { AddItem(id, 0); }
    void Acquire(const TK::GameBase::ItemParams*) override {}
    void ConsumeItem(std::int32_t, std::int32_t) override {}

private:
    TK::Notification::NotificationCenter& centre_;
    std::map<std::int32_t, std::unique_ptr<TK::GameBase::ItemBase>> items_;
};

// Records the launched ids of both overloads in one list. The events it inherits are invoked by
// the tests themselves.
class FakeLauncher final : public BusinessLogic::App::IAppLauncher {
public:
    void Launch(const Config::AppConfig& config) override { launched.push_back(config.Id); }
    BusinessLogic::App::IAppLaunchSettings& Prepare(std::int32_t) override { throw std::logic_error("not used"); }
    void Launch(std::int32_t id) override { launched.push_back(id); }
    bool IsAppAlive(std::int32_t) const override { return false; }
    std::vector<std::int32_t> launched;
};

class RecordingTips final : public MessageBox::TipUi::ITipUi {
public:
    void Show(std::string_view message, Defined::TipUiType type, std::function<void()>) override {
        shown.emplace_back(message);
        types.push_back(type);
    }
    std::vector<std::string> shown;
    std::vector<Defined::TipUiType> types;
};

class DesktopTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeclareDesktopSignals(bus);
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<Tovarek::Signal::OnUiDialogDidShowSignal>().OptionalSubscriber();
        container.Bind<Engine::SignalBus>().FromInstance(&bus);
        // One object serves both interfaces: the desktop asks for the updater and the icons for
        // the getter, so an app the desktop unlocks is owned for its icon too.
        container.Bind<TK::GameBase::IItemUpdater>().FromInstance(&items);
        container.Bind<TK::GameBase::IItemGetter>().FromInstance(static_cast<TK::GameBase::IItemGetter*>(&items));
        container.Bind<BusinessLogic::App::IAppLauncher>().FromInstance(&launcher);
        container.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&tips);
        container.Bind<TK::Notification::IReceiveNotification>().FromInstance(&centre);
        container.Start();
        visibility = bus.Connect<OnDesktopVisibleStateChangedSignal>(
            [this](const OnDesktopVisibleStateChangedSignal& s) { visibleSignals.push_back(s.Visible); });

        // The 1x1 icon: a picture with a red dot, a name label.
        Engine::GameObject& icon = Engine::GameObject::Create("AppIcon1x1");
        // Kept inactive so that OnEnable does not run on the prototype, which is never injected;
        // only its copies are switched on.
        icon.SetActive(false);
        icon.AddComponent<Engine::RectTransform>();
        icon.AddComponent<Support::Notification::NotificationAgent>();
        auto& picture = Engine::GameObject::Create("Icon");
        picture.GetTransform().SetParent(&icon.GetTransform());
        picture.AddComponent<Engine::RectTransform>();
        auto& image = picture.AddComponent<Engine::Image>();
        auto& dot = Engine::GameObject::Create("RedDot");
        dot.GetTransform().SetParent(&icon.GetTransform());
        dot.AddComponent<Engine::RectTransform>();
        auto& watcher = dot.AddComponent<UIRedDotWatcher>();
        auto& name = Engine::GameObject::Create("Name");
        name.GetTransform().SetParent(&icon.GetTransform());
        name.AddComponent<Engine::RectTransform>();
        auto& label = name.AddComponent<Engine::Text>();
        auto& appIcon = icon.AddComponent<UIAppIcon>();
        appIcon.imgIcon = Engine::Ref<Engine::Image>(&image);
        appIcon.txtName = Engine::Ref<Engine::Text>(&label);
        appIcon.redDot = Engine::Ref<Engine::GameObject>(&dot);
        appIcon.redDotWatcher = Engine::Ref<UIRedDotWatcher>(&watcher);
        appIcon.receiver = Engine::Ref<Support::Notification::NotificationAgent>(icon.GetComponent<Support::Notification::NotificationAgent>());
        prototype = &icon;

        Engine::GameObject& root = Engine::GameObject::Create("Desktop");
        root.SetActive(false);
        root.AddComponent<Engine::RectTransform>();
        auto& agent = root.AddComponent<Support::Notification::NotificationAgent>();
        auto& pool = root.AddComponent<Engine::SpawnPool>();
        // Injection comes before activation, because activation runs UIAppIcon::OnEnable, which
        // checks ownership and registers for picks. The icon has no app yet at that point, so it
        // counts as not owned and does register.
        pool.SetMakeHook([this](const Engine::GameObject& prefab, Engine::Vector3, Engine::Quaternion) {
            Engine::GameObject* copy = Engine::Instantiate(prefab);
            container.InjectGameObject(*copy);
            copy->SetActive(true);
            return copy;
        });
        auto& factory = root.AddComponent<AppIconFactory>();
        factory.appIcon1x1 = Engine::Ref<Engine::GameObject>(&icon);
        Engine::GameObject& layout = Engine::GameObject::Create("Icons");
        layout.GetTransform().SetParent(&root.GetTransform());
        layout.AddComponent<Engine::RectTransform>();
        desktop = &root.AddComponent<Desktop>();
        desktop->parent = Engine::Ref<Engine::Transform>(&layout.GetTransform());
        desktop->appIconFactory = Engine::Ref<AppIconFactory>(&factory);
        desktop->pool = Engine::Ref<Engine::SpawnPool>(&pool);
        desktop->receiver = Engine::Ref<Support::Notification::NotificationAgent>(&agent);
        container.InjectGameObject(root);
        root.SetActive(true);
    }
    void TearDown() override {
        // The signal connection goes first, then the objects, while the bus, centre and fakes they
        // point to are still alive as fixture members. The prototype is no child of the desktop
        // and needs its own call.
        visibility = {};
        Engine::DestroyImmediate(desktop->GetGameObject());
        Engine::DestroyImmediate(*prototype);
        EngineTest::TearDown();
    }
    // By default the app is not unlocked automatically, is shown, 1x1 and without a red-dot node.
    // It joins home at once but gets no icon until the next layout.
    Config::AppConfig& AddApp(std::int32_t id, std::string name, bool autoUnlock = false, bool shown = true,
                           Defined::IconSizeType size = Defined::IconSizeType::Size1X1, std::int32_t unreadKey = 0) {
        auto icon = std::make_unique<Config::AppIconConfig>();
        icon->Id = 101003000 + id % 1000;
        icon->IconSizeType = size;
        icon->UnreadKey = unreadKey;
        auto app = std::make_unique<Config::AppConfig>();
        app->Id = id;
        app->Name = std::move(name);
        app->AutoUnlock = autoUnlock;
        app->DisplayOnDesktop = shown;
        app->IsFullScreen = true;
        app->AppIconConfig.SetTarget(icon.get());
        // The reference and the raw targets stay valid because the vectors own the records through
        // unique_ptr: growing a vector moves the pointers, not the records.
        Config::AppConfig& made = *app;
        iconConfigs.push_back(std::move(icon));
        apps.push_back(std::move(app));
        home.AppConfigs.emplace_back(&made);
        return made;
    }
    // The cast matters: OnWillShow looks for exactly a const Config::AppConfig* inside the any,
    // and a DesktopConfig* would be ignored without a layout.
    void Show() { desktop->OnWillShow(std::vector<std::any>{std::any(static_cast<const Config::AppConfig*>(&home))}); }
    // Reads the object names, which Configure sets to the plain app name; the spaced form appears
    // only on the label.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (UIAppIcon* icon : desktop->Icons()) names.push_back(icon->GetGameObject().GetName());
        return names;
    }

    Engine::SignalBus bus;
    TK::Notification::NotificationCenter centre;
    FakeItems items{centre};
    FakeLauncher launcher;
    RecordingTips tips;
    Engine::Container container;
    Engine::SignalConnection visibility;
    std::vector<bool> visibleSignals;
    std::vector<std::unique_ptr<Config::AppIconConfig>> iconConfigs;
    std::vector<std::unique_ptr<Config::AppConfig>> apps;
    Config::DesktopConfig home;
    Engine::GameObject* prototype = nullptr;
    Desktop* desktop = nullptr;
};

TEST_F(DesktopTest, LaysOutTheOwnedAndAutoUnlockedAppsThatAreShownInListOrder) {
    AddApp(101001001, "聊天", /*autoUnlock=*/true);
    AddApp(101001009, "设置");
    AddApp(101001016, "互动室");                                          // not owned: no icon
    AddApp(101001018, "奇迹发电", false, /*shown=*/false);                // owned but not shown
    AddApp(101001019, "课堂", false, true, Defined::IconSizeType::Size2X2);  // no template of its size
    AddApp(101001011, "天气");
    // These picks come before Show, when the desktop has not registered yet, so they cause no
    // layout of their own.
    for (std::int32_t owned : {101001009, 101001018, 101001019, 101001011}) items.AddItem(owned, 1);
    Show();
    EXPECT_THAT(Names(), ElementsAre("聊天", "设置", "天气"));
    EXPECT_TRUE(items.HasItem(101001001)) << "unlocked by the layout";
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "没有找到Id为101001019的app图标预制"));
    std::vector<std::string> labels;
    for (UIAppIcon* icon : desktop->Icons()) labels.push_back(icon->txtName.Get()->GetText());
    EXPECT_THAT(labels, ElementsAre("聊  天", "设  置", "天  气"));
}

TEST_F(DesktopTest, NamesOfTwoCharactersAreSpacedOthersStayAsTheyAre) {
    // "聊天" has six bytes and "AB" two, yet both have two characters and are spaced; one, three,
    // four and no characters come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"聊天", "聊  天"}, {"邮", "邮"}, {"互动室", "互动室"}, {"AB", "A  B"}, {"", ""}, {"奇迹发电", "奇迹发电"}};
    for (const auto& [name, shown] : cases) EXPECT_EQ(DesktopIconName(name), shown) << name;
}

TEST_F(DesktopTest, PickingAnAppRebuildsEveryIconFromThePoolOtherItemsChangeNothing) {
    AddApp(101001001, "聊天", true);
    AddApp(101001014, "商店");
    Show();
    ASSERT_THAT(Names(), ElementsAre("聊天"));
    Engine::GameObject* first = &desktop->Icons().front()->GetGameObject();
    items.AddItem(108001002, 10);  // coins
    EXPECT_EQ(&desktop->Icons().front()->GetGameObject(), first) << "not rebuilt";
    EXPECT_EQ(desktop->pool.Get()->WaitingCount(), 0);
    // The rebuild returns the one old icon, so one is waiting; laying out "聊天" takes it back and
    // "商店" needs a second, made new. That leaves two spawned and none waiting.
    items.AddItem(101001014, 1);
    EXPECT_THAT(Names(), ElementsAre("聊天", "商店"));
    EXPECT_EQ(desktop->pool.Get()->SpawnedCount(), 2);
    EXPECT_EQ(desktop->pool.Get()->WaitingCount(), 0) << "the old icon came back out of the pool";
}

TEST_F(DesktopTest, FullScreenAppsHideTheDesktopAndTheirHidingBringsItBack) {
    Show();
    // Called by hand because this is where the desktop connects to the launcher's events. The home
    // list is empty, since only visibility is checked here.
    desktop->OnDidShow({});
    Config::AppConfig full;
    full.IsFullScreen = true;
    Config::AppConfig small;
    launcher.OnAppShowedEvent.Invoke(&small);
    EXPECT_TRUE(visibleSignals.empty()) << "a small app leaves the desktop as it is";
    launcher.OnAppWillHideEvent.Invoke(&small);
    EXPECT_TRUE(visibleSignals.empty());
    launcher.OnAppShowedEvent.Invoke(&full);
    EXPECT_FALSE(desktop->Visible());
    EXPECT_EQ(desktop->GetGameObject().GetTransform().LocalScale().x, 0.0F);
    launcher.OnAppWillHideEvent.Invoke(&full);
    // Hides the desktop again, so that the null call below has something to bring back. The four
    // signals are false for the first show, true for its hide, false here and true for the null.
    launcher.OnAppShowedEvent.Invoke(&full);
    launcher.OnAppWillHideEvent.Invoke(nullptr);  // an app that was not on the stack
    EXPECT_THAT(visibleSignals, ElementsAre(false, true, false, true));
    EXPECT_EQ(desktop->GetGameObject().GetTransform().LocalScale().x, 1.0F);
    desktop->OnDidHide();
    launcher.OnAppShowedEvent.Invoke(&full);
    EXPECT_EQ(visibleSignals.size(), 4u) << "no longer listening once hidden";
}

TEST_F(DesktopTest, IconsLaunchOwnedAppsWarnForOthersAndShowRedDotsOnlyWithANode) {
    AddApp(101001001, "聊天", true, true, Defined::IconSizeType::Size1X1, /*unreadKey=*/0);
    Show();
    UIAppIcon* messenger = desktop->Icons().front();
    EXPECT_FALSE(messenger->redDot.Get()->ActiveSelf()) << "no node: never a red dot";
    messenger->OnLaunch();
    EXPECT_THAT(launcher.launched, ElementsAre(101001001));

    // A bare icon of an app the player does not own.
    Config::AppConfig& shop = AddApp(101001014, "商店");
    // Made from the prototype directly, because LayOut creates no icon for an app that is not
    // owned. It is injected and activated in the order of the pool's make hook.
    Engine::GameObject& bare = *Engine::Instantiate(*prototype);
    container.InjectGameObject(bare);
    bare.SetActive(true);
    UIAppIcon* icon = bare.GetComponent<UIAppIcon>();
    icon->Configure(shop, [](const Config::AppConfig&) { ADD_FAILURE() << "launched"; });
    EXPECT_EQ(bare.GetName(), "商店");
    icon->OnLaunch();
    EXPECT_THAT(tips.shown, ElementsAre("APP稍后就绪，暂时无法使用"));
    EXPECT_THAT(tips.types, ElementsAre(Defined::TipUiType::Warning));
    EXPECT_THAT(launcher.launched, ElementsAre(101001001));
    // This icon hangs under no desktop, so TearDown would not destroy it.
    Engine::DestroyImmediate(bare);
}

// What the content may get wrong: each is logged by name and only that part is left out.
TEST_F(DesktopTest, BadConfigurationsAreLoggedByNameAndLeaveTheRestOfTheDesktop) {
    AddApp(101001001, "聊天", true);
    AddApp(101001009, "设置");
    // The last icon configuration belongs to the app added last, "设置", which is owned below so
    // that only the picture can keep it out.
    iconConfigs.back()->Image = "ui/desktop/icons/none";
    // A null entry is skipped without an error, which is why the count below stays at one.
    home.AppConfigs.emplace_back();  // an entry naming no record
    items.AddItem(101001009, 1);
    // Must exist before Show: with no current database PictureMissing reports nothing missing and
    // "设置" would get its icon.
    Engine::AssetDatabase pictures(App().Loop(), Engine::AssetDatabaseOptions{});  // a catalogue without it
    Show();
    EXPECT_THAT(Names(), ElementsAre("聊天")) << "the icon without its picture is left out";
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "ui/desktop/icons/none"));
    EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);

    // A configuration that is no desktop's: nothing is laid out again, the icons stay.
    Config::AppConfig plain;
    plain.Id = 101001020;
    plain.Name = "桌面";
    // A plain AppConfig fails the cast in Configure before the stored configuration or an icon is
    // touched.
    desktop->Configure(plain);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "桌面(101001020)"));
    EXPECT_THAT(Names(), ElementsAre("聊天"));
    EXPECT_EQ(desktop->ShownConfig(), &home);
}

}  // namespace
}  // namespace Brevant::UI::App
