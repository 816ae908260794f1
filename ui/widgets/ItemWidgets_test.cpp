/*
 * Checks the time span formatter on its own and the item widgets against a project container with
 * a few hand-made records. The fixture builds the project, logs in and declares the dialog signal;
 * each widget test then builds its objects and wires their references by hand, and injects them
 * where they need services. Objects listed in made are destroyed before the project, because their
 * widgets keep raw pointers to its services. Several checks build on the state left by the
 * previous one, so the order of steps within a test matters.
 */
#include "ui/widgets/ItemWidgets.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/CommodityConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/PhoneConfigs.h"
#include "definitions/helpers/ConfigHolder.h"
#include "framework/dialogs/DialogSignals.h"
#include "framework/inventory/IItemUpdater.h"
#include "logic/contact/ItemContact.h"
#include "logic/signals/MessengerSignals.h"
#include "logic/testing/RulesProject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/testing/UiTestScene.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Slider.h"
#include "ui/widgets/TimeSpanFormatter.h"

namespace Brevant::UI {
namespace {

using Defined::ContactPropertyType;
using Engine::TimeSpan;

// The forms drop different parts. For 1 day, 2 hours, 5 minutes and 30 seconds the clock forms
// give "02:05:30": the day is left out, not added to the hours as 26. The day form cuts seconds
// without rounding, so 59:59 stays at 59 minutes and 42 seconds become 0 minutes. Auto-omit drops
// the hour only when it is zero, so exactly one hour keeps it.
TEST(TimeSpanFormatterTest, EachFormShowsItsParts) {
    struct Case {
        TimeSpan span;
        const char* dhm;
        const char* autoOmit;
        const char* hms;
    };
    const TimeSpan longOne = TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(5) +
                             TimeSpan::FromSeconds(30);
    const Case cases[] = {
        {longOne, "1天2小时5分钟", "02:05:30", "02:05:30"},
        {TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(59), "59分钟", "59:59", "00:59:59"},
        {TimeSpan::FromHours(1), "1小时0分钟", "01:00:00", "01:00:00"},
        {TimeSpan::FromSeconds(42), "0分钟", "00:42", "00:00:42"},
    };
    const TimeSpanFormatter formatter;
    const ITimeSpanFormatter& f = formatter;
    for (const Case& c : cases) {
        EXPECT_EQ(f.GetFormattedTimeDHM(c.span), c.dhm);
        EXPECT_EQ(f.GetFormattedTimeHMSAutoOmitH(c.span), c.autoOmit);
        EXPECT_EQ(f.GetFormattedTimeHMS(c.span), c.hms);
    }
}

// Widgets over the rules' project container (records, inventory, signals).
class ItemWidgetsTest : public Engine::Testing::UiTest {
protected:
    // The record type that SetUp gives each id matters: two contacts, a plain BaseConfig for
    // kCoins, which makes the dialog fall back to its name, and a LineConfig for kLine, which
    // makes it show the line.
    static constexpr std::int32_t kLinYu = 102001001;
    static constexpr std::int32_t kOther = 102001002;
    static constexpr std::int32_t kCoins = 108001002;
    static constexpr std::int32_t kLine = 125001001;

    void SetUp() override {
        UiTest::SetUp();
        run = std::make_unique<BusinessLogic::Testing::RulesProject>(
            prefs, nullptr, std::vector<std::string>{}, [](BusinessLogic::Testing::RulesProject& r) {
                // No record is given an image, which is why the dialog test expects the
                // replacement text.
                r.AddRecord<Config::ContactConfig>(kLinYu, "林雨");
                r.AddRecord<Config::ContactConfig>(kOther, "周明轩");
                auto* coins = r.AddRecord<TK::GameBase::BaseConfig>(kCoins, "金币");
                coins->DescAcquired = "可以在商店使用";
                r.AddRecord<Config::LineConfig>(kLine, "晚安")->strLine = "晚安，好梦";
                std::int32_t id = 102002001;
                // One property record per type used below, with ids counting up: 102002001 for
                // Confidence, 102002002 for FavorToQNT. The floor of -100000 leaves room for the
                // negative values the property test reaches.
                for (auto type : {ContactPropertyType::Confidence, ContactPropertyType::FavorToQNT}) {
                    auto* p = r.AddRecord<Config::ContactPropertyConfig>(id++);
                    p->PropertyType = type;
                    p->PropertyValueFloor = -100000;  // no ceiling (Uncapped false)
                }
            });
        run->LoginOnGameScene("widgets");
        // The subscriber is optional because no test here connects to this signal.
        run->Resolve<Engine::SignalBus>().DeclareSignal<Tovarek::Signal::OnUiDialogWillShowSignal>().OptionalSubscriber();
    }
    void TearDown() override {
        // Runs while the project still exists: the widgets hold pointers to its getters and signal
        // bus, and a listening one also holds a connection. Destroying a root takes its children
        // along, so only roots are listed.
        for (Engine::GameObject* go : made) Engine::DestroyImmediate(*go);
        run.reset();
        UiTest::TearDown();
    }
    Engine::Text& Label(const std::string& name, Engine::Transform* parent = nullptr) {
        return Make(name, {300, 60}, parent).GetGameObject().AddComponent<Engine::Text>();
    }
    // Adds the contact to the inventory if needed. The property widget looks its contact up there
    // by id, so a contact made elsewhere would not be found.
    BusinessLogic::VornChat::Contact::ItemContact& Contact(std::int32_t id) {
        return *run->Resolve<TK::GameBase::IItemUpdater>().GetOrAddItem<BusinessLogic::VornChat::Contact::ItemContact>(id);
    }

