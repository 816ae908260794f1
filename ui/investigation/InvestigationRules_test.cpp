// The investigation screens' rules that need no screen: where the appoint dialog's pupil goes for
// a portrait on either side, how the contacts fill the two rows, the no-lead refund and its share
// as text, and a thought's parentheses.

#include <gtest/gtest.h>

#include "ui/investigation/UIAppointDetective.h"
#include "ui/investigation/UIInvestigationResult.h"
#include "ui/investigation/UIInvestigationResultNoLead.h"

namespace Brevant::UI::Investigation {
namespace {

TEST(InvestigationRulesTest, ThePupilLooksAlongTheLineThroughTheOriginOnTheTargetsSide) {
    // The eye's reference points: the origin above the pupil's rest, the sides 132 apart.
    const Engine::Vector2 origin{0, 300}, left{-132, 0}, middle{0, 0}, right{132, 0};
    struct Case {
        const char* name;
        Engine::Vector2 target;
        Engine::Vector2 pupil;
    };
    const Case cases[] = {
        {"below on the left", {-300, -900}, {-75, 0}},
        {"below on the right", {300, -900}, {75, 0}},
        {"straight below: the right side, at the middle", {0, -900}, {0, 0}},
        {"far right: weighted by the two areas, the pupil stays on the segment", {600, -900}, {117.857143f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::Vector2 q = PupilPoint(c.target, origin, left, middle, right);
        EXPECT_NEAR(q.x, c.pupil.x, 1e-3);
        EXPECT_NEAR(q.y, c.pupil.y, 1e-3);
    }
}

TEST(InvestigationRulesTest, RowsOfFourWithALonePortraitFurtherFromItsEdges) {
    struct Case {
        int contacts;
        TargetRows rows;  // first, second, their edge distances
    };
    const Case cases[] = {
        {1, {1, 0, 100, 36}},
        {4, {4, 0, 36, 36}},
        {5, {4, 1, 36, 100}},
        {7, {4, 3, 36, 36}},
        {0, {0, 0, 36, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contacts);
        EXPECT_EQ(LayOutTargetRows(c.contacts, 100, 36), c.rows);
    }
}

TEST(InvestigationRulesTest, TheRefundIsTheShareOfTheFeeTruncated) {
    struct Case {
        float share;
        int fee;
        int refund;
        const char* shown;
    };
    const Case cases[] = {
        {0.5f, 15, 7, "50"}, {0.5f, 1, 0, "50"}, {1.0f, 15, 15, "100"}, {0.5f, 0, 0, "50"}, {0.25f, 10, 2, "25"}, {0.0f, 10, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.share << " of " << c.fee);
        EXPECT_EQ(RefundOf(c.share, c.fee), c.refund);
        EXPECT_EQ(PercentageText(c.share), c.shown);
    }
}

TEST(InvestigationRulesTest, AThoughtIsShownInFullWidthParentheses) {
    EXPECT_EQ(UIInvestigationResultChatThink::Thought("他从没提过画室的事"), "（他从没提过画室的事）");
    EXPECT_EQ(UIInvestigationResultChatThink::Thought(""), "（）");
}

}  // namespace
}  // namespace Brevant::UI::Investigation
