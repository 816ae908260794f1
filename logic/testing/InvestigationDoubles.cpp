/*
 * Plays the investigation screens' part in tests, with no UI: each call resolves its services from
 * the container, makes the rule calls in a fixed order and appends a line to the double's log.
 * Detectives, leads and records live in the container, so one double sees what another changed.
 * Appointing and accelerating take payment first and leave the detective alone when it is refused.
 * A result takes two steps: Open starts a dialogue run whose finish callback sets the flag that
 * Confirm demands, and Confirm then moves lead, detective and record on.
 */
#include "logic/testing/InvestigationDoubles.h"

#include <algorithm>
#include <cmath>

#include "definitions/configs/ContactConfigs.h"
#include "definitions/configs/CurrencyConfigs.h"
#include "definitions/configs/InvestigationConfigs.h"
#include "framework/config/IConfigGetter.h"
#include "framework/inventory/IItemUpdater.h"
#include "framework/logging/TKLog.h"
#include "logic/chat/ItemChat.h"
#include "logic/contact/ItemContact.h"
#include "logic/currency/ICurrency.h"
#include "logic/detective/InvestigationRecord.h"
#include "logic/detective/ItemDetective.h"
#include "logic/detective/LeadGetters.h"
#include "logic/dialoguetrees/DialogueRequestHub.h"
#include "logic/signals/CurrencySignals.h"
#include "logic/testing/ScriptedDialogueScreen.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/dialogue/DialogueRun.h"

