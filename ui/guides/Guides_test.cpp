// The guides' machinery over the shell's real dialog managers on a 1080 x 2340 canvas: the
// mask's geometry and taps, the hand and text placement, the description panel, the drawn
// lines, the dialog waits, the target blocking, and the manager over a small item store with
// step guides made from test templates (content/testdata/guides).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands/CommandManager.h"
#include "framework/items/ItemBase.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/notificationagents/NotificationAgents.h"
#include "framework/testing/DialogTestScene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/testing/PointerDriver.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "ui/guides/ClueHand.h"
#include "ui/guides/HighlightMask.h"
#include "ui/guides/NewbieGuide.h"
#include "ui/guides/NewbieGuideHighlighter.h"
#include "ui/guides/NewbieGuideSchedule.h"
#include "ui/guides/NewbieGifts.h"
#include "logic/keyvalue/KeyValueMap.h"
#include "definitions/defined/StoreKey.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "ui/shell/Desktop.h"
#include "ui/shell/testing/ShellTestScene.h"

namespace Brevant::UI::Guide {

// A guide of two steps for the manager's tests: it begins when told, highlights the object
// named by `target`, and ends when the test calls Next.
class StepGuide final : public NewbieGuideBase {
    ENGINE_TYPE(StepGuide, NewbieGuideBase)
public:
    static void DescribeType(Engine::TypeBuilder<StepGuide>&) {}
    void Construct(HighlightMask& mask) { ConstructBase(mask); }

    // Read when the first step runs, not at Setup, so a test may change it any time before
    // BeginGuide. The default matches the object the fixture creates.
    std::string target = "Target";
    // The first step's completion callback. It is empty before that step has run, after Next, and
    // when the target was not found.
    TK::GameBase::OnFinishedAction pending;
    // Counts Setup calls, so a test can tell an untouched guide from one that was set up again.
    int setups = 0;

    void Setup(const Config::NewbieGuideConfig& config) override {
        NewbieGuideBase::Setup(config);
        ++setups;
    }
    void BeginGuide() override {
        NewbieGuideBase::BeginGuide();
        // This step stores `done` instead of calling it, which holds the sequence here until Next.
        // If no active object has the wanted name the guide is abandoned, nothing is highlighted
        // and `pending` stays empty.
        RunSteps({[this](const TK::GameBase::OnFinishedAction& done) {
                      Engine::GameObject* go = FindActive(target);
                      if (!go) return Abandon(target);
                      HighlightTarget(*go);
                      pending = done;
                  },
                  [this](const TK::GameBase::OnFinishedAction& done) {
                      // The mask is hidden before OnFinish reports the end, so the step leaves no
                      // hole on screen when the guide is done.
                      HideMask(true);
                      OnFinish(done);
                  }});
    }
    void Next() {
        // The callback is moved to a local and the member cleared before the call, because the
        // call runs the last step and ends the guide. A second Next then finds nothing to call.
        auto next = std::move(pending);
        pending = nullptr;
        if (next) next();
    }
};

namespace {

using Engine::Vector2;
using Engine::Vector4;
using TK::Defined::AnchorPointType;

// `anchor` is the point of the area that is placed, `rel` the point of the parent it is placed
// from, and `position` the offset between them. The defaults centre the area on its parent.
AreaInfo Area(Vector2 size, Vector2 position = {}, Vector2 anchor = {0.5f, 0.5f}, Vector2 rel = {0.5f, 0.5f}) {
    AreaInfo a;
    a.size = size;
    a.position = position;
    a.anchorPoint = anchor;
    a.relAnchorPoint = rel;
    return a;
}

TEST(MaskGeometry, OuterHoleClampAndClickRectangle) {
    const Vector2 screen{1080, 2340}, centre{0.5f, 0.5f};
    struct Case {
        const char* what;
        AreaInfo inner;
        Vector2 innerMin, innerMax;
        Vector4 click;
    };
    // Drawn corners are measured from the screen's centre, click rectangles in pixels from the
    // lower-left corner, as minimum x, y and maximum x, y. The centred hole begins at (-100, -50),
    // which becomes (-100 + 540, -50 + 1170) = (440, 1120). The hole at x -600 would span -700 to
    // -500: it is drawn from -540, 40 units wide, yet its click rectangle runs from 0 to 200.
    const std::vector<Case> cases{
        {"centred hole", Area({200, 100}), {-100, -50}, {100, 50}, {440, 1120, 640, 1220}},
        {"hole by its lower-left corner", Area({200, 100}, {-540, -1170}, {0, 0}), {-540, -1170}, {-340, -1070},
         {0, 0, 200, 100}},
        // Hanging off the left edge: drawn clipped, clicked at full size from the clamped corner.
        {"partly outside", Area({200, 100}, {-600, 0}), {-540, -50}, {-500, 50}, {0, 1120, 200, 1220}},
        {"zero hole at the centre (full-screen block)", Area({0, 0}, {}, {0, 0}), {0, 0}, {0, 0},
         {540, 1170, 540, 1170}},
    };
    for (const Case& c : cases) {
        const MaskGeometry g = ComputeMaskGeometry(screen, centre, Area(screen), c.inner);
        // The outer area is the whole screen in each case, so its corners stay at half of 1080 x
        // 2340 whatever the hole does.
        EXPECT_EQ(g.outerMin, (Vector2{-540, -1170})) << c.what;
        EXPECT_EQ(g.outerMax, (Vector2{540, 1170})) << c.what;
        EXPECT_EQ(g.innerMin, c.innerMin) << c.what;
        EXPECT_EQ(g.innerMax, c.innerMax) << c.what;
        EXPECT_EQ(g.clickRect.x, c.click.x) << c.what;
        EXPECT_EQ(g.clickRect.y, c.click.y) << c.what;
        EXPECT_EQ(g.clickRect.z, c.click.z) << c.what;
        EXPECT_EQ(g.clickRect.w, c.click.w) << c.what;
    }
    // Both corners belong to the rectangle. The two failing points lie one pixel left of x 440 and
    // one pixel above y 1220.
    const Vector4 r{440, 1120, 640, 1220};
    EXPECT_TRUE(InsideClickRect(r, {440, 1120}));
    EXPECT_TRUE(InsideClickRect(r, {640, 1220}));
    EXPECT_FALSE(InsideClickRect(r, {439, 1170}));
    EXPECT_FALSE(InsideClickRect(r, {540, 1221}));
}

TEST(MaskGeometry, AnchorPointTypes) {
    AreaInfo a;
    // Setting a type changes no point by itself; the matching handler has to be called to turn it
    // into coordinates.
    a.relAnchorPointType = AnchorPointType::TopRight;
    a.OnRelAnchorPointTypeChanged();
    a.anchorPointType = AnchorPointType::BottomCenter;
    a.OnAnchorPointTypeChanged();
    EXPECT_EQ(a.relAnchorPoint, (Vector2{1, 1}));
    EXPECT_EQ(a.anchorPoint, (Vector2{0.5f, 0}));
    // With the Custom type the handler must leave a point set by hand alone.
    a.anchorPoint = {0.2f, 0.3f};
    a.anchorPointType = AnchorPointType::Custom;
    a.OnAnchorPointTypeChanged();
    EXPECT_EQ(a.anchorPoint, (Vector2{0.2f, 0.3f}));
}

// An item store kept in a map, where owning an item means that its id has an entry, not that its
// count is above zero. It belongs to the fixture and not to the manager, so what a guide granted
// is still there after StartManager builds a new manager.
class MemoryItems final : public TK::GameBase::IItemUpdater {
    ENGINE_TYPE(MemoryItems, TK::GameBase::IItemUpdater)
public:
    std::map<std::int32_t, std::int32_t> counts;
    TK::GameBase::ItemBase* GetItem(std::int32_t) const override { return nullptr; }
    bool HasItem(std::int32_t id) const override { return counts.contains(id); }
    std::int32_t ItemCount(std::int32_t id) const override { return HasItem(id) ? counts.at(id) : 0; }
    // An id without an entry starts at 0, so adding also makes the item owned.
    void AddItem(std::int32_t id, std::int32_t num) override { counts[id] += num; }
    // Makes the item owned with count 0 and leaves the count of an item already present as it is.
    void UnlockItem(std::int32_t id) override { counts.try_emplace(id, 0); }
    void Acquire(const TK::GameBase::ItemParams*) override {}
    // There is no floor and no ownership test: the count can drop below zero, and the entry
    // remains, so HasItem stays true.
    void ConsumeItem(std::int32_t id, std::int32_t num) override { counts[id] -= num; }
};

// Puts a mask over two counting buttons: `target`, which the tests highlight, and `outside`, which
// should get no taps while the mask is up. One canvas unit is one pixel, so world corners can be
// compared directly with tap positions.
class GuideTest : public Testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The templates are added to a copy of the catalogue, which then replaces the current one.
        // This has to happen before a manager starts, since the guide records name these templates
        // as their prefabs.
        Engine::AssetCatalogue catalogue = Db().Catalogue();
        for (const char* name : {"GuideA", "GuideB", "GuideC"}) {
            std::string why;
            ASSERT_TRUE(catalogue.Add({std::string("test-") + name, std::string("testdata/guides/") + name, "Template",
                                       std::string("testdata/guides/") + name + ".json"},
                                      &why))
                << why;
        }
        Db().SetCatalogue(std::move(catalogue));

