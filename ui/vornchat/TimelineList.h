/*
 * Holds the types behind the timeline tab and the pop-ups reached from it. UITimelineList gets
 * posts through an ItemsGetter, keeps one vector of models and shows them through
 * UITimeLineListView, whose holders each refer to a UITimeline card. The two dialogs receive their
 * subject as the untyped parameter of OnWillShow and keep raw pointers to posts. Services arrive
 * through Construct, so the service pointers of these types are null until it has run.
 */
#pragma once

// The timeline tab: the visible posts, newest pick first (the shared post list sorted in place),
// in a recycling list of post cards; posts of publishers one may follow anonymously can wait
// until followed (hideNotFollowingAnonymouslyContact). Enabled, it opens at most one find-clues
// pop-up, for the first visible post whose replies are done and clues not all found, and one
// when a post's replies finish while it shows. A card's location opens the posts of that
// location (UITimelineOfSameLocation, invisible posts included).
//
// Models go back to their pool only after the list view no longer shows them (the view is
// reset or refilled first).
//
// ResetInvisibleTimeLineRedDot clears the unread flag of posts invisible in this build.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "definitions/configs/TimelineConfigs.h"
#include "framework/dialogs/UiDialog.h"
#include "framework/images/UIAddressableImage.h"
#include "framework/inventory/ItemsGetter.h"
#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/scene/Component.h"
#include "platform/spawn/SpawnPool.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/text/Text.h"
#include "ui/animation/UiDialogWithCustomAnimation.h"
#include "ui/clue/UIClueDirector.h"
#include "ui/shell/PopUi.h"
#include "ui/vornchat/Timeline.h"
#include "logic/notificationagents/NotificationAgents.h"

namespace Brevant::UI::VornChat::Timeline {

// The data of one row, passed to UITimeLineViewsHolder::UpdateViews as an OsaBaseModel. It refers
// to a post without owning it, so the post has to outlive the model's time in the list.
class UITimeLineModel final : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UITimeLineModel, TK::OsaExtensions::OsaBaseModel)
public:
    ItemTimeline* Post = nullptr;
    // A std::any-free way for the card to report a location: the row carries the callback, so the
    // holder needs no pointer to the tab.
    UITimeline::LocationCallback ActOnFilterTimelinesOfLocation;
};

// One recyclable row. The same holder presents different posts over time, so anything tied to the
// former post has to be dropped before the next UpdateViews.
class UITimeLineViewsHolder final : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UITimeLineViewsHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    // Accepts every model type, so a holder can be reused for any row. That fits a list whose
    // template arguments fix a single model type; a second kind of row would need a real test
    // here.
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return true; }
    void OnBeforeRecycleOrDisable(int newItemIndex) override;
    UITimeline* Card() const { return card.Get(); }
    // Takes an int, the same shape as UITimeLineListView::OnItemHeightChanged. Calling an empty
    // std::function throws, so test it before use.
    std::function<void(int)> onHeightChanged;

private:
    Engine::Ref<UITimeline> card;
};

// Binds the model, parameter and holder types together; the holder made by CreateViewsHolder has
// to match the third template argument.
class UITimeLineListView final
    : public TK::OsaExtensions::OsaSimpleListView<UITimeLineModel, TK::OsaExtensions::OsaSimpleListParams,
                                                  UITimeLineViewsHolder> {
    ENGINE_TYPE(UITimeLineListView,
                TK::OsaExtensions::OsaSimpleListView<UITimeLineModel, TK::OsaExtensions::OsaSimpleListParams,
                                                     UITimeLineViewsHolder>)
public:
    // A visible card measured again; one out of view is measured when it shows.
    void OnItemHeightChanged(int itemIndex);

protected:
    // Hands ownership of the new holder to the caller through the unique_ptr.
    std::unique_ptr<Engine::ViewsHolder> CreateViewsHolder(int itemIndex) override;
};

class UITimelineList : public Engine::Component {
    ENGINE_TYPE(UITimelineList, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineList>& t);
    // Stores only the addresses of the three services, so they must outlive this component.
    void Construct(TK::GameBase::ItemsGetter<ItemTimeline>& posts, TK::GameBase::IItemUpdater& items,
                   TK::Notification::ISendNotification& notifications) {
        timelineGetter = &posts;
        itemUpdater = &items;
        sender = &notifications;
    }

    Engine::Ref<MessageBox::PopUi> timelineOfSameLocationUi;
    Engine::Ref<MessageBox::PopUi> uiFindCluesInTimeline;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;
    bool hideNotFollowingAnonymouslyContact = false;
    Engine::Ref<UITimeLineListView> uiTimeLineListView;
    Engine::Ref<Engine::GameObject> goEmpty;

