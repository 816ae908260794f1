/*
 * Gives each Object a slot in one process-wide table, so that a slot number and generation can
 * stand in for a pointer. Construction registers the object; its destructor, or an earlier
 * MarkDestroyed, revokes it and frees the slot for reuse. Resolve returns the object only while
 * both numbers still match.
 */
#include "platform/core/Object.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default Ref is empty
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    int nextInstanceId = 1;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() { ObjectRegistry::Register(*this); }

Object::~Object() { MarkDestroyed(); }

std::string Object::ToString() const { return "Object#" + std::to_string(instanceId_); }

// The flag lets an object be marked before its destructor runs: the destructor's own call then
// returns early, and the slot is not freed twice.
void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectRegistry::Revoke(*this);
}

void ObjectRegistry::Register(Object& object) {
    Table& t = GetTable();
    std::uint32_t slot;
    if (!t.freeSlots.empty()) {
        // The slot last freed is reused first, with the generation Revoke left in it: if the first
        // object in slot 3 had handle (3, 1), the next gets (3, 2), and (3, 1) resolves to null.
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = &object;
    object.slot_ = slot;
    object.generation_ = t.slots[slot].generation;
    object.instanceId_ = t.nextInstanceId++;
    ++t.live;
}

void ObjectRegistry::Revoke(Object& object) {
    Table& t = GetTable();
    Slot& s = t.slots[object.slot_];
    if (s.object != &object) return;
    s.object = nullptr;
    ++s.generation;  // every outstanding Ref now misses
    t.freeSlots.push_back(object.slot_);
    --t.live;
}

Object* ObjectRegistry::Resolve(std::uint32_t slot, std::uint32_t generation) {
    Table& t = GetTable();
    if (slot == 0 || slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() { return GetTable().live; }

std::vector<const Object*> ObjectRegistry::LiveObjects() {
    std::vector<const Object*> live;
    for (const Slot& s : GetTable().slots) {
        if (s.object) live.push_back(s.object);
    }
    return live;
}

}  // namespace Engine