namespace Brevant::BusinessLogic::Testing {

using Defined::DetectiveState;
using Defined::InvestigationRecordState;
using Detective::InvestigationRecord;
using Detective::InvestigationRecordContainer;
using Detective::ItemDetective;
using Detective::ItemLead;

namespace {
TK::GameBase::IItemUpdater& Items(Engine::Container& c) { return c.Resolve<TK::GameBase::IItemUpdater>(); }
ItemDetective* DetectiveOf(Engine::Container& c, std::int32_t id) { return Items(c).GetItem<ItemDetective>(id); }
}  // namespace

// --- appoint ---

std::vector<std::int32_t> AppointDetectiveDouble::Contacts() const {
    std::vector<VornChat::Contact::ItemContact*> contacts;
    container.Resolve<Detective::IInvestigateContactGetter>().GetAvailableContacts(contacts);
    const auto& leads = container.Resolve<Detective::IContactLeadGetter>();
    const auto stamp = [&](const VornChat::Contact::ItemContact* contact) {
        const ItemLead* lead = leads.GetLatestLead(contact->Config());
        return lead ? lead->PickedTimeStamp() : 0;
    };
    // Contacts without a lead have stamp 0 and, the sort being stable, keep the getter's order
    // among themselves: stamps 0, 50, 0, 90 come out as 90, 50, 0, 0 with the two zeros not
    // swapped.
    std::stable_sort(contacts.begin(), contacts.end(), [&](const auto* a, const auto* b) { return stamp(a) > stamp(b); });
    std::vector<std::int32_t> ids;
    for (const auto* contact : contacts) ids.push_back(contact->ItemId());
    return ids;
}

bool AppointDetectiveDouble::Appoint(std::int32_t contactId) {
    ItemDetective* detective = DetectiveOf(container, detectiveId);
    if (!detective || !detective->Config()) return false;
    const std::vector<std::int32_t> offered = Contacts();
    // 0 stands for no selection and is refused before the list is searched. Any other id must be
    // in the list built just now, so a contact that has dropped out since an earlier Contacts()
    // call is refused too.
    if (!contactId || std::find(offered.begin(), offered.end(), contactId) == offered.end()) {
        log.push_back("未选择目标");
        return false;
    }
    const Config::DetectiveConfig& config = *detective->Config();
    // The payment is the last step that can refuse. The purchase signal and BeginToInvestigate
    // follow only once it has succeeded, so a refusal leaves just a log line.
    if (!container.Resolve<Currency::ICurrencyConsumer>().TryToConsume(&config.InvestigationFees,
                                                                         std::to_string(config.Id), true)) {
        log.push_back("fee refused");
        return false;
    }
    container.Resolve<Engine::SignalBus>().Fire(
        Signals::OnBuyItemByCoinSignal(&config.InvestigationFees, "AppointDetective", config.Name, 1));
    detective->BeginToInvestigate(contactId);
    const auto* contact = Items(container).GetItem<VornChat::Contact::ItemContact>(contactId);
    log.push_back("开始侦查" + (contact && contact->Config() ? contact->Config()->Name : std::to_string(contactId)) + "了");
    return true;
}

// --- progress row ---

bool InvestigationProgressDouble::Accelerate(std::int32_t detectiveId) {
    ItemDetective* detective = DetectiveOf(container, detectiveId);
    if (!detective) return false;
    const InvestigationRecord* record = detective->Record();
    // The id of the record's lead serves both as the payment reason and as the item name in the
    // signal; it is "0" when the detective has no record.
    const std::string lead = std::to_string(record ? record->LeadId : 0);
    if (!container.Resolve<Currency::ICurrencyConsumer>().TryToConsume(&price, lead, true)) {
        log.push_back("price refused");
        return false;
    }
    container.Resolve<Engine::SignalBus>().Fire(Signals::OnBuyItemByCoinSignal(&price, "QuickInvest", lead, 1));
    detective->AccelerateInvestigation(minutes);
    log.push_back("侦查时间加快" + std::to_string(minutes) + "分钟！");
    return true;
}

// --- result chat ---

InvestigationResultDouble::InvestigationResultDouble(Engine::Container& c) : container(c) {}

// Defined here because the header only forward-declares ScriptedDialogueScreen, and unique_ptr
// needs the complete type to delete it.
InvestigationResultDouble::~InvestigationResultDouble() { Close(); }

// The screen's log is copied before the screen goes, so Report() still answers after closing. The
// run is let go first, while the screen it talks to still exists. A repeated call, as when the
// destructor follows Confirm, finds no screen and keeps the copy.
void InvestigationResultDouble::Close() {
    // Closing during the report stops the tree and finishes nothing.
    if (screen) report = screen->log;
    run.reset();
    screen.reset();
}

// The previous result is closed and its report cleared before anything is looked up, so a failed
// Open leaves an empty report and a Confirm that refuses.
bool InvestigationResultDouble::Open(std::int32_t id) {
    Close();
    detectiveId = id;
    ended = false;
    report.clear();
    ItemDetective* detective = DetectiveOf(container, id);
    if (!detective) return false;
    auto& records = container.Resolve<InvestigationRecordContainer>();
    const InvestigationRecord* record = records.GetRecord(id, InvestigationRecordState::Committed);
    if (!record) {
        // A review: the detective's newest finished record.
        const auto* finished = records.GetRecordsByState(InvestigationRecordState::Finished);
        // Reads the list from its end and stops at the first match: with finished records of
        // detectives 7, 8, 7, 8, opening 7 takes the third.
        for (auto it = finished->rbegin(); !record && it != finished->rend(); ++it)
            if ((*it)->DetectiveId == id) record = it->get();
    }
    if (!record) return false;
    const auto* lead = container.Resolve<TK::Interface::IConfigGetter>().GetConfig<Config::LeadConfig>(record->LeadId);
    const auto* environment = container.TryResolve<VornChat::Chat::ChatEnvironment>();
    auto tree = lead && environment ? environment->Tree(lead->Dialogue.Name) : nullptr;
    if (!tree) return false;
    // A review shows no loading line: its record is already Finished, or the detective is no
    // longer dirty.
    const bool fresh = detective->IsDirty() && record->RecordState == InvestigationRecordState::Committed;
    if (fresh) log.push_back("数据加载中...");
    log.push_back("report " + lead->Dialogue.Name);
    // The screen is built on the request hub before the run starts, so it exists for the first
    // request the tree makes.
    screen = std::make_unique<ScriptedDialogueScreen>(container.Resolve<DialogueTrees::DialogueRequestHub>());
    Engine::Dialogue::StartOptions options;
    options.inject = [this](Engine::Dialogue::DialogueElement& e) { container.Inject(e); };
    // Touches only the flag and the log, so it works even if it is called before run is assigned
    // below. A run that ends without success leaves ended false, and Confirm keeps refusing.
    options.onFinished = [this](bool success) {
        ended = success;
        if (success) log.push_back("report ended");
    };
    run = Engine::Dialogue::DialogueRun::Start(std::move(tree), std::move(options));
    return true;
}

std::vector<std::string> InvestigationResultDouble::Report() const { return screen ? screen->log : report; }

bool InvestigationResultDouble::Confirm() {
    if (!ended) return false;
    ItemDetective* detective = DetectiveOf(container, detectiveId);
    InvestigationRecord* record =
        container.Resolve<InvestigationRecordContainer>().GetRecord(detectiveId, InvestigationRecordState::Committed);
    // All three must hold for the result to count as fresh; otherwise the state changes are
    // skipped and the panel just closes.
    if (detective && record && detective->IsDirty()) {
        // Read before the detective goes Idle, since the id is needed for the lead and again for
        // the log line.
        const std::int32_t leadId = detective->InvestigationResultId();
        if (auto* lead = Items(container).GetItem<ItemLead>(leadId)) {
            if (!lead->CanInvestigate())
                TK::TKLog::LogWarning("[UIInvestigationResult]线索已经被侦查过了，不能重复被侦查: {0}", leadId);
            lead->FinishInvestigation();
        }
        detective->SetDetectiveState(DetectiveState::Idle);
        record->SetRecordState(InvestigationRecordState::Finished);
        log.push_back("finished " + std::to_string(leadId));
    }
    log.push_back("hidden");
    Close();
    return true;
}

// --- no-lead result ---

std::int32_t NoLeadResultDouble::RefundOf(std::int32_t fee) const {
    // The cast to double keeps the fraction until trunc drops it: at 0.5 a fee of 25 gives 12.5
    // and so 12, and a fee of 1 gives 0.
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(refundPercentage) * fee));
}

bool NoLeadResultDouble::Confirm(std::int32_t detectiveId) {
    ItemDetective* detective = DetectiveOf(container, detectiveId);
    if (!detective || !detective->Config()) return false;
    const Config::PriceInfo& fee = detective->Config()->InvestigationFees;
    const std::int32_t refund = RefundOf(fee.Num);
    const Config::CurrencyConfig* currency = fee.Currency.Get();
    // A refund of 0 adds no item, yet the confirmation goes on and the last log line reads x0.
    if (currency && refund > 0) Items(container).AddItem(currency->Id, refund);
    detective->SetDetectiveState(DetectiveState::Idle);
    // A missing Committed record is tolerated: the detective has already been set Idle and the
    // call still returns true.
    if (InvestigationRecord* record = container.Resolve<InvestigationRecordContainer>().GetRecord(
            detectiveId, InvestigationRecordState::Committed))
        record->SetRecordState(InvestigationRecordState::Finished);
    log.push_back("hidden");
    log.push_back("获得" + (currency ? currency->Name : std::string()) + "x" + std::to_string(refund));
    return true;
}

}  // namespace Brevant::BusinessLogic::Testing
