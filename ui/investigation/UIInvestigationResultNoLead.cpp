/*
 * Runs the two dialogs at the end of an investigation. For the no-lead result, showing stores the
 * detective passed in and fills the labels, and the later confirm reads that stored detective to
 * pay the refund, free the detective and finish the record. The amount on the label and the amount
 * paid both come from the same refund calculation, so they agree. The loading dialog runs a
 * routine that moves a bar with elapsed time, and showing it again stops the previous run first.
 */
#include "ui/investigation/UIInvestigationResultNoLead.h"

#include <cmath>
#include <sstream>

#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "definitions/defined/Enums.h"
#include "definitions/dialogs/ITipUi.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/routines/Wait.h"
#include "platform/scene/AuthoredEvent.h"
#include "platform/ui/text/Text.h"
#include "platform/ui/widgets/Slider.h"
#include "ui/animation/UIAnimation.h"
#include "ui/shop/UIPriceInfo.h"

ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UIInvestigationResultNoLead);
ENGINE_INJECTABLE(Brevant::UI::Investigation::UIInvestigationResultNoLead);
ENGINE_REGISTER_TYPE(Brevant::UI::Investigation::UILoadingInvestigationResult);

namespace {
// Exists only so that its initializer runs during static initialization and registers the method.
// The string is the registered key, so renaming the method in C++ does not rename it.
const bool kInvokables = [] {
    using Brevant::UI::Investigation::UIInvestigationResultNoLead;
    Engine::RegisterInvokable<UIInvestigationResultNoLead>("FinishInvestigation", &UIInvestigationResultNoLead::FinishInvestigation);
    return true;
}();
}  // namespace

namespace Brevant::UI::Investigation {

using BusinessLogic::Detective::ItemDetective;
using Defined::InvestigationRecordState;

// Rounding to six decimals and the stream's default six significant digits together hide the
// float's error: 0.3f widens to about 30.0000012 percent, rounds to 30.000001 and prints as "30",
// while 0.125f prints as "12.5".
std::string PercentageText(float share) {
    // General number form: no trailing zeros, no point for whole numbers.
    const double value = std::round(static_cast<double>(share) * 100.0 * 1e6) / 1e6;
    std::ostringstream out;
    out << value;
    return out.str();
}

void UIInvestigationResultNoLead::DescribeType(Engine::TypeBuilder<UIInvestigationResultNoLead>& t) {
    t.Field("refundMoney", &UIInvestigationResultNoLead::refundMoney)
        .Field("txtDetectiveName", &UIInvestigationResultNoLead::txtDetectiveName)
        .Field("txtContent", &UIInvestigationResultNoLead::txtContent)
        .Field("contentFormat", &UIInvestigationResultNoLead::contentFormat);
}

void UIInvestigationResultNoLead::InjectFields(Engine::FieldInjection<UIInvestigationResultNoLead>& f) {
    f.Optional(&UIInvestigationResultNoLead::refundPercentage, kRefundPercentageId);
}

// The product is taken in double, which holds any 32-bit fee exactly. A share of 0.5 on a fee of
// 25 gives 12.5 and refunds 12. The share has to stay between 0 and 1 for the result to be sure to
// fit the integer.
std::int32_t RefundOf(float share, std::int32_t fee) {
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(share) * fee));
}

std::int32_t UIInvestigationResultNoLead::GetRefundMoney(std::int32_t fee) const { return RefundOf(refundPercentage, fee); }

void UIInvestigationResultNoLead::OnWillShow(const std::any& param) {
    UiDialog::OnWillShow(param);
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The caller
    // has to pass exactly an ItemDetective*; a pointer to const or a smart pointer counts as no
    // detective.
    ItemDetective* const* given = std::any_cast<ItemDetective*>(&param);
    detective_ = given ? *given : nullptr;
    const Config::DetectiveConfig* config = detective_ ? detective_->Config() : nullptr;
    // The labels keep their earlier contents here, and a later confirm finds no config either, so
    // it only hides the dialog.
    if (!config) {
        TK::TKLog::LogError(this, "[UIInvestigationResultNoLead]no detective to show");
        return;
    }
    if (Shop::UIPriceInfo* label = refundMoney.Get()) {
        Config::PriceInfo refund;
        refund.Currency = config->InvestigationFees.Currency;
        refund.Num = GetRefundMoney(config->InvestigationFees.Num);
        label->Setup(refund);
    }
    if (Engine::Text* text = txtDetectiveName.Get()) text->SetText(config->Name);
    if (Engine::Text* text = txtContent.Get()) text->SetText(Engine::Format(contentFormat, PercentageText(refundPercentage)));
}

