/*
 * Shows the owned posts as cards in three places: the tab's recycling list, a pop-up with the
 * posts of one location, and a pop-up for finding one post's clues. The tab wraps each post it
 * shows in a model, the list view binds models to holders, and a holder sets up its card; location
 * taps and height changes travel back through callbacks. Posts are borrowed pointers throughout,
 * so models and cards let go of them before they are dropped or pooled. The clue pop-up works
 * through notifications: a picked clue is scrolled to, then its unlocking is announced.
 */
#include "ui/vornchat/TimelineList.h"

#include <algorithm>

#include "definitions/configs/ChatConfigs.h"
#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/TimelineConfigs.h"
#include "definitions/defined/BrevantNotifyKeys.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/clue/CluePack.h"
#include "logic/contact/ItemContact.h"
#include "logic/reddot/IRedDotNode.h"
#include "logic/timeline/ItemTimeline.h"
#include "platform/assets/AssetReference.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "ui/shell/UiExtensions.h"

namespace Brevant::UI::VornChat::Timeline {

using Keys = Defined::BrevantNotifyKeys;

namespace {
// Newest pick first, in place: the list is the shared one of owned posts.
void SortNewestFirst(std::vector<ItemTimeline*>& posts) {
    // Null posts count as 0, and equal stamps keep their order. Stamps 5, null, 9, 5 become 9, 5,
    // 5, null. The comparison has to stay strict: with >= two equal posts would each come before
    // the other, which std::stable_sort doesn't allow.
    std::stable_sort(posts.begin(), posts.end(), [](const ItemTimeline* x, const ItemTimeline* y) {
        return (x ? x->PickedTimeStamp() : 0) > (y ? y->PickedTimeStamp() : 0);
    });
}
}  // namespace

// ---- holder and view ----

void UITimeLineViewsHolder::CollectViews() {
    OsaBaseViewsHolder::CollectViews();
    // Looked up once per holder and reused for each row it later shows. If the prefab has no card
    // the Ref is empty and UpdateViews skips it.
    if (Engine::RectTransform* r = Root()) card = Engine::Ref<UITimeline>(r->GetGameObject().GetComponentInChildren<UITimeline>());
}

void UITimeLineViewsHolder::UpdateViews(TK::OsaExtensions::OsaBaseModel& model) {
    OsaBaseViewsHolder::UpdateViews(model);
    // Unchecked cast: the list must be fed with UITimeLineModel only.
    auto& m = static_cast<UITimeLineModel&>(model);
    UITimeline* c = card.Get();
    // Post is null once the tab has let go of the model, so a late update leaves the card alone.
    if (!c || !m.Post) return;
    // Handler and index are copied, so the callback doesn't depend on the holder. The index is the
    // row at the time of binding; the next UpdateViews gives the card a new callback with its new
    // row.
    auto heightChanged = onHeightChanged;
    const int index = ItemIndex;
    c->Setup(*m.Post, m.ActOnFilterTimelinesOfLocation, [heightChanged, index] {
        if (heightChanged) heightChanged(index);
    });
}

void UITimeLineViewsHolder::OnBeforeRecycleOrDisable(int newItemIndex) {
    OsaBaseViewsHolder::OnBeforeRecycleOrDisable(newItemIndex);
    // -1 means that no other row follows, so the card is shut down; any other index means it is
    // about to be filled again.
    if (UITimeline* c = card.Get()) newItemIndex == -1 ? c->OnBeforeDisable() : c->OnBeforeReuse();
}

std::unique_ptr<Engine::ViewsHolder> UITimeLineListView::CreateViewsHolder(int itemIndex) {
    // Marked before the base makes the holder, because a new card is blank even if this model was
    // drawn earlier on another one.
    if (UITimeLineModel* model = ModelAt(itemIndex)) model->IsDirty = true;
    auto vh = OsaSimpleListView::CreateViewsHolder(itemIndex);
    if (auto* holder = dynamic_cast<UITimeLineViewsHolder*>(vh.get())) {
        // The holder gets a Ref to the list, so a height change reported after the list is
        // destroyed is dropped.
        holder->onHeightChanged = [self = Engine::Ref<UITimeLineListView>(this)](int index) {
            if (UITimeLineListView* list = self.Get()) list->OnItemHeightChanged(index);
        };
    }
    return vh;
}

void UITimeLineListView::OnItemHeightChanged(int itemIndex) {
    // A row that is not on screen has no holder to measure, and the call ends here.
    Engine::ViewsHolder* vh = GetItemViewsHolderIfVisible(itemIndex);
    Engine::RectTransform* root = vh ? vh->Root() : nullptr;
    if (!root) return;
    // The layout has to be rebuilt first, or the preferred height read below would be that of the
    // content before the change. The new size is set between the Begin and End calls, as one
    // batch.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    BeginChangingItemsSizes();
    SetItemSize(itemIndex, Engine::LayoutUtility::GetPreferredHeight(*root));
    EndChangingItemsSizes();
}

// ---- the tab ----

void UITimelineList::DescribeType(Engine::TypeBuilder<UITimelineList>& t) {
    t.Field("timelineOfSameLocationUi", &UITimelineList::timelineOfSameLocationUi)
        .Field("uiFindCluesInTimeline", &UITimelineList::uiFindCluesInTimeline)
        .Field("receiver", &UITimelineList::receiver)
        .Field("hideNotFollowingAnonymouslyContact", &UITimelineList::hideNotFollowingAnonymouslyContact)
        .Field("uiTimeLineListView", &UITimelineList::uiTimeLineListView)
        .Field("goEmpty", &UITimelineList::goEmpty);
}

void UITimelineList::OnEnable() {
    // Dropped first, so that enabling the tab again doesn't leave a post connected twice and open
    // its clue pop-up twice.
    finishedConnections.clear();
    if (timelineGetter) {
        for (ItemTimeline* post : timelineGetter->Get()) {
            if (!post) continue;
            // Covers posts whose replies end while the tab is open; those already finished are
            // picked up by the check below.
            finishedConnections.push_back(post->OnReplySessionFinishedEvent.Connect(
                [self = Engine::Ref<UITimelineList>(this)](ItemTimeline& finished) {
                    if (UITimelineList* list = self.Get()) list->CheckIfTimelineHasCluesToFind(finished);
                }));
        }
    }
    CheckIfExistTimelineWithCluesToFind();
    // On the first enable Start does the refresh; the flag keeps the list from being built twice.
    // Each later enable refreshes here.
    if (hasInitialized) RefreshUi();
}

void UITimelineList::Start() {
    RefreshUi();
    hasInitialized = true;
    // Registered in Start and not in OnEnable, so reopening the tab doesn't register it again.
    if (auto* agent = receiver.Get()) {
        agent->RegisterNotification(Keys::EvtOnFollowAnonymously,
                                    TK::Notification::NotificationCallback(this, &UITimelineList::OnFollowAnonymously));
    }
}

void UITimelineList::OnDisable() {
    // The view lets go of the models before they go back.
    if (UITimeLineListView* list = uiTimeLineListView.Get(); list && list->IsInitialized()) {
        // Handing the view an empty list makes it drop its rows while the models still have their
        // posts. A view that was never initialised has nothing to drop.
        list->RefreshItems({}, false, false);
    }
    ClearModels();
    finishedConnections.clear();
}

void UITimelineList::ClearModels() {
    // Models are shared pointers and the view may still hold some. Emptying them first means that
    // a leftover model leads to no post and no callback.
    for (auto& model : models) {
        model->Post = nullptr;
        model->ActOnFilterTimelinesOfLocation = {};
    }
    models.clear();
}

// The full refresh for opening the tab: it sorts and announces the opening. RefreshList alone does
// neither, which is why a new anonymous follow uses that one.
void UITimelineList::RefreshUi() {
    if (timelineGetter) SortNewestFirst(timelineGetter->Get());
    RefreshList();
    if (sender) sender->Publish(Keys::EvtOnOpenTimeline, std::int64_t{0});
}

// Builds new models for the posts that pass the filters and swaps them in once the view is ready.
// Model order is row order, which ScrollTo depends on.
void UITimelineList::RefreshList() {
    std::vector<std::shared_ptr<UITimeLineModel>> fresh;
    if (timelineGetter) {
        for (ItemTimeline* post : timelineGetter->Get()) {
            if (!post || !post->Visible() || !post->Config()) continue;
            const Config::ContactConfig* publisherConfig = post->Config()->Publisher.Get();
            // With the flag on, this hides publishers who can be followed anonymously but aren't.
            // If A is followed, B could be but isn't, and C doesn't allow it, then A and C stay
            // and B goes. A post without a publisher config stays too.
            if (hideNotFollowingAnonymouslyContact && publisherConfig && publisherConfig->AllowToFollowAnonymously) {
                // Without an item updater the follow state can't be read, and the post counts as
                // not followed.
                auto* publisher = itemUpdater ? itemUpdater->GetOrUnlockItem<ContactItem>(publisherConfig->Id) : nullptr;
                if (!publisher || !publisher->IsFollowingAnonymously) continue;
            }
            auto model = std::make_shared<UITimeLineModel>();
            model->Post = post;
            model->ActOnFilterTimelinesOfLocation = [self = Engine::Ref<UITimelineList>(this)](const Config::LocationConfig& l) {
                if (UITimelineList* list = self.Get()) list->OnFilterTimelinesOfLocation(l);
            };
            model->IsDirty = true;
            fresh.push_back(std::move(model));
        }
    }
    // Set before the list view is looked up, so the empty hint is right even without a view.
    if (Engine::GameObject* empty = goEmpty.Get()) empty->SetActive(fresh.empty());
    UITimeLineListView* list = uiTimeLineListView.Get();
    if (!list) return;
    // Refill the view first; only then do the old models go.
    auto self = Engine::Ref<UITimelineList>(this);
    // The new models travel inside the callback, as the view may not be ready yet; until it runs,
    // the old ones stay in place. mutable lets the callback move them out, and the Ref covers a
    // tab destroyed meanwhile.
    list->Initialize([self, fresh = std::move(fresh)]() mutable {
        UITimelineList* l = self.Get();
        if (!l) return;
        // The swap comes first because OnListViewInitialized reads the member. The old models live
        // on in a local until the view has been refilled, and only then lose their posts.
        auto old = std::exchange(l->models, std::move(fresh));
        l->OnListViewInitialized();
        for (auto& model : old) model->Post = nullptr;
    });
}

void UITimelineList::OnListViewInitialized() {
    UITimeLineListView* list = uiTimeLineListView.Get();
    if (!list) return;
    list->RefreshItems(UITimeLineListView::ModelList(models.begin(), models.end()), false, false);
    // Each refill goes back to the top, also the one after an anonymous follow. An empty list has
    // no row 0 to scroll to.
    if (!models.empty()) list->ScrollTo(0);
}

void UITimelineList::ScrollTo(const Config::TimelineConfig& config) {
    UITimeLineListView* list = uiTimeLineListView.Get();
    if (!list) return;
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Configs are compared by address, so the argument must be the post's own config object
        // and not a copy. A post that was filtered out has no model, and the list then stays where
        // it is.
        if (models[i]->Post && models[i]->Post->Config() == &config) {
            list->ScrollTo(static_cast<int>(i));
            return;
        }
    }
}

