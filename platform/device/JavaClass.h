#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/device/JavaValue.h"

namespace Engine {

class NativeBridge;

// A handle to a native class by its fully qualified name, for static calls and for
// making objects:
//
//   Engine::JavaClass getter("com.tovarek.brevant.helper.ChannelInfoGetter");
//   Engine::Result<std::string> name = getter.CallStatic<std::string>("getChannelName");
//   Engine::Result<Engine::JavaObject> ads = Engine::JavaClass(kGdtApi).New();
//
// Making a handle never fails; an unknown class is an Error (logged) at the first call.
// A handle made without a bridge uses NativeBridge::Current() of the moment it is made.
class JavaClass {
public:
    explicit JavaClass(std::string className);
    JavaClass(NativeBridge& bridge, std::string className);

    const std::string& Name() const { return name_; }

    template <class R = void, class... A>
    JavaResult<R> CallStatic(std::string_view method, const A&... args) const {
        return detail::TypedJavaResult<R>(
            name_, method, CallStaticRaw(method, std::vector<JavaValue>{ToJavaValue(args)...}));
    }
    // A new native object of the class, its constructor called with `args`.
    template <class... A>
    Result<JavaObject> New(const A&... args) const {
        return NewRaw(std::vector<JavaValue>{ToJavaValue(args)...});
    }

    Result<JavaValue> CallStaticRaw(std::string_view method, std::vector<JavaValue> args) const;
    Result<JavaObject> NewRaw(std::vector<JavaValue> args) const;

private:
    std::weak_ptr<detail::NativeBridgeCore> core_;
    std::string name_;
};

}  // namespace Engine