void UIInvestigationResultNoLead::FinishInvestigation() {
    // The local copy carries the detective through the rest of the method once the member is
    // cleared.
    ItemDetective* detective = detective_;
    detective_ = nullptr;  // a second confirm finds nothing to do
    const Config::DetectiveConfig* config = detective ? detective->Config() : nullptr;
    if (!config) {
        Hide();
        return;
    }
    const Config::PriceInfo& fee = config->InvestigationFees;
    const Config::CurrencyConfig* currency = fee.Currency.Get();
    const std::int32_t refund = GetRefundMoney(fee.Num);
    // Looked up by detective and Committed state, so this has to come before the record is set to
    // Finished below. A missing record does not block the refund or the detective's release; it is
    // only logged.
    BusinessLogic::Detective::InvestigationRecord* record =
        records_ ? records_->GetRecord(detective->ItemId(), InvestigationRecordState::Committed) : nullptr;
    // A free fee has nothing to give back.
    if (currency && refund > 0 && updater_) updater_->AddItem(currency->Id, refund);
    detective->SetDetectiveState(Defined::DetectiveState::Idle);
    if (record) {
        record->SetRecordState(InvestigationRecordState::Finished);
    } else {
        TK::TKLog::LogWarning(this, "[UIInvestigationResultNoLead]no committed record for detective {0}", detective->ItemId());
    }
    Hide();
    if (currency && tipUi_) tipUi_->Show(Engine::Format(kRefundMoneyFormat, currency->Name, refund), Defined::TipUiType::Normal);
}

// ---- the loading dialog ----

void UILoadingInvestigationResult::DescribeType(Engine::TypeBuilder<UILoadingInvestigationResult>& t) {
    t.Field("energyBar", &UILoadingInvestigationResult::energyBar).Field("uiTwinkleStar", &UILoadingInvestigationResult::uiTwinkleStar);
}

void UILoadingInvestigationResult::OnWillShow(const std::any& param) {
    TipUiDialog::OnWillShow(param);
    // Stops a fill left over from an earlier show; otherwise two routines would write different
    // values to the same bar.
    fill_.Stop();
    fill_ = StartRoutine(Fill(Engine::Ref<UILoadingInvestigationResult>(this)));
}

// Static and handed a Ref because the dialog can go away while the routine waits. The pointer is
// fetched again after each wait and is not used across one.
Engine::Routine UILoadingInvestigationResult::Fill(Engine::Ref<UILoadingInvestigationResult> self) {
    UILoadingInvestigationResult* dialog = self.Get();
    if (!dialog) co_return;
    if (Engine::Slider* bar = dialog->energyBar.Get()) bar->SetMaxValue(100);
    if (auto* stars = dialog->uiTwinkleStar.Get()) stars->StartAnimation(dialog, {});
    float t = 0;
    while (true) {
        dialog = self.Get();
        if (!dialog) co_return;
        // Checked before the bar is set, so the value never passes 100. With a duration of 2, t =
        // 0.5 sets 25. A duration of 0 sets 100 on the first pass, since 0 > 0 is false, and
        // leaves after the next frame that adds time.
        if (t > dialog->duration) break;
        if (Engine::Slider* bar = dialog->energyBar.Get())
            bar->SetValue(dialog->duration > 0 ? 100.0f * t / dialog->duration : 100.0f);
        co_await Engine::Wait::NextFrame();
        t += static_cast<float>(Engine::Time::Current().DeltaTime());
    }
    if (auto* stars = dialog->uiTwinkleStar.Get()) stars->StopAnimation({});
}

}  // namespace Brevant::UI::Investigation
