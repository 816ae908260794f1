// The checkers of the room, the dress-ups, the statistics counters and whack-a-mole over the
// rules' project container with the real contact, voice-line and secret items, the saved
// dress-ups, the local statistics record and the whack-a-mole record and settings.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/PhoneConfigs.h"
#include "logic/condition/TkConditionCheckerFactory.h"
#include "logic/contact/ItemContact.h"
#include "logic/desktopdressup/DesktopDressUp.h"
#include "logic/dressup/ContactsDressUp.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/signals/DesktopDressUpSignals.h"
#include "logic/signals/RoomSignals.h"
#include "logic/signals/ShareAndGameSignals.h"
#include "logic/testing/CheckerCases.h"
#include "logic/testing/EconomyRecords.h"
#include "logic/testing/RulesProject.h"
#include "logic/wamgame/WAMGamePersistentData.h"
#include "platform/core/testing/LogCapture.h"

namespace Brevant::Business::Condition {
namespace {

using namespace Defined::Condition;
using Engine::LogLevel;
using TK::Defined::NumericRelation;
using R = NumericRelation;
namespace Testing = BusinessLogic::Testing;
namespace Signals = BusinessLogic::Signals;
namespace Cfg = Brevant::Config;

constexpr const char* kUser = "room";
constexpr std::int32_t kA = 102001001, kB = 102001002;
constexpr std::int32_t kWardrobe = 125001001;
// The first of each pair is a default that World sets up, and the second is the alternative a case
// switches to. The same goes for the pairs below, down to the portrait boxes.
constexpr std::int32_t kDefaultCloth = 129005001, kCloth = 129005002;
constexpr std::int32_t kExpression = 129003001;
constexpr std::int32_t kBackground = 129004001, kOtherBackground = 129004002;
constexpr std::int32_t kLine = 129002001, kOtherLine = 129002002;
constexpr std::int32_t kDeskBg = 129008001, kOtherDeskBg = 129008002;
constexpr std::int32_t kDeskLine = 129009001, kOtherDeskLine = 129009002;
constexpr std::int32_t kPortrait = 129007001, kOtherPortrait = 129007002;
constexpr std::int32_t kBox = 129006001, kOtherBox = 129006002;
// The first two belong to A and the third to B. AddRecords links them by comparing with kVoiceB,
// so a new voice line for B needs a change there too.
constexpr std::int32_t kVoiceA1 = 130001001, kVoiceA2 = 130001002, kVoiceB = 130001003;
constexpr std::int32_t kSecret = 133001001, kOtherSecret = 133001002;

// One fresh game per case. A and B wear the same wardrobe's defaults; A is the first
// whack-a-mole opponent, with a secret listed in two score entries.
struct World {
    // Declared before run, so it exists when the project is built from it and is destroyed after
    // the project.
    Engine::Prefs prefs{Testing::UnwrittenPrefsFile()};
    std::unique_ptr<Testing::RulesProject> run;
    World() {
        // The records are handed over as a callback so that the project can add them while it is
        // being set up. The settings below are filled in afterwards, because they point at those
        // records.
        run = std::make_unique<Testing::RulesProject>(prefs, nullptr, std::vector<std::string>{},
                                                      [](Testing::RulesProject& r) { AddRecords(r); });
        auto& rooms = Resolve<BusinessLogic::InteractiveRoom::InteractionRoomContactSetting>();
        rooms.contactSettings.resize(2);
        // Index 0 is A and index 1 is B. Both point at one wardrobe, so a case that tells them
        // apart does so by what each has saved and not by different defaults.
        for (std::size_t i = 0; i < 2; ++i) {
            rooms.contactSettings[i].ContactConfig.Id = i == 0 ? kA : kB;
            rooms.contactSettings[i].DressUpConfig.SetTarget(run->configs.GetConfig<Cfg::DressUpConfig>(kWardrobe));
        }
        auto& desk = Resolve<Cfg::DesktopDressUpSetting>();
        desk.DefaultBg.SetTarget(run->configs.GetConfig<Cfg::DesktopBackgroundConfig>(kDeskBg));
        desk.DefaultLine.SetTarget(run->configs.GetConfig<Cfg::DesktopLineConfig>(kDeskLine));
        desk.DefaultPortrait.SetTarget(run->configs.GetConfig<Cfg::PortraitConfig>(kPortrait));
        desk.DefaultPortraitBox.SetTarget(run->configs.GetConfig<Cfg::PortraitBoxConfig>(kBox));
        auto& wam = Resolve<Cfg::WAMGameSetting>();
        wam.ContactSettings.resize(1);
        wam.ContactSettings[0].ContactConfig.SetTarget(Contact(kA));
        wam.ContactSettings[0].ScoreSecrets.resize(2);
        // The first score entry lists both secrets and the second lists kSecret again, which makes
        // three listings. Owning kSecret alone therefore counts 2, and owning both counts 3.
        for (std::int32_t secret : {kSecret, kOtherSecret}) {
            wam.ContactSettings[0].ScoreSecrets[0].SecretProbabilities.emplace_back();
            wam.ContactSettings[0].ScoreSecrets[0].SecretProbabilities.back().SecretConfig.SetTarget(
                run->configs.GetConfig<Cfg::SecretConfig>(secret));
        }
        wam.ContactSettings[0].ScoreSecrets[1].SecretProbabilities.emplace_back();
        wam.ContactSettings[0].ScoreSecrets[1].SecretProbabilities.back().SecretConfig.SetTarget(
            run->configs.GetConfig<Cfg::SecretConfig>(kSecret));
        // The login comes last, after all settings have been filled in.
        run->LoginOnGameScene(kUser);
    }
    static void AddRecords(Testing::RulesProject& r) {
        // The record keeps the two opponents apart by their names.
        Testing::AddRecord<Cfg::ContactConfig>(r.configs, kA)->Name = "周明轩";
        Testing::AddRecord<Cfg::ContactConfig>(r.configs, kB)->Name = "莉薇娅";
        for (std::int32_t id : {kDefaultCloth, kCloth}) Testing::AddRecord<Cfg::ClothConfig>(r.configs, id);
        Testing::AddRecord<Cfg::ExpressionConfig>(r.configs, kExpression);
        for (std::int32_t id : {kBackground, kOtherBackground})
            Testing::AddRecord<Cfg::ContactBackgroundConfig>(r.configs, id);
        for (std::int32_t id : {kLine, kOtherLine}) Testing::AddRecord<Cfg::LineConfig>(r.configs, id);
        // The wardrobe names its default parts by id, and the records with those ids have been
        // added above.
        auto* wardrobe = Testing::AddRecord<Cfg::DressUpConfig>(r.configs, kWardrobe);
        wardrobe->DefaultCloth.Id = kDefaultCloth;
        wardrobe->DefaultExpression.Id = kExpression;
        wardrobe->DefaultBackground.Id = kBackground;
        wardrobe->DefaultLine.Id = kLine;
        for (std::int32_t id : {kDeskBg, kOtherDeskBg}) Testing::AddRecord<Cfg::DesktopBackgroundConfig>(r.configs, id);
        for (std::int32_t id : {kDeskLine, kOtherDeskLine}) Testing::AddRecord<Cfg::DesktopLineConfig>(r.configs, id);
        for (std::int32_t id : {kPortrait, kOtherPortrait}) Testing::AddRecord<Cfg::PortraitConfig>(r.configs, id);
        for (std::int32_t id : {kBox, kOtherBox}) Testing::AddRecord<Cfg::PortraitBoxConfig>(r.configs, id);
        // Each voice line needs its contact, since plays are added up per contact.
        for (std::int32_t id : {kVoiceA1, kVoiceA2, kVoiceB}) {
            Testing::AddRecord<Cfg::RecordedUtteranceConfig>(r.configs, id)->Contact.SetTarget(
                r.configs.GetConfig<Cfg::ContactConfig>(id == kVoiceB ? kB : kA));
        }
        for (std::int32_t id : {kSecret, kOtherSecret}) Testing::AddRecord<Cfg::SecretConfig>(r.configs, id);
    }

