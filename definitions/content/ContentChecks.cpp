#include "definitions/content/ContentChecks.h"

#include <vector>

#include "definitions/condition/MarkedTargets.h"
#include "definitions/content/FieldWalk.h"
#include "framework/config/BaseConfig.h"

namespace Brevant::Content {

using Defined::Condition::IMarkedTargets;
using Defined::Condition::MarkedTarget;
using Engine::TypeInfo;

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
    check(object, type, {});
    WalkFields(object, type, [&](const TypeInfo& t, void* value, const std::string& path) {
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
