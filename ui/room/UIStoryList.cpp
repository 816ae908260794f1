/*
 * Lists a contact's stories as foldable rows with their schedules beneath, and drives an entrance
 * with a red dot for unfinished schedules. On show and on each schedule signal, UIStoryList has
 * UIStoryListView rebuild: InitModels makes a model per story with sorted schedule models inside,
 * and ShowModels lists the story models alone. CreateViewsHolder pairs model types with holders
 * and prefabs; a story row reports clicks to OnClickStory, which inserts or removes schedule
 * models over time. models_ holds the whole tree and `items` just the current rows, so a rebuild
 * must first stop a running animation.
 */
#include "ui/room/UIStoryList.h"

#include <algorithm>

#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/dialogs/ITipUi.h"
#include "definitions/dialogs/IUIDialogLauncher.h"
#include "framework/inventory/IItemGetter.h"
#include "framework/logging/TKLog.h"
#include "logic/contact/ItemContact.h"
#include "logic/room/InteractionRoomContactSetting.h"
#include "logic/schedule/ItemSchedule.h"
#include "logic/signals/ScheduleSignals.h"
#include "logic/story/Stories.h"
#include "platform/di/SignalBus.h"
#include "platform/routines/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Button.h"
#include "ui/schedule/UIScheduleRows.h"
#include "ui/widgets/ItemWidgets.h"
#include "ui/widgets/WidgetSprites.h"

namespace Brevant::UI::Room {

using BusinessLogic::Schedule::ItemSchedule;
using BusinessLogic::Story::ItemStory;
using Defined::ScheduleState;

namespace {

// Tells the player that special stories are unlocked through the main itinerary; the entrance
// shows it when the contact has no story.
constexpr const char* kNoStory = "特殊故事可通过主线行程解锁";

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool on) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Compares config addresses, not ids. The test on `contact` matters: without it, a null contact
// would match a story whose BelongContact resolves to null.
bool BelongsTo(const ItemStory* story, const Config::ContactConfig* contact) {
    const Config::StoryConfig* config = story ? story->Config() : nullptr;
    return config && contact && config->BelongContact.Get() == contact;
}

// Inserts `children` at `index` a chunk per interval.
Engine::Routine GradualAdd(Engine::Ref<UIStoryListView> view, int index,
                           std::vector<std::shared_ptr<UIStoryScheduleModel>> children, float interval) {
    // The view may be destroyed while the routine waits, so it is held by Ref and fetched again
    // after each wait; a dead view ends the routine.
    UIStoryListView* list = view.Get();
    if (!list) co_return;
    // Makes OnClickStory ignore clicks until the last chunk is in. A routine stopped midway does
    // not reach the reset at its end, which is why StopAnimation clears the flag itself.
    list->SetBusyWithAnimation(true);
    int remaining = static_cast<int>(children.size());
    // Fixed once from the full count. For 15 children it is 2, so seven pairs go in and then a
    // single row, where min() keeps the cursor inside `children`.
    const int chunk = UIStoryListView::ChunkOf(remaining);
    std::size_t cursor = 0;
    while (remaining > 0) {
        const int step = std::min(remaining, chunk);
        // Position and cursor move together, which keeps the sorted order. `children` is the
        // routine's own copy of the vector, so clearing the story's ScheduleModels meanwhile does
        // not disturb it.
        for (int k = 0; k < step; ++k) list->InsertItem(children[cursor++], index++);
        remaining -= step;
        // The wait also follows the last chunk, so the list stays busy for one more interval after
        // the final row appears.
        co_await Engine::Wait::Seconds(interval);
        list = view.Get();
        if (!list) co_return;
    }
    list->SetBusyWithAnimation(false);
}

// Removes `count` rows from `index`, from the last one back, a chunk per interval.
Engine::Routine GradualRemove(Engine::Ref<UIStoryListView> view, int index, int count, float interval) {
    UIStoryListView* list = view.Get();
    if (!list) co_return;
    list->SetBusyWithAnimation(true);
    int remaining = count;
    const int chunk = UIStoryListView::ChunkOf(remaining);
    // Works back from the end so that the rows still to be removed keep their indices. With index
    // 3 and count 15, `last` starts at 17 and the chunk is 2: rows 16 and 17 go first, and the
    // last step removes row 3 alone.
    int last = index + count - 1;
    while (remaining > 0) {
        const int step = std::min(remaining, chunk);
        list->RemoveItems(last - step + 1, step);
        last -= step;
        remaining -= step;
        co_await Engine::Wait::Seconds(interval);
        list = view.Get();
        if (!list) co_return;
    }
    list->SetBusyWithAnimation(false);
}

}  // namespace

