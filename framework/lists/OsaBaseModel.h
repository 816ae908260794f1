#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "platform/reflection/Type.h"

namespace TK::OsaExtensions {

// Base of every list and grid model. A list that shows several kinds of rows picks the holder
// class and template from CachedType; IsDirty asks the list to measure the item again the next
// time its view is updated. Derived models state their own ENGINE_TYPE so that CachedType names
// them and not a base.
class OsaBaseModel {
    ENGINE_TYPE(OsaBaseModel)

public:
    OsaBaseModel() = default;
    OsaBaseModel(const OsaBaseModel& other) : IsDirty(other.IsDirty) {}
    OsaBaseModel& operator=(const OsaBaseModel& other) {
        IsDirty = other.IsDirty;
        return *this;
    }
    virtual ~OsaBaseModel() = default;

    // The model object's own class. A base constructor cannot see the derived class yet, so it is
    // taken on first read and kept: the class of an object never changes after construction.
    const Engine::TypeInfo& CachedType() const {
        if (!cachedType_) cachedType_ = &GetType();
        return *cachedType_;
    }
    // The class's qualified name ("Game::ChatModel"), for text forms and logs.
    std::string CachedTypeFullName() const {
        const char* mangled = typeid(*this).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
        return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
    }

    // "isDirty = True, cachedType = Game::ChatModel"
    virtual std::string ToString() const {
        return std::string("isDirty = ") + (IsDirty ? "True" : "False") + ", cachedType = " + CachedTypeFullName();
    }

    bool IsDirty = false;

private:
    mutable const Engine::TypeInfo* cachedType_ = nullptr;
};

}  // namespace TK::OsaExtensions