        Engine::RectTransform& maskRect = Stretch(Make("HighlightMask"));
        mask = &maskRect.GetGameObject().AddComponent<HighlightMask>();
        mask->maskColor = {0, 0, 0, 0.5f};
        mask->fadeDuration = 0.3f;
        // Added to the hole's size, so the outline reaches 10 units past it on each side.
        mask->innerAreaOutLineSizeIncrement = {20, 20};
        Engine::RectTransform& hand = Make("Hand", {100, 120}, &maskRect);
        mask->hand = &hand.GetGameObject().AddComponent<Engine::Image>();
        // The hand and the outline are decoration. As raycast targets they could take taps meant
        // for the hole.
        mask->hand.Get()->SetRaycastTarget(false);
        Engine::RectTransform& outline = Make("Outline", {10, 10}, &maskRect);
        mask->imgInnerAreaOutLine = &outline.GetGameObject().AddComponent<Engine::Image>();
        mask->imgInnerAreaOutLine.Get()->SetRaycastTarget(false);

        outside = &Make("Outside", {300, 200});
        outside->SetAnchoredPosition({0, -970});  // centred on (540, 200)
        outside->GetGameObject().AddComponent<Engine::Image>();
        outside->GetGameObject().AddComponent<Engine::Button>().onClick.AddListener([this] { ++outsideTaps; });
        target = &Make("Target", {200, 100});
        // Centres the target on (240, 1770), so its rectangle runs from (140, 1720) to (340,
        // 1820), well clear of the outside button.
        target->SetAnchoredPosition({-300, 600});
        target->GetGameObject().AddComponent<Engine::Image>();
        target->GetGameObject().AddComponent<Engine::Button>().onClick.AddListener([this] { ++targetTaps; });
        // The last sibling is drawn on top and gets raycasts first; created before the two
        // buttons, the mask would otherwise lie under them.
        mask->GetGameObject().GetTransform().SetAsLastSibling();

