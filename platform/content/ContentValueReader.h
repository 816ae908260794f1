#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "platform/io/FieldPolicy.h"
#include "platform/io/JsonValue.h"
#include "platform/reflection/Type.h"

namespace Engine {

// What a value reader needs from the template or scene it reads for: objects by path,
// other templates and assets by key. Each answer must be an object that is, or derives
// from, `wanted` (or an Error saying why not).
class ContentReferences {
public:
    virtual ~ContentReferences() = default;
    // "Panel/Button" (an object), "Panel/Button:Image" (a component; ":Image[1]" the second
    // one), "" or "." (the root).
    virtual Result<Object*> FindByPath(std::string_view path, const TypeInfo& wanted) = 0;
    // The prototype root of another template, or its component of class `wanted`.
    virtual Result<Object*> FindTemplate(std::string_view key, const TypeInfo& wanted) = 0;
    virtual Result<Object*> FindAsset(std::string_view key, const TypeInfo& wanted) = 0;
};

// Fills a field that content gives as {"record": id}. The config layer installs one
// (records are found by id); without one, only integer fields take the id itself.
using RecordResolver = std::function<Status(std::int64_t id, const TypeInfo& fieldType, void* field)>;
// Replaces the resolver and returns the previous one.
RecordResolver SetRecordResolver(RecordResolver resolver);

// The class of a scene object or asset as the reflection sees it (null for an Object
// without a description).
const TypeInfo* DynamicTypeOf(const Object& object);
// "object \"Panel\"", "the TestLabel of \"Label\"", "TextAsset \"hello\"": for messages.
std::string DescribeObject(const Object& object);
// `object` is a `wanted` (everything is an Object).
bool ObjectIsA(const Object& object, const TypeInfo& wanted);

// Reads authored JSON values of templates and scenes into fields, through the one field walk
// (platform/io/FieldReader.h) under FieldPolicy::Authored(), strictly: every member must name
// a field, every value must have the field's form. The forms below that only content has
// (references into the file, assets, authored calls, colour texts, arrays for value types,
// record ids) are the walk's hook. Read with a null `field` only checks the value; the builder
// checks first and writes after, so a field that fails keeps its default.
//
// Field forms, by the field's type:
//   bool, integers, float, double, string   JSON values of that type (integers range-checked, no fractions)
//   enum                 an entry name or a number of its width; a flags enum (ENGINE_FLAGS_ENUM) also "A|B"
//   Color / Color32      "#RRGGBB", "#RRGGBBAA", [r, g, b(, a)] (0..1 / 0..255) or an object
//   Vector2/3/4, ranges  [x, y, ...], [min, max] or an object of their fields; Quaternion and
//                        Rect also [x, y, z, w] and [x, y, width, height]
//   described struct     an object of its fields (unknown members are errors)
//   std::vector, maps    an array; maps also an object (string, integer or enum keys) or [[key, value], ...]
//   unique_ptr<Base>     {"$type": "Class", ...fields} of a registered subclass (without "$type"
//                        the field's own class, when it is registered), or null
//   Ref<GameObject>, Ref<Component class>   a path in the same file: "Panel/Button" (the object,
//                        or its first component of the field's class), "Panel/Button:Image",
//                        ":Image[1]", "" the root; {"template": key} another template's root
//   Ref<Asset class>     the asset's key (or {"asset": key}); AssetReference the key text
//   AuthoredEvent        {"calls": [...]} or the list: target path, method, argument (bool, int,
//                        float, string, none) or "dynamic": true
//   any field            {"record": id}: through the record resolver (the service statics install
//                        the project's); without one, integer fields take the id
// Values a component keeps outside its described fields (sprites, textures, fonts) are
// authored through AuthoredProperties, written like fields.
class ContentValueReader {
public:
    explicit ContentValueReader(ContentReferences& references);
    // The walk's hook points back at this reader.
    ContentValueReader(const ContentValueReader&) = delete;
    ContentValueReader& operator=(const ContentValueReader&) = delete;

    Status Read(const JsonValue& value, const TypeInfo& type, void* field);
    // Where below the field the last failure was ("[2].label"; empty: the field itself).
    const std::string& ErrorPath() const { return errorPath_; }

private:
    static FieldPolicy Policy(ContentValueReader& self);
    bool Hook(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst);
    bool ReadRef(FieldReader& reader, const Json& in, const TypeInfo& type, void* dst);
    bool ReadEvent(FieldReader& reader, const Json& in, void* dst);

    ContentReferences& refs_;
    FieldPolicy policy_;
    std::string errorPath_;
};

}  // namespace Engine
