/*
 * Joins the red-dot nodes into one lookup, one event and one set of saved entries. Register
 * listens to a node and passes its outputs on to a shared event, so a single Subscribe hears the
 * whole tree. The map keeps each node beside its subscription, which the destructor needs to
 * detach again.
 */
#include "logic/reddot/RedDotFacade.h"

#include <stdexcept>
#include <utility>

#include "framework/extensions/ListExtensions.h"
#include "framework/logging/TKLog.h"
#include "framework/persistence/IArchive.h"
#include "platform/core/Format.h"

namespace Brevant::BusinessLogic::RedDot {

RedDotFacade::RedDotFacade(const std::vector<IRedDotNode*>& nodes) {
    for (IRedDotNode* node : nodes) {
        if (node) Register(*node);
    }
}

RedDotFacade::~RedDotFacade() {
    // The handlers capture this facade, so they must be removed before it goes, while the nodes
    // still exist.
    for (auto& entry : allNodes) entry.Value().node->Unsubscribe(entry.Key(), entry.Value().subscription);
}

bool RedDotFacade::Get(std::int32_t id) const {
    const Registered* found = allNodes.Find(id);
    // The lookup comes before the Enabled check, so an unknown id throws even while the tree is
    // disabled.
    if (!found) throw std::logic_error(Engine::Format("未能找到Id={0}的红点配置", id));
    return Enabled && found->node->Get();
}

Engine::EventHandlerId RedDotFacade::Subscribe(Callback callback) {
    // An empty callback is not added; the caller gets a default id.
    if (!callback) return {};
    return onValueChanged.Add(std::move(callback));
}

bool RedDotFacade::Unsubscribe(Engine::EventHandlerId subscription) {
    return onValueChanged.Remove(subscription);
}

IRedDotNode* RedDotFacade::GetNode(std::int32_t id) const {
    if (const Registered* found = allNodes.Find(id)) return found->node;
    TK::TKLog::LogError("[RedNodeFacade]Node不存在:id={0}", id);
    return nullptr;
}

void RedDotFacade::Register(IRedDotNode& node) {
    const std::int32_t id = node.Id();
    // Tested before subscribing: a node registered twice would have each output relayed twice, and
    // its first subscription id would be overwritten.
    if (allNodes.ContainsKey(id)) {
        TK::TKLog::LogError("[RedNodeFacade]Node已存在，不能重复注册:id={0}", id);
        return;
    }
    const Engine::EventHandlerId subscription =
        node.Subscribe(id, [this](std::int32_t nodeId, bool lit) { onValueChanged.Invoke(nodeId, lit); });
    allNodes.Set(id, Registered{&node, subscription});
}

std::unique_ptr<IRedDotNode> RedDotFacade::Create(std::int32_t id,
                                                  Storage::IKeyValueSetter<std::int32_t, bool>* downstream) {
    // The factory arrives through Construct, so nothing can be created before injection.
    if (!factory) {
        TK::TKLog::LogError("[RedNodeFacade]no node factory was injected; node {0} is not made", id);
        return nullptr;
    }
    return factory->Create(id, downstream);
}

std::string RedDotFacade::SaveKey(std::int32_t id) {
    // Id 902001035 gives "RedDot_902001035". Loading and saving share this key, so a changed
    // pattern would no longer find earlier saves.
    return Engine::Format("RedDot_{0}", id);
}

void RedDotFacade::OnArchiveWillLoad(TK::Interface::IArchive& archive) {
    // Loads into the existing objects, which keeps the node pointers and subscriptions valid.
    for (auto& entry : allNodes) archive.LoadInto(SaveKey(entry.Key()), *entry.Value().node);
}

void RedDotFacade::OnArchiveWillSave(TK::Interface::IArchive& archive) {
    for (auto& entry : allNodes) archive.Save(SaveKey(entry.Key()), *entry.Value().node);
}

std::string RedDotFacade::ToString() const {
    std::vector<std::string> texts;
    texts.reserve(allNodes.Count());
    for (const auto& entry : allNodes) texts.push_back(entry.Value().node->ToString());
    return "[RedDotFacade:" + TK::Extensions::ListExtensions::ListToString(texts) + "]";
}

std::vector<std::int32_t> RedDotFacade::NodeIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(allNodes.Count());
    for (const auto& entry : allNodes) ids.push_back(entry.Key());
    return ids;
}

}  // namespace Brevant::BusinessLogic::RedDot
