#pragma once

// Test support: the investigation screens as they drive the detective, lead and record rules.
// Each looks its items up by id at every call, and writes what it did to `log`.
//
// - AppointDetectiveDouble (the appoint dialog): the contacts on offer (GetAvailableContacts,
//   the newest latest lead first); Appoint with one of them pays InvestigationFees (reason =
//   the detective's id in decimal), fires OnBuyItemByCoinSignal ("AppointDetective", the
//   detective's name, 1), then BeginToInvestigate. No target, a contact not on offer or an
//   unpaid fee changes nothing.
// - InvestigationProgressDouble (a progress row): Accelerate pays its price (reason = the
//   record's LeadId), fires OnBuyItemByCoinSignal ("QuickInvest"), then AccelerateInvestigation.
// - InvestigationResultDouble (the result chat): Open plays the lead's Dialogue on a scripted
//   screen that answers say, think, text-clue and image-clue requests; once the report ended,
//   Confirm on a fresh result (the detective dirty, its record Committed) finishes the lead,
//   sets the detective Idle and the record Finished; on a review it only closes.
// - NoLeadResultDouble (the no-lead result): Confirm refunds the share of the fee, sets the
//   detective Idle and its Committed record Finished.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/payment/PriceInfo.h"

namespace Engine {
class Container;
}
namespace Engine::Dialogue {
class DialogueRun;
}
namespace Brevant::BusinessLogic::Detective {
class ItemDetective;
}

namespace Brevant::BusinessLogic::Testing {

class ScriptedDialogueScreen;

class AppointDetectiveDouble {
public:
    AppointDetectiveDouble(Engine::Container& container, std::int32_t detectiveId)
        : container(container), detectiveId(detectiveId) {}
    // The contact ids shown, in the dialog's order.
    std::vector<std::int32_t> Contacts() const;
    // 0: confirming without a target.
    bool Appoint(std::int32_t contactId);
    std::vector<std::string> log;

private:
    Engine::Container& container;
    std::int32_t detectiveId;
};

class InvestigationProgressDouble {
public:
    // The price paid and the minutes taken off, as the game settings bind them.
    InvestigationProgressDouble(Engine::Container& container, const Config::PriceInfo& price, std::int32_t minutes)
        : container(container), price(price), minutes(minutes) {}
    // False when the price was not paid.
    bool Accelerate(std::int32_t detectiveId);
    std::vector<std::string> log;

private:
    Engine::Container& container;
    Config::PriceInfo price;
    std::int32_t minutes;
};

class InvestigationResultDouble {
public:
    explicit InvestigationResultDouble(Engine::Container& container);
    ~InvestigationResultDouble();
    InvestigationResultDouble(const InvestigationResultDouble&) = delete;
    InvestigationResultDouble& operator=(const InvestigationResultDouble&) = delete;

    // Opens the result of the detective's Committed record (else its newest Finished one, for
    // review) and plays the lead's report; false when there is no such record or lead tree.
    bool Open(std::int32_t detectiveId);
    bool ReportEnded() const { return ended; }
    // The confirm button of the end panel: false (nothing done) before the report ended.
    bool Confirm();
    // The report as the scripted screen wrote it down ("Say #1 老陈: ...").
    std::vector<std::string> Report() const;
    std::vector<std::string> log;

private:
    void Close();

    Engine::Container& container;
    std::int32_t detectiveId = 0;
    bool ended = false;
    std::unique_ptr<ScriptedDialogueScreen> screen;
    std::shared_ptr<Engine::Dialogue::DialogueRun> run;
    std::vector<std::string> report;
};

class NoLeadResultDouble {
public:
    // The refunded share of the fee (the setting's default 0.5).
    explicit NoLeadResultDouble(Engine::Container& container, float refundPercentage = 0.5f)
        : container(container), refundPercentage(refundPercentage) {}
    // truncate(share × fee) toward zero.
    std::int32_t RefundOf(std::int32_t fee) const;
    // False when the detective is not owned.
    bool Confirm(std::int32_t detectiveId);
    std::vector<std::string> log;

private:
    Engine::Container& container;
    float refundPercentage;
};

}  // namespace Brevant::BusinessLogic::Testing
