#include "platform/io/Json.h"

#include <limits>

namespace Engine {

std::string_view JsonTypeName(JsonType type) {
    switch (type) {
        case JsonType::Null:
            return "null";
        case JsonType::Bool:
            return "boolean";
        case JsonType::Int32:
            return "32-bit integer";
        case JsonType::Int64:
            return "64-bit integer";
        case JsonType::Number:
            return "non-integer number";
        case JsonType::String:
            return "string";
        case JsonType::Array:
            return "array";
        case JsonType::Object:
            return "object";
    }
    return "?";
}

JsonType JsonTypeOf(const Json& json) {
    constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax32 = std::numeric_limits<std::int32_t>::max();
    switch (json.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return JsonType::Null;
        case Json::value_t::boolean:
            return JsonType::Bool;
        case Json::value_t::number_integer: {
            auto v = json.get<std::int64_t>();
            return v >= kMin32 && v <= kMax32 ? JsonType::Int32 : JsonType::Int64;
        }
        case Json::value_t::number_unsigned: {
            auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(kMax32)) return JsonType::Int32;
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return JsonType::Int64;
            return JsonType::Number;
        }
        case Json::value_t::number_float:
            return JsonType::Number;
        case Json::value_t::string:
            return JsonType::String;
        case Json::value_t::array:
            return JsonType::Array;
        case Json::value_t::object:
            return JsonType::Object;
        case Json::value_t::binary:
            return JsonType::Null;
    }
    return JsonType::Null;
}

}  // namespace Engine

namespace Engine {

namespace {

// "[json.exception.parse_error.101] parse error at ..." -> "parse error at ..."
std::string_view WithoutExceptionTag(std::string_view what) {
    if (!what.empty() && what.front() == '[') {
        auto close = what.find("] ");
        if (close != std::string_view::npos) return what.substr(close + 2);
    }
    return what;
}

// Builds the tree as the library's own parser does, and also refuses nesting past the limit
// (as soon as it is reached, so nothing deeper is built) and members written twice.
class TreeBuilder {
public:
    using Object = Json::object_t;
    using Array = Json::array_t;

    TreeBuilder(Json& root, const JsonParseOptions& options) : root_(root), options_(options) {}

    std::string error;

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(Json::number_integer_t v) { return Put(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
    bool string(Json::string_t& v) { return Put(std::move(v)); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(), true; }
    bool end_array() { return Close(), true; }

    bool key(Json::string_t& name) {
        Object& object = stack_.back()->get_ref<Object&>();
        if (object.size() == object.capacity()) Grow(object);
        const std::size_t before = object.size();
        element_ = &object[name];
        if (object.size() != before) return true;
        std::string path = PathOf(stack_.size()) ;
        if (!path.empty()) path += '.';
        path += name;
        if (options_.repeatedMembers) {
            options_.repeatedMembers->push_back(std::move(path));
            return true;
        }
        return Fail("member \"" + path + "\" is written twice");
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        if (error.empty()) error = std::string(WithoutExceptionTag(e.what()));
        return false;
    }

private:
    Json& root_;
    const JsonParseOptions& options_;
    std::vector<Json*> stack_;
    Json* element_ = nullptr;
    // Per depth, the size of the container closed last there: siblings tend to share a shape
    // (the entries of a list, the items of an inventory), so a new one reserves that much and
    // its members are not moved at every growth (an object's keys are const: moving copies them).
    std::vector<std::size_t> sizeHints_;

    bool Fail(std::string what) {
        error = std::move(what);
        return false;
    }

    template <class V>
    Json* Place(V&& v) {
        if (stack_.empty()) {
            root_ = Json(std::forward<V>(v));
            return &root_;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            Array& array = top.get_ref<Array&>();
            array.emplace_back(std::forward<V>(v));
            return &array.back();
        }
        *element_ = Json(std::forward<V>(v));
        return element_;
    }

    template <class V>
    bool Put(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }

    bool Open(Json::value_t kind) {
        if (static_cast<int>(stack_.size()) >= options_.maxDepth) {
            return Fail("nests deeper than " + std::to_string(options_.maxDepth) + " levels");
        }
        Json* opened = Place(kind);
        const std::size_t depth = stack_.size();
        if (depth < sizeHints_.size() && sizeHints_[depth] > 0) {
            if (kind == Json::value_t::object) {
                opened->get_ref<Object&>().reserve(sizeHints_[depth]);
            } else {
                opened->get_ref<Array&>().reserve(sizeHints_[depth]);
            }
        }
        stack_.push_back(opened);
        return true;
    }

    // A full object grows here rather than in the vector: its members are pairs with a const
    // key, which the vector would copy, values and all, at every growth. Here the keys are
    // copied and the values moved (none of them is open: members are closed in order).
    static void Grow(Object& object) {
        Object grown;
        grown.reserve(object.empty() ? 4 : object.size() * 2);
        for (auto& [name, value] : object) grown.emplace_back(name, std::move(value));
        object.swap(grown);
    }

    void Close() {
        const std::size_t depth = stack_.size() - 1;
        if (sizeHints_.size() <= depth) sizeHints_.resize(depth + 1, 0);
        sizeHints_[depth] = stack_.back()->size();
        stack_.pop_back();
    }

    // "a.b[3]" for the container open at `depth` (1: the root); looked up only for a message.
    std::string PathOf(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 1; i < depth; ++i) {
            const Json& parent = *stack_[i - 1];
            const Json* child = stack_[i];
            if (parent.is_array()) {
                const Array& array = parent.get_ref<const Array&>();
                path += '[' + std::to_string(child - array.data()) + ']';
                continue;
            }
            for (const auto& [name, value] : parent.get_ref<const Object&>()) {
                if (&value != child) continue;
                if (!path.empty()) path += '.';
                path += name;
                break;
            }
        }
        return path;
    }
};

}  // namespace

Result<Json> ParseJson(std::string_view text, const JsonParseOptions& options) {
    Json root;
    TreeBuilder builder(root, options);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!parsed) return Error("JSON " + (builder.error.empty() ? std::string("cannot be read") : builder.error));
    return root;
}

}  // namespace Engine
