/*
 * Creates investigation records, files them in one list per state and announces each change. The
 * factory has the dependency container build and wire a record, then hands ownership to the record
 * container and returns a plain pointer. From then on SetLeadId and SetRecordState drive it: they
 * write the fields first, then ask the container to refile the record, then publish, so a listener
 * of the notification finds fields and lists in agreement. After loading, the container walks its
 * lists and wires each saved record in the same way.
 */
#include "logic/detective/InvestigationRecord.h"

#include <algorithm>

#include "definitions/defined/BrevantNotifyKeys.h"
#include "definitions/defined/EnumName.h"
#include "framework/logging/TKLog.h"
#include "framework/notifications/NotificationCenter.h"
#include "logic/signals/InvestigationSignals.h"
#include "platform/core/Format.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Brevant::BusinessLogic::Detective {

ENGINE_REGISTER_TYPE(InvestigationRecord);
ENGINE_INJECTABLE(InvestigationRecord);
ENGINE_REGISTER_TYPE(InvestigationRecordContainer);
ENGINE_INJECTABLE(InvestigationRecord::Factory);

using State = Defined::InvestigationRecordState;

// The sender and the bus may be null and are tested before each use; without them a state change
// is still stored and filed.
void InvestigationRecord::Construct(InvestigationRecordContainer& records, TK::Notification::ISendNotification* send,
                                    Engine::SignalBus* bus) {
    container = &records;
    sender = send;
    signalBus = bus;
}

void InvestigationRecord::OnWillInject(Engine::Container& injecting) { injecting.Inject(*this); }

void InvestigationRecord::SetRecordState(State state) {
    RecordState = state;
    // Fired before the move: a listener already reads Finished in RecordState, while the record
    // still sits in its open list.
    if (state == State::Finished && signalBus) signalBus->Fire(Signals::OnInvestigationFinishedSignal());
    InvestigationRecordContainer* records = container;
    TK::Notification::ISendNotification* send = sender;
    // The move may hand this record to another list; it is not copied, so `this` stays.
    if (records) records->MoveRecord(*this);
    if (send) send->Publish(Defined::BrevantNotifyKeys::EvtOnInvestigationRecordStateChanged, nullptr);
}

void InvestigationRecord::SetLeadId(std::int32_t leadId) {
    // Stored before the state changes, so whoever hears the notification reads the new id. An id
    // of 0 is committed like any other.
    LeadId = leadId;
    SetRecordState(State::Committed);
}

std::string InvestigationRecord::ToString() const {
    return Engine::Format("[InvestigationRecord] DetectiveId = {0}, TargetId = {1}, LeadId = {2}, RecordState = {3}",
                          DetectiveId, TargetId, LeadId, Defined::EnumName(RecordState));
}

InvestigationRecord* InvestigationRecord::Factory::Create(std::int32_t detectiveId, std::int32_t targetId) const {
    auto record = container_->Instantiate<InvestigationRecord>();
    record->DetectiveId = detectiveId;
    record->TargetId = targetId;
    record->LeadId = 0;
    record->RecordState = State::Investigating;
    InvestigationRecord* made = record.get();
    // Both pointers are read before the record is moved away. The made pointer stays good
    // afterwards, because the list holds unique pointers and its growth does not relocate the
    // record.
    InvestigationRecordContainer* records = made->container;
    TK::Notification::ISendNotification* send = made->sender;
    if (records) {
        records->AddRecord(std::move(record));
    } else {
        TK::TKLog::LogError("[InvestigationRecord]no record container: {0} is not kept", made->ToString());
        return nullptr;
    }
    if (send) send->Publish(Defined::BrevantNotifyKeys::EvtOnInvestigationRecordStateChanged, nullptr);
    return made;
}

// ---- the container -------------------------------------------------------------------------------

InvestigationRecordContainer::Records* InvestigationRecordContainer::GetRecordsByState(State state) {
    switch (state) {
        case State::Investigating:
            return &investigatingRecords;
        case State::Committed:
            return &committedRecords;
        case State::Finished:
            return &finishedRecords;
    }
    TK::TKLog::LogWarning("[InvestigationRecordContainer]未找到该状态{0}对应的列表", static_cast<int>(state));
    return nullptr;
}

void InvestigationRecordContainer::AddRecord(std::unique_ptr<InvestigationRecord> record) {
    if (!record) return;
    if (Records* list = GetRecordsByState(record->RecordState)) list->push_back(std::move(record));
}

std::unique_ptr<InvestigationRecord> InvestigationRecordContainer::RemoveRecord(Records& list,
                                                                                const InvestigationRecord& record) {
    std::unique_ptr<InvestigationRecord> self;
    const std::int32_t detective = record.DetectiveId;
    for (auto it = list.begin(); it != list.end();) {
        if (*it && (*it)->DetectiveId == detective) {
            // Taken out before the erase, which then destroys only an empty pointer. Other records
            // of the same detective are destroyed by the erase.
            if (it->get() == &record) self = std::move(*it);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return self;
}

void InvestigationRecordContainer::MoveRecord(InvestigationRecord& record) {
    std::unique_ptr<InvestigationRecord> owned = RemoveRecord(investigatingRecords, record);
    // Replaces the first result only when the committed list held the record. Going from
    // Investigating to Committed, this second search returns null and must not overwrite what the
    // first one found.
    if (std::unique_ptr<InvestigationRecord> committed = RemoveRecord(committedRecords, record)) owned = std::move(committed);
    // A record of the finished list stays where it is: that list is never pruned.
    if (owned) AddRecord(std::move(owned));
}

InvestigationRecord* InvestigationRecordContainer::GetRecord(std::int32_t detectiveId, State state) {
    Records* list = GetRecordsByState(state);
    if (!list) return nullptr;
    for (const auto& record : *list) {
        // The first match wins. Records are appended, so for a detective with several finished
        // records this is the one filed earliest.
        if (record && record->DetectiveId == detectiveId) return record.get();
    }
    return nullptr;
}

void InvestigationRecordContainer::OnWillInject(Engine::Container& container) {
    PersistableObject::OnWillInject(container);
    for (Records* list : {&investigatingRecords, &committedRecords, &finishedRecords}) {
        for (const auto& record : *list) {
            // Loaded records did not pass through the factory, so their container, sender and bus
            // are unset until this call.
            if (record) record->OnWillInject(container);
        }
    }
}

}  // namespace Brevant::BusinessLogic::Detective
