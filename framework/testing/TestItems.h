#pragma once

// Item and config classes for tests: a currency-like item and a contact-like item with a
// saved field of its own, so that saves hold items of mixed classes.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/BaseConfig.h"
#include "framework/items/ItemBase.h"

namespace TK::Testing {

class TestCurrencyConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(TestCurrencyConfig, TK::GameBase::BaseConfig)
};

class TestContactConfig : public TK::GameBase::BaseConfig {
    ENGINE_TYPE(TestContactConfig, TK::GameBase::BaseConfig)
};

class TestCurrencyItem : public TK::GameBase::ItemBaseOf<TestCurrencyConfig> {
    ENGINE_TYPE(TestCurrencyItem, TK::GameBase::ItemBaseOf<TestCurrencyConfig>)
    ~TestCurrencyItem() override;
};

// Records its hooks in Hooks() as "<hook> <id>", and saves `favour`.
class TestContactItem : public TK::GameBase::ItemBaseOf<TestContactConfig> {
    ENGINE_TYPE(TestContactItem, TK::GameBase::ItemBaseOf<TestContactConfig>)
    ~TestContactItem() override;

    std::int32_t favour = 0;
    int disposeAssetsCalls = 0;

    static std::vector<std::string>& Hooks();
    // DisposeAssets calls of every TestContactItem so far.
    static int& Disposals();

    void OnWillLoad() override;
    void OnLoaded() override;
    void OnInventoryLoaded() override;
    void OnWillSave() override;

    static void DescribeType(Engine::TypeBuilder<TestContactItem>& t) {
        t.Field("favour", &TestContactItem::favour);
    }

protected:
    void DisposeAssets() override;
};

// Type ids (major and minor) the test factory maps to these classes.
inline constexpr std::int32_t kTestCurrencyType = 108001;
inline constexpr std::int32_t kTestContactType = 102001;
inline constexpr std::int32_t kCoinId = 108001002;
inline constexpr std::int32_t kBatteryId = 108002001;
inline constexpr std::int32_t kContactA = 102001001;
inline constexpr std::int32_t kContactB = 102001002;

}  // namespace TK::Testing
