/*
 * Runs the layout in a UI test scene and reads the results back from the children's rectangles.
 * Each test builds an inactive group, adds children or changes settings, activates it and calls
 * UpdateUi before checking anything. Positions are translated from pixels to rows and columns,
 * which relies on the default tile size of 100 and no spacing.
 */
#include "framework/layout/TileLayoutGroup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::UI::Layout {
namespace {

// Stands in for a real cell: it reports whatever tile size the test stored in it.
class TileCell : public Engine::Component, public ITileLayoutCellView {
    ENGINE_TYPE(TileCell, Engine::Component)
public:
    TileSize tiles;
    TileSize GetTileLayoutCellSize() const override { return tiles; }
};

struct Child {
    const char* name;
    TileSize tiles;
};
// Where a child's top-left tile ended up; {-1, -1}: not placed (kept where it was).
struct Spot {
    int row, col;
};

class TileLayoutTest : public Engine::Testing::UiTest {
protected:
    // The object is inactive while the component is added, so a test can finish its setup before
    // switching the group on.
    TileLayoutGroup& MakeGroup(float width) {
        Engine::RectTransform& rt = Make("Tiles", {width, 0});
        rt.GetGameObject().SetActive(false);
        group = &rt.GetGameObject().AddComponent<TileLayoutGroup>();
        return *group;
    }
    void AddChildren(const std::vector<Child>& children) {
        for (const Child& c : children) {
            Engine::RectTransform& rt = Make(c.name, {1, 1}, &group->GetRectTransform());
            // Far away, so that a child the layout does not place is recognised.
            rt.SetAnchors({0, 1}, {0, 1});
            // Anchors and pivot at the top left make the offsets plain distances from the group's
            // top left corner.
            rt.SetPivot({0, 1});
            rt.SetAnchoredPosition({-5000, 5000});
            rt.GetGameObject().AddComponent<TileCell>().tiles = c.tiles;
        }
    }
    // Vertical offsets are negative below the top edge, so the top is negated: left 200 and top
    // 100 give row 1, column 2.
    Spot SpotOf(int childIndex) {
        const auto& rt = *group->GetRectTransform().GetGameObject().GetChild(std::size_t(childIndex)).GetRectTransform();
        const float left = rt.OffsetMin().x, top = -rt.OffsetMax().y;
        // Children start at x = -5000, so anything this far left was never moved by the layout.
        if (left < -1000) return {-1, -1};
        return {static_cast<int>(top / 100), static_cast<int>(left / 100)};
    }
    float Height() const { return group->PreferredHeight(); }

    // Points at the group made last; it is not owned, and it dangles once a test destroys that
    // object.
    TileLayoutGroup* group = nullptr;
};

TEST_F(TileLayoutTest, PlacesChildrenInRowBandsOfFourTiles) {
    struct Case {
        const char* name;
        std::vector<Child> children;
        std::vector<Spot> spots;
        float height;
    };
    const TileSize one{1, 1};
    // In the overlap case the 2 x 2 A takes columns 0 and 1, and the tall B takes column 2 in both
    // rows. C and D fill column 3, and E is refused at row 1, column 2 because B covers it, so it
    // opens row 2. Three rows of 100 give the height 300.
    const std::vector<Case> cases = {
        {"big first",
         {{"A", {2, 2}}, {"B", one}, {"C", one}, {"D", one}, {"E", one}, {"F", one}},
         {{0, 0}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 0}},
         300},
        {"big in the middle leaves corners empty", {{"A", one}, {"B", {2, 2}}, {"C", one}}, {{0, 0}, {0, 1}, {0, 3}}, 200},
        {"full-width row and a tall one",
         {{"A", one}, {"B", one}, {"C", {4, 1}}, {"D", {1, 2}}, {"E", one}, {"F", one}},
         {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
         400},
        {"too wide stops the placement", {{"A", one}, {"B", {5, 1}}, {"C", one}}, {{0, 0}, {-1, -1}, {-1, -1}}, 100},
        // A tall child beside a big one covers the next row's spot: nothing is laid over it.
        {"no overlap under a tall neighbour",
         {{"A", {2, 2}}, {"B", {1, 2}}, {"C", one}, {"D", one}, {"E", one}},
         {{0, 0}, {0, 2}, {0, 3}, {1, 3}, {2, 0}},
         300},
        {"no children", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A width of 400 holds exactly four tiles of 100, which all the expected spots assume.
        MakeGroup(400);
        AddChildren(c.children);
        group->GetGameObject().SetActive(true);
        UpdateUi();
        EXPECT_EQ(group->CellCountX(), 4);
        for (std::size_t i = 0; i < c.spots.size(); ++i) {
            SCOPED_TRACE(c.children[i].name);
            const Spot s = SpotOf(static_cast<int>(i));
            EXPECT_EQ(s.row, c.spots[i].row);
            EXPECT_EQ(s.col, c.spots[i].col);
        }
        EXPECT_FLOAT_EQ(Height(), c.height);
        // The case without children has no first child to measure, so the emptiness check must
        // come first.
        if (!c.children.empty() && c.spots[0].row == 0) {
            const auto* first = group->GetRectTransform().GetGameObject().GetChild(0).GetRectTransform();
            EXPECT_FLOAT_EQ(first->SizeDelta().x, 100.0f * c.children[0].tiles.x);
        }
        // Removes the group and its children so that the next case starts from a new one.
        Engine::DestroyImmediate(group->GetGameObject());
    }
}

TEST_F(TileLayoutTest, TilesAcrossFollowTheWidthAndSettersResizeOnChange) {
    TileLayoutGroup& g = MakeGroup(430);
    g.SetSpacing({10, 10});
    g.GetGameObject().SetActive(true);
    // Changing the spacing and waking up both rewrite the width from cellCountX, so the width
    // under test is set after them.
    g.GetRectTransform().SetSizeDelta({430, 0});
    UpdateUi();
    EXPECT_EQ(g.CellCountX(), 4);  // floor((10 + 430 + 0.001) / 110)
    // Four tiles and three gaps: 4 * 100 + 3 * 10 = 430.
    EXPECT_FLOAT_EQ(g.PreferredWidth(), 430);
    EXPECT_FLOAT_EQ(g.PreferredHeight(), -10);  // no rows: padding minus one spacing

    g.SetPadding({10, 10, 0, 0});
    EXPECT_TRUE(g.SetCellCountX(5));
    // Five steps of 110 less one spacing, plus 20 of horizontal padding.
    EXPECT_FLOAT_EQ(g.GetRectTransform().SizeDelta().x, 560);
    // A width of 1 serves as a marker: any resize would bring back 560.
    g.GetRectTransform().SetSizeDelta({1, 0});
    EXPECT_FALSE(g.SetCellCountX(5));  // unchanged: no resize
    EXPECT_FLOAT_EQ(g.GetRectTransform().SizeDelta().x, 1);
}

// The sizing step skips this child, so its width stays 30 instead of becoming a full tile of 100.
TEST_F(TileLayoutTest, ChildWithoutTileViewIsReportedAndKeepsItsSize) {
    MakeGroup(400);
    Engine::RectTransform& plain = Make("Plain", {30, 40}, &group->GetRectTransform());
    group->GetGameObject().SetActive(true);
    UpdateUi();
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Error, "Plain has no tile cell view"));
    EXPECT_FLOAT_EQ(plain.SizeDelta().x, 30);
}

}  // namespace
}  // namespace TK::UI::Layout
