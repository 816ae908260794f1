#pragma once

#include "platform/assets/AssetHandle.h"

namespace TK::Addressable {

struct AsyncOperationHandleExtensions {
    // Gives the load back only when the handle is valid and has its asset; otherwise nothing.
    static void Release(const Engine::AssetHandle& handle) {
        if (handle.IsValid() && handle.Result() != nullptr) handle.Release();
    }
};

}  // namespace TK::Addressable
