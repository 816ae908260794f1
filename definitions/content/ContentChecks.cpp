#include "definitions/content/ContentChecks.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "definitions/condition/MarkedTargets.h"
#include "framework/config/BaseConfig.h"
#include "platform/io/FieldTraversal.h"

namespace Brevant::Content {

using Defined::Condition::IMarkedTargets;
using Defined::Condition::MarkedTarget;
using Engine::TypeInfo;

namespace {

// Whether a value of `type` can hold a marked record anywhere inside it, so that the walk skips
// the records and members that cannot (most of them). Cached per type once asked.
bool MayHoldMarked(const TypeInfo& type) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, bool> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(&type); it != cache.end()) return it->second;
    const TypeInfo& marked = Engine::TypeOf<IMarkedTargets>();
    // Depth first over the types a value can hold; a type met again on the way adds nothing.
    // Only "yes" answers of inner types are cached: a "no" may have been cut short by the guard.
    std::unordered_set<const TypeInfo*> seen;
    auto holds = [&](auto&& self, const TypeInfo& t) -> bool {
        if (auto it = cache.find(&t); it != cache.end()) return it->second;
        if (!seen.insert(&t).second) return false;
        bool yes = false;
        switch (t.Kind()) {
            case Engine::TypeKind::Class:
                yes = t.IsA(marked);
                for (const Engine::FieldInfo& f : t.OwnFields())
                    yes = yes || (f.IsSaved() && self(self, f.Type()));
                for (const TypeInfo* base : t.Bases()) yes = yes || self(self, *base);
                break;
            case Engine::TypeKind::List:
            case Engine::TypeKind::Map:
                yes = self(self, t.ElementType());
                break;
            case Engine::TypeKind::Pointer:
                // Owned objects come with their registered class, any class derived from the pointee.
                yes = self(self, t.ElementType());
                for (const TypeInfo* derived : Engine::TypeRegistry::DerivedFrom(t.ElementType()))
                    yes = yes || self(self, *derived);
                break;
            default:
                break;
        }
        if (yes) cache[&t] = true;
        return yes;
    };
    const bool yes = holds(holds, type);
    cache[&type] = yes;
    return yes;
}

}  // namespace

bool CheckMarkedTargets(void* object, const TypeInfo& type, const std::string& file, std::int32_t id,
                        ContentReport& report) {
    static const TypeInfo& markedType = Engine::TypeOf<IMarkedTargets>();
    bool ok = true;
    auto check = [&](void* value, const TypeInfo& valueType, const std::string& path) {
        if (!value || !valueType.IsA(markedType)) return;
        const auto* marked = static_cast<const IMarkedTargets*>(valueType.Upcast(value, markedType));
        for (const MarkedTarget& target : marked->MarkedTargets()) {
            const TK::GameBase::BaseConfig* record = target.ref ? target.ref->Target() : nullptr;
            if (!record) continue;  // none, or a reference the resolution already reported
            const std::string at = (path.empty() ? std::string() : path + ".") + std::string(target.field);
            const TypeInfo* wanted = Engine::TypeRegistry::Find(target.recordClass);
            if (!wanted) {
                report.Error(file, id, at,
                             valueType.Name() + " marks this field for \"" + std::string(target.recordClass) +
                                 "\", which is no registered class");
                ok = false;
            } else if (!record->GetType().IsA(*wanted)) {
                report.Error(file, id, at,
                             "names " + std::to_string(record->Id) + ", a " + record->GetType().Name() +
                                 "; this field of " + valueType.Name() + " takes " + wanted->Name());
                ok = false;
            }
        }
    };
    if (!MayHoldMarked(type)) return true;
    check(object, type, {});
    Engine::TraverseFields(object, type, [&](const TypeInfo& t, void* value, const std::string& path) {
        if (!MayHoldMarked(t)) return false;
        if (t.Kind() == Engine::TypeKind::Class) {
            check(value, t, path);
        } else if (t.Kind() == Engine::TypeKind::Pointer) {
            if (const TypeInfo* held = t.Pointer().dynamicType(value))
                check(t.Pointer().get(value), *held, path);
        }
        return true;
    });
    return ok;
}

}  // namespace Brevant::Content