        // Both bindings must exist before StartManager injects the manager, so that the guides
        // work on this mask and this store.
        Shell().Bind<HighlightMask>().FromInstance(mask);
        Shell().Bind<TK::GameBase::IItemUpdater>().FromInstance(&items);
        Frames(2);
    }
    void TearDown() override {
        // The manager goes first, while the mask and the scene its guides may still hold blocked
        // are alive for their cleanup.
        if (managerObject) Engine::DestroyImmediate(*managerObject);
        ShellTest::TearDown();
    }

    Vector2 Screen(Vector2 fromLowerLeft) const { return fromLowerLeft; }  // 1 unit = 1 pixel here
    // True if the mask would swallow a tap at `p`. False means either that the mask is hidden or
    // that the point lies in the hole.
    bool Catches(Vector2 p) const { return mask->Shown() && mask->IsRaycastLocationValid(p, nullptr); }
    Vector4 TargetRect() const {
        // Corner 0 is the lower left and corner 2 the upper right, which gives the same layout as
        // the mask's click rectangle.
        const auto c = target->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }

    // Call this before StartManager. A failing ASSERT in here leaves just this helper; the calling
    // test goes on.
    void AddGuide(std::int32_t id, const std::string& prefab, bool forceFinish, bool enabled = true) {
        auto config = std::make_unique<Config::NewbieGuideConfig>();
        config->Id = id;
        config->PfbGuide = prefab;
        config->ForceFinish = forceFinish;
        config->IsEnabled = enabled;
        ASSERT_TRUE(Configs().AddConfig(std::move(config)));
    }
    // Stands for a start of the game, or a restart when a manager already exists. The earlier
    // manager is destroyed together with its guides, so references to them must not be used
    // afterwards.
    NewbieGuideManager& StartManager() {
        if (managerObject) Engine::DestroyImmediate(*managerObject);
        managerObject = &Engine::GameObject::Create("NewbieGuideManager");
        // Kept inactive until injection is done, so that the component does not wake without its
        // dependencies.
        managerObject->SetActive(false);
        auto& manager = managerObject->AddComponent<NewbieGuideManager>();
        Shell().InjectGameObject(*managerObject);
        managerObject->SetActive(true);
        Frames(2);
        return manager;
    }
    // Entries whose guide has been destroyed are skipped, so the result can be shorter than the
    // manager's list.
    std::vector<std::int32_t> GuideIds(const NewbieGuideManager& m) const {
        std::vector<std::int32_t> ids;
        for (const auto& g : m.Guides())
            if (g.Get()) ids.push_back(g.Get()->Config()->Id);
        return ids;
    }
    // The index counts the manager's raw list, dead entries included. The result is null past the
    // end, for a dead entry, or for a guide of another class.
    StepGuide* Guide(const NewbieGuideManager& m, std::size_t i) const {
        return i < m.Guides().size() ? dynamic_cast<StepGuide*>(m.Guides()[i].Get()) : nullptr;
    }

    HighlightMask* mask = nullptr;
    Engine::RectTransform* target = nullptr;
    Engine::RectTransform* outside = nullptr;
    int targetTaps = 0;
    int outsideTaps = 0;
    MemoryItems items;
    Engine::GameObject* managerObject = nullptr;
    Engine::Testing::PointerDriver pointer;
};

TEST_F(GuideTest, MaskPassesTapsThroughTheHoleOnly) {
    mask->Show(*target, true);
    Frames(3);
    const Vector4 hole = TargetRect();
    // The hole must match the target's own corners. With the target at (140, 1720) to (340, 1820),
    // the probes below let (140, 1720) through and catch (139, 1720).
    EXPECT_EQ(mask->InnerAreaAbsolute().x, hole.x);
    EXPECT_EQ(mask->InnerAreaAbsolute().w, hole.w);
    // The edge passes, one unit outside is caught.
    EXPECT_FALSE(Catches({hole.x, hole.y}));
    EXPECT_FALSE(Catches({hole.z, hole.w}));
    EXPECT_TRUE(Catches({hole.x - 1, hole.y}));
    EXPECT_TRUE(Catches({hole.z, hole.w + 1}));

    // Through the real input: a tap outside is swallowed, one on the target goes through.
    pointer.TapAt({540, 200});
    EXPECT_EQ(outsideTaps, 0);
    pointer.Tap(target->GetGameObject());
    EXPECT_EQ(targetTaps, 1);

    // Hidden (animated): nothing is caught at once, while the fade still shows.
    mask->Hide(true);
    // Shown turns false at once on an animated hide, while the colour's alpha is still above zero.
    // Blocking therefore follows Shown and not what is drawn.
    EXPECT_FALSE(mask->Shown());
    EXPECT_GT(mask->DrawColor().a, 0.f);
    pointer.TapAt({540, 200});
    EXPECT_EQ(outsideTaps, 1);
}

TEST_F(GuideTest, BlockFullScreenLeavesOnlyTheCentrePoint) {
    // The full-screen block is a hole of zero size at the centre. As edges belong to the hole, the
    // single point (540, 1170) still passes.
    mask->BlockFullScreen(false, false);
    Frame();
    EXPECT_FALSE(Catches({540, 1170}));
    EXPECT_TRUE(Catches({541, 1170}));
    EXPECT_TRUE(Catches({540, 1169}));
    mask->BlockFullScreen(true, false);
    // With the first flag set the mask is fully transparent but catches taps all the same.
    EXPECT_EQ(mask->DrawColor().a, 0.f);
    EXPECT_TRUE(Catches({100, 100}));
}

