#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Object;

// What tweens are tagged with, for kill, pause, play and complete by id: an int, a string or
// an object (by instance id, so it stays distinct after the object is gone). Ints and object
// ids never match each other. A default id matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(int id) : kind_(Kind::Number), number_(id) {}                 // NOLINT: ids are written inline
    TweenId(std::int64_t id) : kind_(Kind::Number), number_(id) {}        // NOLINT
    TweenId(std::string id) : kind_(Kind::Text), text_(std::move(id)) {}  // NOLINT
    TweenId(std::string_view id) : kind_(Kind::Text), text_(id) {}        // NOLINT
    TweenId(const char* id) : kind_(id ? Kind::Text : Kind::None), text_(id ? id : "") {}  // NOLINT
    TweenId(const Object* object);                       // NOLINT: null gives an empty id
    TweenId(const Object& object) : TweenId(&object) {}  // NOLINT

    bool IsEmpty() const { return kind_ == Kind::None; }
    bool operator==(const TweenId& other) const {
        return kind_ != Kind::None && kind_ == other.kind_ && number_ == other.number_ &&
               text_ == other.text_;
    }

private:
    enum class Kind : std::uint8_t { None, Number, Text, Object };
    Kind kind_ = Kind::None;
    std::int64_t number_ = 0;  // the number, or the object's instance id
    std::string text_;
};

}  // namespace Engine