// True when a schedule of this contact's stories exists as an item and is not finished. Schedules
// that have no item yet do not count.
bool HasUnfinishedStorySchedule(StoriesGetter& stories, const TK::GameBase::IItemGetter& items,
                                const Config::ContactConfig* contact) {
    for (ItemStory* story : stories.Get()) {
        if (!BelongsTo(story, contact)) continue;
        // Config() can be used unchecked here, because BelongsTo has already turned down stories
        // without one.
        for (const auto& ref : story->Config()->Schedules) {
            const Config::ScheduleConfig* schedule = ref.Get();
            const ItemSchedule* item = schedule ? items.GetItem<ItemSchedule>(schedule->Id) : nullptr;
            if (item && item->ScheduleState() != ScheduleState::Finished) return true;
        }
    }
    return false;
}

// ---- story rows ----

void UIStoryRow::DescribeType(Engine::TypeBuilder<UIStoryRow>& t) {
    t.Field("btn", &UIStoryRow::btn)
        .Field("txtName", &UIStoryRow::txtName)
        .Field("goExpand", &UIStoryRow::goExpand)
        .Field("goFold", &UIStoryRow::goFold);
}

void UIStoryRow::Awake() {
    if (Engine::Button* b = btn.Get()) b->onClick.AddListener([self = Engine::Ref<UIStoryRow>(this)] {
        if (UIStoryRow* row = self.Get()) row->OnClick();
    });
}

// The model carries just the story's id, so the item is looked up on each call. The result is null
// for an unbound row, without a getter, or when the item is missing.
ItemStory* UIStoryRow::Story() const {
    return model_ && items ? items->GetItem<ItemStory>(model_->StoryId) : nullptr;
}

// `items` must be assigned before this call, since the name comes from Story(). Without a story
// the name is emptied, so a recycled row does not keep the previous one.
void UIStoryRow::Setup(std::shared_ptr<UIStoryModel> model, ClickCallback onClick) {
    model_ = std::move(model);
    onClickStory_ = std::move(onClick);
    const ItemStory* story = Story();
    SetText(txtName, story && story->Config() ? story->Config()->Name : std::string());
    RefreshUI();
}

void UIStoryRow::RefreshUI() {
    const bool expanded = model_ && model_->Expanded;
    SetActive(goExpand, expanded);
    SetActive(goFold, !expanded);
}

void UIStoryRow::OnClick() {
    // A tap made with two or more fingers down is ignored, so one gesture cannot toggle several
    // rows.
    if (Engine::Input::TouchCount() >= 2 || !model_) return;
    const std::shared_ptr<UIStoryModel> model = model_;  // the callback may rebind this row
    if (onClickStory_) onClickStory_(*model);
    // If the callback bound the row to another model, Setup has already refreshed it for that one.
    if (model_ == model) RefreshUI();
}

void UIOnGoingStory::DescribeType(Engine::TypeBuilder<UIOnGoingStory>& t) {
    t.Field("goNew", &UIOnGoingStory::goNew)
        .Field("imgBg", &UIOnGoingStory::imgBg)
        .Field("spExpandBg", &UIOnGoingStory::spExpandBg)
        .Field("spFoldBg", &UIOnGoingStory::spFoldBg);
}

// Loads each key once per row and keeps the result, so folding and unfolding does not load again.
// The linear search is enough for the two backgrounds used here.
std::shared_ptr<Engine::Sprite> UIOnGoingStory::Sprite(const std::string& key) {
    for (const auto& [k, sprite] : sprites_) {
        if (k == key) return sprite;
    }
    sprites_.emplace_back(key, LoadRecordSprite(key));
    return sprites_.back().second;
}

void UIOnGoingStory::RefreshUI() {
    UIStoryRow::RefreshUI();
    const bool expanded = model_ && model_->Expanded;
    if (Engine::Image* bg = imgBg.Get()) bg->SetSprite(Sprite(expanded ? spExpandBg : spFoldBg));
    RefreshDirtyState();
}

