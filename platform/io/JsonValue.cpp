/*
 * Answers typed questions about one node of a JSON tree and turns a refusal into an Error that
 * names the node's path. Parse and FromJson move a tree into shared, const storage; Child and
 * Element then make views that share its ownership, point at a node inside it and extend the path.
 * The getters by name go through Get, which relies on Find, and then through the matching As
 * reader, so the type rules stand in one place.
 */
#include "platform/io/JsonValue.h"

#include <string>

#include <fmt/format.h>

namespace Engine {

namespace {

std::string DisplayPath(const std::string& path) {
    return path.empty() ? std::string("(root)") : path;
}

std::string MemberPath(const std::string& parent, std::string_view name) {
    if (parent.empty()) return std::string(name);
    std::string path;
    path.reserve(parent.size() + 1 + name.size());
    path.append(parent).append(".").append(name);
    return path;
}

// Gives a default-built view a real node to point at, so the readers can dereference node_ without
// a null check.
const Json& NullJson() {
    static const Json null;
    return null;
}

}  // namespace

// The aliasing constructor with an empty owner: the pointer refers to the static null but owns
// nothing, so it never tries to delete it.
JsonValue::JsonValue() : node_(std::shared_ptr<const Json>(), &NullJson()) {}

Result<JsonValue> JsonValue::Parse(std::string_view text, const JsonParseOptions& options) {
    ENGINE_TRY(Json root, ParseJson(text, options));
    return JsonValue(std::make_shared<const Json>(std::move(root)), std::string());
}

JsonValue JsonValue::FromJson(Json json) {
    return JsonValue(std::make_shared<const Json>(std::move(json)), std::string());
}

bool JsonValue::IsInteger() const {
    JsonType t = Type();
    return t == JsonType::Int32 || t == JsonType::Int64;
}

// `node` must lie inside this view's tree. The new pointer shares ownership of the whole document
// while pointing at that node, so the child stays valid after its parent view is gone.
JsonValue JsonValue::Child(const Json& node, std::string_view name) const {
    return JsonValue(std::shared_ptr<const Json>(node_, &node), MemberPath(path_, name));
}

// Does no bounds check, and indexing a const array past its end is undefined. At checks the index
// first, and ElementRange stops at the array's size.
JsonValue JsonValue::Element(std::size_t index) const {
    return JsonValue(std::shared_ptr<const Json>(node_, &(*node_)[index]),
                     fmt::format("{}[{}]", path_, index));
}

Error JsonValue::TypeError(std::string_view expected) const {
    return Error(fmt::format("JSON \"{}\": expected {}, found {}", DisplayPath(path_), expected,
                             JsonTypeName(Type())));
}

Error JsonValue::MissingError(std::string_view name) const {
    return Error(fmt::format("JSON member \"{}\" is missing", MemberPath(path_, name)));
}

bool JsonValue::Has(std::string_view name) const {
    return Find(name).has_value();
}

// The one place where null counts as absent; Has and Get take the rule from here. The end test
// must come before is_null, which would otherwise read past the members.
std::optional<JsonValue> JsonValue::Find(std::string_view name) const {
    if (!node_->is_object()) return std::nullopt;
    auto it = node_->find(name);
    if (it == node_->end() || it->is_null()) return std::nullopt;
    return Child(*it, name);
}

Result<JsonValue> JsonValue::Get(std::string_view name) const {
    // Find answers nothing both for a non-object and for a missing member. This earlier test keeps
    // the two apart, so that a lookup in an array is not reported as a missing member.
    if (!node_->is_object()) {
        return Error(fmt::format("JSON \"{}\" is {}, not an object (looking up \"{}\")", DisplayPath(path_),
                                 JsonTypeName(Type()), name));
    }
    auto found = Find(name);
    if (!found) return MissingError(name);
    return std::move(*found);
}

namespace {
// Get(name) then As...() on the member.
template <class T, class Fn>
Result<T> GetAs(const JsonValue& object, std::string_view name, Fn&& as) {
    auto member = object.Get(name);
    // A lookup error goes out unchanged, so `as` sees only a member that is present and not null.
    if (!member) return member.GetError();
    return as(*member);
}
}  // namespace

Result<bool> JsonValue::GetBool(std::string_view name) const {
    return GetAs<bool>(*this, name, [](const JsonValue& v) { return v.AsBool(); });
}
Result<std::int32_t> JsonValue::GetInt32(std::string_view name) const {
    return GetAs<std::int32_t>(*this, name, [](const JsonValue& v) { return v.AsInt32(); });
}
Result<std::int64_t> JsonValue::GetInt64(std::string_view name) const {
    return GetAs<std::int64_t>(*this, name, [](const JsonValue& v) { return v.AsInt64(); });
}
Result<std::int64_t> JsonValue::GetInteger(std::string_view name) const {
    return GetAs<std::int64_t>(*this, name, [](const JsonValue& v) { return v.AsInteger(); });
}
Result<double> JsonValue::GetDouble(std::string_view name) const {
    return GetAs<double>(*this, name, [](const JsonValue& v) { return v.AsDouble(); });
}
Result<std::string> JsonValue::GetString(std::string_view name) const {
    return GetAs<std::string>(*this, name, [](const JsonValue& v) { return v.AsString(); });
}
Result<JsonValue> JsonValue::GetArray(std::string_view name) const {
    return GetAs<JsonValue>(*this, name, [](const JsonValue& v) { return v.AsArray(); });
}
Result<JsonValue> JsonValue::GetObject(std::string_view name) const {
    return GetAs<JsonValue>(*this, name, [](const JsonValue& v) { return v.AsObject(); });
}
Result<JsonValue> JsonValue::GetEmbedded(std::string_view name, const JsonParseOptions& options) const {
    return GetAs<JsonValue>(*this, name, [&](const JsonValue& v) { return v.AsEmbedded(options); });
}

Result<bool> JsonValue::AsBool() const {
    if (!node_->is_boolean()) return TypeError("boolean");
    return node_->get<bool>();
}

Result<std::int32_t> JsonValue::AsInt32() const {
    if (Type() != JsonType::Int32) return TypeError("32-bit integer");
    // The type test has already proved the range, so the narrowing loses nothing: 2147483647
    // passes, while 2147483648 is Int64 and was refused above.
    return static_cast<std::int32_t>(node_->get<std::int64_t>());
}

Result<std::int64_t> JsonValue::AsInt64() const {
    if (Type() != JsonType::Int64) return TypeError("64-bit integer");
    // The library keeps parsed non-negative integers as unsigned and negative ones as signed. A
    // value above INT64_MAX has type Number and was refused above, so the cast cannot wrap.
    return node_->is_number_unsigned() ? static_cast<std::int64_t>(node_->get<std::uint64_t>())
                                       : node_->get<std::int64_t>();
}

Result<std::int64_t> JsonValue::AsInteger() const {
    // Accepts 5 as well as 5000000000, where AsInt32 takes only the first and AsInt64 only the
    // second.
    if (!IsInteger()) return TypeError("integer");
    return node_->is_number_unsigned() ? static_cast<std::int64_t>(node_->get<std::uint64_t>())
                                       : node_->get<std::int64_t>();
}

Result<double> JsonValue::AsDouble() const {
    if (!node_->is_number()) return TypeError("number");
    // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    return node_->get<double>();
}

Result<std::string> JsonValue::AsString() const {
    if (!node_->is_string()) return TypeError("string");
    // The reference is copied into the Result, so the string outlives the document.
    return node_->get_ref<const std::string&>();
}

Result<JsonValue> JsonValue::AsArray() const {
    if (!node_->is_array()) return TypeError("array");
    return *this;
}

Result<JsonValue> JsonValue::AsObject() const {
    if (!node_->is_object()) return TypeError("object");
    return *this;
}

Result<JsonValue> JsonValue::AsEmbedded(const JsonParseOptions& options) const {
    if (!node_->is_string()) return TypeError("string holding JSON");
    auto parsed = Parse(node_->get_ref<const std::string&>(), options);
    // The parser knows only the inner text and counts its paths from there, so the context adds
    // which outer member held it. On success the returned view owns the new tree and takes just
    // its path from this one.
    if (!parsed) return parsed.GetError().WithContext(fmt::format("in \"{}\"", DisplayPath(path_)));
    // Paths inside the embedded text continue from the member that holds it.
    return JsonValue(std::shared_ptr<const Json>(parsed->node_), path_);
}

Result<JsonValue> JsonValue::At(std::size_t index) const {
    if (!node_->is_array()) return TypeError("array");
    // The index is unsigned, so the upper bound is the only one to test.
    if (index >= node_->size()) {
        return Error(fmt::format("JSON \"{}\": index {} is out of range (size {})", DisplayPath(path_), index,
                                 node_->size()));
    }
    return Element(index);
}

// begin and end must take their iterators from the same container, since the library throws when
// iterators of different ones are compared. For a non-object both use this shared empty object and
// meet at once.
const Json& JsonValue::MemberRange::Empty() {
    static const Json empty = Json::object();
    return empty;
}

JsonValue::MemberRange::Iterator JsonValue::MemberRange::begin() const {
    // Reads the range's own copy of the view, and the iterator keeps a pointer to that copy, so
    // the range must outlive its iterators.
    const Json& node = owner_.IsObject() ? owner_.Raw() : Empty();
    return Iterator(&owner_, node.cbegin());
}

JsonValue::MemberRange::Iterator JsonValue::MemberRange::end() const {
    const Json& node = owner_.IsObject() ? owner_.Raw() : Empty();
    return Iterator(&owner_, node.cend());
}

}  // namespace Engine
