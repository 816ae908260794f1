#pragma once

#include "platform/reflection/Type.h"

namespace TK::GameBase {

// Disposable base of items, the command queue and the user record: Dispose runs
// DisposeAssets once. Owners dispose what they drop: C++ cannot reach a subclass's
// DisposeAssets from a base destructor, so destroying an undisposed object runs no hook.
class CommonBase {
    ENGINE_TYPE(CommonBase)
    CommonBase() = default;
    CommonBase(const CommonBase&) = delete;
    CommonBase& operator=(const CommonBase&) = delete;
    virtual ~CommonBase() = default;

    // DisposeAssets once; later calls do nothing.
    virtual void Dispose() {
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