void UIOnGoingStory::RefreshDirtyState() {
    const ItemStory* story = Story();
    SetActive(goNew, story && story->IsDirty());
}

// The touch test is repeated ahead of the base class's own, because a tap that gets ignored must
// not clear the "new" mark. A tap that passes clears it even when the list is busy and does not
// toggle the story.
void UIOnGoingStory::OnClick() {
    if (Engine::Input::TouchCount() >= 2) return;
    if (ItemStory* story = Story()) story->SetIsDirty(false);
    RefreshDirtyState();
    UIStoryRow::OnClick();
}

// ---- holders ----

void UIStoryViewsHolder::CollectViews() {
    UIStoryBaseViewsHolder::CollectViews();
    // A holder left without a root, as CreateViewsHolder returns when a prefab is missing, simply
    // gets no row.
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<UIStoryRow>();
}

void UIStoryViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    UIStoryBaseViewsHolder::UpdateViews(model);
    UIStoryRow* view = row.Get();
    UIStoryListView* owner = list.Get();
    if (!view || !owner) return;
    // The row keeps the model it shows alive, also past a rebuild of the list.
    std::shared_ptr<UIStoryModel> shared;
    // The call passes a bare reference, so the owning pointer is taken from the list at ItemIndex.
    // It is used only if it is the very model passed in; an index out of range or another model
    // leaves the row untouched.
    if (ItemIndex >= 0 && ItemIndex < static_cast<int>(owner->Items().size()))
        shared = std::dynamic_pointer_cast<UIStoryModel>(owner->Items()[std::size_t(ItemIndex)]);
    if (!shared || shared.get() != &model) return;
    // Has to come before Setup, which reads the story through `items`.
    view->items = items;
    view->Setup(std::move(shared), onClickStory);
}

void UIStoryScheduleViewsHolder::CollectViews() {
    UIStoryBaseViewsHolder::CollectViews();
    if (Engine::RectTransform* r = Root()) row = r->GetGameObject().GetComponentInChildren<Schedule::UIStoryScheduleListItem>();
}

void UIStoryScheduleViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    UIStoryBaseViewsHolder::UpdateViews(model);
    // The cast is unchecked and relies on CreateViewsHolder giving schedule holders to schedule
    // models alone.
    const auto& schedule = static_cast<UIStoryScheduleModel&>(model);
    ItemSchedule* item = items ? items->GetItem<ItemSchedule>(schedule.ScheduleId) : nullptr;
    if (Schedule::UIStoryScheduleListItem* view = row.Get(); view && item) view->Setup(*item);
}

// ---- the list ----

int UIStoryListView::ChunkOf(int count) {
    // Rows moved per animation step, at least 1, so that the routines always advance. Integer
    // division makes it 5 / 5 = 1 for 5 rows, 13 / 7 = 1 for 13 (thirteen steps) and 20 / 7 = 2
    // for 20 (ten steps).
    if (count <= 0) return 1;
    return std::max(1, count / std::min(7, count));
}

void UIStoryListView::StopAnimation() {
    handle_.Stop();
    handle_ = {};
    busyWithAnimation_ = false;
}

// Stops the animation first, because a routine still running would go on inserting or removing
// rows at positions of the old list. Without stories or items the list is left empty.
void UIStoryListView::InitModels(const Config::ContactConfig* contact) {
    StopAnimation();
    models_.clear();
    if (!stories_ || !items_) return;
    for (ItemStory* story : stories_->Get()) {
        if (!BelongsTo(story, contact)) continue;
        std::shared_ptr<UIStoryModel> model;
        // The model's type records whether the story is finished, and CreateViewsHolder later
        // picks the row prefab by that type.
        if (story->HasFinished()) model = std::make_shared<UIFinishedStoryModel>();
        else model = std::make_shared<UIOnGoingStoryModel>();
        model->StoryId = story->ItemId();
        InitStoryModel(*model);
        models_.push_back(std::move(model));
    }
}

