/*
 * Copies of a handle share one operation record, so a completion or release made through one copy
 * shows in the others. A load goes from pending to done once, in Complete, which stores the
 * outcome and then runs the waiting callbacks. Release and ChainRaw also finish pending operations
 * through it. An empty handle counts as done with status None.
 */
#include "platform/assets/AssetHandle.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetOperation.h"

namespace Engine {

const char* LoadStatusName(LoadStatus status) {
    switch (status) {
        case LoadStatus::None:
            return "None";
        case LoadStatus::Succeeded:
            return "Succeeded";
        case LoadStatus::Failed:
            return "Failed";
    }
    return "?";
}

bool AssetHandle::IsValid() const {
    if (!op_ || op_->released) return false;
    // An operation without an entry, such as one from Completed or ChainRaw, depends on no
    // database and stays valid until released.
    return !op_->entry || op_->entry->owner != nullptr;
}

bool AssetHandle::IsDone() const {
    return !op_ || op_->done;
}

LoadStatus AssetHandle::Status() const {
    return op_ ? op_->status : LoadStatus::None;
}

Object* AssetHandle::Result() const {
    // A released load can still have status Succeeded, so validity is tested first; that test also
    // rules out a null op_.
    if (!IsValid() || op_->status != LoadStatus::Succeeded) return nullptr;
    return op_->result.Get();
}

std::string AssetHandle::ErrorText() const {
    return op_ ? op_->error : std::string();
}

std::string AssetHandle::Key() const {
    return op_ ? op_->key : std::string();
}

const TypeInfo* AssetHandle::LoadType() const {
    return op_ ? op_->type : nullptr;
}

EventHandlerId AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!callback) return {};
    if (!op_) {
        callback(*this);
        return {};
    }
    if (op_->done) {
        // The copy shares ownership of the operation, which therefore survives a callback that
        // reassigns or destroys the handle it was added through.
        const AssetHandle keep(*this);
        callback(keep);
        return {};
    }
    return op_->completed.Add(std::move(callback));
}

bool AssetHandle::RemoveCompleted(EventHandlerId id) const {
    return op_ && op_->completed.Remove(id);
}

void AssetHandle::Release() const {
    if (!op_ || op_->released) return;
    const std::shared_ptr<Detail::AssetOperation> op = op_;  // alive through the callbacks
    // Set before any outside code runs, so a nested Release returns early and the hold is given
    // back once.
    op->released = true;
    std::shared_ptr<Detail::AssetEntry> entry = std::move(op->entry);
    op->entry = nullptr;
    if (entry && entry->owner) entry->owner->ReleaseHold(entry);
    if (!op->done) Complete(op, LoadStatus::Failed, nullptr, "released before it completed");
}

std::shared_ptr<Detail::AssetOperation> AssetHandle::NewOperation(std::string key, const TypeInfo& type) {
    auto op = std::make_shared<Detail::AssetOperation>();
    op->key = std::move(key);
    op->type = &type;
    return op;
}

void AssetHandle::Complete(const std::shared_ptr<Detail::AssetOperation>& op, LoadStatus status,
                           Object* result, std::string error) {
    // The first outcome wins: a load released while pending is already Failed, and a later
    // completion is dropped.
    if (op->done) return;
    op->done = true;
    op->status = status;
    op->result = result;
    op->error = std::move(error);
    const AssetHandle handle(op);
    // done is already true here, so a callback that calls OnCompleted again runs the new one at
    // once instead of adding to the event being invoked.
    op->completed.Invoke(handle);
    op->completed.RemoveAll();  // one-shot
}

AssetHandle AssetHandle::Completed(const TypeInfo& type, Object* result, std::string errorText) {
    auto op = NewOperation({}, type);
    const LoadStatus status = errorText.empty() ? LoadStatus::Succeeded : LoadStatus::Failed;
    Complete(op, status, status == LoadStatus::Succeeded ? result : nullptr, std::move(errorText));
    return AssetHandle(op);
}

AssetHandle AssetHandle::ChainRaw(const AssetHandle& dependency, const TypeInfo& type,
                                  std::function<Object*(const AssetHandle&)> compute) {
    auto op = NewOperation(dependency.Key(), type);
    // The dependency's callback keeps the chain alive: a caller may keep only its own
    // completion callback on the chain.
    dependency.OnCompleted([op, compute = std::move(compute)](const AssetHandle& d) {
        // Release has already completed the chain as Failed, so compute is not run.
        if (op->released) return;
        if (d.Status() == LoadStatus::Succeeded) {
            Complete(op, LoadStatus::Succeeded, compute(d), {});
        } else {
            std::string error = d.ErrorText();
            // An empty dependency has status None and no error text, so the chain supplies its
            // own.
            if (error.empty()) error = "the load it follows did not succeed";
            Complete(op, LoadStatus::Failed, nullptr, std::move(error));
        }
    });
    return AssetHandle(op);
}

}  // namespace Engine
