#pragma once

// A memory (回忆): an entry of a contact's memoir, a scene dialogue the player opens from the
// memoir app. Picking one unlocks the memoir app when it is not owned yet and lights the
// memory's mark (red dot 902001007, keyed by the memory's id); the memoir screens call
// OnChecked once the first play starts, which clears the mark and tells the game (every call:
// it does not look at the state).
//
// Saved: `memoryState`. A saved value other than Unchecked (0) or Checked (1) is outside input:
// it loads as Unchecked with a warning naming the memory.

#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "definitions/configs/ScheduleConfigs.h"
#include "definitions/defined/Enums.h"
#include "framework/items/ItemBase.h"
#include "logic/schedule/IScheduleContent.h"
#include "platform/di/BindingId.h"

namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::RedDot {
class IRedDotNode;
}

namespace Brevant::BusinessLogic::Memory {

class ItemMemory : public TK::GameBase::ItemBaseOf<Config::MemoryConfig>, public Schedule::IScheduleContent {
    ENGINE_TYPE(ItemMemory, TK::GameBase::ItemBaseOf<Config::MemoryConfig>, Schedule::IScheduleContent)
public:
    // Null where unbound: that part is skipped.
    void Construct(Engine::Id<RedDot::IRedDotNode*, 902001007> uncheckSetter,
                   TK::Notification::ISendNotification* sender,
                   Engine::Id<Config::AppConfig*, "MemoirConfig"> memoirConfig, TK::GameBase::IItemUpdater* itemUpdater);

    Defined::MemoryState MemoryState() const { return memoryState; }
    bool HasChecked() const { return memoryState == Defined::MemoryState::Checked; }
    void OnChecked();

    void OnPicked() override;
    void OnLoaded() override;
    std::string ToString() const override;

    bool ContentChecked() const override { return HasChecked(); }
    // A memory has no end of its own to reach, nor clues.
    bool ContentEnded() const override { return false; }
    bool AllCluesFound() const override { return true; }

    static void DescribeType(Engine::TypeBuilder<ItemMemory>& t) { t.Field("memoryState", &ItemMemory::memoryState); }

private:
    Defined::MemoryState memoryState = Defined::MemoryState::Unchecked;
    RedDot::IRedDotNode* uncheckSetter = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    const Config::AppConfig* memoirConfig = nullptr;
    TK::GameBase::IItemUpdater* itemUpdater = nullptr;
};

}  // namespace Brevant::BusinessLogic::Memory