// Opens the pop-up for at most one post, the first match in the getter's current order. Posts with
// replies still to come are passed over; their finished event leads to
// CheckIfTimelineHasCluesToFind.
void UITimelineList::CheckIfExistTimelineWithCluesToFind() {
    if (!timelineGetter) return;
    for (ItemTimeline* post : timelineGetter->Get()) {
        if (post && post->Visible() && post->RepliesFinished() && !post->AllCluesAreFound()) {
            if (MessageBox::PopUi* pop = uiFindCluesInTimeline.Get()) pop->Show(std::any(post));
            return;
        }
    }
}

void UITimelineList::CheckIfTimelineHasCluesToFind(ItemTimeline& post) {
    if (post.AllCluesAreFound()) return;
    // The argument has to be a non-const ItemTimeline*, the exact type that
    // UIFindCluesInTimeline::OnWillShow casts to.
    if (MessageBox::PopUi* pop = uiFindCluesInTimeline.Get()) pop->Show(std::any(&post));
}

void UITimelineList::OnFilterTimelinesOfLocation(const Config::LocationConfig& location) {
    // Stored as const LocationConfig*; the receiving cast names the same const type and would fail
    // without it. Only the address travels, so the config must outlive the pop-up.
    if (MessageBox::PopUi* pop = timelineOfSameLocationUi.Get()) pop->Show(std::any(&location));
}

