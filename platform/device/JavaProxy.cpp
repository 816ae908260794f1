/*
 * Keeps callables by method name and runs the one asked for; Invoke treats an empty callable like
 * a missing name, and reports success once the callable has returned, as it yields no value.
 */
#include "platform/device/JavaProxy.h"

#include <utility>

#include <fmt/format.h>

namespace Engine {

FunctionJavaProxy& FunctionJavaProxy::On(std::string method, Method body) {
    methods_.insert_or_assign(std::move(method), std::move(body));
    return *this;
}

Status FunctionJavaProxy::Invoke(std::string_view method, std::span<const JavaValue> args) {
    auto it = methods_.find(method);
    if (it == methods_.end() || !it->second) {
        return Error(fmt::format("{} has no method {}", InterfaceName(), method));
    }
    Method body = it->second;  // the body may replace itself
    body(args);
    return {};
}

}  // namespace Engine
