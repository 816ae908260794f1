/*
 * Passes outside state on to the scene. The two value watchers subscribe when enabled, raise the
 * current value through onValueChanged and then forward changes until disabled; the item watcher
 * decides once in Start and waits for a notification only if the item is not owned yet. Each keeps
 * a flag that marks a live subscription, so ending it twice does nothing. Services come in through
 * Construct, which has to run before the component is enabled or started, because a null service
 * leaves it unsubscribed.
 */
#include "ui/shell/StateWatchers.h"

#include "framework/inventory/IItemGetter.h"
#include "framework/items/ItemBase.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "framework/notifications/NotifyKeys.h"
#include "logic/keyvalue/ValueContracts.h"
#include "logic/reddot/IQueryRedDot.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

ENGINE_REGISTER_TYPE(Brevant::UI::UIRedDotWatcher);
ENGINE_INJECTABLE(Brevant::UI::UIRedDotWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::KeyValueWatcher);
ENGINE_INJECTABLE(Brevant::UI::KeyValueWatcher);
ENGINE_REGISTER_TYPE(Brevant::UI::SetGameObjectActiveIfItemPicked);
ENGINE_INJECTABLE(Brevant::UI::SetGameObjectActiveIfItemPicked);

namespace Brevant::UI {

// ---- red dots ----

void UIRedDotWatcher::OnEnable() {
    // The subscription covers all nodes, so it is taken whatever redDotId holds; only the first
    // raise needs an id above 0.
    Subscribe();
    if (redDotId > 0) RaiseCurrent();
}

void UIRedDotWatcher::Subscribe() {
    if (subscribed_ || !redDotGetter_) return;
    // The callback looks the watcher up through a Ref on each call, so one that is gone is
    // skipped. It also reads redDotId at call time: while 5 is followed, a change of node 7 raises
    // nothing.
    const Engine::Ref<UIRedDotWatcher> self(this);
    subscription_ = redDotGetter_->Subscribe([self](std::int32_t id, bool lit) {
        UIRedDotWatcher* watcher = self.Get();
        if (watcher && id == watcher->redDotId) watcher->onValueChanged.Invoke(lit);
    });
    subscribed_ = true;
}

void UIRedDotWatcher::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (redDotGetter_) redDotGetter_->Unsubscribe(subscription_);
}

void UIRedDotWatcher::RaiseCurrent() {
    if (!redDotGetter_) return;
    // An authored id without a node: the same warning as SetRedDotId, nothing raised (asking
    // the tree for it would be a programming error).
    if (!redDotGetter_->NodeExists(redDotId)) {
        TK::TKLog::LogWarning("[UIRedDotWatcher]未能找到红点节点:{0}，对于客人/店员已经解锁了全部故事或无故事配置是正常的", redDotId);
        return;
    }
    onValueChanged.Invoke(redDotGetter_->Get(redDotId));
}

void UIRedDotWatcher::SetRedDotId(std::int32_t id) {
    if (id == redDotId) return;
    // Checked before anything is changed, so a refused id leaves both redDotId and the running
    // subscription as they were.
    if (!redDotGetter_ || !redDotGetter_->NodeExists(id)) {
        TK::TKLog::LogWarning("[UIRedDotWatcher]未能找到红点节点:{0}，对于客人/店员已经解锁了全部故事或无故事配置是正常的", id);
        return;
    }
    Unsubscribe();
    redDotId = id;
    // While inactive the id is only stored; OnEnable subscribes and raises the value later.
    if (IsActiveAndEnabled() && id > 0) {
        Subscribe();
        RaiseCurrent();
    }
}

// ---- stored flags ----

void KeyValueWatcher::OnEnable() {
    Subscribe();
    RaiseCurrent();
}

void KeyValueWatcher::RaiseCurrent() {
    onValueChanged.Invoke(valueGetter_ ? valueGetter_->Get(storeKey_, false) : false);
}

void KeyValueWatcher::Subscribe() {
    if (subscribed_ || !valueGetter_) return;
    const Engine::Ref<KeyValueWatcher> self(this);
    // Unsubscribe has to name the key the subscription was made under, so it is kept apart from
    // storeKey_, which can change in between.
    subscribedKey_ = storeKey_;
    subscription_ = valueGetter_->Subscribe(storeKey_, [self](std::int32_t, bool value) {
        if (KeyValueWatcher* watcher = self.Get()) watcher->onValueChanged.Invoke(value);
    });
    subscribed_ = true;
}

void KeyValueWatcher::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (valueGetter_) valueGetter_->Unsubscribe(subscribedKey_, subscription_);
}

void KeyValueWatcher::SetStoreKey(std::int32_t key) {
    if (key == storeKey_) return;
    Unsubscribe();
    storeKey_ = key;
    if (IsActiveAndEnabled()) {
        Subscribe();
        RaiseCurrent();
    }
}

// ---- owned items ----

void SetGameObjectActiveIfItemPicked::Start() {
    Engine::GameObject* target = targetGo.Get();
    const TK::GameBase::BaseConfig* item = targetItem.Get();
    if (itemGetter_ && item && itemGetter_->HasItem(item->Id)) {
        if (target) target->SetActive(true);
        return;
    }
    // Also reached when the item service or targetItem is null: the target is hidden, and without
    // an item there is nothing to wait for.
    if (target) target->SetActive(false);
    if (!receiveNotification_ || !item) return;
    // The callback holds a bare this, so waiting_ must be set for OnDestroy to take it back.
    receiveNotification_->Subscribe(TK::Notification::NotifyKeys::kOnItemPicked,
                                    {this, &SetGameObjectActiveIfItemPicked::OnItemPicked},
                                    TK::Notification::IReceiveNotification::CallbackOccurrence::CE_UNIQUE_ONLY);
    waiting_ = true;
}

void SetGameObjectActiveIfItemPicked::OnItemPicked(const TK::Notification::Notification& n) {
    const auto* picked = n.Data.As<TK::GameBase::ItemBase>();
    const TK::GameBase::BaseConfig* item = targetItem.Get();
    // Any picked item arrives here; one with another id leaves the wait running.
    if (!picked || !item || picked->ItemId() != item->Id) return;
    if (Engine::GameObject* target = targetGo.Get()) target->SetActive(true);
    StopWaiting();
}

void SetGameObjectActiveIfItemPicked::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    if (receiveNotification_)
        receiveNotification_->Unsubscribe(TK::Notification::NotifyKeys::kOnItemPicked,
                                          {this, &SetGameObjectActiveIfItemPicked::OnItemPicked});
}

}  // namespace Brevant::UI
