/*
 * Runs the recycling list and the grid in a test UI scene and compares what the rows show with the
 * models behind them. The fixture declares the size signal, then makes a spawn pool and an
 * inactive row template; MakeList builds a list from these while its viewport is inactive and
 * wakes it last. Tests then call Init, change models or scroll, and read back holders, cell
 * indices, dirty flags and pool counts. Loops that build one list per case destroy it before the
 * next, so cases share the bus and pool but no list.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/lists/OsaBaseCell.h"
#include "framework/lists/OsaBaseGridAdapter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaSignalInstaller.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/GameObject.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/testing/UiTestScene.h"

namespace TK::OsaExtensions {
namespace {

struct TextModel : OsaBaseModel {
    ENGINE_TYPE(TextModel, OsaBaseModel)
    explicit TextModel(std::string t = {}) : text(std::move(t)) {}
    std::string text;
};
// Adds no data: only its class differs, and that is what CachedType and CanPresentModelType go by.
struct PictureModel : TextModel {
    ENGINE_TYPE(PictureModel, TextModel)
    using TextModel::TextModel;
};

// Shows any TextModel (pictures included) and remembers what it drew.
class TextHolder : public OsaBaseViewsHolder {
    ENGINE_TYPE(TextHolder, OsaBaseViewsHolder)
public:
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<TextModel>(); }
    void UpdateViews(OsaBaseModel& model) override {
        // Links the cell to this holder and index; the cell index checks below rely on it.
        OsaBaseViewsHolder::UpdateViews(model);
        shown = static_cast<TextModel&>(model).text;
    }
    // The text at the last draw, not a view of the model, so a row that was reused without being
    // drawn again shows up as a mismatch.
    std::string shown;
};
// Shows pictures only.
class PictureHolder : public TextHolder {
    ENGINE_TYPE(PictureHolder, TextHolder)
public:
    // Narrower than the base: a TextHolder fits both kinds of row, since a PictureModel is a
    // TextModel, while a PictureHolder is refused for a plain text row.
    bool CanPresentModelType(const Engine::TypeInfo& type) const override { return type.IsA<PictureModel>(); }
};

class TextList : public OsaSimpleListView<TextModel, OsaSimpleListParams, TextHolder> {
    ENGINE_TYPE(TextList, OsaSimpleListView<TextModel, OsaSimpleListParams, TextHolder>)
};

// Picks the holder class from the model's class, as a chat list with several kinds of rows does.
class MixedList : public OsaBaseListView<TextModel, OsaSimpleListParams, TextHolder> {
    ENGINE_TYPE(MixedList, OsaBaseListView<TextModel, OsaSimpleListParams, TextHolder>)
protected:
    // The list casts its holders to TextHolder, so each class made here must derive from it.
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override {
        std::unique_ptr<TextHolder> vh;
        // Needs a model at itemIndex, so this list must not be reset to more rows than it has
        // models.
        if (ModelAt(itemIndex)->CachedType().IsA<PictureModel>()) {
            vh = std::make_unique<PictureHolder>();
        } else {
            vh = std::make_unique<TextHolder>();
        }
        // Has to be set before Init, which makes the root through this delegate.
        vh->InstantiateDelegate = SpawnFrom(Params().Pool);
        vh->Init(*Params().Prefab.Get(), *Params().content.Get(), itemIndex);
        return vh;
    }
};

using Models = std::vector<std::shared_ptr<TextModel>>;

Models Texts(std::initializer_list<const char*> texts) {
    Models out;
    for (const char* t : texts) out.push_back(std::make_shared<TextModel>(t));
    return out;
}
std::vector<std::string> TextsOf(const Models& models) {
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m->text);
    return out;
}

class OsaListTest : public Engine::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must come before a list wakes: Awake subscribes only if the signal is already declared.
        bus.DeclareSignal<OsaRequestSizeChangeSignal>();
        poolObject = &Engine::GameObject::Create("Pool");
        pool = &poolObject->AddComponent<Engine::SpawnPool>();
        Engine::RectTransform& row = Make("Row", {400, 100});
        row.GetGameObject().AddComponent<OsaBaseCell>();
        // The template itself stays hidden; Init activates the root made from it.
        row.GetGameObject().SetActive(false);
        prefab = &row.GetGameObject();
    }

    // A 400 x 1000 list of 100-tall rows 10 apart, woken with the bus injected.
    template <class L>
    L& MakeList(const std::string& name = "List", bool withPool = true) {
        Engine::RectTransform& viewport = Make(name, {400, 1000});
        // Waking copies the parameters to the platform list and subscribes to the bus, so the
        // object stays inactive until both are filled in.
        viewport.GetGameObject().SetActive(false);
        Engine::RectTransform& content = Make("Content", {400, 0}, &viewport);
        L& list = viewport.GetGameObject().AddComponent<L>();
        list.signalBus = &bus;
        list.Params().content = &content;
        list.Params().viewport = &viewport;
        list.Params().spacing = 10;
        list.Params().Prefab = prefab;
        if (withPool) list.Params().Pool = pool;
        // Awake runs here, with everything above in place. Init is left to the test.
        viewport.GetGameObject().SetActive(true);
        return list;
    }

    Engine::SignalBus bus;
    Engine::GameObject* poolObject = nullptr;
    Engine::SpawnPool* pool = nullptr;
    Engine::GameObject* prefab = nullptr;
};

TEST_F(OsaListTest, InitializeCallsBackAtOnceWhenReadyElseOnceWhenReady) {
    struct Case {
        const char* name;
        bool readyFirst;
        bool nullCallback;
    };
    // "ready" expects the call inside Initialize, "later" expects it only after Init, and "null"
    // checks that an empty callback is accepted and not invoked.
    for (const Case c : {Case{"ready", true, false}, Case{"later", false, false}, Case{"null", false, true}}) {
        SCOPED_TRACE(c.name);
        TextList& list = MakeList<TextList>();
        if (c.readyFirst) list.Init();
        int calls = 0;
        list.Initialize(c.nullCallback ? std::function<void()>() : [&calls] { ++calls; });
        EXPECT_EQ(calls, c.readyFirst ? 1 : 0);
        // For "ready" this is a second Init, which must not call back again: the count stays at 1.
        // For "later" it goes from 0 to 1.
        list.Init();
        Frame();
        EXPECT_EQ(calls, c.nullCallback ? 0 : 1);
        Engine::DestroyImmediate(list.GetGameObject());
    }
}

TEST_F(OsaListTest, ModelOperationsKeepModelsAndViewInStep) {
    struct Case {
        const char* name;
        std::function<void(TextList&)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"refresh copies", [](TextList& l) { l.RefreshItems(Texts({"a", "b", "c"})); }, {"a", "b", "c"}},
        {"refresh with its own items keeps them",
         [](TextList& l) {
             l.RefreshItems(Texts({"a", "b"}));
             // The argument is the list's own vector, which RefreshItems clears; without its copy
             // taken first, the result would be empty.
             l.RefreshItems(l.Items());
         },
         {"a", "b"}},
        {"append to empty", [](TextList& l) { l.AppendItem(std::make_shared<TextModel>("a")); }, {"a"}},
        {"insert one",
         [](TextList& l) {
             l.RefreshItems(Texts({"a", "c"}));
             l.InsertItem(std::make_shared<TextModel>("b"), 1);
         },
         {"a", "b", "c"}},
        {"insert several at the front",
         [](TextList& l) {
             l.RefreshItems(Texts({"c"}));
             l.InsertItems(Texts({"a", "b"}), 0);
         },
         {"a", "b", "c"}},
        {"remove",
         [](TextList& l) {
             l.RefreshItems(Texts({"a", "x", "y", "b"}));
             // Erases positions 1 and 2, "x" and "y", so "b" moves from 3 to 1 in both the models
             // and the view.
             l.RemoveItems(1, 2);
         },
         {"a", "b"}},
        {"bad indices change nothing",
         [](TextList& l) {
             l.RefreshItems(Texts({"a"}));
             // Index 5 is past the one valid end position, 1, so the insert is refused before the
             // models or the view are touched.
             l.InsertItem(std::make_shared<TextModel>("z"), 5);
             // 0 + 3 is more than the single model; the whole removal is refused, not cut down to
             // what exists.
             l.RemoveItems(0, 3);
         },
         {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextList& list = MakeList<TextList>();
        list.Init();
        c.act(list);
        EXPECT_EQ(TextsOf(list.Items()), c.expected);
        // Stops the case on a mismatch, because the loop below uses the view's count to index the
        // expected texts.
        ASSERT_EQ(list.GetItemsCount(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < list.GetItemsCount(); ++i) {
            auto* vh = static_cast<TextHolder*>(list.GetItemViewsHolderIfVisible(i));
            ASSERT_NE(vh, nullptr);
            EXPECT_EQ(vh->shown, c.expected[std::size_t(i)]);
            ASSERT_NE(vh->BaseCell(), nullptr);
            // Rows shifted by an insert or a removal are not drawn again, so their cells depend on
            // SyncCellIndices. After "remove", the cell of "b" must say 1, not 3.
            EXPECT_EQ(vh->BaseCell()->ItemIndex(), i);
        }
        Engine::DestroyImmediate(list.GetGameObject());
    }
}

TEST_F(OsaListTest, CalibratedScrollPositionIsZeroWhileTheContentFits) {
    struct Case {
        int rows;
        bool reportsZero;
    };
    // At 100 per row and 10 between, 3 rows take 320 and fit the 1000 viewport, while 30 rows take
    // 3290 and do not.
    for (const Case c : {Case{3, true}, Case{30, false}}) {
        SCOPED_TRACE(c.rows);
        TextList& list = MakeList<TextList>();
        list.Init();
        Models models;
        for (int i = 0; i < c.rows; ++i) models.push_back(std::make_shared<TextModel>(std::to_string(i)));
        list.RefreshItems(models);
        std::vector<double> reports;
        list.ScrollPositionChangedCalibrated.Add([&reports](double p) { reports.push_back(p); });
        for (double offset : {50.0, 120.0, 0.0}) list.SetContentOffset(offset);
        ASSERT_FALSE(reports.empty());
        for (double p : reports) {
            if (c.reportsZero) {
                EXPECT_EQ(p, 0.0);
            } else {
                // The last offset is the start of the content, so a report from there must be
                // above zero as well: 0 does not mean "at the start" for a list that can scroll.
                EXPECT_GT(p, 0.0);
            }
        }
        Engine::DestroyImmediate(list.GetGameObject());
    }
}

TEST_F(OsaListTest, SizeRequestsMarkTheIndexInEveryListAndTheNextMeasureClearsIt) {
    TextList& first = MakeList<TextList>("First");
    TextList& second = MakeList<TextList>("Second");
    TextList& shortList = MakeList<TextList>("Short");
    for (TextList* l : {&first, &second, &shortList}) l->Init();
    first.RefreshItems(Texts({"a", "b", "c"}));
    // The lengths 3, 4 and 2 are chosen around index 2: it exists in the first two lists and is
    // just past the end of the short one.
    second.RefreshItems(Texts({"d", "e", "f", "g"}));
    shortList.RefreshItems(Texts({"h", "i"}));

    // Item 2 of the first list grows: its row now lays itself out 250 tall.
    auto* vh = static_cast<TextHolder*>(first.GetItemViewsHolderIfVisible(2));
    ASSERT_NE(vh, nullptr);
    auto& element = vh->Root()->GetGameObject().AddComponent<Engine::LayoutElement>();
    // The list reads only the index from the signal, so the new height comes from measuring this
    // element, not from the number passed to RequestSizeChange.
    element.SetPreferredHeight(250);
    vh->BaseCell()->signalBus = &bus;  // the container injects spawned cells in the game
    vh->BaseCell()->RequestSizeChange(250);
    EXPECT_TRUE(first.Items()[2]->IsDirty);
    // The signal does not say which list it came from, so the second list marks its own item 2
    // too.
    EXPECT_TRUE(second.Items()[2]->IsDirty);
    // ModelAt(2) is null for two models, so nothing is marked here.
    for (const auto& m : shortList.Items()) EXPECT_FALSE(m->IsDirty);

    Frame();  // the second measuring pass
    // The flag outlives the request itself and is cleared when the row is measured, in
    // OnItemHeightChangedPreTwinPass.
    EXPECT_FALSE(first.Items()[2]->IsDirty);
    EXPECT_FALSE(second.Items()[2]->IsDirty);
    EXPECT_FLOAT_EQ(first.GetItemSize(2), 250);
    // The neighbour keeps its size; only the requested row grew.
    EXPECT_FLOAT_EQ(first.GetItemSize(1), 100);

    // A size request out of any list's range, fired directly, marks nothing.
    bus.Fire(OsaRequestSizeChangeSignal(5, 10));
    for (TextList* l : {&first, &second, &shortList}) {
        for (const auto& m : l->Items()) EXPECT_FALSE(m->IsDirty);
    }
}

TEST_F(OsaListTest, SizeRequestWithoutTheSignalDeclaredWarnsAndDoesNothing) {
    Engine::SignalBus bare;
    // A bus without the declaration and no bus at all must end in the same warning.
    for (Engine::SignalBus* b : {&bare, static_cast<Engine::SignalBus*>(nullptr)}) {
        Engine::GameObject& go = Engine::GameObject::Create("Cell");
        auto& cell = go.AddComponent<OsaBaseCell>();
        cell.signalBus = b;
        // Emptied on each pass, so the second case cannot succeed on the warning logged by the
        // first.
        log_.Clear();
        cell.RequestSizeChange(10);
        EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "未声明OsaRequestSizeChangeSignal，无法实现更新size的请求"));
        Engine::DestroyImmediate(go);
    }
}

TEST_F(OsaListTest, ListStopsListeningForSizeRequestsWhenDestroyed) {
    TextList& list = MakeList<TextList>();
    // Init has not been called: the subscription belongs to waking, not to layout.
    EXPECT_EQ(bus.SubscriberCount<OsaRequestSizeChangeSignal>(), 1u);
    Engine::DestroyImmediate(list.GetGameObject());
    // The bus belongs to the fixture and outlives the list, so a subscription left behind would
    // point at a destroyed object.
    EXPECT_EQ(bus.SubscriberCount<OsaRequestSizeChangeSignal>(), 0u);
}

TEST_F(OsaListTest, HoldersAreRecycledOnlyForModelsTheyCanPresentAndNeverDestroyed) {
    MixedList& list = MakeList<MixedList>();
    list.Init();
    Models models;
    for (int i = 0; i < 60; ++i) {
        const std::string text = std::to_string(i);
        // Gives 20 pictures among 60 rows, mixed so that both kinds scroll in and out together.
        if (i % 3 == 0) {
            models.push_back(std::make_shared<PictureModel>(text));
        } else {
            models.push_back(std::make_shared<TextModel>(text));
        }
    }
    list.RefreshItems(models);
    int most = 0;
    for (int step = 0; step < 40; ++step) {
        // Rows are 110 apart, so each step of 137 brings at least one new row into reach. The last
        // offset, 5343, is still inside the 6590 of content.
        list.SetContentOffset(step * 137.0);
        for (int v = 0; v < list.VisibleItemsCount(); ++v) {
            auto& vh = static_cast<TextHolder&>(*list.GetItemViewsHolder(v));
            ASSERT_TRUE(vh.CanPresentModelType(list.ModelAt(vh.ItemIndex)->CachedType()));
            // A reused holder must also have been drawn again for its new row, not just be of a
            // fitting class.
            EXPECT_EQ(vh.shown, list.ModelAt(vh.ItemIndex)->text);
        }
        EXPECT_GE(list.LiveHoldersCount(), most);  // none destroyed
        most = list.LiveHoldersCount();
    }
    // Text rows may use any text holder, picture rows only picture holders: fewer than all rows.
    EXPECT_LT(list.LiveHoldersCount(), 60);
}

TEST_F(OsaListTest, ClearingGivesSpawnedRootsBackToThePoolAndDestroysTheRest) {
    // Rows made before the pool was set are plain copies; rows the taller viewport adds come from it.
    TextList& list = MakeList<TextList>("List", false);
    list.Init();
    Models models;
    for (int i = 0; i < 40; ++i) models.push_back(std::make_shared<TextModel>(std::to_string(i)));
    list.RefreshItems(models);
    const int plain = list.LiveHoldersCount();
    // CreateViewsHolder reads the pool from the parameters for each new holder, so setting it
    // after Init affects later rows and leaves existing roots as they are.
    list.Params().Pool = pool;
    // From the top, 1000 shows 10 rows and 2000 shows 19, which forces new holders to be made.
    list.Params().viewport.Get()->SetSizeDelta({400, 2000});
    Frame();
    const int fromPool = list.LiveHoldersCount() - plain;
    ASSERT_GT(fromPool, 0);
    // Only the added rows count as spawned; the earlier ones were plain instantiated copies.
    ASSERT_EQ(pool->SpawnedCount(), fromPool);

    list.ClearViews();
    EXPECT_EQ(list.LiveHoldersCount(), 0);
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // Clearing asks the pool about each root, so the plain copies must not end up waiting in it.
    EXPECT_EQ(pool->WaitingCount(), fromPool);
    Frame();  // the plain copies are destroyed; the fixture checks for leaks
}

TEST_F(OsaListTest, SmoothScrollAndJumpsToTheEndsCheckTheirIndex) {
    TextList& list = MakeList<TextList>();
    list.Init();
    int done = 0;
    // With no models the last index is -1, which SmoothScrollTo refuses.
    EXPECT_FALSE(list.SmoothScrollToLast(0.2f, [&done] { ++done; }));  // empty
    list.ScrollToLast();                                                // empty: nothing
    list.RefreshItems(Texts({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // Twelve rows have indices 0 to 11, so 12 is the first one refused.
    EXPECT_FALSE(list.SmoothScrollTo(12, 0.2f, [&done] { ++done; }));
    EXPECT_FALSE(list.SmoothScrollTo(-1, 0.2f, [&done] { ++done; }));
    Frames(20);
    // A refused scroll drops its callback; it is not called later either.
    EXPECT_EQ(done, 0);

    EXPECT_TRUE(list.SmoothScrollToLast(0.2f, [&done] { ++done; }));
    EXPECT_FALSE(list.SmoothScrollToFirst(0.2f, [&done] { ++done; }));  // does not cut the running one short
    Frames(20);
    // One call, from the scroll to the end; the refused scroll to the start adds none.
    EXPECT_EQ(done, 1);
    // The last row starts at 1210, but 1310 of content in a 1000 viewport scrolls no further than
    // 310, so the scroll ends at the maximum offset.
    EXPECT_DOUBLE_EQ(list.GetContentOffset(), list.GetMaxContentOffset());

    list.ScrollToFirst();
    EXPECT_EQ(list.GetContentOffset(), 0);
    list.ScrollToLast();
    EXPECT_DOUBLE_EQ(list.GetContentOffset(), list.GetMaxContentOffset());
    // The view holding fewer rows than the models: no jump.
    list.ScrollToFirst();
    // Changes only the view's count: it now holds 5 rows against 12 models, the state in which
    // ScrollToLast returns early.
    list.ResetItems(5);
    list.ScrollToLast();
    EXPECT_EQ(list.GetContentOffset(), 0);
}

TEST_F(OsaListTest, SignalInstallerDeclaresOnItsOwnBus) {
    Engine::Container parent;
    parent.InstallSignalBus();
    Engine::Container child(&parent);
    Engine::GameObject& go = Engine::GameObject::Create("Installer");
    auto& installer = go.AddComponent<OsaSignalInstaller>();
    child.Install(installer);
    child.Start();
    auto& childBus = child.Resolve<Engine::SignalBus>();
    // The child must resolve a bus of its own although its parent already has one.
    EXPECT_NE(&childBus, &parent.Resolve<Engine::SignalBus>());
    EXPECT_TRUE(childBus.IsDeclared<OsaRequestSizeChangeSignal>());
    // The declaration stays in the child; a list given the parent's bus would log the warning in
    // Awake and not subscribe.
    EXPECT_FALSE(parent.Resolve<Engine::SignalBus>().IsDeclared<OsaRequestSizeChangeSignal>());
    Engine::DestroyImmediate(go);
}

// ---- grid -----------------------------------------------------------------------------------

class TextCell : public OsaBaseCellViewsHolder {
    ENGINE_TYPE(TextCell, OsaBaseCellViewsHolder)
public:
    // There is no base call as in TextHolder: the base method is pure, and grid cell holders keep
    // no link to an OsaBaseCell.
    void UpdateViews(OsaBaseModel& model) override { shown = static_cast<TextModel&>(model).text; }
    void OnBeforeRecycledOrDisabled() override { ++recycled; }
    std::string shown;
    int recycled = 0;
};

class TextGrid : public OsaBaseGridAdapter<TextModel, OsaBaseGridParams, TextCell> {
    ENGINE_TYPE(TextGrid, OsaBaseGridAdapter<TextModel, OsaBaseGridParams, TextCell>)
};

TEST_F(OsaListTest, GridShowsModelsGivenBeforeItIsReadyAndGivesCellsBackToThePool) {
    Engine::RectTransform& viewport = Make("Grid", {400, 1000});
    // Held inactive until the parameters are set, as in MakeList.
    viewport.GetGameObject().SetActive(false);
    Engine::RectTransform& content = Make("Content", {400, 0}, &viewport);
    TextGrid& grid = viewport.GetGameObject().AddComponent<TextGrid>();
    grid.Params().content = &content;
    grid.Params().viewport = &viewport;
    grid.Params().cellPrefab = prefab;
    grid.Params().cellSize = {100, 100};
    grid.Params().cellsPerRow = 4;
    grid.Params().pool = pool;
    viewport.GetGameObject().SetActive(true);

    int rebuilt = 0;
    grid.LayoutRebuilt.Add([&rebuilt] { ++rebuilt; });
    // Both refreshes come before Init, so they are held back; the later one decides what is shown.
    grid.RefreshItems(Texts({"x"}));
    grid.RefreshItems(Texts({"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(rebuilt, 0);
    grid.Init();
    EXPECT_EQ(rebuilt, 2);  // one deferred refresh per call
    EXPECT_EQ(grid.GetCellsCount(), 6);
    for (int i = 0; i < 6; ++i) {
        TextCell* cell = grid.GetCellViewsHolderIfVisible(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->shown, grid.Items()[std::size_t(i)]->text);
    }
    // Six models at four per row need two rows, and rows are made whole, so two spawned cells have
    // no model.
    EXPECT_EQ(pool->SpawnedCount(), 8);  // two rows of four cells

    // Two models fit in the first row, so cell 2 is no longer visible and its lookup gives null.
    grid.RefreshItems(Texts({"a", "b"}));  // ready: at once; the hidden cells are told
    EXPECT_EQ(rebuilt, 3);
    EXPECT_EQ(grid.GetCellViewsHolderIfVisible(2), nullptr);

    grid.ClearViews();
    EXPECT_EQ(pool->SpawnedCount(), 0);
    // All eight cells are back, including those hidden when the grid shrank to two models.
    EXPECT_EQ(pool->WaitingCount(), 8);
}

}  // namespace
}  // namespace TK::OsaExtensions