void UITimelineList::OnFollowAnonymously(const TK::Notification::Notification&) { RefreshList(); }

// ---- posts of one location ----

void UITimelineOfSameLocation::DescribeType(Engine::TypeBuilder<UITimelineOfSameLocation>& t) {
    t.Field("itemPrefab", &UITimelineOfSameLocation::itemPrefab)
        .Field("trsTimelineRoot", &UITimelineOfSameLocation::trsTimelineRoot)
        .Field("addressableImage", &UITimelineOfSameLocation::addressableImage)
        .Field("txtLocationName", &UITimelineOfSameLocation::txtLocationName)
        .Field("pool", &UITimelineOfSameLocation::pool);
}

void UITimelineOfSameLocation::OnWillShow(const std::any& param) {
    UiDialogWithCustomAnimation::OnWillShow(param);
    const Config::LocationConfig* location = nullptr;
    if (const auto* p = std::any_cast<const Config::LocationConfig*>(&param)) location = *p;
    // Emptied before the argument is judged, so that without a location RefreshUi only takes the
    // old cards away.
    timelines.clear();
    if (!location) {
        TK::TKLog::LogError("[UITimelineOfSameLocation]没有地点可显示");
        RefreshUi();
        return;
    }
    if (Engine::Text* name = txtLocationName.Get()) name->SetText(location->Name);
    if (timelinesGetter) {
        for (ItemTimeline* post : timelinesGetter->Get()) {
            if (post && post->Config() && post->Config()->Location.Get() == location) timelines.push_back(post);
        }
    }
    // This sorts the pop-up's own vector of pointers; the shared list of owned posts keeps its
    // order.
    SortNewestFirst(timelines);
    if (auto* image = addressableImage.Get(); image && !location->MapRef.empty()) {
        image->LoadAsync(Engine::AssetReference(location->MapRef), false);
    }
    RefreshUi();
}