    template <class T>
    T& Resolve() {
        return run->Resolve<T>();
    }
    Engine::SignalBus& Bus() { return Resolve<Engine::SignalBus>(); }
    TkConditionCheckerFactory& Factory() { return Resolve<TkConditionCheckerFactory>(); }
    // The contact must be one added by AddRecords. The config pointer is also the key under which
    // the whack-a-mole record keeps its plays and scores.
    const Cfg::ContactConfig* Contact(std::int32_t id) { return run->configs.GetConfig<Cfg::ContactConfig>(id); }
    const TK::GameBase::BaseConfig* ConfigOf(std::int32_t id) { return run->configs.GetBaseConfig(id); }
    void Grant(std::int32_t id, std::int32_t count = 1) { run->Request().AcquireItem(id, count); }
    BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp& Wears() {
        return Resolve<BusinessLogic::InteractiveRoom::DressUp::ContactsDressUp>();
    }
    BusinessLogic::DesktopDressUp::DesktopDressUp& Desktop() {
        return Resolve<BusinessLogic::DesktopDressUp::DesktopDressUp>();
    }
    // The voice-line view: one more play, then the signal.
    void Play(std::int32_t voice) {
        // The count of a voice-line item serves as its number of plays. It is raised before the
        // signal is fired, because the checker reads it while handling the signal. Granting a
        // voice line with count 0 makes it owned without a play.
        Grant(voice);
        Bus().Fire(Signals::OnRecordedUtterancePlayedSignal(run->configs.GetConfig<Cfg::RecordedUtteranceConfig>(voice)));
    }
    // The room's flower step.
    void Flower(std::int32_t contact) {
        // The flower is recorded on the owned contact item, so a case grants the contact before
        // calling this.
        run->Resolve<TK::GameBase::IItemGetter>()
            .GetItem<BusinessLogic::VornChat::Contact::ItemContact>(contact)
            ->OnFlowerReceived(1);
    }
    void ClickCat() { Bus().Fire(Signals::OnClickDesktopCatSignal{}); }
    void ShareFinished() {
        Signals::OnShareToSocialFinishedSignal s;
        s.Success = true;
        Bus().Fire(s);
    }
    void MarkShared() { Bus().Fire(Signals::OnIllustrationMarkedAsSharedSignal{}); }
    // The game-over step: plays, the highest score, then the signal.
    void PlayWam(std::int32_t opponent, std::int32_t score) {
        // Both values are stored before the signal, so a checker that re-reads the record on the
        // signal sees the game just finished. The signal carries the score but not the opponent,
        // so a checker can't tell from it whose game ended.
        auto& data = Resolve<BusinessLogic::WAMGame::WAMGamePersistentData>();
        data.SetPlayTimes(Contact(opponent), data.GetPlayTimes(Contact(opponent)) + 1);
        // A lower score leaves the record alone: after 120, a game with 10 still reads 120.
        if (score > data.GetHighestScore(Contact(opponent))) data.SetHighestScore(Contact(opponent), score);
        Bus().Fire(Signals::OnWamGameFinishedSignal(score));
    }
    // Every subscription these checkers can hold.
    std::size_t Subscriptions() {
        // The tests compare this sum before and after a checker's life. A checker that starts to
        // listen to another signal needs that signal added here, or a subscription left behind
        // would go unnoticed.
        return Bus().SubscriberCount<Signals::OnDressUpBackgroundSignal>() +
               Bus().SubscriberCount<Signals::OnDressUpExpressionSignal>() +
               Bus().SubscriberCount<Signals::OnDressUpLineSignal>() +
               Bus().SubscriberCount<Signals::OnDressUpClothSignal>() +
               Bus().SubscriberCount<Signals::OnSaveDesktopBackgroundSignal>() +
               Bus().SubscriberCount<Signals::OnSaveDesktopLineSignal>() +
               Bus().SubscriberCount<Signals::OnSaveDesktopPortraitSignal>() +
               Bus().SubscriberCount<Signals::OnSaveDesktopPortraitBoxSignal>() +
               Bus().SubscriberCount<Signals::OnRecordedUtterancePlayedSignal>() +
               Bus().SubscriberCount<Signals::OnSendFlowerSignal>() +
               Bus().SubscriberCount<Signals::OnClickDesktopCatSignal>() +
               Bus().SubscriberCount<Signals::OnIllustrationMarkedAsSharedSignal>() +
               Bus().SubscriberCount<Signals::OnWamGameFinishedSignal>();
    }
};

using Case = CheckerCase<World>;
using Record = std::function<std::unique_ptr<TkCondition>(World&)>;

// A case gives a name, the record, a setup step and whether Run alone meets the checker. Two more
// steps follow: one after which it must still be unmet, and one that meets it. Cases met by Run
// leave those last two empty.
void RunCases(const std::vector<Case>& cases) {
    RunCheckerCases<World>(cases, [] { return std::make_unique<World>(); });
}

// A dress-up of A: each part given is enabled (0: not enabled).
Record DressUp(std::int32_t background, std::int32_t cloth, std::int32_t line = 0, std::int32_t expression = 0) {
    // Captures by value, because the returned function is called long after the ids passed to
    // DressUp are gone. It takes a World because the configs to point at belong to the game of the
    // case.
    return [=](World& w) {
        auto r = std::make_unique<TkConditionDressUp>();
        r->Target.SetTarget(w.ConfigOf(kA));
        const auto part = [&](std::int32_t id, bool& enabled, Ref& ref) {
            // An id of 0 turns the part off and leaves its reference unset, so the record looks as
            // if that part had not been filled in.
            enabled = id != 0;
            if (id) ref.SetTarget(w.ConfigOf(id));
        };
        part(background, r->BackgroundEnabled, r->Background);
        part(cloth, r->ClothEnabled, r->Cloth);
        part(line, r->LineEnabled, r->Line);
        part(expression, r->ExpressionEnabled, r->Expression);
        return r;
    };
}

// Works like DressUp but has no contact to name, since there is one desktop. Mind the order of the
// arguments: background and portrait come first, then line and box.
Record Desktop(std::int32_t background, std::int32_t portrait, std::int32_t line = 0, std::int32_t box = 0) {
    return [=](World& w) {
        auto r = std::make_unique<TkConditionDesktopDressUp>();
        const auto part = [&](std::int32_t id, bool& enabled, Ref& ref) {
            enabled = id != 0;
            if (id) ref.SetTarget(w.ConfigOf(id));
        };
        part(background, r->BackgroundEnabled, r->Background);
        part(portrait, r->PortraitEnabled, r->Portrait);
        part(line, r->LineEnabled, r->Line);
        part(box, r->PortraitBoxEnabled, r->PortraitBox);
        return r;
    };
}

// A counting record on a contact (Target or ContactConfig).
template <class T, Ref T::*Member = &T::Target>
Record OnContact(std::int32_t contact, NumericRelation relation, std::int32_t num) {
    // Member selects which field of the record names the contact, so one function serves both
    // kinds of record.
    return [=](World& w) {
        auto r = std::make_unique<T>();
        // A contact of 0 leaves the reference empty, which is how the last test builds its faulty
        // records. The get() is needed because unique_ptr has no ->* operator.
        if (contact) (r.get()->*Member).SetTarget(w.ConfigOf(contact));
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}
template <class T>
Record Opponent(std::int32_t contact, NumericRelation relation, std::int32_t num) {
    // For the records that keep their contact in ContactConfig and not in Target, as the
    // whack-a-mole ones do.
    return OnContact<T, &T::ContactConfig>(contact, relation, num);
}

template <class T>
Record Counter(NumericRelation relation, std::int32_t num) {
    // For statistics that belong to no contact. The World is not used but keeps the signature that
    // Record asks for.
    return [=](World&) {
        auto r = std::make_unique<T>();
        r->Relation = relation;
        r->Num = num;
        return r;
    };
}

// The first case shows the order of the checks: with no part enabled, the record is met even
// though A is not owned. As soon as a part is enabled, ownership is required.
TEST(RoomCheckerTest, ContactDressUpComparesOnlyTheEnabledParts) {
    RunCases({
        {"no part enabled, contact not owned", DressUp(0, 0), {}, true, {}, {}},
        {"defaults worn", DressUp(kBackground, kDefaultCloth, kLine, kExpression), [](World& w) { w.Grant(kA); },
         true, {}, {}},
        // Background only: whatever A wears besides; B's save re-checks without meeting.
        {"background only", DressUp(kOtherBackground, 0), [](World& w) { w.Grant(kA); }, false,
         [](World& w) {
             // B now wears the wanted background, and A has changed a part that is not enabled.
             // Neither may meet a record about A's background.
             w.Grant(kB);
             w.Wears().SaveBackGround(kB, kOtherBackground);
             w.Wears().SaveCloth(kA, kCloth);
         },
         [](World& w) { w.Wears().SaveBackGround(kA, kOtherBackground); }},
        {"cloth and line", DressUp(0, kCloth, kOtherLine), [](World& w) { w.Grant(kA); }, false,
         [](World& w) { w.Wears().SaveLine(kA, kOtherLine); }, [](World& w) { w.Wears().SaveCloth(kA, kCloth); }},
        // Not owned: no result, whatever it wears.
        {"contact picked later", DressUp(kBackground, 0), {}, false,
         [](World& w) {
             // A ends up wearing the wanted background while not owned, so these saves must not
             // count.
             w.Wears().SaveBackGround(kA, kOtherBackground);
             w.Wears().SaveBackGround(kA, kBackground);
             // Owning the contact does not by itself trigger a new comparison. Although A now
             // wears the right background, the checker stays unmet until the next save of that
             // part.
             w.Grant(kA);
         },
         [](World& w) {
             // Moves away from the wanted background and back again. The second save is the one
             // that finds A owned and the part equal.
             w.Wears().SaveBackGround(kA, kOtherBackground);
             w.Wears().SaveBackGround(kA, kBackground);
         }},
    });
}

TEST(RoomCheckerTest, DesktopDressUpComparesOnlyTheEnabledParts) {
    // The second case is met without any save, so a part that was not chosen is compared by the
    // default from the desktop settings. With two parts enabled, as in the last case, saving one
    // of them is not enough.
    RunCases({
        {"no part enabled", Desktop(0, 0), {}, true, {}, {}},
        {"the default background on a fresh save", Desktop(kDeskBg, 0), {}, true, {}, {}},
        {"a chosen background", Desktop(kOtherDeskBg, 0), {}, false,
         [](World& w) {
             // Saves of parts the record does not enable leave it unmet.
             w.Desktop().SaveLine(kOtherDeskLine);
             w.Desktop().SavePortrait(kOtherPortrait);
         },
         [](World& w) { w.Desktop().SaveBg(kOtherDeskBg); }},
        {"portrait and box", Desktop(0, kOtherPortrait, 0, kOtherBox), {}, false,
         [](World& w) { w.Desktop().SavePortrait(kOtherPortrait); },
         [](World& w) { w.Desktop().SavePortraitBox(kOtherBox); }},
    });
}

// Only the enabled parts' signals are subscribed; Dispose drops them all.
TEST(RoomCheckerTest, DressUpsSubscribeOnlyTheirEnabledParts) {
    World w;
    w.Grant(kA);
    auto contactRecord = DressUp(kOtherBackground, 0, kOtherLine)(w);
    auto desktopRecord = Desktop(0, kOtherPortrait)(w);
    // Taken after the grant and before the checkers are made, so the differences below come from
    // the checkers alone.
    const std::size_t before = w.Subscriptions();
    auto contact = w.Factory().Create(contactRecord.get(), {});
    auto desktop = w.Factory().Create(desktopRecord.get(), {});
    contact->Run();
    desktop->Run();
    // The contact record enables background and line, and the desktop record enables the portrait:
    // 2 + 1 = 3.
    EXPECT_EQ(w.Subscriptions(), before + 3);
    // The signals of the disabled parts are checked as plain counts, not against the baseline.
    // This therefore also expects that nothing else in this project listens to them.
    EXPECT_EQ(w.Bus().SubscriberCount<Signals::OnDressUpClothSignal>() +
                  w.Bus().SubscriberCount<Signals::OnDressUpExpressionSignal>() +
                  w.Bus().SubscriberCount<Signals::OnSaveDesktopBackgroundSignal>() +
                  w.Bus().SubscriberCount<Signals::OnSaveDesktopLineSignal>() +
                  w.Bus().SubscriberCount<Signals::OnSaveDesktopPortraitBoxSignal>(),
              0u);
    contact->Dispose();
    desktop->Dispose();
    EXPECT_EQ(w.Subscriptions(), before);
}

TEST(RoomCheckerTest, VoiceLinePlaysAddUpOverTheContactsOwnedVoiceLines) {
    RunCases({
        // Three plays across two voice lines; B's plays are let by.
        {"three plays", OnContact<TkConditionRecordedUtterancePlayTimes>(kA, R::GreaterThanOrEqual, 3),
         [](World& w) {
             // Both contacts and all voice lines are owned from the start, with no plays, so the
             // total begins at 0 and depends on the plays alone.
             w.Grant(kA);
             w.Grant(kB);
             for (std::int32_t voice : {kVoiceA1, kVoiceA2, kVoiceB}) w.Grant(voice, 0);
         },
         false,
         [](World& w) {
             // Three plays would reach the goal if they were counted for the wrong contact. A's
             // own two plays, one for each voice line, bring the total to 2, and the next one
             // makes 3.
             for (int i = 0; i < 3; ++i) w.Play(kVoiceB);
             w.Play(kVoiceA1);
             w.Play(kVoiceA2);
         },
         [](World& w) { w.Play(kVoiceA2); }},
        // The contact not owned gives 0; the next own play counts every play.
        {"contact picked later", OnContact<TkConditionRecordedUtterancePlayTimes>(kA, R::GreaterThanOrEqual, 1),
         [](World& w) { w.Grant(kVoiceA1, 0); }, false, [](World& w) { w.Play(kVoiceA1); },
         [](World& w) {
             // The play made before A was owned is not lost: by now the voice line has two, and
             // the check on this signal reads them all. The grant alone does not trigger it.
             w.Grant(kA);
             w.Play(kVoiceA1);
         }},
    });
}

TEST(RoomCheckerTest, FlowersAreReadFromTheContact) {
    // An unowned contact is treated differently here than for voice lines. It gives no result at
    // all and not 0, or the second case, which asks for at most 0 flowers, would be met inside
    // Run.
    RunCases({
        {"two flowers", OnContact<TkConditionSendFlower>(kA, R::GreaterThanOrEqual, 2),
         [](World& w) {
             w.Grant(kA);
             w.Grant(kB);
         },
         false,
         [](World& w) {
             // B's flower must not count for A, and A's first one gives 1 of the 2 needed.
             w.Flower(kB);
             w.Flower(kA);
         },
         [](World& w) { w.Flower(kA); }},
        // Not owned: no result until a flower to anyone finds it owned.
        {"contact picked later", OnContact<TkConditionSendFlower>(kA, R::LessThanOrEqual, 0),
         [](World& w) { w.Grant(kB); }, false, [](World& w) { w.Grant(kA); }, [](World& w) { w.Flower(kB); }},
    });
}

// The local record raised the counter before the checker reads it.
TEST(RoomCheckerTest, CatClicksAndSharesAreReadFromTheLocalStatistics) {
    // A checker reads the counter once in Run, which is why a goal of at least 0 is met without a
    // single click. After that it reads again on its own signal.
    RunCases({
        {"clicks, at least 0", Counter<TkConditionClickDesktopCat>(R::GreaterThanOrEqual, 0), {}, true, {}, {}},
        {"three clicks", Counter<TkConditionClickDesktopCat>(R::GreaterThanOrEqual, 3), {}, false,
         [](World& w) {
             // Two clicks are one short of the goal, and marking an illustration is not a click.
             w.ClickCat();
             w.ClickCat();
             w.MarkShared();
         },
         [](World& w) { w.ClickCat(); }},
        // The share is counted when it finishes and judged when the illustration is marked.
        {"one share", Counter<TkConditionShareCount>(R::Equal, 1), {}, false,
         [](World& w) {
             // The share has raised the counter to 1, which is already the goal, but neither this
             // signal nor a click makes the share checker look.
             w.ShareFinished();
             w.ClickCat();
         },
         [](World& w) { w.MarkShared(); }},
    });
}

TEST(RoomCheckerTest, WhackAMoleRecordsAreReadAtTheEndOfEveryGame) {
    // These checkers re-read the record after a game against either opponent, yet the value they
    // read belongs to the contact of the record. A game against A therefore re-checks a record
    // about B without adding to it.
    RunCases({
        {"plays against B", Opponent<TkConditionWamPlayTimes>(kB, R::GreaterThanOrEqual, 1), {}, false,
         [](World& w) { w.PlayWam(kA, 10); }, [](World& w) { w.PlayWam(kB, 10); }},
        {"high score against A", Opponent<TkConditionWamHighScore>(kA, R::GreaterThan, 100), {}, false,
         [](World& w) {
             // 100 is not greater than 100, so the goal is just missed, and B's 300 belongs to
             // another record. The 120 that follows meets it.
             w.PlayWam(kA, 100);
             w.PlayWam(kB, 300);
         },
         [](World& w) { w.PlayWam(kA, 120); }},
        // The secret listed in two score entries counts twice.
        {"a secret counted twice", Opponent<TkConditionWamSecret>(kA, R::Equal, 2), {}, false,
         [](World& w) { w.PlayWam(kA, 10); },
         [](World& w) {
             // The grant makes the count 2, but it is judged when the next game ends, so a game
             // has to follow.
             w.Grant(kSecret);
             w.PlayWam(kA, 10);
         }},
        {"all three secrets", Opponent<TkConditionWamSecret>(kA, R::GreaterThanOrEqual, 3),
         [](World& w) { w.Grant(kSecret); }, false, [](World& w) { w.Grant(kOtherSecret); },
         [](World& w) { w.PlayWam(kB, 10); }},
        // An opponent without settings counts 0.
        {"B has no secrets", Opponent<TkConditionWamSecret>(kB, R::LessThanOrEqual, 0), {}, true, {}, {}},
    });
}

// A record whose contact names nothing is a content error: one warning naming it, nothing
// subscribed, never met.
TEST(RoomCheckerTest, ARecordNamingNoContactWarnsOnceAndIsNeverMet) {
    // Every number here would hold for a count of 0, so a checker that read a missing contact as 0
    // would be met at once. The dress-up record has no part enabled, which normally means met in
    // Run, so the missing target has to be noticed before that shortcut.
    const std::vector<Record> records = {
        [](World&) { return std::make_unique<TkConditionDressUp>(); },
        OnContact<TkConditionRecordedUtterancePlayTimes>(0, R::GreaterThanOrEqual, 0),
        OnContact<TkConditionSendFlower>(0, R::GreaterThanOrEqual, 0),
        Opponent<TkConditionWamPlayTimes>(0, R::GreaterThanOrEqual, 0),
        Opponent<TkConditionWamHighScore>(0, R::GreaterThanOrEqual, 0),
        Opponent<TkConditionWamSecret>(0, R::GreaterThanOrEqual, 0),
    };
    for (const Record& make : records) {
        // A new game for each record keeps the grant, flower and score of one round out of the
        // next.
        World w;
        auto record = make(w);
        SCOPED_TRACE(record->ToString());
        const std::size_t baseline = w.Subscriptions();
        // Started after the game and the record have been made, so that their messages can't
        // disturb the count of exactly one warning.
        Engine::Testing::LogCapture log;
        auto checker = w.Factory().Create(record.get(), {});
        checker->Run();
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "条件检查:目标为空 " + record->ToString()));
        EXPECT_EQ(w.Subscriptions(), baseline);
        // Tries a pick, a flower and a finished game in turn. The grant has to come first, because
        // the flower is given to the owned contact item.
        w.Grant(kA);
        w.Flower(kA);
        w.PlayWam(kA, 10);
        EXPECT_FALSE(checker->IsMet());
        checker->Dispose();
    }
}

}  // namespace
}  // namespace Brevant::Business::Condition
