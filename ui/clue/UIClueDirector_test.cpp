#include "ui/clue/UIClueDirector.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "logic/chat/ChatMessage.h"
#include "logic/clue/CluePack.h"
#include "logic/signals/CurrencySignals.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "ui/clue/testing/ClueTestKit.h"
#include "ui/effects/testing/MotionTest.h"

namespace Brevant::UI::Clue {
namespace {

using Keys = Defined::BrevantNotifyKeys;
namespace BLChat = BusinessLogic::VornChat::Chat;

// The persistent timer service as the hint button sees it: seconds counted down by the test.
class StepTimer final : public BusinessLogic::Timer::ITimer {
public:
    bool IsTicking(std::int32_t id) const override { return left.count(id) != 0; }
    void Start(std::int32_t id, float seconds, BusinessLogic::Timer::ITimerWatcher* watcher) override {
        ++starts;
        if (IsTicking(id)) return;
        left[id] = seconds;
        Subscribe(id, watcher);
    }
    void Subscribe(std::int32_t id, BusinessLogic::Timer::ITimerWatcher* watcher) override {
        auto& list = watchers[id];
        if (watcher && std::find(list.begin(), list.end(), watcher) == list.end()) list.push_back(watcher);
    }
    void Unsubscribe(std::int32_t id, BusinessLogic::Timer::ITimerWatcher* watcher) override { std::erase(watchers[id], watcher); }
    void AddTime(std::int32_t id, float seconds) override { left[id] += seconds; }
    float RemainTime(std::int32_t id) const override { return IsTicking(id) ? left.at(id) : 0.f; }
    void Stop(std::int32_t id) override { left.erase(id); }
    void Tick(float seconds) {
        for (auto it = left.begin(); it != left.end();) {
            const std::int32_t id = it->first;
            it->second -= seconds;
            const float remain = it->second;
            auto list = watchers[id];
            if (remain > 0) {
                for (auto* w : list) w->OnTimerUpdate(id, remain);
                ++it;
            } else {
                it = left.erase(it);
                watchers.erase(id);
                for (auto* w : list) w->OnTimerFinish(id);
            }
        }
    }
    std::map<std::int32_t, float> left;
    std::map<std::int32_t, std::vector<BusinessLogic::Timer::ITimerWatcher*>> watchers;
    int starts = 0;
};

struct FakeChatWindow final : Engine::Component, IChatMessageLocatorDelegate {
    ENGINE_TYPE(FakeChatWindow, Engine::Component)
    const Messages& GetChatMessages() const override { return messages; }
    void Locate(const BLChat::ChatMessage* message, std::function<void()> onLocated) override {
        located.push_back(message);
        if (onLocated) onLocated();
    }
    Messages messages;
    std::vector<const BLChat::ChatMessage*> located;
};

std::unique_ptr<Config::TextClue> Clue(std::int64_t id) {
    auto clue = std::make_unique<Config::TextClue>();
    clue->IsClue = true;
    clue->Id = id;
    clue->Text = "线索" + std::to_string(id);
    return clue;
}

class DirectorTest : public UI::Testing::MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        using Map = BusinessLogic::Storage::IKeyValueMap<std::int64_t, bool>;
        using Getter = BusinessLogic::Storage::IKeyValueGetter<std::int64_t, bool>;
        using Setter = BusinessLogic::Storage::IKeyValueSetter<std::int64_t, bool>;
        bus.DeclareSignal<BusinessLogic::Signals::OnBuyItemByCoinSignal>();
        c.Bind<Map, Getter>().FromInstance(&kit.store);
        c.Bind<Getter, Setter>().WithId("UIClueEnabler").FromInstance(&kit.enabler);
        c.Bind<MessageBox::TipUi::ITipUi>().FromInstance(&kit.tips);
        c.Bind<TK::Notification::ISendNotification, TK::Notification::IReceiveNotification>().FromInstance(&kit.centre);
        c.Bind<Engine::SignalBus>().FromInstance(&bus);
        c.Bind<BusinessLogic::Timer::ITimer>().FromInstance(&timer);
        c.BindValue(30.f).WithId("HintCD");
        c.Bind<BusinessLogic::Clue::CluePack::Factory>().AsSingle();
        c.Start();
        for (std::int64_t id : {11, 12, 13}) clues.push_back(Clue(id));
        bought = bus.Connect<BusinessLogic::Signals::OnBuyItemByCoinSignal>(
            [this](const BusinessLogic::Signals::OnBuyItemByCoinSignal& s) { boughtNames.push_back(s.ItemType + ":" + s.ItemName); });

