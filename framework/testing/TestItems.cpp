/*
 * Implements the test items' hooks, which log to process-wide statics, and registers both classes
 * by type.
 */
#include "framework/testing/TestItems.h"

namespace TK::Testing {

TestCurrencyItem::~TestCurrencyItem() = default;
TestContactItem::~TestContactItem() = default;

// One list shared by every contact item and kept between tests, so a test that checks it should
// clear it first.
std::vector<std::string>& TestContactItem::Hooks() {
    static std::vector<std::string> hooks;
    return hooks;
}

void TestContactItem::OnWillLoad() {
    Hooks().push_back("OnWillLoad " + std::to_string(ItemId()));
}
void TestContactItem::OnLoaded() {
    Hooks().push_back("OnLoaded " + std::to_string(ItemId()));
}
void TestContactItem::OnInventoryLoaded() {
    Hooks().push_back("OnInventoryLoaded " + std::to_string(ItemId()));
}
void TestContactItem::OnWillSave() {
    Hooks().push_back("OnWillSave " + std::to_string(ItemId()));
}
int& TestContactItem::Disposals() {
    static int disposals = 0;
    return disposals;
}

// Counts per item and in total; the total outlives the item, so disposal can be checked after its
// destruction.
void TestContactItem::DisposeAssets() {
    ++disposeAssetsCalls;
    ++Disposals();
}

}  // namespace TK::Testing

ENGINE_REGISTER_TYPE(TK::Testing::TestCurrencyItem);
ENGINE_REGISTER_TYPE(TK::Testing::TestContactItem);