TEST_F(GuideTest, FadeInReachesTheMaskColourAndAnimatedHideDoesNotUndoANewShow) {
    mask->Show(*target, true);
    EXPECT_EQ(mask->DrawColor().a, 0.f);
    // Thirty frames are about half a second, longer than the 0.3 second fade, so the alpha has
    // reached that of maskColor.
    Frames(30);
    EXPECT_FLOAT_EQ(mask->DrawColor().a, 0.5f);
    mask->Hide(true);
    // Two frames leave the hide's fade unfinished when the new Show arrives. If the old fade were
    // still to complete, it would hide the mask or lower its alpha during the 40 frames that
    // follow.
    Frames(2);
    mask->Show(*target, false);
    Frames(40);  // past the hide's fade
    EXPECT_TRUE(mask->Shown());
    EXPECT_FLOAT_EQ(mask->DrawColor().a, 0.5f);
    EXPECT_FALSE(Catches({TargetRect().x, TargetRect().y}));
    EXPECT_TRUE(Catches({10, 10}));
}

TEST_F(GuideTest, HandAndTextBesideTheHoleTwoFramesLate) {
    Engine::GameObject& hand = mask->hand.Get()->GetGameObject();
    const Vector4 hole = TargetRect();
    struct Case {
        Direction dir;
        Vector2 lowerLeft;  // of the hand, spacing 30
        bool bobs;
    };
    // With the hole at (140, 1720) to (340, 1820) and a hand of 100 x 120, Left gives x = 140 - 30
    // - 100 = 10 and y = 1770 - 60 = 1710, and Up gives (190, 1850). The value 7 names no
    // direction: the hand is placed as for Up but does not bob.
    const std::vector<Case> cases{
        {Direction::Left, {hole.x - 30 - 100, (hole.y + hole.w) / 2 - 60}, true},
        {Direction::Right, {hole.z + 30, (hole.y + hole.w) / 2 - 60}, true},
        {Direction::Down, {(hole.x + hole.z) / 2 - 50, hole.y - 30 - 120}, true},
        {Direction::Up, {(hole.x + hole.z) / 2 - 50, hole.w + 30}, true},
        {static_cast<Direction>(7), {(hole.x + hole.z) / 2 - 50, hole.w + 30}, false},
    };
    for (const Case& c : cases) {
        mask->Show(*target, false);
        mask->ShowHand(c.dir, 30);
        // The hand must stay hidden right after the call and through the first frame, and appear
        // with the second. The loop repeats this with a hand left visible by the previous case, so
        // Show or ShowHand has to hide it again.
        EXPECT_FALSE(hand.ActiveSelf()) << static_cast<int>(c.dir);
        Frame();
        EXPECT_FALSE(hand.ActiveSelf()) << static_cast<int>(c.dir);
        Frame();
        ASSERT_TRUE(hand.ActiveSelf()) << static_cast<int>(c.dir);
        // The rotation turns the drawn hand; its rect's own corner is what is placed.
        const Engine::Vector3 ll = hand.GetRectTransform()->Position() -
                                   Engine::Vector3{50, 60, 0};
        // (a bob has moved it by at most one frame's step)
        EXPECT_NEAR(ll.x, c.lowerLeft.x, 1) << static_cast<int>(c.dir);
        EXPECT_NEAR(ll.y, c.lowerLeft.y, 1) << static_cast<int>(c.dir);
        EXPECT_EQ(mask->HandBobbing(), c.bobs) << static_cast<int>(c.dir);
    }
    // The guides' form: the hand's top-left corner at handPivot of the hole.
    mask->Show(*target, false);
    Engine::GameObject& outline = mask->imgInnerAreaOutLine.Get()->GetGameObject();
    // The first pair picks the hand's top-left corner, the second the point of the hole it goes
    // to: (140 + 0.9 * 200, 1720 + 0.1 * 100) = (320, 1730). The rect's own position is its
    // centre, hence the 50 and 60 in the checks below.
    mask->ShowHand({0, 1}, {0.9f, 0.1f}, {0, 0}, true, Direction::Up);
    Frames(2);
    const Engine::Vector3 p = hand.GetTransform().Position();
    EXPECT_NEAR(p.x - 50, hole.x + 0.9f * 200, 1);
    EXPECT_NEAR(p.y + 60, hole.y + 0.1f * 100, 1);
    ASSERT_TRUE(outline.ActiveSelf());
    const auto o = outline.GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(o[0].x, hole.x - 10, 0.01f);
    EXPECT_NEAR(o[2].y, hole.w + 10, 0.01f);
    // Hide stops a placement still pending: the hand stays hidden.
    mask->Show(*target, false);
    // The placement is still waiting for its frames when Hide comes, and three frames are enough
    // for it to have shown the hand if Hide had not cancelled it.
    mask->ShowHand(Direction::Up, 0);
    mask->Hide(false);
    Frames(3);
    EXPECT_FALSE(hand.ActiveSelf());
    EXPECT_FALSE(outline.ActiveSelf());
}

