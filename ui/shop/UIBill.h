#pragma once

// Two small dialogs opened with an argument. "UIBill" shows a poster (a BillConfig) whose jump
// button opens its web page when the bill allows it; taps on the poster's see-through parts pass
// through. No screen opens it yet: ShowBillOnStart only keeps the order posters would take.
// "DoubleReward812" lists two rows of counted items: what was found and what was granted.

#include <any>
#include <cstdint>
#include <vector>

#include "framework/dialogs/UiDialog.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImage;
}
namespace Brevant::Config {
class BillConfig;
}
namespace Brevant::Defined {
class CountingItem;
class CountingItemCollection;
}  // namespace Brevant::Defined

namespace Brevant::UI::Shop {

class UIBill : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIBill, TK::GameBase::UiDialog)
public:
    static constexpr float kAlphaHitThreshold = 0.5f;

    static void DescribeType(Engine::TypeBuilder<UIBill>& t);

    // ---- authored ----
    Engine::Ref<TK::Addressable::UIAddressableImage> imgBill;
    Engine::Ref<Engine::Button> btnJump;

    // Shown with a const Config::BillConfig*.
    void OnWillShow(const std::any& param) override;
    void OnDidHide() override;
    void Jump();

    const Config::BillConfig* Bill() const { return billConfig_; }

protected:
    void Awake() override;

private:
    const Config::BillConfig* billConfig_ = nullptr;
};

// Bills in the order they would be shown (by Order, ascending); nothing is shown at start.
class ShowBillOnStart : public Engine::Component {
    ENGINE_TYPE(ShowBillOnStart, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<ShowBillOnStart>&) {}
    static void SortBill(std::vector<const Config::BillConfig*>& bills);
};

class UIDoubleRewardItem : public Engine::Component {
    ENGINE_TYPE(UIDoubleRewardItem, Engine::Component)
public:
    static void DescribeType(Engine::TypeBuilder<UIDoubleRewardItem>& t);

    // ---- authored ----
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Engine::Text> txtNum;

    void Setup(const Defined::CountingItem& item);

private:
    Engine::AssetHold hold_;
};

class UIDoubleReward812 : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIDoubleReward812, TK::GameBase::UiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UIDoubleReward812>& t);

    // ---- authored ----
    std::vector<Engine::Ref<UIDoubleRewardItem>> foundItems;
    std::vector<Engine::Ref<UIDoubleRewardItem>> grantedItems;

    // Shown with a std::vector<std::any> of two const Defined::CountingItemCollection*.
    void OnWillShow(const std::any& param) override;

private:
    static void Fill(const std::vector<Engine::Ref<UIDoubleRewardItem>>& row, const Defined::CountingItemCollection* items);
};

}  // namespace Brevant::UI::Shop
