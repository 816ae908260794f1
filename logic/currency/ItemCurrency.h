#pragma once

// A currency the player owns: coins (108001002), the third currency, and batteries
// (108002001, ItemHp). The count is the item's Num; every change announces itself three ways,
// in order: OnItemNumChangedSignal (the item base), OnCurrencyNumChangedSignal, then the
// notification EvtOnCurrencyNumChanged (20024) with a pooled (item, new minus previous).
// An infinite currency is never spent (set by the unlimited-battery commodity, never cleared).

#include <cstdint>
#include <string>

#include "definitions/configs/CurrencyConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::Currency {

class ItemCurrency : public TK::GameBase::ItemBaseOf<Config::CurrencyConfig> {
    ENGINE_TYPE(ItemCurrency, TK::GameBase::ItemBaseOf<Config::CurrencyConfig>)
public:
    bool IsInfinite() const { return isInfinite; }
    void SetInfinite() { isInfinite = true; }

    // "[ItemCurrency " + the item's text + "]".
    std::string ToString() const override;

    static void DescribeType(Engine::TypeBuilder<ItemCurrency>& t) {
        t.Field("isInfinite", &ItemCurrency::isInfinite);
    }

protected:
    void OnNumChangedInternal(std::int32_t prev, std::int32_t curr) override;
    std::string CurrencyText() const { return "[ItemCurrency " + ItemBaseOf::ToString() + "]"; }

private:
    bool isInfinite = false;
};

// Batteries.
class ItemHp : public ItemCurrency {
    ENGINE_TYPE(ItemHp, ItemCurrency)
public:
    const Config::HpConfig* HpConfig() const { return GetConfig<Config::HpConfig>(); }
    // "[ItemHp " + the currency's text + "]".
    std::string ToString() const override;
    static void DescribeType(Engine::TypeBuilder<ItemHp>&) {}
};

}  // namespace Brevant::BusinessLogic::Currency