    void RefreshUi();
    void RefreshList();
    void ScrollTo(const Config::TimelineConfig& config);
    void ClearModels();
    void CheckIfExistTimelineWithCluesToFind();
    void CheckIfTimelineHasCluesToFind(ItemTimeline& post);
    void OnFilterTimelinesOfLocation(const Config::LocationConfig& location);
    // Returns the live vector, not a copy: a later refill shows through the reference and can
    // invalidate iterators into it.
    const std::vector<std::shared_ptr<UITimeLineModel>>& Models() const { return models; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnFollowAnonymously(const TK::Notification::Notification& notification);
    void OnListViewInitialized();

    TK::GameBase::ItemsGetter<ItemTimeline>* timelineGetter = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    bool hasInitialized = false;
    // Shared ownership keeps a model's memory alive but does not freeze its contents, as a pooled
    // model can be filled again for another post.
    std::vector<std::shared_ptr<UITimeLineModel>> models;
    // Holds several subscriptions at once, where UIFindCluesInTimeline needs a single connection
    // for its one post.
    std::vector<Engine::EventConnection> finishedConnections;
};

class UITimelineOfSameLocation : public Animation::UiDialogWithCustomAnimation {
    ENGINE_TYPE(UITimelineOfSameLocation, Animation::UiDialogWithCustomAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UITimelineOfSameLocation>& t);
    void Construct(TK::GameBase::ItemsGetter<ItemTimeline>& posts) { timelinesGetter = &posts; }

    Engine::Ref<Engine::GameObject> itemPrefab;
    Engine::Ref<Engine::GameObject> trsTimelineRoot;
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Text> txtLocationName;
    Engine::Ref<Engine::SpawnPool> pool;

    // The parameter is type-erased, and std::any_cast converts nothing: a stored `const T*` is not
    // found by a cast to `T*`. Caller and dialog must agree on the exact type.
    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    void RefreshUi();
    const std::vector<ItemTimeline*>& Timelines() const { return timelines; }

private:
    void ReturnCards();
    TK::GameBase::ItemsGetter<ItemTimeline>* timelinesGetter = nullptr;
    // Borrowed posts, exposed as they are by Timelines(); deleting one through this list would
    // break its owner.
    std::vector<ItemTimeline*> timelines;
};

// Shows a single post at a time together with a clue director; the post, the connection and the
// red dot node are each held once, not per post.
class UIFindCluesInTimeline : public Animation::UiDialogWithCustomAnimation {
    ENGINE_TYPE(UIFindCluesInTimeline, Animation::UiDialogWithCustomAnimation)
public:
    static void DescribeType(Engine::TypeBuilder<UIFindCluesInTimeline>& t);
    // The number is part of the Id type and tells apart nodes sharing the IRedDotNode interface.
    // ResetInvisibleTimeLineRedDot asks for the same interface under another number, so exchanging
    // the two would still compile but bind the wrong node.
    void Construct(TK::Notification::ISendNotification& notifications,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001013> hasCluesToFind) {
        sender = &notifications;
        redDotHasCluesToFind = hasCluesToFind.Get();
    }

    Engine::Ref<UITimeline> uiTimeline;
    Engine::Ref<Clue::UIClueDirector> uiClueDirector;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Support::Notification::NotificationAgent> agent;

    void OnWillShow(const std::any& param) override;
    void OnWillHide() override;
    void Setup(ItemTimeline& post);
    void OnAllCluesFound();
    ItemTimeline* Post() const { return timeline; }

protected:
    void Awake() override;

private:
    void OnNotificationArrived(const TK::Notification::Notification& notification);

    // Null until a post has been set, so users of Post() have to allow for that.
    ItemTimeline* timeline = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    BusinessLogic::RedDot::IRedDotNode* redDotHasCluesToFind = nullptr;
    Engine::EventConnection allFound;
};

class ResetInvisibleTimeLineRedDot : public Engine::Component {
    ENGINE_TYPE(ResetInvisibleTimeLineRedDot, Engine::Component)
public:
    // Keeps the node pointer taken out of the Id wrapper and the address of the getter; the work
    // itself waits for Start.
    void Construct(TK::GameBase::ItemsGetter<ItemTimeline>& posts,
                   Engine::Id<BusinessLogic::RedDot::IRedDotNode*, 902001011> unread) {
        timelineGetter = &posts;
        redDotNode = unread.Get();
    }

protected:
    void Start() override;

private:
    TK::GameBase::ItemsGetter<ItemTimeline>* timelineGetter = nullptr;
    BusinessLogic::RedDot::IRedDotNode* redDotNode = nullptr;
};

}  // namespace Brevant::UI::VornChat::Timeline