TEST_F(GuideTest, HighlighterTapOnlyAfterBothFades) {
    Engine::RectTransform& panel = Stretch(Make("Panel"));
    panel.GetGameObject().SetActive(false);  // fields are set before it wakes, as a template's are
    Engine::RectTransform& bg = Stretch(Make("Backdrop", {}, &panel));
    Engine::RectTransform& content = Stretch(Make("Content", {}, &panel));
    Engine::RectTransform& finish = Make("Finish", {300, 132}, &content);
    auto& h = panel.GetGameObject().AddComponent<NewbieGuideHighlighter>();
    h.imgBackground = &bg.GetGameObject().AddComponent<Engine::Image>();
    h.btnFinish = &finish.GetGameObject().AddComponent<Engine::Button>();
    finish.GetGameObject().AddComponent<Engine::Image>();
    h.cg = &content.GetGameObject().AddComponent<Engine::CanvasGroup>();
    h.cg.Get()->SetAlpha(0);
    h.bgFadeDuration = 0.5f;
    h.cgFadeDuration = 0.5f;
    panel.GetGameObject().SetActive(true);
    Frame();
    // Waking alone hides the finish button, before Run has been called.
    EXPECT_FALSE(finish.GetGameObject().ActiveSelf());

    int finished = 0;
    h.Run([&] { ++finished; });
    Frames(40);  // 0.66 s: the backdrop has faded, the content not yet
    // The backdrop stops at 128 of 255, about half opaque, and not at full alpha.
    EXPECT_NEAR(h.imgBackground.Get()->GetAlpha(), 128 / 255.f, 1e-4);
    EXPECT_FALSE(finish.GetGameObject().ActiveSelf());
    pointer.TapAt({540, 200});
    EXPECT_EQ(outsideTaps, 0);  // the backdrop catches taps
    // Now about 70 frames, or 1.17 seconds, have passed. The two fades of 0.5 seconds run one
    // after the other, so both are over.
    Frames(30);
    ASSERT_TRUE(finish.GetGameObject().ActiveSelf());
    pointer.Tap(finish.GetGameObject());
    EXPECT_EQ(finished, 1);
    // One tap ends it: the button is hidden again and the backdrop stops catching taps, so the
    // screen below is usable.
    EXPECT_FALSE(finish.GetGameObject().ActiveSelf());
    EXPECT_FALSE(h.imgBackground.Get()->RaycastTarget());

    // Without a backdrop fade the alpha is set in the same frame as Run.
    h.bgFadeDuration = 0;
    h.Run({});
    Frame();
    EXPECT_NEAR(h.imgBackground.Get()->GetAlpha(), 128 / 255.f, 1e-4);
}

TEST_F(GuideTest, DrawnLinesWithNoneOneAndThreePoints) {
    struct Case {
        std::vector<Vector4> points;
        int segments;
    };
    // Fewer than two points make no segment, so the empty and the single-point case must draw
    // nothing; three points make two segments.
    const std::vector<Case> cases{{{}, 0}, {{{1, 1, 0, 0}}, 0}, {{{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}, 2}};
    for (const Case& c : cases) {
        Engine::RectTransform& rect = Make("Lines");
        auto& lines = rect.GetGameObject().AddComponent<DrawLines>();
        lines.targetImage = &rect.GetGameObject().AddComponent<Engine::Image>();
        lines.points = c.points;
        lines.drawLineSpeed = 10;
        Frame();
        Engine::RoutineHandle drawing = lines.Draw();
        Frames(30);
        // The routine has to end by itself in each case, also when there is nothing to draw.
        EXPECT_FALSE(drawing.IsRunning());
        if (c.segments == 0) {
            EXPECT_EQ(lines.Handed(), 0) << c.points.size();
        } else {
            EXPECT_GT(lines.Handed(), 0);
            // When drawing has ended, the material holds the real end points: the third point's y
            // and the second point's x are both 1.
            EXPECT_NEAR(lines.OwnMaterial()->GetVector(DrawLines::LineName(2)).y, 1, 1e-4);
            EXPECT_NEAR(lines.OwnMaterial()->GetVector(DrawLines::LineName(1)).x, 1, 1e-4);
            // The material counts points, so this is 3 although there are two segments.
            EXPECT_EQ(lines.OwnMaterial()->GetFloat(DrawLines::LineCount), 3.f);
        }
        lines.Clear();
        // Clear sets the x of every entry to -1, which none of the points in the cases uses.
        for (const Vector4& p : lines.InPoints()) EXPECT_EQ(p.x, -1.f);
        // Each case gets a fresh object, so no material or point carries over into the next.
        Engine::DestroyImmediate(rect.GetGameObject());
    }
}

TEST_F(GuideTest, WaitShowIgnoresOtherClassesAndANewWaitReplacesThePending) {
    Engine::GameObject& plain = MakeTemplate("Plain");
    Engine::GameObject& custom = MakeTemplate<TK::GameBase::Testing::DialogTestCustom>("Custom");
    Engine::GameObject& waiter = Engine::GameObject::Create("Waiter");
    auto& wait = waiter.AddComponent<NewbieGuideWaitDialog>();
    wait.SetUIManager(Manager());
    std::vector<std::string> heard;
    // Two waits for the same class are set in a row; the second replaces the first, so "first"
    // must never be heard.
    wait.WaitShow<TK::GameBase::Testing::DialogTestCustom>([&] { heard.push_back("first"); });
    wait.WaitShow<TK::GameBase::Testing::DialogTestCustom>([&] { heard.push_back("second"); });
    Manager().ShowModalPrefab(plain, false, {}, Option::Invisible);
    EXPECT_TRUE(heard.empty());
    auto shown = Manager().ShowModalPrefab(custom, false, {}, Option::Invisible);
    // No frame runs between the show and this check: the callback comes during ShowModalPrefab
    // itself.
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(wait.WaitingShow());
    // A derived class counts; the wait was single-shot.
    wait.WaitHide<TK::GameBase::Testing::DialogTestRecorder>([&] { heard.push_back("hide"); });
    shown->Dialog.Get()->Hide();
    // The dialog that was waited for is shown a second time. If the show wait had survived its
    // first hit, another "second" would be heard.
    Manager().ShowModalPrefab(custom, false, {}, Option::Invisible);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "hide"}));
    Engine::DestroyImmediate(waiter);
}