// Gives back only cards that came from the pool; other children of the root stay. Each card is
// shut down before Despawn, so that no pooled card stays bound to a post.
void UITimelineOfSameLocation::ReturnCards() {
    Engine::SpawnPool* cards = pool.Get();
    Engine::GameObject* root = trsTimelineRoot.Get();
    if (!cards || !root) return;
    // Runs from the end, because a despawned child may leave the root and shift those behind it.
    // With three children it visits 2, 1, 0; the test comes before the decrement, so the unsigned
    // index stops at 0 and an empty root is skipped.
    for (std::size_t i = root->ChildCount(); i-- > 0;) {
        Engine::GameObject& child = root->GetChild(i);
        if (!cards->IsSpawned(child)) continue;
        if (UITimeline* card = child.GetComponent<UITimeline>()) card->OnBeforeDisable();
        cards->Despawn(child);
    }
}

void UITimelineOfSameLocation::RefreshUi() {
    // Comes before the checks, so old cards go even when no new ones can be made.
    ReturnCards();
    Engine::SpawnPool* cards = pool.Get();
    Engine::GameObject* root = trsTimelineRoot.Get();
    const Engine::GameObject* prefab = itemPrefab.Get();
    if (!prefab && !timelines.empty()) TK::TKLog::LogError("[UITimelineOfSameLocation]没有雀圈卡片的模板itemPrefab");
    if (!cards || !root || !prefab) return;
    for (ItemTimeline* post : timelines) {
        Engine::GameObject* copy = cards->Spawn(*prefab, root);
        // Both callbacks are empty: these cards open no further location pop-up and have no list
        // row to remeasure. The posts are non-null, as OnWillShow kept only such.
        if (UITimeline* card = copy ? copy->GetComponent<UITimeline>() : nullptr) card->Setup(*post, {}, {});
    }
}

void UITimelineOfSameLocation::OnDidHide() {
    // Done after the hide has ended, so the cards stay visible while the pop-up closes.
    ReturnCards();
    timelines.clear();
    if (auto* image = addressableImage.Get()) image->Unload();
    UiDialogWithCustomAnimation::OnDidHide();
}

// ---- finding clues ----

void UIFindCluesInTimeline::DescribeType(Engine::TypeBuilder<UIFindCluesInTimeline>& t) {
    t.Field("uiTimeline", &UIFindCluesInTimeline::uiTimeline)
        .Field("uiClueDirector", &UIFindCluesInTimeline::uiClueDirector)
        .Field("scrollRect", &UIFindCluesInTimeline::scrollRect)
        .Field("agent", &UIFindCluesInTimeline::agent);
}

void UIFindCluesInTimeline::Awake() {
    if (Clue::UIClueDirector* director = uiClueDirector.Get()) {
        // Connected once in Awake and kept across shows; which post it concerns is read from the
        // timeline member when the signal comes.
        allFound = director->OnAllCluesFound.Connect([self = Engine::Ref<UIFindCluesInTimeline>(this)] {
            if (UIFindCluesInTimeline* pop = self.Get()) pop->OnAllCluesFound();
        });
    }
}

void UIFindCluesInTimeline::OnWillShow(const std::any& param) {
    UiDialogWithCustomAnimation::OnWillShow(param);
    ItemTimeline* const* post = std::any_cast<ItemTimeline*>(&param);
    // Two tests: the first fails for an argument of another type, the second for a null post.
    // Either way Setup is skipped.
    if (post && *post) Setup(**post);
}

