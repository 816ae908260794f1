/*
 * Creates items by type id, fills in their collaborators and sets them up.
 */
#include "framework/testing/TestItemFactory.h"

#include "framework/testing/TestItems.h"
#include "platform/di/Container.h"

namespace TK::Testing {

TestItemFactory::TestItemFactory(ItemServices services) : services_(services) {
    Map<TestCurrencyItem>(kTestCurrencyType);
    Map<TestContactItem>(kTestContactType);
}

std::unique_ptr<TK::GameBase::ItemBase> TestItemFactory::CreateItem(std::int32_t itemId) {
    // Drops the last three digits: 108001002 gives 108001, which is mapped; 108002001 gives
    // 108002, which is not and yields a plain ItemBase.
    auto it = creators_.find(itemId / 1000);
    std::unique_ptr<TK::GameBase::ItemBase> item =
        it != creators_.end() ? it->second() : std::make_unique<TK::GameBase::ItemBase>();
    if (container_) {
        container_->Inject(*item);
    } else {
        services_.Apply(*item);
    }
    // Runs after injection, so Setup can use the collaborators.
    item->Setup(itemId);
    ++created_;
    return item;
}

}  // namespace TK::Testing
