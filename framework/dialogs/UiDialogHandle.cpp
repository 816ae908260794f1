/*
 * Lends out and takes back the shared handles through which a caller follows one showing of a
 * dialog. Released handles are cleared and parked in a store behind a mutex; a claim reuses one
 * only when the store is its sole owner, and otherwise makes a new one.
 */
#include "framework/dialogs/UiDialogHandle.h"

#include <mutex>
#include <vector>

#include "platform/routines/Wait.h"

namespace TK::GameBase {

namespace {

struct HandleStore {
    std::mutex mutex;
    std::vector<UiDialogHandlePtr> idle;
};

HandleStore& Store() {
    static HandleStore store;
    return store;
}

// Past this many idle handles, those that callers still hold are let go to them.
constexpr std::size_t kIdleLimit = 64;

}  // namespace

Engine::Routine UiDialogHandle::WaitForHide() {
    return WaitForHide(shared_from_this());
}

Engine::Routine UiDialogHandle::WaitForHide(UiDialogHandlePtr handle) {
    if (!handle) co_return;
    // The capture shares ownership, so the handle outlives the wait even if the caller drops it.
    auto hidden = [handle] { return !handle->Visible; };
    co_await Engine::Wait::Until(hidden);
}

void UiDialogHandle::OnEnterPool() {
    Hidden.RemoveAll();
    Visible = false;
    Dialog.Reset();
    ReturnValue.reset();
    // Replaced handles go back too, each releasing its own predecessor in turn.
    if (superseded_) Release(superseded_);
}

UiDialogHandlePtr UiDialogHandle::Claim() {
    HandleStore& s = Store();
    {
        std::lock_guard lock(s.mutex);
        for (std::size_t i = s.idle.size(); i-- > 0;) {
            if (s.idle[i].use_count() != 1) continue;  // someone still holds it
            UiDialogHandlePtr handle = std::move(s.idle[i]);
            s.idle[i] = std::move(s.idle.back());
            s.idle.pop_back();
            return handle;
        }
    }
    return std::make_shared<UiDialogHandle>();
}

void UiDialogHandle::Release(UiDialogHandlePtr& handle) {
    if (!handle) return;
    UiDialogHandlePtr kept = std::move(handle);
    // Must come before the lock: it may call Release again for superseded_, and one thread cannot
    // lock a std::mutex twice.
    kept->OnEnterPool();
    HandleStore& s = Store();
    std::lock_guard lock(s.mutex);
    if (s.idle.size() >= kIdleLimit) {
        std::erase_if(s.idle, [](const UiDialogHandlePtr& h) { return h.use_count() != 1; });
        if (s.idle.size() >= kIdleLimit) return;  // enough spares: this one goes with its holders
    }
    s.idle.push_back(std::move(kept));
}

int UiDialogHandle::PoolSize() {
    HandleStore& s = Store();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(s.idle.size());
}

}  // namespace TK::GameBase
