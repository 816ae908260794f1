#pragma once

// Every investigation leaves a record: Investigating (made), Committed (rolled, result not
// read), Finished (read; kept for the review list). The saved container keeps the three lists
// apart: a record sits in the list of its state, a detective has at most one record in the
// investigating and committed lists together, and the finished list only grows. The container
// owns its records and moves them between lists without copying, so a pointer to a record
// stays valid until the container drops it (a newer record of the same detective replaces it
// in the two open lists).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/defined/Enums.h"
#include "framework/persistence/PersistableObject.h"
#include "platform/reflection/Type.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine
namespace TK::Notification {
class ISendNotification;
}

namespace Brevant::BusinessLogic::Detective {

class InvestigationRecordContainer;

class InvestigationRecord {
    ENGINE_TYPE(InvestigationRecord)
public:
    virtual ~InvestigationRecord() = default;

    std::int32_t DetectiveId = 0;
    std::int32_t TargetId = 0;
    std::int32_t LeadId = 0;
    Defined::InvestigationRecordState RecordState = Defined::InvestigationRecordState::Investigating;

    void Construct(InvestigationRecordContainer& container, TK::Notification::ISendNotification* sender,
                   Engine::SignalBus* signalBus);
    // Injects the record into the container given (loaded records get their collaborators).
    void OnWillInject(Engine::Container& container);

    // Stores the state; Finished fires OnInvestigationFinishedSignal; the container moves the
    // record; then EvtOnInvestigationRecordStateChanged (20037).
    void SetRecordState(Defined::InvestigationRecordState state);
    // Stores the lead id, then Committed.
    void SetLeadId(std::int32_t leadId);

    // "[InvestigationRecord] DetectiveId = {0}, TargetId = {1}, LeadId = {2}, RecordState = {3}".
    std::string ToString() const;

    static void DescribeType(Engine::TypeBuilder<InvestigationRecord>& t) {
        t.Field("DetectiveId", &InvestigationRecord::DetectiveId)
            .Field("TargetId", &InvestigationRecord::TargetId)
            .Field("LeadId", &InvestigationRecord::LeadId)
            .Field("RecordState", &InvestigationRecord::RecordState);
    }

    class Factory {
        ENGINE_TYPE(Factory)
        virtual ~Factory() = default;
    public:
        void Construct(Engine::Container& container) { container_ = &container; }
        // A new Investigating record, injected and handed to the container (20037).
        InvestigationRecord* Create(std::int32_t detectiveId, std::int32_t targetId) const;

    private:
        Engine::Container* container_ = nullptr;
    };

private:
    InvestigationRecordContainer* container = nullptr;
    TK::Notification::ISendNotification* sender = nullptr;
    Engine::SignalBus* signalBus = nullptr;
};

class InvestigationRecordContainer : public TK::Interface::PersistableObject {
    ENGINE_TYPE(InvestigationRecordContainer, TK::Interface::PersistableObject)
public:
    using Records = std::vector<std::unique_ptr<InvestigationRecord>>;

    // Appends to the list of the record's state; any other state adds nothing (and drops it).
    void AddRecord(std::unique_ptr<InvestigationRecord> record);
    // Removes from the list every record of the record's detective (the record itself is
    // handed back when it was in the list, else null).
    std::unique_ptr<InvestigationRecord> RemoveRecord(Records& list, const InvestigationRecord& record);
    // Out of the investigating, then the committed list, into the list of its state.
    void MoveRecord(InvestigationRecord& record);
    // Null, with "[InvestigationRecordContainer]未找到该状态{0}对应的列表", for another state.
    Records* GetRecordsByState(Defined::InvestigationRecordState state);
    InvestigationRecord* GetRecord(std::int32_t detectiveId, Defined::InvestigationRecordState state);

    void OnWillInject(Engine::Container& container) override;

    static void DescribeType(Engine::TypeBuilder<InvestigationRecordContainer>& t) {
        t.Field("investigatingRecords", &InvestigationRecordContainer::investigatingRecords)
            .Field("committedRecords", &InvestigationRecordContainer::committedRecords)
            .Field("finishedRecords", &InvestigationRecordContainer::finishedRecords);
    }

private:
    Records investigatingRecords;
    Records committedRecords;
    Records finishedRecords;
};

}  // namespace Brevant::BusinessLogic::Detective
