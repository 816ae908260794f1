#include "platform/device/NativeClass.h"

#include <utility>

namespace Engine {

NativeClass& NativeClass::Static(std::string method, Method body) {
    statics_.insert_or_assign(std::move(method), std::move(body));
    return *this;
}

NativeClass& NativeClass::Instance(std::string method, Method body) {
    instances_.insert_or_assign(std::move(method), std::move(body));
    return *this;
}

NativeClass& NativeClass::Constructor(Method body) {
    constructor_ = std::move(body);
    return *this;
}

NativeClass& NativeClass::OnRelease(std::function<void(std::uint64_t)> listener) {
    onRelease_ = std::move(listener);
    return *this;
}

const NativeClass::Method* NativeClass::FindStatic(std::string_view method) const {
    auto it = statics_.find(method);
    return it == statics_.end() || !it->second ? nullptr : &it->second;
}

const NativeClass::Method* NativeClass::FindInstance(std::string_view method) const {
    auto it = instances_.find(method);
    return it == instances_.end() || !it->second ? nullptr : &it->second;
}

}  // namespace Engine