TEST_F(GuideTest, BlockInsideAndOutsideAScrollView) {
    // The row lies inside this scroll view and the fixture's target outside it, so blocking for
    // each in turn shows which of them switches scrolling off.
    Engine::RectTransform& list = Make("List", {600, 800});
    auto& scroll = list.GetGameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& row = Make("Row", {200, 100}, &list);
    row.GetGameObject().AddComponent<Engine::Image>();
    Engine::GameObject& guideObject = Engine::GameObject::Create("Guide");
    auto& guide = guideObject.AddComponent<StepGuide>();
    struct Case {
        Engine::GameObject* target;
        bool scrollOff;
    };
    for (const Case& c : {Case{&row.GetGameObject(), true}, Case{&target->GetGameObject(), false}}) {
        // The canvas's group stops raycasts for everything under it, and the target's own group
        // ignores its parents, which leaves the target as the part that can still be tapped.
        guide.BlockOtherRaycast(*c.target);
        auto* canvasGroup = TheCanvas().GetGameObject().GetComponent<Engine::CanvasGroup>();
        ASSERT_NE(canvasGroup, nullptr);
        EXPECT_FALSE(canvasGroup->BlocksRaycasts());
        EXPECT_TRUE(c.target->GetComponent<Engine::CanvasGroup>()->IgnoreParentGroups());
        // A scroll view around the target is disabled as well and remembered in BlockedComponents,
        // from which the cancel can restore it. For the target outside, the list stays empty.
        EXPECT_EQ(scroll.IsEnabled(), !c.scrollOff);
        EXPECT_EQ(guide.BlockedComponents().size(), c.scrollOff ? 1u : 0u);
        // Cancelling undoes each change checked above and forgets the target, so the next case
        // starts from an unblocked canvas.
        guide.CancelBlockOtherRaycast();
        EXPECT_TRUE(canvasGroup->BlocksRaycasts());
        EXPECT_FALSE(c.target->GetComponent<Engine::CanvasGroup>()->IgnoreParentGroups());
        EXPECT_TRUE(scroll.IsEnabled());
        EXPECT_EQ(guide.BlockedTarget(), nullptr);
    }
    Engine::DestroyImmediate(guideObject);
}

TEST_F(GuideTest, ManagerCreatesUnownedEnabledGuidesInAscendingOrder) {
    // The ids are added out of order on purpose. Of the four, 106002002 is disabled and 106002004
    // already owned, which leaves 106002001 and 106002003, sorted by id.
    AddGuide(106002003, "testdata/guides/GuideC", true);
    AddGuide(106002001, "testdata/guides/GuideA", true);
    AddGuide(106002002, "testdata/guides/GuideB", true, /*enabled=*/false);
    AddGuide(106002004, "testdata/guides/GuideA", false);
    items.counts[106002004] = 1;
    NewbieGuideManager& manager = StartManager();
    EXPECT_EQ(GuideIds(manager), (std::vector<std::int32_t>{106002001, 106002003}));
    StepGuide* first = Guide(manager, 0);
    ASSERT_NE(first, nullptr);
    // The guides are children of the manager's object, so destroying that object takes them along.
    EXPECT_EQ(first->GetGameObject().GetParent(), managerObject);

    // Writing the value it has changes nothing.
    manager.SetIsEnabled(true);
    // The same pointer and a setup count of 1 show that the guide was neither rebuilt nor set up
    // again.
    EXPECT_EQ(Guide(manager, 0), first);
    EXPECT_EQ(first->setups, 1);
}

TEST_F(GuideTest, ForceFinishOnAndOffAcrossARestart) {
    AddGuide(106002001, "testdata/guides/GuideA", true);
    AddGuide(106002003, "testdata/guides/GuideC", false);
    {
        // The braces end this reference before the second StartManager destroys the manager it
        // refers to.
        NewbieGuideManager& manager = StartManager();
        Guide(manager, 0)->BeginGuide();
        Guide(manager, 1)->BeginGuide();
        Frame();
        // Off: owned from its start; on: not before its end.
        EXPECT_EQ(items.ItemCount(106002003), 1);
        EXPECT_EQ(items.ItemCount(106002001), 0);
        EXPECT_TRUE(mask->Shown());
    }
    // The game closes during both: only the ForceFinish guide comes back, waiting again.
    NewbieGuideManager& manager = StartManager();
    // Destroying a manager in the middle of a guide must also take the mask down, although no
    // guide reached its end.
    EXPECT_FALSE(mask->Shown());
    ASSERT_EQ(GuideIds(manager), (std::vector<std::int32_t>{106002001}));
    StepGuide* again = Guide(manager, 0);
    EXPECT_FALSE(again->Running());
    again->BeginGuide();
    // Finishing the one remaining step grants the item and removes the guide from the manager's
    // list.
    again->Next();
    Frame();
    EXPECT_EQ(items.ItemCount(106002001), 1);
    EXPECT_TRUE(manager.Guides().empty());
    EXPECT_FALSE(mask->Shown());
    // Both items are owned by now, so a further start creates no guide.
    EXPECT_EQ(StartManager().Guides().size(), 0u);
}

TEST_F(GuideTest, SwitchedOffWhileRunningLeavesNothingBlocked) {
    AddGuide(106002001, "testdata/guides/GuideA", true);
    NewbieGuideManager& manager = StartManager();
    StepGuide* guide = Guide(manager, 0);
    guide->BeginGuide();
    Frames(2);
    ASSERT_TRUE(mask->Shown());
    // Confirms that something is blocked before the switch; without it the checks after
    // SetIsEnabled(false) would prove little.
    ASSERT_EQ(guide->BlockedTarget(), &target->GetGameObject());
    manager.SetIsEnabled(false);
    Frame();
    EXPECT_FALSE(mask->Shown());
    EXPECT_TRUE(TheCanvas().GetGameObject().GetComponent<Engine::CanvasGroup>()->BlocksRaycasts());
    EXPECT_FALSE(target->GetComponent<Engine::CanvasGroup>()->IgnoreParentGroups());
    // Switching off is not finishing. The item is not granted, which is why switching on again
    // below creates the guide anew.
    EXPECT_EQ(items.ItemCount(106002001), 0);
    pointer.TapAt({540, 200});
    EXPECT_EQ(outsideTaps, 1);
    manager.SetIsEnabled(true);
    EXPECT_EQ(GuideIds(manager), (std::vector<std::int32_t>{106002001}));
}

