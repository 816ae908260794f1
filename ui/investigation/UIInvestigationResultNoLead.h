#pragma once

// Two small dialogs of an investigation's end. The no-lead result: the detective found nothing,
// a share of the fee comes back (truncated toward zero; a free fee refunds nothing and shows no
// tip); confirming frees the detective and finishes its committed record. The loading dialog:
// the short filling bar shown before a fresh report, which hides itself after its duration.

#include <any>
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/di/BindingId.h"
#include "platform/routines/Routine.h"
#include "framework/dialogs/UiDialog.h"
#include "ui/shell/TipUiDialogs.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace TK::GameBase {
class IItemUpdater;
}
namespace Brevant::BusinessLogic::Detective {
class InvestigationRecordContainer;
class ItemDetective;
}  // namespace Brevant::BusinessLogic::Detective
namespace Brevant::UI::MessageBox::TipUi {
class ITipUi;
}
namespace Brevant::UI::Shop {
class UIPriceInfo;
}
namespace Brevant::UI::UIAnimation {
class UIAnimation;
}

namespace Brevant::UI::Investigation {

class UIInvestigationResultNoLead : public TK::GameBase::UiDialog {
    ENGINE_TYPE(UIInvestigationResultNoLead, TK::GameBase::UiDialog)
public:
    static constexpr const char* kRefundMoneyFormat = "获得{0}x{1}";
    static constexpr const char* kRefundPercentageId = "investigateFailRefundPercentage";
    static void DescribeType(Engine::TypeBuilder<UIInvestigationResultNoLead>& t);
    static void InjectFields(Engine::FieldInjection<UIInvestigationResultNoLead>& f);
    void Construct(TK::GameBase::IItemUpdater* updater, MessageBox::TipUi::ITipUi* tips,
                   BusinessLogic::Detective::InvestigationRecordContainer* records) {
        updater_ = updater;
        tipUi_ = tips;
        records_ = records;
    }

    // ---- authored ----
    Engine::Ref<Shop::UIPriceInfo> refundMoney;
    Engine::Ref<Engine::Text> txtDetectiveName;
    Engine::Ref<Engine::Text> txtContent;
    std::string contentFormat = "本次侦查没有发现可疑点，已退还{0}%的委托费";
    // Bound for this class only by the project settings.
    float refundPercentage = 0.5f;

    void OnWillShow(const std::any& param) override;
    // truncate(share x fee) toward zero.
    std::int32_t GetRefundMoney(std::int32_t fee) const;
    void FinishInvestigation();
    BusinessLogic::Detective::ItemDetective* Detective() const { return detective_; }

private:
    TK::GameBase::IItemUpdater* updater_ = nullptr;
    MessageBox::TipUi::ITipUi* tipUi_ = nullptr;
    BusinessLogic::Detective::InvestigationRecordContainer* records_ = nullptr;
    BusinessLogic::Detective::ItemDetective* detective_ = nullptr;
};

// The share as the content text shows it: 0.5 -> "50", 1 -> "100".
std::string PercentageText(float share);
// truncate(share x fee) toward zero.
std::int32_t RefundOf(float share, std::int32_t fee);

class UILoadingInvestigationResult : public MessageBox::TipUi::TipUiDialog {
    ENGINE_TYPE(UILoadingInvestigationResult, MessageBox::TipUi::TipUiDialog)
public:
    static void DescribeType(Engine::TypeBuilder<UILoadingInvestigationResult>& t);

    Engine::Ref<Engine::Slider> energyBar;
    Engine::Ref<UIAnimation::UIAnimation> uiTwinkleStar;

    void OnWillShow(const std::any& param) override;

private:
    static Engine::Routine Fill(Engine::Ref<UILoadingInvestigationResult> self);
    Engine::RoutineHandle fill_;
};

}  // namespace Brevant::UI::Investigation
