#pragma once

// The detective app: the day's idle detectives as swipeable cards, one per page (a horizontal
// recycling list with a snapper), page buttons, and on the first opening of a day a preview
// sweep from the last card back to the first behind a curtain (the daily flag
// "DailyDetectiveAnimation" is set only when the sweep has ended). A card shows the detective and
// opens the appoint dialog; with no contact to investigate it only warns.
// No detective owned: no card, no preview, the market is ready at once.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/lists/OsaBaseListView.h"
#include "framework/lists/OsaBaseModel.h"
#include "framework/lists/OsaBaseViewsHolder.h"
#include "framework/lists/OsaListParams.h"
#include "logic/detective/DailyDetectivesGenerator.h"
#include "platform/assets/AssetKind.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/scene/Component.h"
#include "ui/shell/UIApp.h"

namespace Engine {
class GameObject;
class Snapper;
class Text;
}  // namespace Engine
namespace TK::Addressable {
class UIAddressableImage;
}
namespace TK::Notification {
class Notification;
}
namespace Brevant::BusinessLogic::Detective {
class IInvestigateContactGetter;
class ItemDetective;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::BusinessLogic::Storage {
template <class T>
class IGetValue;
template <class T>
class ISetValue;
}  // namespace Brevant::BusinessLogic::Storage
namespace Brevant::Support::Notification {
class NotificationAgent;
}
namespace Brevant::UI::MessageBox {
class PopUi;
}
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}

namespace Brevant::UI::Investigation {

class UIDetectiveModel : public TK::OsaExtensions::OsaBaseModel {
    ENGINE_TYPE(UIDetectiveModel, TK::OsaExtensions::OsaBaseModel)
public:
    BusinessLogic::Detective::ItemDetective* Detective() const { return detective_; }
    void SetDetective(BusinessLogic::Detective::ItemDetective* detective) {
        detective_ = detective;
        IsDirty = true;
    }

private:
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
};

// One card.
class UIDetectiveMarketItem : public Engine::Component {
    ENGINE_TYPE(UIDetectiveMarketItem, Engine::Component)
public:
    static constexpr const char* kNoTarget = "暂无目标可侦查";
    static void DescribeType(Engine::TypeBuilder<UIDetectiveMarketItem>& t);
    void Construct(BusinessLogic::Detective::IInvestigateContactGetter* contacts, MessageBox::TipUi::ITipUi* tips) {
        contactGetter_ = contacts;
        tipUi_ = tips;
    }

    // ---- authored ----
    Engine::Ref<TK::Addressable::UIAddressableImage> addressableImage;
    Engine::Ref<Engine::Text> txtName;
    Engine::Ref<Engine::Text> txtDesc;
    Engine::Ref<Engine::Text> txtDuration;
    Engine::Ref<Shop::UIPriceInfo> priceInfo;
    Engine::Ref<MessageBox::PopUi> uiDetectiveDetail;  // shows the appoint dialog

    void Setup(BusinessLogic::Detective::ItemDetective* detective);
    void OnClick();
    BusinessLogic::Detective::ItemDetective* Detective() const { return detective_; }

protected:
    void OnDisable() override;  // a despawned card lets its portrait go

private:
    BusinessLogic::Detective::IInvestigateContactGetter* contactGetter_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
    Engine::EventConnection pictureFailed_;
};

class UIDetectiveViewHolder : public TK::OsaExtensions::OsaBaseViewsHolder {
    ENGINE_TYPE(UIDetectiveViewHolder, TK::OsaExtensions::OsaBaseViewsHolder)
public:
    void CollectViews() override;
    void UpdateViews(TK::OsaExtensions::OsaBaseModel& model) override;
    bool CanPresentModelType(const Engine::TypeInfo&) const override { return true; }

    Engine::Ref<UIDetectiveMarketItem> item;
};

// Every scroll centres its card (half the viewport, half the card).
class UIDetectivePageView : public TK::OsaExtensions::OsaSimpleListView<UIDetectiveModel, TK::OsaExtensions::OsaSimpleListParams,
                                                                         UIDetectiveViewHolder> {
    ENGINE_TYPE(UIDetectivePageView,
                TK::OsaExtensions::OsaSimpleListView<UIDetectiveModel, TK::OsaExtensions::OsaSimpleListParams, UIDetectiveViewHolder>)
public:
    static constexpr float kPageScrollDuration = 0.3f;

    int CurrentPageIndex() const { return currentPageIndex_; }
    bool IsCurrentPageIsTheFirst() const { return currentPageIndex_ <= 0; }
    bool IsCurrentPageIsTheLast() const { return GetItemsCount() <= currentPageIndex_ + 1; }
    void ScrollToPreviousPage();
    void ScrollToNextPage();
    void ScrollToPage(int index, float duration, std::function<void()> onFinish);
    // Jumps to the last card, then scrolls to the first over `duration`.
    void PlayPreviewEffect(float duration, std::function<void()> onFinished);
    // The snapper reports the page it centred.
    void OnCurrentPageIndexChanged(int index);
    // After the focused page changed (a snap or a page scroll's end).
    Engine::Event<> PageChanged;

protected:
    void Start() override;

private:
    int currentPageIndex_ = 0;
    Engine::EventConnection focus_;
};

class UIDetectiveMarket : public App::UIApp {
    ENGINE_TYPE(UIDetectiveMarket, App::UIApp)
public:
    using Flag = Engine::Id<BusinessLogic::Storage::IGetValue<bool>*, "DailyDetectiveAnimation">;
    using SetFlag = Engine::Id<BusinessLogic::Storage::ISetValue<bool>*, "DailyDetectiveAnimation">;
    static void DescribeType(Engine::TypeBuilder<UIDetectiveMarket>& t);
    void Construct(BusinessLogic::Detective::DailyDetectivesGenerator::Factory* factory, Flag getValue, SetFlag setValue);
    ~UIDetectiveMarket() override;

    // ---- authored ----
    Engine::Ref<UIDetectivePageView> pageView;
    float previewEffectDuration = 1.5f;
    Engine::Ref<Engine::GameObject> goCurtain;
    Engine::Ref<Engine::GameObject> goPreviousPageButton;
    Engine::Ref<Engine::GameObject> goNextPageButton;
    Engine::Ref<Support::Notification::NotificationAgent> receiver;

    void OnWillShow(const std::any& param) override;
    void OnRefreshScrollButton();
    void OnSwitchToPreviousPage();
    void OnSwitchToNextPage();

    bool HasInit() const { return hasInit_; }
    Engine::Event<> OnInitEnd;
    const std::vector<std::shared_ptr<UIDetectiveModel>>& Models() const { return models_; }
    // The detectives of the day as this opening computed them.
    const std::vector<BusinessLogic::Detective::ItemDetective*>& DailyDetectives() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void RefreshUi();
    void TryToPlayPreviewEffect();
    void OnPreviewEnd();
    void EndInit();
    void OnDetectiveStateChanged(const TK::Notification::Notification&);

    BusinessLogic::Detective::DailyDetectivesGenerator::Factory* factory_ = nullptr;
    BusinessLogic::Storage::IGetValue<bool>* getValue_ = nullptr;
    BusinessLogic::Storage::ISetValue<bool>* setValue_ = nullptr;
    std::unique_ptr<BusinessLogic::Detective::DailyDetectivesGenerator> generator_;
    std::vector<std::shared_ptr<UIDetectiveModel>> models_;
    bool hasInit_ = false;
    Engine::EventConnection pageChanged_;
};

}  // namespace Brevant::UI::Investigation