void UIStoryListView::InitStoryModel(UIStoryModel& story) {
    // Every rebuild starts folded, so a schedule signal that arrives while the dialog is open
    // closes the stories the player had expanded.
    story.Expanded = false;
    story.ScheduleModels.clear();
    const ItemStory* item = items_ ? items_->GetItem<ItemStory>(story.StoryId) : nullptr;
    if (!item || !item->Config()) return;
    for (const auto& ref : item->Config()->Schedules) {
        const Config::ScheduleConfig* config = ref.Get();
        // A reference to a missing config is a data error and is logged; a schedule without an
        // item is passed over quietly below.
        if (!config) {
            TK::TKLog::LogError("[UIStoryListView] 故事{0}的行程{1}不存在", item->Config()->Id, ref.Id);
            continue;
        }
        const ItemSchedule* schedule = items_->GetItem<ItemSchedule>(config->Id);
        if (!schedule) continue;
        std::shared_ptr<UIStoryScheduleModel> model;
        switch (schedule->ScheduleState()) {
            case ScheduleState::Finished: model = std::make_shared<UIStoryFinishedScheduleModel>(); break;
            case ScheduleState::Ongoing: model = std::make_shared<UIStoryOnGoingScheduleModel>(); break;
            // Any other state has no row type, so the schedule is logged and left out of the
            // story.
            default:
                TK::TKLog::LogError("[UIStoryListView] 未定义的行程状态 {0}", static_cast<int>(schedule->ScheduleState()));
                continue;
        }
        model->ScheduleId = config->Id;
        story.ScheduleModels.push_back(std::move(model));
    }
    // The sort is stable, so schedules with equal stamps stay in the order of the story's config.
    std::stable_sort(story.ScheduleModels.begin(), story.ScheduleModels.end(),
                     [this](const auto& a, const auto& b) { return SortSchedule(*a, *b) < 0; });
}

// Puts ongoing schedules before finished ones, and newer before older within each group. Ongoing
// ones picked at 100 and 200 and one finished at 300 come out as 200, 100, 300.
int UIStoryListView::SortSchedule(const UIStoryScheduleModel& x, const UIStoryScheduleModel& y) const {
    const bool ongoingX = x.CachedType().IsA<UIStoryOnGoingScheduleModel>();
    const bool ongoingY = y.CachedType().IsA<UIStoryOnGoingScheduleModel>();
    if (ongoingX != ongoingY) return ongoingX ? -1 : 1;
    const ItemSchedule* ix = items_ ? items_->GetItem<ItemSchedule>(x.ScheduleId) : nullptr;
    const ItemSchedule* iy = items_ ? items_->GetItem<ItemSchedule>(y.ScheduleId) : nullptr;
    // Both schedules are of the same kind by now, so ongoingX decides the stamp for the two of
    // them. A missing item counts as 0 and sinks to the end of its group.
    auto stamp = [ongoingX](const ItemSchedule* s) -> std::int64_t {
        if (!s) return 0;
        return ongoingX ? s->PickedTimeStamp() : s->FinishedTimeStamp();
    };
    const std::int64_t tx = stamp(ix), ty = stamp(iy);
    return ty < tx ? -1 : (ty > tx ? 1 : 0);
}

void UIStoryListView::ShowModels() {
    Init();
    // The list gets its own copy of the pointers, so expanding a story adds rows there without
    // touching models_, while both share the same model objects.
    RefreshItems(StoryModels(models_.begin(), models_.end()));
}

// The rows are emptied only if the list was ever initialised; the models are dropped either way.
void UIStoryListView::ClearModels() {
    StopAnimation();
    if (IsInitialized()) RefreshItems({});
    models_.clear();
}

// Toggles a story and animates its schedules in or out below it. The flag flips at once, before
// the rows move, so the clicked row can show its new mark straight away.
void UIStoryListView::OnClickStory(UIStoryModel& story) {
    if (busyWithAnimation_) return;
    int i = -1;
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        // Matched by address, since the position of a story shifts whenever another one above it
        // is expanded or folded.
        if (items[std::size_t(k)].get() == &story) {
            i = k;
            break;
        }
    }
    if (i < 0) return;  // a row of an earlier build
    const bool wasExpanded = story.Expanded;
    story.Expanded = !wasExpanded;
    const int n = static_cast<int>(story.ScheduleModels.size());
    // Nothing to insert or remove: only the mark flips, whichever way.
    if (n == 0) return;
    handle_.Stop();
    const Engine::Ref<UIStoryListView> self(this);
    const float interval = Params().AddOrRemoveInterval;
    // The schedules sit directly below their story: for a story at row 2 with 3 schedules, rows 3
    // to 5 are removed, or the first new row is inserted at 3.
    if (wasExpanded) handle_ = StartRoutine(GradualRemove(self, i + 1, n, interval));
    else handle_ = StartRoutine(GradualAdd(self, i + 1, story.ScheduleModels, interval));
}