        // The room: the hint button, the director over the list's group, the locator on the window.
        Engine::GameObject& room = Object("Room", {1080, 2000});
        room.SetActive(false);
        Engine::GameObject& slot = Object("HintSlot", {264, 132}, &room.GetTransform());
        Engine::GameObject& hint = Object("Hint", {264, 132}, &slot.GetTransform());
        button = &slot.AddComponent<UIBtnClueHint>();
        button->goRoot = &hint;
        Engine::GameObject& list = Object("List", {1080, 1800}, &room.GetTransform());
        group = &list.AddComponent<Engine::CanvasGroup>();
        window = &list.AddComponent<FakeChatWindow>();
        Engine::GameObject& clueObject = Object("Clues", {0, 0}, &room.GetTransform());
        auto& agent = clueObject.AddComponent<Support::Notification::NotificationAgent>();
        director = &clueObject.AddComponent<UIClueDirector>();
        director->uiBtnClueHint = button;
        director->notificationAgent = &agent;
        director->canvasGroup = group;
        locator = &clueObject.AddComponent<UIChatMessageClueLocator>();
        locator->agent = &agent;
        locator->locatorDelegate = window;
        locator->director = director;
        c.InjectGameObject(room);
        room.SetActive(true);
        roomObject = &room;
        Frame();
    }
    void TearDown() override {
        Engine::DestroyImmediate(*roomObject);
        MotionTest::TearDown();
    }

    std::unique_ptr<BusinessLogic::Clue::CluePack> Pack() {
        return c.Resolve<BusinessLogic::Clue::CluePack::Factory>().Create("开始找线索吧", "线索都找到了", clues);
    }
    void PayHint() {
        Config::PriceInfo price;
        price.Num = 10;
        kit.centre.Publish(Keys::EvtOnConfirmToUnlockClueByHint, TK::Notification::NotificationData(&price));
    }
    bool Taps() const { return group->BlocksRaycasts(); }
    bool ButtonShown() const { return button->goRoot.Get()->ActiveSelf(); }

    Clue::Testing::ClueKit kit;
    Engine::SignalBus bus;
    StepTimer timer;
    Engine::Container c;
    BusinessLogic::Clue::CluePack::Clues clues;
    Engine::SignalConnection bought;
    std::vector<std::string> boughtNames;
    Engine::GameObject* roomObject = nullptr;
    UIBtnClueHint* button = nullptr;
    Engine::CanvasGroup* group = nullptr;
    FakeChatWindow* window = nullptr;
    UIClueDirector* director = nullptr;
    UIChatMessageClueLocator* locator = nullptr;
};

TEST_F(DirectorTest, ChecksStartASearchOnlyOverAPackWithHiddenClues) {
    EXPECT_FALSE(director->Check(nullptr));
    BusinessLogic::Clue::CluePack::Clues none;
    auto empty = c.Resolve<BusinessLogic::Clue::CluePack::Factory>().Create("a", "b", none);
    EXPECT_FALSE(director->Check(empty.get()));
    for (std::int64_t id : {11, 12, 13}) kit.store.Set(id, true);
    auto done = Pack();
    EXPECT_FALSE(director->Check(done.get()));
    EXPECT_TRUE(kit.tips.shown.empty());
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(kit.enabler.Get(11, false));
}

// One of three found: the first tip is the pack's continue tip; each find says it again and
// gives the taps back; the last gives the closing tip, whose hiding is published, hides the
// button and raises all-found.
TEST_F(DirectorTest, TipsFollowTheFindsToTheEnd) {
    kit.store.Set(11, true);
    auto pack = Pack();
    pack->ContinueTip = "还有线索没找到";
    int allFound = 0;
    auto connection = director->OnAllCluesFound.Connect([&] { ++allFound; });
    auto& closed = kit.Record(Keys::EvtCluePackPostTipHidden);
    ASSERT_TRUE(director->Check(pack.get()));
    EXPECT_TRUE(director->Check(pack.get())) << "the same pack again changes nothing";
    EXPECT_EQ(kit.tips.Messages(), std::vector<std::string>{"还有线索没找到"});
    EXPECT_TRUE(ButtonShown());
    for (std::int64_t id : {11, 12, 13}) EXPECT_TRUE(kit.enabler.Get(id, false));

    kit.centre.Publish(Keys::EvtOnStartHighlightingClue, std::int64_t{12});
    EXPECT_FALSE(Taps()) << "a highlight blocks the taps";
    kit.store.Set(12, true);
    EXPECT_TRUE(Taps());
    kit.store.Set(13, true);
    EXPECT_EQ(kit.tips.Messages(), (std::vector<std::string>{"还有线索没找到", "还有线索没找到", "线索都找到了"}));
    EXPECT_EQ(allFound, 1);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(closed.values.empty());
    kit.tips.shown.back().onHidden();
    EXPECT_EQ(closed.values.size(), 1u);
}

