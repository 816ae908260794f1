#include "definitions/content/RecordFamily.h"

#include <mutex>
#include <unordered_map>

#include "framework/config/ConfigCheckerBase.h"

namespace Brevant::Content {

namespace {
struct FamilyTable {
    std::mutex mutex;
    std::unordered_map<const Engine::TypeInfo*, RecordFamily> families;
};
FamilyTable& Table() {
    static FamilyTable table;
    return table;
}
}  // namespace

bool RecordFamily::Contains(std::int32_t id) const {
    using C = TK::GameBase::ConfigCheckerBase;
    return id > 0 && C::IsMajorType(id, major) && C::IsMinorType(id, minor);
}

bool RecordFamilies::Register(const Engine::TypeInfo& type, std::int32_t major, std::int32_t minor) {
    FamilyTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.families[&type] = RecordFamily{major, minor};
    return true;
}

std::optional<RecordFamily> RecordFamilies::Find(const Engine::TypeInfo& type) {
    FamilyTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.families.find(&type);
    if (it == t.families.end()) return std::nullopt;
    return it->second;
}

}  // namespace Brevant::Content
