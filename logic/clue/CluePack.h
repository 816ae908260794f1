#pragma once

// The clues hidden in one chat, special chat or timeline post: how many are found, which one
// is still hidden, and a call back whenever the found flag of one of them changes. The found
// flags live in the saved long-to-bool map (keyed by clue id), not in the pack, so a new pack
// over the same clues starts with what was found before.
//
// The pack owns its subscriptions to the flag map and drops them when it is destroyed: the
// holder (a chat removed, or rebuilt by a load) never leaves a callback into a freed pack.
// The change handler looks neither at which clue changed nor at the new value; setting a found
// flag again reports "all found" again, and the holder acts again (by design).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "definitions/configs/Clues.h"
#include "logic/keyvalue/ValueContracts.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
}

namespace Brevant::BusinessLogic::Clue {

class CluePack {
    ENGINE_TYPE(CluePack)
public:
    using Clues = std::vector<std::unique_ptr<Config::ClueBase>>;
    using Callback = std::function<void()>;

    // Made by the factory; a pack is neither copied nor moved (its subscriptions point at it).
    CluePack() = default;
    virtual ~CluePack();
    CluePack(const CluePack&) = delete;
    CluePack& operator=(const CluePack&) = delete;

    void Construct(Storage::IKeyValueGetter<std::int64_t, bool>& clueStateGetter);

    std::string PriorTip;
    std::string PostTip;
    std::string ContinueTip;  // the factory leaves it empty

    // The clues in config order (the config keeps them; the pack reads them).
    const std::vector<const Config::ClueBase*>& GetClues() const { return clues; }
    // Clues whose found flag is true.
    int Current() const;
    int Total() const { return static_cast<int>(clues.size()); }
    // True for an empty list.
    bool AllFound() const { return clues.empty() || Current() >= Total(); }
    // The first clue in list order that is not found; null when all are. Not random: the same
    // hidden clue comes back until it is found.
    const Config::ClueBase* GetRandomLockedClue() const;
    // The first clue in list order that is not found and that `accept` takes; null when none.
    const Config::ClueBase* GetLockedClue(const std::function<bool(const Config::ClueBase&)>& accept) const;

    // Adds callbacks; each may be empty. Every subscriber is called.
    void Subscribe(Callback onContinue, Callback onAllClueAreFound);
    // Removes the callbacks a subscription added; `subscription` is what Subscribe numbered.
    int LastSubscription() const { return nextSubscription - 1; }
    void Unsubscribe(int subscription);

    // "[CluePack]Total = {0}, Progress = {1}".
    std::string ToString() const;
    // Reads the pack while it lives and null once it is gone (screens that outlive their chat's
    // pack, a chat reloaded under them).
    std::weak_ptr<CluePack*> Handle() const { return self; }

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
    public:
        void Construct(Engine::Container& container) { container_ = &container; }
        // A new injected pack over the clues (the list must outlive the pack: it is the config's).
        std::unique_ptr<CluePack> Create(std::string priorTip, std::string postTip, const Clues& clues) const;

    private:
        Engine::Container* container_ = nullptr;
    };

private:
    void Initialize(const Clues& list);
    void OnClueStateChanged();

    struct Subscriber {
        int id = 0;
        Callback onContinue;
        Callback onAllFound;
    };
    Storage::IKeyValueGetter<std::int64_t, bool>* clueStateGetter = nullptr;
    std::vector<const Config::ClueBase*> clues;
    std::vector<Subscriber> subscribers;
    std::vector<std::pair<std::int64_t, Engine::EventHandlerId>> subscriptions;
    // What the store's callbacks reach; each callback holds a share, so while the store keeps
    // any of them the count is above one (and the store is alive to unsubscribe from).
    std::shared_ptr<CluePack*> self;
    int nextSubscription = 1;
};

}  // namespace Brevant::BusinessLogic::Clue
