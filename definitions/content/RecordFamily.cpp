/*
 * Keeps one process-wide map from a type's address to its record family, which Register fills and
 * Find reads under the same mutex.
 */
#include "definitions/content/RecordFamily.h"

#include <mutex>
#include <unordered_map>

namespace Brevant::Content {

namespace {
struct FamilyTable {
    std::mutex mutex;
    std::unordered_map<const Engine::TypeInfo*, RecordFamily> families;
};
// A function-local static, because registrations run during static initialization, when a global
// table might not be constructed yet.
FamilyTable& Table() {
    static FamilyTable table;
    return table;
}
}  // namespace

bool RecordFamilies::Register(const Engine::TypeInfo& type, RecordFamily family) {
    FamilyTable& t = Table();
    std::lock_guard lock(t.mutex);
    t.families[&type] = family;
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
