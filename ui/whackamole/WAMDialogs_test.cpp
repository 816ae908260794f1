/*
 * Checks the round's dialogs through their static text and secret-roll functions, without building
 * a dialog, and the menu through a component on a live game object. The fixture holds one contact
 * whose setting has three score ranges, plus three secrets that share a lead; Tiers rewrites the
 * setting's secret tiers before a roll or a showing. Owned takes the place of the inventory and
 * the draws are scripted, so a roll has one possible outcome and can be compared by the address of
 * the secret it returns.
 */
#include <any>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/EventSettings.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "framework/inventory/IItemGetter.h"
#include "platform/app/testing/EngineTest.h"
#include "platform/core/testing/LogCapture.h"
#include "platform/scene/GameObject.h"
#include "ui/whackamole/WAMDialogs.h"
#include "ui/whackamole/WAMMenu.h"

namespace Brevant::UI::WhackAMole {
namespace {

using Setting = Config::WAMGameSetting::ContactSetting;

// Owns the ids it is given, nothing else.
struct Owned final : TK::GameBase::IItemGetter {
    std::set<std::int32_t> ids;
    // Null even for an owned id, so ownership can only be learned through HasItem or ItemCount
    // here.
    TK::GameBase::ItemBase* GetItem(std::int32_t) const override { return nullptr; }
    bool HasItem(std::int32_t id) const override { return ids.count(id) > 0; }
    std::int32_t ItemCount(std::int32_t id) const override { return HasItem(id) ? 1 : 0; }
};

class WAMDialogsTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lead.Id = 103009001;
        for (int i = 0; i < 3; ++i) {
            secrets[i].Id = 133009001 + i;
            // The target is the fixture's own lead, so the roll finds a lead on these secrets
            // unless a test takes it away.
            secrets[i].LeadConfig.SetTarget(&lead);
        }
        contact.Name = "周明轩";
        setting.ContactConfig.SetTarget(&contact);
        // Three ranges that meet at 100 and 200. The distance to the next reward is counted to the
        // lower bound of the following range.
        setting.ScoreRangeInteractionPoints = {{{0, 100}, 5}, {{100, 200}, 10}, {{200, 300}, 20}};
        setting.StrNotNextReward = "没有更多奖励了";
    }
    // Tiers by score, each with its secrets (by index) and probability.
    void Tiers(const std::vector<std::pair<int, std::vector<std::pair<int, float>>>>& tiers) {
        // Cleared first, so a table of cases can call this repeatedly without tiers of an earlier
        // case staying behind.
        setting.ScoreSecrets.clear();
        for (const auto& [score, entries] : tiers) {
            Config::WAMGameSetting::ScoreSecret tier;
            tier.Score = score;
            for (const auto& [index, p] : entries) {
                Config::WAMGameSetting::SecretProbability e;
                // Points at the fixture's secret instead of a copy, which lets the tests compare
                // the returned pointer with &secrets[i].
                e.SecretConfig.SetTarget(&secrets[index]);
                e.Probability = p;
                tier.SecretProbabilities.push_back(e);
            }
            setting.ScoreSecrets.push_back(tier);
        }
    }
    Config::LeadConfig lead;
    Config::SecretConfig secrets[3];
    Config::ContactConfig contact;
    Setting setting;
    Owned owned;
};

TEST_F(WAMDialogsTest, TheExtraTimeOfferShowsTheNextRange) {
    struct Case {
        int score;
        const char* next;
    };
    // A score of 150 lies in the second range: the third starts at 200, so 50 are missing for its
    // 20 points. A score of 0 needs 100 for 10 points. 250 is in the last range and -5 in none, so
    // both give the setting's own line.
    for (const Case& k : {Case{150, "还需50分可获得周明轩心动值 20"}, Case{0, "还需100分可获得周明轩心动值 10"},
                          Case{250, "没有更多奖励了"}, Case{-5, "没有更多奖励了"}})
        EXPECT_EQ(UIWAMAddTime::NextRewardText(setting, "周明轩", k.score), k.next) << k.score;
    EXPECT_EQ(UIWAMAddTime::CurrentRewardText("周明轩", 10), "当前可获得周明轩心动值 10");
    EXPECT_EQ(UIWAMGameOver::InteractionPointText("周明轩", 0), "获得周明轩心动值 x0");
}

