#pragma once

#include "platform/di/Disposable.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Disposable base of items, the command queue and the user record: Dispose runs
// DisposeAssets once. Owners dispose what they drop: C++ cannot reach a subclass's
// DisposeAssets from a base destructor, so destroying an undisposed object runs no hook.
class CommonBase : public Engine::IDisposable {
    ENGINE_TYPE(CommonBase, Engine::IDisposable)
    CommonBase() = default;
    CommonBase(const CommonBase&) = delete;
    CommonBase& operator=(const CommonBase&) = delete;
    ~CommonBase() override = default;

    // DisposeAssets once; later calls do nothing.
    void Dispose() override {
        if (_isDisposed) return;
        _isDisposed = true;  // first, so that a hook that disposes again does not recurse
        DisposeAssets();
    }
    bool IsDisposed() const { return _isDisposed; }

protected:
    // For subclasses that hold assets or subscriptions.
    virtual void DisposeAssets() {}

    bool _isDisposed = false;
};

}  // namespace TK::GameBase