// A paid hint picks the first hidden clue in pack order, counts the purchase, blocks the taps,
// asks the window for the clue's message and, once it is in view, for the unlock; the button
// cools down. A hidden clue no message holds is passed over with one error; asked for all the
// same, the taps come back.
TEST_F(DirectorTest, AHintFindsTheFirstHiddenClueThroughItsMessage) {
    kit.store.Set(11, true);
    auto pack = Pack();
    for (int i = 0; i < 3; ++i) {
        auto message = std::make_shared<BLChat::ChatTextClueMessage>();
        message->Text = static_cast<const Config::TextClue*>(clues[static_cast<std::size_t>(i)].get());
        window->messages.push_back(message);
    }
    auto& unlocks = kit.Record(Keys::EvtOnUnlockClue);
    ASSERT_TRUE(director->Check(pack.get()));
    EXPECT_EQ(button->State(), UIBtnClueHint::HintState::Normal);
    PayHint();
    EXPECT_EQ(boughtNames, std::vector<std::string>{"Clue:12"});
    EXPECT_EQ(unlocks.values, std::vector<std::int64_t>{12});
    ASSERT_EQ(window->located.size(), 1u);
    EXPECT_EQ(window->located[0], window->messages[1].get());
    EXPECT_FALSE(Taps());
    EXPECT_EQ(button->State(), UIBtnClueHint::HintState::CoolDown);

    // A hidden clue the window does not hold is passed over with the locator's error: the coins
    // go to the next hidden clue.
    window->messages.erase(window->messages.begin() + 1);
    PayHint();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "[UIClueLocator]未能找到线索id=12对应的聊天消息"));
    EXPECT_EQ(boughtNames.back(), "Clue:13");
    EXPECT_EQ(unlocks.values, (std::vector<std::int64_t>{12, 13}));
    // Asked for such a clue all the same, the locator gives the blocked taps back.
    director->DisableClick();
    kit.centre.Publish(Keys::EvtOnCluePickedToUnlock, std::int64_t{12});
    EXPECT_EQ(unlocks.values.size(), 2u);
    EXPECT_TRUE(Taps()) << "nothing will unlock: the taps are back";

    for (std::int64_t id : {12, 13}) kit.store.Set(id, true);
    const std::size_t before = boughtNames.size();
    PayHint();
    EXPECT_EQ(boughtNames.size(), before) << "no hidden clue: nothing happens";
}

// Leaving the room stops the search: enablers false, the button asleep, the pack left (a later
// find says nothing). A pack gone while its search runs (its chat reloaded) is left alone.
TEST_F(DirectorTest, LeavingResetsTheEnablers) {
    auto pack = Pack();
    ASSERT_TRUE(director->Check(pack.get()));
    roomObject->SetActive(false);
    for (std::int64_t id : {11, 12, 13}) EXPECT_FALSE(kit.enabler.Get(id, false));
    EXPECT_FALSE(director->Running());
    EXPECT_EQ(button->State(), UIBtnClueHint::HintState::Sleep);
    kit.store.Set(11, true);
    EXPECT_EQ(kit.tips.shown.size(), 1u) << "no continue tip";

    roomObject->SetActive(true);
    ASSERT_TRUE(director->Check(pack.get()));
    pack.reset();
    EXPECT_EQ(director->Pack(), nullptr);
    PayHint();
    EXPECT_TRUE(boughtNames.empty());
    roomObject->SetActive(false);
    for (std::int64_t id : {12, 13}) EXPECT_FALSE(kit.enabler.Get(id, false));
}

// The cool-down: a tap while it runs gives the wait tip; shown again while the timer still runs
// it keeps the time left (the timer refuses a fresh start); ready when the timer ends.
TEST_F(DirectorTest, TheHintCoolsDownOnTheSharedTimer) {
    Engine::GameObject& label = Object("CoolDown", {120, 48}, &button->goRoot.Get()->GetTransform());
    button->txtCoolDown = &label.AddComponent<Engine::Text>();
    auto pack = Pack();
    ASSERT_TRUE(director->Check(pack.get()));
    button->OnShowChooseHintUi();  // ready: no uiChooseClueHint here, nothing to open
    EXPECT_TRUE(kit.tips.shown.size() == 1u);
    button->OnUseHintToUnlockClue();
    EXPECT_FLOAT_EQ(timer.RemainTime(UIBtnClueHint::kTimerId), 30);
    EXPECT_EQ(button->txtCoolDown.Get()->GetText(), "30s");
    timer.Tick(15);
    EXPECT_EQ(button->txtCoolDown.Get()->GetText(), "15s");
    button->OnShowChooseHintUi();
    EXPECT_EQ(kit.tips.shown.back().message, "需要等一会才能使用提示哦");
    EXPECT_EQ(kit.tips.shown.back().type, Defined::TipUiType::Clue);

    button->Hide();
    button->Show();
    EXPECT_EQ(button->State(), UIBtnClueHint::HintState::CoolDown);
    EXPECT_FLOAT_EQ(timer.RemainTime(UIBtnClueHint::kTimerId), 15) << "the time left, not a fresh cool-down";
    timer.Tick(15);
    EXPECT_EQ(button->State(), UIBtnClueHint::HintState::Normal);
    EXPECT_FALSE(label.ActiveSelf());
}

}  // namespace
}  // namespace Brevant::UI::Clue

ENGINE_REGISTER_TYPE(Brevant::UI::Clue::FakeChatWindow);