// Chooses holder and prefab by the model's type. It returns a holder in every case, since even a
// bad model or a missing prefab yields an empty one that carries its index.
std::unique_ptr<Engine::ViewsHolder> UIStoryListView::CreateViewsHolder(int itemIndex) {
    UIStoryBaseModel* model = ModelAt(itemIndex);
    const UIStoryParams& p = Params();
    std::unique_ptr<UIStoryBaseViewsHolder> vh;
    const Engine::GameObject* prefab = nullptr;
    const char* field = "";
    // The two helpers differ in wiring: story holders also get the list and a click callback,
    // schedule holders just the items. The callback holds the list by Ref, because a row may
    // outlive it.
    const auto story = [&](auto holder, const Engine::Ref<Engine::GameObject>& pfb, const char* name) {
        holder->items = items_;
        holder->list = Engine::Ref<UIStoryListView>(this);
        holder->onClickStory = [self = Engine::Ref<UIStoryListView>(this)](UIStoryModel& m) {
            if (UIStoryListView* list = self.Get()) list->OnClickStory(m);
        };
        prefab = pfb.Get();
        field = name;
        vh = std::move(holder);
    };
    const auto schedule = [&](auto holder, const Engine::Ref<Engine::GameObject>& pfb, const char* name) {
        holder->items = items_;
        prefab = pfb.Get();
        field = name;
        vh = std::move(holder);
    };
    // A null model has no type, fails each test below and ends in the error branch.
    const Engine::TypeInfo* type = model ? &model->CachedType() : nullptr;
    if (type && type->IsA<UIOnGoingStoryModel>())
        story(std::make_unique<UIOnGoingStoryViewsHolder>(), p.PfbOnGoingStory, "PfbOnGoingStory");
    else if (type && type->IsA<UIFinishedStoryModel>())
        story(std::make_unique<UIFinishedStoryViewsHolder>(), p.PfbFinishedStory, "PfbFinishedStory");
    else if (type && type->IsA<UIStoryOnGoingScheduleModel>())
        schedule(std::make_unique<UIStoryOnGoingScheduleViewsHolder>(), p.PfbScheduleOnGoing, "PfbScheduleOnGoing");
    else if (type && type->IsA<UIStoryFinishedScheduleModel>())
        schedule(std::make_unique<UIStoryFinishedScheduleViewsHolder>(), p.PfbScheduleFinished, "PfbScheduleFinished");
    else {
        TK::TKLog::LogError("[UIMainLineListView] 未定义的Model{0}", type ? std::string(type->Name()) : std::string("null"));
        auto empty = std::make_unique<UIStoryBaseViewsHolder>();
        empty->ItemIndex = itemIndex;
        return empty;
    }
    // Set before Init, so that the row is taken from the pool when Init gets the prefab.
    vh->InstantiateDelegate = TK::OsaExtensions::SpawnFrom(p.Pool);
    Engine::RectTransform* content = p.content.Get();
    // `field` names the missing prefab in the log. The holder is returned without Init, so it has
    // no root and its row stays blank.
    if (!prefab || !content) {
        TK::TKLog::LogError(this, "[UIStoryListView]没有配置{0}，该行留空", field);
        vh->ItemIndex = itemIndex;
        return vh;
    }
    vh->Init(*prefab, *content, itemIndex, true, true);
    return vh;
}

// Null for a row that is scrolled out of view as well as for a holder left without a root.
Engine::GameObject* UIStoryListView::VisibleRow(int index) const {
    Engine::ViewsHolder* vh = GetItemViewsHolderIfVisible(index);
    Engine::RectTransform* root = vh ? vh->Root() : nullptr;
    return root ? &root->GetGameObject() : nullptr;
}

// ---- the dialog ----

void UIStoryList::DescribeType(Engine::TypeBuilder<UIStoryList>& t) {
    t.Field("uiStoryListView", &UIStoryList::uiStoryListView)
        .Field("btnHide", &UIStoryList::btnHide)
        .Field("txtContactName", &UIStoryList::txtContactName)
        .Field("spawnPool", &UIStoryList::spawnPool)
        .Field("contactPropertyRoot", &UIStoryList::contactPropertyRoot)
        .Field("pfbContactProperty", &UIStoryList::pfbContactProperty);
}