TEST_F(GuideTest, BadInputGivesOneErrorAndNothingStaysBlocked) {
    // SetUp registers no template under this name, so the manager has to skip this record and
    // still create the next one.
    AddGuide(106002001, "testdata/guides/Missing", true);
    AddGuide(106002003, "testdata/guides/GuideC", true);
    NewbieGuideManager& manager = StartManager();
    ASSERT_EQ(GuideIds(manager), (std::vector<std::int32_t>{106002003}));
    StepGuide* guide = Guide(manager, 0);
    // Set after creation but before BeginGuide, so the first step looks for an object that does
    // not exist and abandons the guide.
    guide->target = "NoSuchObject";
    guide->BeginGuide();
    Frame();
    EXPECT_FALSE(mask->Shown());
    EXPECT_TRUE(manager.Guides().empty());
    EXPECT_EQ(items.ItemCount(106002003), 0);  // tried again at the next start
    EXPECT_EQ(GuideIds(StartManager()), (std::vector<std::int32_t>{106002003}));
}


TEST(ClueHand, MiddleCharacterOfTheFirstRangeAtItsLinesTop) {
    // Two lines: characters 0..7 on the first (top 100), 8..19 on the second (top 50).
    std::vector<Engine::UILineInfo> lines(2);
    lines[0].startCharIdx = 0, lines[0].topY = 100;
    lines[1].startCharIdx = 8, lines[1].topY = 50;
    // One entry more than the 20 characters the layout is told it has, so an index past the text
    // cannot be noticed by the array's size alone.
    std::vector<Engine::UICharInfo> chars(21);
    // The x restarts every eight characters: character 12 is at 12 % 8 * 10 = 40, character 19 at
    // 30.
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i].cursorPos = {static_cast<float>(i % 8) * 10, 0};
    Clue::TextLayout layout{lines, chars, 20, {}};
    struct Case {
        Clue::HighlightRange range;
        float ppu;
        int character;
        Vector2 point;
    };
    // Half the length is rounded down. For {18, 3} the character is 18 + 1 = 19, on the second
    // line, at x 30 and top 50; divided by 2 pixels per unit this gives (15, 25).
    const std::vector<Case> cases{
        {{10, 5}, 1, 12, {40, 50}},   // start 10, length 5: character 12
        {{2, 3}, 1, 3, {30, 100}},
        {{18, 3}, 2, 19, {15, 25}},   // on the last line, its top; divided by pixels per unit
        {{0, 1}, 1, 0, {0, 100}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClueHandCharacter(c.range), c.character);
        // The second range would give character 1. It must not influence the result, as the first
        // range alone decides.
        const Clue::HighlightRange ranges[] = {c.range, {0, 2}};
        const auto point = ClueHandPoint(layout, c.ppu, ranges);
        ASSERT_TRUE(point.has_value()) << c.character;
        EXPECT_EQ(*point, c.point) << c.character;
    }
    EXPECT_FALSE(ClueHandPoint(layout, 1, {}).has_value());  // a clue text without a range
    // The middle of this range is 30 + 2 = 32, beyond the 20 characters, so there is no point to
    // give.
    const Clue::HighlightRange past[] = {{30, 4}};
    EXPECT_FALSE(ClueHandPoint(layout, 1, past).has_value());
}

