/*
 * Watches the found flags of a list of clues and passes each change on to the pack's subscribers.
 * Initialize subscribes to the flag store once per clue, and every store callback goes through a
 * shared cell that holds the pack's address. Counts are read from the store on each request, so
 * the pack has no progress of its own to keep in step.
 */
#include "logic/clue/CluePack.h"

#include "platform/core/Format.h"
#include "platform/di/Container.h"

namespace Brevant::BusinessLogic::Clue {

ENGINE_INJECTABLE(CluePack);

CluePack::~CluePack() {
    // A pack that was never initialised has no cell and no store subscriptions.
    if (!self) return;
    *self = nullptr;
    // The store may have ended first (the end of a run): then it holds no callback any more.
    if (clueStateGetter && self.use_count() > 1) {
        for (const auto& [id, subscription] : subscriptions) clueStateGetter->Unsubscribe(id, subscription);
    }
}

void CluePack::Construct(Storage::IKeyValueGetter<std::int64_t, bool>& getter) { clueStateGetter = &getter; }

void CluePack::Initialize(const Clues& list) {
    clues.clear();
    self = std::make_shared<CluePack*>(this);
    for (const auto& clue : list) {
        // Null entries are left out, so they do not count toward Total either.
        if (!clue) continue;
        clues.push_back(clue.get());
        if (clueStateGetter) {
            // The callback captures the cell, not the pack, so a call arriving after destruction
            // finds null and does nothing.
            subscriptions.emplace_back(clue->Id, clueStateGetter->Subscribe(clue->Id, [target = self](std::int64_t, bool) {
                                           if (*target) (*target)->OnClueStateChanged();
                                       }));
        }
    }
}

int CluePack::Current() const {
    int found = 0;
    for (const Config::ClueBase* clue : clues) {
        if (clueStateGetter && clueStateGetter->Get(clue->Id, false)) ++found;
    }
    return found;
}

const Config::ClueBase* CluePack::GetRandomLockedClue() const { return GetLockedClue({}); }

const Config::ClueBase* CluePack::GetLockedClue(const std::function<bool(const Config::ClueBase&)>& accept) const {
    for (const Config::ClueBase* clue : clues) {
        // Without a store, every clue counts as locked.
        const bool locked = !clueStateGetter || !clueStateGetter->Get(clue->Id, false);
        if (locked && (!accept || accept(*clue))) return clue;
    }
    return nullptr;
}

void CluePack::Subscribe(Callback onContinue, Callback onAllClueAreFound) {
    subscribers.push_back({nextSubscription++, std::move(onContinue), std::move(onAllClueAreFound)});
}

void CluePack::Unsubscribe(int subscription) {
    std::erase_if(subscribers, [subscription](const Subscriber& s) { return s.id == subscription; });
}

void CluePack::OnClueStateChanged() {
    // Decided once for the whole walk: with three clues, the second one found calls onContinue and
    // the third calls onAllFound.
    const bool all = AllFound();
    // A callback may unsubscribe (or a holder drop the pack): walk a copy.
    const std::vector<Subscriber> current = subscribers;
    // The loop uses only locals, so it survives the pack's destruction. A subscriber removed
    // during the walk is still called this time.
    for (const Subscriber& s : current) {
        const Callback& callback = all ? s.onAllFound : s.onContinue;
        if (callback) callback();
    }
}

std::string CluePack::ToString() const { return Engine::Format("[CluePack]Total = {0}, Progress = {1}", Total(), Current()); }

std::unique_ptr<CluePack> CluePack::Factory::Create(std::string priorTip, std::string postTip, const Clues& clues) const {
    auto pack = std::make_unique<CluePack>();
    // Injection must precede Initialize, which subscribes to nothing while the store is unset.
    if (container_) container_->Inject(*pack);
    pack->PriorTip = std::move(priorTip);
    pack->PostTip = std::move(postTip);
    pack->Initialize(clues);
    return pack;
}

}  // namespace Brevant::BusinessLogic::Clue