void UIStoryList::Construct(Engine::SignalBus& bus,
                            BusinessLogic::InteractiveRoom::InteractionRoomContactSetting& settings,
                            TK::GameBase::IItemGetter& items, StoriesGetter& stories) {
    bus_ = &bus;
    settings_ = &settings;
    items_ = &items;
    stories_ = &stories;
}

void UIStoryList::Awake() {
    UiDialog::Awake();
    if (Engine::Button* b = btnHide.Get()) b->onClick.AddListener([self = Engine::Ref<UIStoryList>(this)] {
        if (UIStoryList* dialog = self.Get()) dialog->Hide();
    });
}

void UIStoryList::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The launcher hands a single argument over as itself.
    const Config::ContactConfig* const* asked = std::any_cast<const Config::ContactConfig*>(&param);
    // When the argument is a list, its first element is the contact. A value of another type gives
    // null, and the dialog then shows an empty name and no stories.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&param); list && !list->empty())
        asked = std::any_cast<const Config::ContactConfig*>(&list->front());
    contactConfig_ = asked ? *asked : nullptr;
    SetText(txtContactName, contactConfig_ ? contactConfig_->Name : std::string());

    // OnWillHide leaves the property widgets in place, so those of the previous show go back to
    // the pool here, before new ones are spawned.
    ReturnContactProperties();
    const auto* setting = settings_ && contactConfig_ ? settings_->Get(contactConfig_) : nullptr;
    Engine::SpawnPool* pool = spawnPool.Get();
    const Engine::GameObject* prefab = pfbContactProperty.Get();
    if (setting && (!pool || !prefab)) TK::TKLog::LogError("[UIStoryList]没有配置pfbContactProperty");
    if (setting && pool && prefab && items_) {
        Engine::Transform* root = contactPropertyRoot.Get();
        for (const auto& related : setting->RelatedContactConfigs) {
            const Config::ContactConfig* config = related.Get();
            const auto* contact =
                config ? items_->GetItem<BusinessLogic::VornChat::Contact::ItemContact>(config->Id) : nullptr;
            // Related contacts the player does not own get no widget.
            if (!contact) continue;
            Engine::GameObject* copy = pool->Spawn(*prefab, root ? &root->GetGameObject() : nullptr);
            if (!copy) continue;
            // A reused copy can keep its old place among its siblings; moving each one to the end
            // keeps the widgets in the order of the setting.
            copy->SetAsLastSibling();
            contactProperties_.emplace_back(copy);
            if (auto* widget = copy->GetComponent<UIContactPropertyDynamic>())
                widget->Setup(*contact, setting->ContactPropertyType);
        }
    }

    if (bus_) {
        const Engine::Ref<UIStoryList> self(this);
        // Picking or finishing a schedule changes its state, and with it the row type and the
        // order, so the whole list is rebuilt instead of one row.
        picked_ = bus_->Connect<BusinessLogic::Signals::OnSchedulePickedSignal>(
            [self](const BusinessLogic::Signals::OnSchedulePickedSignal&) {
                if (UIStoryList* dialog = self.Get()) dialog->RefreshList();
            });
        finished_ = bus_->Connect<BusinessLogic::Signals::OnScheduleFinishedSignal>(
            [self](const BusinessLogic::Signals::OnScheduleFinishedSignal&) {
                if (UIStoryList* dialog = self.Get()) dialog->RefreshList();
            });
    }
    RefreshList();
}

void UIStoryList::OnWillHide() {
    // The subscriptions go first, so that no signal can refill the list after ClearModels has
    // emptied it.
    picked_ = {};
    finished_ = {};
    if (UIStoryListView* view = uiStoryListView.Get()) view->ClearModels();
    UiDialog::OnWillHide();
}

void UIStoryList::RefreshList() {
    UIStoryListView* view = uiStoryListView.Get();
    if (!view || !items_ || !stories_) return;
    // Bind comes before InitModels, which reads the stories and items and would otherwise build
    // nothing.
    view->Bind(*items_, *stories_);
    view->InitModels(contactConfig_);
    view->ShowModels();
}

