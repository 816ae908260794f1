#pragma once

#include <any>
#include <vector>

#include "framework/logging/TKLog.h"
#include "framework/pools/Pools.h"
#include "platform/reflection/Type.h"

namespace TK::GameBase {

// A pooled wrapper of one argument array for a dialog. Whoever creates it disposes it.
class UiDialogParams final : public ITKPooledObject {
public:
    class Factory {
        ENGINE_TYPE(Factory)
    public:
        virtual ~Factory() = default;
        // Claims a wrapper from the pool and gives it the array.
        UiDialogParams* Create(std::vector<std::any> parameters);
    };

    std::vector<std::any> parameters;

    // The element at `index` as a T; an empty element gives T's default. An index outside
    // the array logs an error and gives T's default. An element of another type is a
    // programming error (std::bad_any_cast).
    template <class T>
    T GetParameter(int index) const {
        if (index < 0 || index >= static_cast<int>(parameters.size())) {
            TK::TKLog::LogError("[UiDialogParams] Out of bounds! index = {0}", index);
            return T{};
        }
        const std::any& element = parameters[static_cast<std::size_t>(index)];
        if (!element.has_value()) return T{};
        return std::any_cast<T>(element);
    }

    int Length() const { return static_cast<int>(parameters.size()); }

    void OnEnterPool() override { parameters = {}; }
    // Back to the pool; the wrapper must not be used afterwards.
    void Dispose() { ReleaseToPool(this); }
};

}  // namespace TK::GameBase
