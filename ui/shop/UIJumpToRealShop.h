#pragma once

// The shopping-link button of pictures that show a commodity: a tap opens the commodity's
// shopping link (an outside web address) in the system browser.

#include "definitions/configs/ShopCommodityConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/ui/widgets/Button.h"

namespace Brevant::UI::Shop {

class UIJumpToRealShop : public Engine::Component {
    ENGINE_TYPE(UIJumpToRealShop, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIJumpToRealShop>& t) {
        t.Field("btnJump", &UIJumpToRealShop::btnJump);
    }

    // ---- authored ----
    Engine::Ref<Engine::Button> btnJump;

    void Setup(const Config::ShopCommodityConfig* config) { commodity = config; }
    void Show();
    void Hide();
    // Opens the commodity's link; a commodity without one logs a warning and opens nothing.
    void OnClick();

    const Config::ShopCommodityConfig* Commodity() const { return commodity; }

protected:
    void Awake() override;

private:
    const Config::ShopCommodityConfig* commodity = nullptr;
};

}  // namespace Brevant::UI::Shop