// Binds card, clue director and red dot to the post. The two registrations are undone in
// OnWillHide, so each show starts without leftovers from the last.
void UIFindCluesInTimeline::Setup(ItemTimeline& post) {
    timeline = &post;
    if (UITimeline* card = uiTimeline.Get()) card->Setup(post, {}, {});
    if (Clue::UIClueDirector* director = uiClueDirector.Get()) director->Check(post.GetCluePack());
    if (auto* a = agent.Get()) {
        a->RegisterNotification(Keys::EvtOnCluePickedToUnlock,
                                TK::Notification::NotificationCallback(this, &UIFindCluesInTimeline::OnNotificationArrived));
        a->RegisterNotification(Keys::EvtCluePackPostTipHidden,
                                TK::Notification::NotificationCallback(this, &UIFindCluesInTimeline::OnNotificationArrived));
    }
    if (sender) sender->Publish(Keys::EvtOnOpenFindCluesInTimeline, TK::Notification::NotificationData(this));
    // Set for this post's id and cleared in OnAllCluesFound. Closing the pop-up early leaves the
    // dot on.
    if (redDotHasCluesToFind) redDotHasCluesToFind->Set(post.ItemId(), true);
}

// Serves both registered keys. A hidden tip closes the pop-up; a picked clue is looked up on the
// card by the id in LongValue, brought into view and then announced for unlocking.
void UIFindCluesInTimeline::OnNotificationArrived(const TK::Notification::Notification& notification) {
    if (notification.Key == Keys::EvtCluePackPostTipHidden) {
        Hide(std::any());
        return;
    }
    if (notification.Key != Keys::EvtOnCluePickedToUnlock) return;
    const std::int64_t clueId = notification.LongValue;
    UITimeline* card = uiTimeline.Get();
    Engine::GameObject* target = card ? card->FindObjByClueId(clueId) : nullptr;
    if (!target) {
        // The card logged it; the taps the director turned off for the hint come back.
        if (Clue::UIClueDirector* director = uiClueDirector.Get()) director->EnableClick();
        return;
    }
    Engine::ScrollRect* scroll = scrollRect.Get();
    auto* rect = target->GetComponent<Engine::RectTransform>();
    // Captures the sender and the id by value and not the pop-up, so it can still run if the
    // pop-up is destroyed during the scroll.
    auto unlock = [sender = sender, clueId] {
        if (sender) sender->Publish(Keys::EvtOnUnlockClue, clueId);
    };
    if (scroll && rect) {
        ScrollRectExtensions::MoveToVertical(*scroll, *rect, 1.0f, unlock);
    } else {
        // Without a scroll view or a rect there is nothing to move, but the clue must still be
        // unlocked.
        unlock();
    }
}

void UIFindCluesInTimeline::OnAllCluesFound() {
    // timeline is null after OnWillHide, so a signal that comes once the pop-up is hidden changes
    // no dot.
    if (timeline && redDotHasCluesToFind) redDotHasCluesToFind->Set(timeline->ItemId(), false);
}

void UIFindCluesInTimeline::OnWillHide() {
    // The card is released while the post is still set, and the handlers go before the base class
    // continues hiding.
    if (UITimeline* card = uiTimeline.Get()) card->OnBeforeDisable();
    if (auto* a = agent.Get()) {
        a->UnregisterNotification(Keys::EvtOnCluePickedToUnlock);
        a->UnregisterNotification(Keys::EvtCluePackPostTipHidden);
    }
    timeline = nullptr;
    UiDialogWithCustomAnimation::OnWillHide();
}

// ---- stale red dots ----

void ResetInvisibleTimeLineRedDot::Start() {
    // Clears dots left on posts that are not visible, where the player couldn't open the card to
    // clear them. Get falls back to false for an id with no stored value, so Set is called only
    // for a dot that is really on.
    if (!timelineGetter || !redDotNode) return;
    for (ItemTimeline* post : timelineGetter->Get()) {
        if (post && !post->Visible() && redDotNode->Get(post->ItemId(), false)) redDotNode->Set(post->ItemId(), false);
    }
}

}  // namespace Brevant::UI::VornChat::Timeline

namespace VT = Brevant::UI::VornChat::Timeline;
ENGINE_REGISTER_TYPE(VT::UITimeLineModel);
ENGINE_REGISTER_TYPE(VT::UITimeLineListView);
ENGINE_REGISTER_TYPE(VT::UITimelineList);
ENGINE_INJECTABLE(VT::UITimelineList);
ENGINE_REGISTER_TYPE(VT::UITimelineOfSameLocation);
ENGINE_INJECTABLE(VT::UITimelineOfSameLocation);
ENGINE_REGISTER_TYPE(VT::UIFindCluesInTimeline);
ENGINE_INJECTABLE(VT::UIFindCluesInTimeline);
ENGINE_REGISTER_TYPE(VT::ResetInvisibleTimeLineRedDot);
ENGINE_INJECTABLE(VT::ResetInvisibleTimeLineRedDot);