void UIStoryList::ReturnContactProperties() {
    Engine::SpawnPool* pool = spawnPool.Get();
    for (const Engine::Ref<Engine::GameObject>& ref : contactProperties_) {
        // Copies that were destroyed, or that the pool no longer counts as spawned, are skipped;
        // the references are dropped in any case.
        if (Engine::GameObject* go = ref.Get(); go && pool && pool->IsSpawned(*go)) pool->Despawn(*go);
    }
    contactProperties_.clear();
}

// Returns the widgets that still exist, so there can be fewer than were spawned.
std::vector<Engine::GameObject*> UIStoryList::ContactProperties() const {
    std::vector<Engine::GameObject*> shown;
    for (const Engine::Ref<Engine::GameObject>& ref : contactProperties_) {
        if (Engine::GameObject* go = ref.Get()) shown.push_back(go);
    }
    return shown;
}

// ---- the entrance ----

void UIStoryListEntrance::Construct(Engine::SignalBus& bus, Defined::Interfaces::IUIDialogLauncher& launcher,
                                    StoriesGetter& stories, MessageBox::TipUi::ITipUi& tips,
                                    TK::GameBase::IItemGetter& items) {
    UIEntranceShowUI::Construct(bus, launcher);
    stories_ = &stories;
    tips_ = &tips;
    items_ = &items;
}

// The base Setup goes first, because the red dot is worked out from contactConfig_.
void UIStoryListEntrance::Setup(const Config::ContactConfig* contact) {
    UIEntranceShowUI::Setup(contact);
    RefreshRedDot();
}

void UIStoryListEntrance::RefreshRedDot() {
    SetActive(goRedDot, stories_ && items_ && HasUnfinishedStorySchedule(*stories_, *items_, contactConfig_));
}

// Subscribes while enabled only. If Construct has not run yet there is no bus, and nothing is
// connected until the next enable.
void UIStoryListEntrance::OnEnable() {
    if (!bus_) return;
    const Engine::Ref<UIStoryListEntrance> self(this);
    picked_ = bus_->Connect<BusinessLogic::Signals::OnSchedulePickedSignal>(
        [self](const BusinessLogic::Signals::OnSchedulePickedSignal& s) {
            if (UIStoryListEntrance* entrance = self.Get()) entrance->OnScheduleChanged(s.ScheduleConfig);
        });
    finished_ = bus_->Connect<BusinessLogic::Signals::OnScheduleFinishedSignal>(
        [self](const BusinessLogic::Signals::OnScheduleFinishedSignal& s) {
            if (UIStoryListEntrance* entrance = self.Get()) entrance->OnScheduleChanged(s.ScheduleConfig);
        });
}

void UIStoryListEntrance::OnDisable() {
    picked_ = {};
    finished_ = {};
}

// Schedules outside any story cannot change the dot, so the walk over all stories is spared for
// them.
void UIStoryListEntrance::OnScheduleChanged(const Config::ScheduleConfig* schedule) {
    if (schedule && schedule->BelongStory()) RefreshRedDot();
}

// One story of this contact is enough to hand the click to the base class; with none, the tip is
// shown instead.
void UIStoryListEntrance::OnClick() {
    if (Engine::Input::TouchCount() >= 2 || !stories_ || !contactConfig_) return;
    for (ItemStory* story : stories_->Get()) {
        if (BelongsTo(story, contactConfig_)) {
            UIEntranceShowUI::OnClick();
            return;
        }
    }
    if (tips_) tips_->Show(kNoStory, Defined::TipUiType::Normal);
}

}  // namespace Brevant::UI::Room

// SortSchedule and CreateViewsHolder tell the model types apart through their type info, so a new
// kind of row needs a branch there as well as a registration here.
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryBaseModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryOnGoingScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryFinishedScheduleModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOnGoingStoryModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedStoryModel);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryRow);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOnGoingStory);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedStory);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryBaseViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIOnGoingStoryViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIFinishedStoryViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryScheduleViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryOnGoingScheduleViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryFinishedScheduleViewsHolder);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryListView);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryList);
// The dialog and the entrance take their services through Construct; UIStoryListView is not
// injected and gets them from RefreshList through Bind.
ENGINE_INJECTABLE(Brevant::UI::Room::UIStoryList);
ENGINE_REGISTER_TYPE(Brevant::UI::Room::UIStoryListEntrance);
ENGINE_INJECTABLE(Brevant::UI::Room::UIStoryListEntrance);