TEST_F(GuideTest, ScheduleGuideDimsTheDesktopWithItsHoleOverTheAppIcon) {
    const Config::AppConfig& app = AppOf(Testing::kStubApp);
    // The icon carries the app record's Name, because that is how the guide finds it.
    Engine::RectTransform& iconRect = Make(app.Name, {200, 240});
    iconRect.SetAnchoredPosition({200, -400});
    iconRect.GetGameObject().AddComponent<App::UIAppIcon>();
    Engine::RectTransform& press = Stretch(Make("Press", {}, &iconRect));
    press.GetGameObject().AddComponent<Engine::Image>();
    int iconTaps = 0;
    press.GetGameObject().AddComponent<Engine::Button>().onClick.AddListener([&] { ++iconTaps; });
    // The icon was created after the fixture ordered the mask, so the mask has to be moved to the
    // top once more.
    mask->GetGameObject().GetTransform().SetAsLastSibling();

    struct Run {
        bool ownedAtCreation;
    };
    // The first round owns the app before the guide is set up; the second has to wait for the app
    // to be picked.
    for (const Run r : {Run{true}, Run{false}}) {
        items.counts.clear();
        if (r.ownedAtCreation) items.counts[app.Id] = 1;
        Engine::GameObject& go = Engine::GameObject::Create("ScheduleGuide");
        // Stays inactive while the components are wired together and Construct has supplied the
        // mask and the items.
        go.SetActive(false);
        go.AddComponent<Support::Notification::NotificationAgent>();
        auto& wait = go.AddComponent<NewbieGuideWaitDialog>();
        wait.SetUIManager(AppsManager());
        auto& guide = go.AddComponent<NewbieGuideSchedule>();
        guide.receiver = go.GetComponent<Support::Notification::NotificationAgent>();
        guide.waitDialog = &wait;
        guide.targetApp.SetTarget(&app);
        guide.Construct(*mask, items);
        go.SetActive(true);
        Config::NewbieGuideConfig config;
        config.Id = 106002001;
        guide.Setup(config);
        // Setup never starts the guide directly, not even when the app is owned; that takes a
        // frame.
        EXPECT_FALSE(guide.Running());
        if (!r.ownedAtCreation) {
            Frames(3);
            EXPECT_FALSE(guide.Running());  // waits for the app
            TK::GameBase::ItemBase other;
            // Picking some other item must not start the guide.
            other.SetItemId(101001001);
            TK::Notification::NotificationCenter::Instance().Publish(TK::Notification::NotifyKeys::kOnItemPicked,
                                                                     &other);
            Frame();
            EXPECT_FALSE(guide.Running());
            TK::GameBase::ItemBase picked;
            picked.SetItemId(app.Id);
            TK::Notification::NotificationCenter::Instance().Publish(TK::Notification::NotifyKeys::kOnItemPicked,
                                                                     &picked);
            // The matching pick does not start it within the Publish call either; the next frame
            // does.
            EXPECT_FALSE(guide.Running());
        }
        Frame();
        ASSERT_TRUE(guide.Running());
        EXPECT_TRUE(mask->Shown());
        EXPECT_FALSE(mask->hand.Get()->GetGameObject().ActiveSelf());
        Frames(2);
        EXPECT_TRUE(mask->hand.Get()->GetGameObject().ActiveSelf());  // two frames after the mask
        // The hole is measured against the pressable child, which is stretched over the icon.
        const auto c = press.GetWorldCorners();
        EXPECT_FALSE(Catches({c[0].x, c[0].y}));  // the hole's edge
        EXPECT_TRUE(Catches({c[0].x - 1, c[0].y}));
        pointer.TapAt({540, 200});
        EXPECT_EQ(outsideTaps, 0);
        pointer.Tap(press.GetGameObject());
        // iconTaps is not reset between the rounds, so the second round ends at 2.
        EXPECT_EQ(iconTaps, r.ownedAtCreation ? 1 : 2);
        // After the tap the guide does not end; it waits for a dialog to be shown.
        EXPECT_TRUE(wait.WaitingShow());
        // Destroyed in mid-guide, and before `config` leaves its scope, since the guide was set up
        // with a reference to it. The mask must go down with it.
        Engine::DestroyImmediate(go);
        EXPECT_FALSE(mask->Shown());
    }
}

TEST_F(GuideTest, GiftPackClaimedByTapGrantsOnceThenOnlyHides) {
    // Declared outside the loop: the claimed flag written in the first round is what the second
    // round finds.
    BusinessLogic::Storage::KeyValueMap<std::int32_t, bool> flags;
    Shell().Bind<FlagStore>().FromInstance(&flags);
    for (auto [id, name] : {std::pair{108001002, "金币"}, std::pair{108002001, "电池"}}) {
        auto currency = std::make_unique<Config::CurrencyConfig>();
        currency->Id = id;
        currency->Name = name;
        ASSERT_TRUE(Configs().AddConfig(std::move(currency)));
    }
    // The dialog is given a pointer to this list, so the list has to outlive both rounds.
    std::vector<Defined::CountingItem> contents;
    contents.emplace_back(Configs().GetConfig<TK::GameBase::BaseConfig>(108001002), 50);
    contents.emplace_back(Configs().GetConfig<TK::GameBase::BaseConfig>(108002001), 5);
    // The first round grants the items and the second should merely close. Granting twice would
    // leave 100 and 10 instead of the 50 and 5 checked below.
    for (int round = 0; round < 2; ++round) {
        int quits = 0;
        // The list is passed as a pointer to const by an explicit cast, because a std::any can be
        // read back just as the exact type it was given.
        Launcher()
            .Prepare(Defined::UiDialogType("UINewbieGiftPack"))
            .SetArguments({std::any(static_cast<const std::vector<Defined::CountingItem>*>(&contents))})
            .AddQuitCallback([&] { ++quits; })
            .Launch();
        Frames(60);
        auto* pack = Engine::FindObjectOfType<UINewbieGiftPack>();
        ASSERT_NE(pack, nullptr);
        ASSERT_NE(pack->Items(), nullptr) << pack->GetGameObject().GetFullName() << " " << pack->uiItems.size();
        Engine::GameObject* num = pack->GetGameObject().FindByPath("Card/Slot1/NumBg/Num");
        ASSERT_NE(num, nullptr);
        // Slots are numbered from 0, so Slot1 shows the second entry, whose count is 5.
        EXPECT_EQ(num->GetComponent<Engine::Text>()->GetText(), "5");
        Engine::GameObject* claim = pack->GetGameObject().FindByPath("Card/Claim");
        ASSERT_NE(claim, nullptr);
        claim->GetComponent<Engine::Button>()->Press();
        Frames(60);
        EXPECT_EQ(items.ItemCount(108001002), 50) << round;
        EXPECT_EQ(items.ItemCount(108002001), 5) << round;
        EXPECT_TRUE(flags.Get(Defined::StoreKey::NewbieGiftPackClaimed, false));
        // The quit callback must run once in each round, also in the one that grants nothing.
        EXPECT_EQ(quits, 1) << round;
        EXPECT_EQ(Engine::FindObjectOfType<UINewbieGiftPack>(), nullptr) << round;
    }
}

}  // namespace
}  // namespace Brevant::UI::Guide

// StepGuide is also injectable because its Construct takes the mask. MemoryItems has no Construct
// and is bound as a ready instance.
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::StepGuide);
ENGINE_INJECTABLE(Brevant::UI::Guide::StepGuide);
ENGINE_REGISTER_TYPE(Brevant::UI::Guide::MemoryItems);
