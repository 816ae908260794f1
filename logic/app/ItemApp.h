#pragma once

// An app of the phone desktop: owning its item (101001nnn) means the app is installed. The
// plain app has no state of its own; the apps with extra behaviour (settings, shop, mail,
// battery smith ...) derive from it.

#include <cstdint>
#include <string>

#include "definitions/configs/PhoneConfigs.h"
#include "framework/items/ItemBase.h"

namespace Brevant::BusinessLogic::App {

class ItemApp : public TK::GameBase::ItemBaseOf<Config::AppConfig> {
    ENGINE_TYPE(ItemApp, TK::GameBase::ItemBaseOf<Config::AppConfig>)
public:
    ItemApp() = default;
    explicit ItemApp(std::int32_t itemId) : ItemBaseOf(itemId) {}

    // "[ItemApp " + the item base's text + "]".
    std::string ToString() const override;
};

}  // namespace Brevant::BusinessLogic::App
