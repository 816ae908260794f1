#pragma once

// Holds every node of the red-dot tree by id, answers the screens, and saves each node in the
// user archive under "RedDot_{id}" (nothing of its own). A load fills the existing nodes
// without notifying anyone or pushing anything downstream.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/PersistableObject.h"
#include "logic/reddot/IQueryRedDot.h"
#include "logic/reddot/IRedDotManager.h"
#include "logic/reddot/RedDotNode.h"
#include "platform/core/Event.h"
#include "platform/core/OrderedMap.h"

namespace Brevant::BusinessLogic::RedDot {

class RedDotFacade final : public TK::Interface::PersistableObject,
                           public IQueryRedDot,
                           public IRedDotManager {
    ENGINE_TYPE(RedDotFacade, TK::Interface::PersistableObject, IQueryRedDot, IRedDotManager)
    using Callback = IQueryRedDot::Callback;

    // Registers each node in list order. The nodes are not owned and must outlive the facade.
    explicit RedDotFacade(const std::vector<IRedDotNode*>& nodes = {});
    ~RedDotFacade() override;
    RedDotFacade(const RedDotFacade&) = delete;
    RedDotFacade& operator=(const RedDotFacade&) = delete;

    void Construct(RedDotNode::Factory& nodeFactory) { factory = &nodeFactory; }

    // False at construction; the installer sets it once the tree is built.
    bool Enabled = false;

    bool NodeExists(std::int32_t id) const override { return allNodes.ContainsKey(id); }
    bool Get(std::int32_t id) const override;
    Engine::EventHandlerId Subscribe(Callback callback) override;
    bool Unsubscribe(Engine::EventHandlerId subscription) override;

    IRedDotNode* GetNode(std::int32_t id) const override;
    void Register(IRedDotNode& node) override;
    std::unique_ptr<IRedDotNode> Create(std::int32_t id,
                                        Storage::IKeyValueSetter<std::int32_t, bool>* downstream) override;

    void OnArchiveWillLoad(TK::Interface::IArchive& archive) override;
    void OnArchiveWillSave(TK::Interface::IArchive& archive) override;

    // "[RedDotFacade:" + the nodes' texts as a list + "]".
    std::string ToString() const;
    // Registration order.
    std::vector<std::int32_t> NodeIds() const;
    static std::string SaveKey(std::int32_t id);

private:
    struct Registered {
        IRedDotNode* node = nullptr;
        Engine::EventHandlerId subscription;
    };

    Engine::OrderedMap<std::int32_t, Registered> allNodes;
    Engine::Event<std::int32_t, bool> onValueChanged;
    RedDotNode::Factory* factory = nullptr;
};

}  // namespace Brevant::BusinessLogic::RedDot
