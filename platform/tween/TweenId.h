#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Object;

// What tweens are tagged with, for kill, pause, play and complete by id: an int, a string or
// an object (by instance id, so it stays distinct after the object is gone). Ints and object
// ids never match each other. A default id matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : value_(static_cast<std::int64_t>(id)) {}  // NOLINT: ids are written inline
    TweenId(std::int64_t id) : value_(id) {}                    // NOLINT
    TweenId(std::string id) : value_(std::move(id)) {}          // NOLINT
    TweenId(std::string_view id) : value_(std::string(id)) {}   // NOLINT
    TweenId(const char* id) : value_(std::string(id)) {}        // NOLINT
    TweenId(const Object* object);                              // NOLINT: null gives an empty id
    TweenId(const Object& object) : TweenId(&object) {}         // NOLINT

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId& other) const { return !IsEmpty() && value_ == other.value_; }

private:
    struct ObjectKey {
        int instanceId = 0;
        bool operator==(const ObjectKey&) const = default;
    };
    std::variant<std::monostate, std::int64_t, std::string, ObjectKey> value_;
};

}  // namespace Engine