// Higher tiers first, tiers above the score skipped, owned secrets passed over, one draw per
// locked secret, a draw at the probability does not win.
TEST_F(WAMDialogsTest, TheSecretRollTriesTheReachableLockedSecretsFromTheTop) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::vector<std::pair<int, float>>>> tiers;
        std::set<std::int32_t> owned;
        int score;
        std::vector<float> draws;
        int result;  // secret index, -1 for none
        bool locked;
    };
    // For "down a tier when the top fails", a score of 250 reaches both tiers. Tier 200 goes first
    // and its draw of 0.3 is not below 0.3; tier 100 then draws 0.49, below 0.5, and gives secret
    // 0.
    const Case cases[] = {
        {"every secret owned", {{100, {{0, 1}}}, {200, {{1, 1}}}}, {133009001, 133009002}, 500, {}, -1, false},
        {"only higher tiers locked", {{100, {{0, 1}}}, {200, {{1, 1}}}}, {133009001}, 150, {}, -1, true},
        {"probability 0 never", {{100, {{0, 0}}}}, {}, 100, {0}, -1, true},
        {"probability 1, a draw of 1 is not below it", {{100, {{0, 1}}}}, {}, 100, {1}, -1, true},
        {"probability 1", {{100, {{0, 1}}}}, {}, 100, {0.999f}, 0, true},
        {"the higher tier first", {{100, {{0, 1}}}, {200, {{1, 0.3f}}}}, {}, 250, {0.29f}, 1, true},
        {"down a tier when the top fails", {{100, {{0, 0.5f}}}, {200, {{1, 0.3f}}}}, {}, 250, {0.3f, 0.49f}, 0, true},
        {"within a tier in list order", {{100, {{2, 0.5f}, {0, 0.5f}}}}, {133009003}, 100, {0.1f}, 0, true},
        {"no tiers", {}, {}, 100, {}, -1, false},
    };
    for (const Case& k : cases) {
        Tiers(k.tiers);
        owned.ids = k.owned;
        std::size_t used = 0;
        // at() throws when the roll asks for more draws than the case lists, and the count of used
        // draws below catches a roll that asks for fewer.
        const Config::SecretConfig* got = UIWAMGameOver::TryToGetALockedSecret(
            setting, owned, k.score, [&] { return k.draws.at(used++); });
        EXPECT_EQ(got, k.result < 0 ? nullptr : &secrets[k.result]) << k.what;
        EXPECT_EQ(used, k.draws.size()) << k.what;
        // HasLockedSecret takes no score: with secret 1 locked in tier 200 and a score of 150 it
        // is still true, although the roll has nothing to try.
        EXPECT_EQ(UIWAMGameOver::HasLockedSecret(setting, owned), k.locked) << k.what;
    }
}

// A secret naming no lead would grant nothing: it is never given, and the error names it.
TEST_F(WAMDialogsTest, ASecretWithoutLeadIsNeverGiven) {
    Engine::Testing::LogCapture log;
    secrets[0].LeadConfig = {};
    // An id without a target: the reference names a lead that resolves to nothing, and the log
    // line must carry that id as well as the secret's.
    secrets[0].LeadConfig.Id = 103009999;
    Tiers({{100, {{0, 1}, {1, 1}}}});
    // A draw of 0 is below the probability of 1, so secret 0 would win if its lead were not
    // checked. The roll has to pass on to secret 1 in the same tier.
    const Config::SecretConfig* got =
        UIWAMGameOver::TryToGetALockedSecret(setting, owned, 100, [] { return 0.0f; });
    EXPECT_EQ(got, &secrets[1]);
    bool named = false;
    for (const auto& line : log.Lines()) named |= line.message.find("133009001") != std::string::npos &&
                                                  line.message.find("103009999") != std::string::npos;
    EXPECT_TRUE(named);
}

// Tiers listed by score, each title followed by its secrets in order; a tier without secrets
// shows its title alone; a contact without settings shows nothing.
TEST_F(WAMDialogsTest, TheMenuListsTiersByScore) {
    // Given out of order, with the middle tier empty, so the rows below prove both the sorting and
    // the lone title.
    Tiers({{300, {{2, 0.1f}}}, {100, {{0, 0.5f}, {1, 0.5f}}}, {200, {}}});
    Config::WAMGameSetting settings;
    settings.ContactSettings.push_back(setting);
    Engine::GameObject& go = Engine::GameObject::Create("Menu");
    auto& menu = go.AddComponent<UIWAMGameMenu>();
    menu.Construct(&settings, nullptr, nullptr, nullptr);
    // std::any keeps the exact type it is given. The cast stores a pointer to const, as the same
    // call does for the stranger below.
    menu.OnWillShow(std::any(static_cast<const Config::ContactConfig*>(&contact)));
    std::vector<std::string> rows;
    for (const auto& m : menu.Models()) {
        if (const auto* t = dynamic_cast<const UITitleModel*>(m.get())) rows.push_back("title " + std::to_string(t->Score));
        if (const auto* s = dynamic_cast<const UISecretModel*>(m.get()))
            rows.push_back("secret " + std::to_string(s->SecretConfig->Id));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"title 100", "secret 133009001", "secret 133009002", "title 200",
                                              "title 300", "secret 133009003"}));
    EXPECT_EQ(UIWAMGameRewardTitle::TitleText(100), "达到100分可能发现的秘密……");

    // Starts capturing after the first showing, so the count below covers the stranger's showing
    // and the click alone.
    Engine::Testing::LogCapture log;
    Config::ContactConfig stranger;
    stranger.Name = "路人";
    menu.OnWillShow(std::any(static_cast<const Config::ContactConfig*>(&stranger)));
    // The rows of the first contact must be gone, not merely left without additions.
    EXPECT_TRUE(menu.Models().empty());
    menu.OnClick();  // nothing to start, and no crash without a scene switch
    std::size_t errors = 0;
    for (const auto& line : log.Lines()) errors += line.message.find("[WAMGameSetting] 未配置") != std::string::npos;
    EXPECT_EQ(errors, 1u) << "one error for the showing";
    Engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace Brevant::UI::WhackAMole