    // Declared before run, which is constructed with it: members are destroyed in reverse order,
    // so the preferences outlive the project.
    Engine::Prefs prefs{BusinessLogic::Testing::UnwrittenPrefsFile()};
    std::unique_ptr<BusinessLogic::Testing::RulesProject> run;
    std::vector<Engine::GameObject*> made;
};

TEST_F(ItemWidgetsTest, TheAcquireDialogShowsTheCountOnlyFromTwoAndATextWithoutPicture) {
    Engine::RectTransform& root = Make("UICommonAcquireItem");
    made.push_back(&root.GetGameObject());
    auto& dialog = root.GetGameObject().AddComponent<UICommonAcquireItem>();
    Engine::RectTransform& numBg = Make("NumBg", {100, 40}, &root);
    dialog.imgTarget = Engine::Ref<Engine::Image>(&Make("Image", {100, 100}, &root).GetGameObject().AddComponent<Engine::Image>());
    dialog.txtName = Engine::Ref<Engine::Text>(&Label("Name", &root));
    dialog.txtDesc = Engine::Ref<Engine::Text>(&Label("Desc", &root));
    dialog.txtIcon = Engine::Ref<Engine::Text>(&Label("Icon", &root));
    dialog.goNumBg = Engine::Ref<Engine::GameObject>(&numBg.GetGameObject());
    dialog.txtNum = Engine::Ref<Engine::Text>(&Label("Num", &numBg));
    // Hands the dialog its config getter, so the component has to be on the object already.
    run->container.InjectGameObject(root.GetGameObject());

    struct Case {
        std::int32_t id, count;
        std::string name, icon, num;
        bool numShown;
    };
    // One dialog serves all cases, so their order also tests clearing: going from count 2 to 1 has
    // to remove "x2" and switch the background off again.
    const Case cases[] = {
        {kCoins, 10, "金币", "金币", "x10", true},
        {kCoins, 2, "金币", "金币", "x2", true},
        {kCoins, 1, "金币", "金币", "", false},
        {kLine, 1, "晚安", "晚安，好梦", "", false},  // a line item shows its line in the picture's place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Config::ItemDataV2 data;
        data.Config = Configs::Helpers::ConfigHolder(c.id);
        data.Num = c.count;
        dialog.OnWillShow(std::any(data));
        EXPECT_EQ(dialog.txtName.Get()->GetText(), c.name);
        EXPECT_EQ(dialog.txtIcon.Get()->GetText(), c.icon);
        EXPECT_EQ(dialog.txtNum.Get()->GetText(), c.num);
        EXPECT_EQ(numBg.GetGameObject().ActiveSelf(), c.numShown);
    }
    // The line record shown last has no acquired description, so the coins' text must not remain.
    EXPECT_EQ(dialog.txtDesc.Get()->GetText(), "");
    // Leaves a known "x3" behind, by which the next call can be seen to change nothing.
    dialog.RefreshUi(run->configs.GetBaseConfig(kCoins), 3);
    EXPECT_EQ(dialog.txtDesc.Get()->GetText(), "可以在商店使用");
    dialog.OnWillShow(std::any(std::string("not item data")));
    EXPECT_EQ(dialog.txtNum.Get()->GetText(), "x3") << "another argument leaves the dialog as it was";
}

TEST_F(ItemWidgetsTest, ThePropertyWidgetRefreshesForItsContactWhicheverPropertyChanged) {
    BusinessLogic::VornChat::Contact::ItemContact& linYu = Contact(kLinYu);
    BusinessLogic::VornChat::Contact::ItemContact& other = Contact(kOther);
    Engine::Text& text = Label("Value");
    made.push_back(&text.GetGameObject());
    // Inactive while the component is added and injected: OnEnable connects only if the signal bus
    // is already there, so the object is activated after the injection.
    text.GetGameObject().SetActive(false);
    auto& widget = text.GetGameObject().AddComponent<UIContactPropertyDynamic>();
    widget.txtProperty = Engine::Ref<Engine::Text>(&text);
    widget.commaSeperated = true;
    run->container.InjectGameObject(text.GetGameObject());
    text.GetGameObject().SetActive(true);
    // UpdateProperty adds to the value. Confidence goes from 0 to 12345 here, and the later steps
    // continue from that.
    linYu.UpdateProperty(ContactPropertyType::Confidence, 12345);
    widget.Setup(linYu, ContactPropertyType::Confidence);
    EXPECT_EQ(text.GetText(), "12,345");

    // Which announcements make it read again: a sentinel text shows whether it did.
    struct Case {
        std::int32_t contact;
        ContactPropertyType changed;
        const char* shown;
    };
    const Case cases[] = {
        {kOther, ContactPropertyType::Confidence, "-"},       // another contact: not refreshed
        {kLinYu, ContactPropertyType::FavorToQNT, "12,345"},  // another property of its contact
        {kLinYu, ContactPropertyType::Confidence, "12,345"},
    };
    auto& bus = run->Resolve<Engine::SignalBus>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        // The signals below are fired by hand and change no value. A refresh therefore brings back
        // "12,345", while an ignored signal leaves the dash.
        text.SetText("-");
        const auto& changed = c.contact == kLinYu ? linYu : other;
        bus.Fire(BusinessLogic::Signals::OnContactPropertyUpdatedSignal(changed.Config(), c.changed, 1));
        EXPECT_EQ(text.GetText(), std::string(c.shown));
    }
    // Adds -13345 to 12345, giving -1000. This time the contact's own update has to announce the
    // change, with no signal fired by the test.
    linYu.UpdateProperty(ContactPropertyType::Confidence, -12345 - 1000);
    EXPECT_EQ(text.GetText(), "-1,000") << "its contact's own change";

    text.GetGameObject().SetActive(false);
    text.SetText("-");
    // The value still moves, from -1000 to -995; only the text stays behind.
    linYu.UpdateProperty(ContactPropertyType::Confidence, 5);
    EXPECT_EQ(text.GetText(), "-") << "not listening while disabled";
    widget.commaSeperated = false;
    // An explicit refresh works on a disabled widget too and reads the current inventory value.
    widget.RefreshUI();
    EXPECT_EQ(text.GetText(), "-995");
}

TEST_F(ItemWidgetsTest, ProgressBarAndWidthFitter) {
    Engine::RectTransform& bar = Make("Bar", {300, 40});
    auto& slider = bar.GetGameObject().AddComponent<Engine::Slider>();
    auto& progress = bar.GetGameObject().AddComponent<UIProgressBar>();
    progress.slider = Engine::Ref<Engine::Slider>(&slider);
    progress.SetMaxValue(10);
    progress.SetValue(4);
    // 4 of 10 gives 0.4.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);

    Engine::RectTransform& picture = Make("Picture", {400, 100});
    auto& image = picture.GetGameObject().AddComponent<Engine::Image>();
    image.SetSprite(Engine::Sprite::FromTexture(Engine::Texture2D::Create(200, 100)));
    // Added after the image, since Awake looks for one on the same object when no target is set.
    auto& fitter = picture.GetGameObject().AddComponent<UIImageWidthFitter>();  // target: this image
    fitter.maxWidth = 150;
    fitter.Fit();
    EXPECT_TRUE(image.PreserveAspect());
    EXPECT_FLOAT_EQ(picture.Size().x, 150);
    // The height follows the 200 by 100 sprite: 150 * 100 / 200 = 75. The rectangle's own 400 by
    // 100 shape would have given 37.5.
    EXPECT_FLOAT_EQ(picture.Size().y, 75);
}

}  // namespace
}  // namespace Brevant::UI
