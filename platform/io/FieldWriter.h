#pragma once

// The one writer of described fields to JSON, the other half of FieldReader: what it writes
// under a policy, the reader reads back under the same policy. It builds a tree (Write) or
// writes the text as it walks (WriteText: saves, where building the tree cost as much again
// as writing it out); both forms come from one walk, and the text is byte for byte what
// Write and then WriteJson / Json::dump() give.
//
//   FieldWriter writer(FieldPolicy::Save());
//   Json out;
//   if (!writer.Write(type, &value, out)) Log(writer.Error().Text());

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/FieldPolicy.h"

namespace Engine {

class FieldWriter {
public:
    explicit FieldWriter(const FieldPolicy& policy) : policy_(policy) {}

    // `value` points at an instance of exactly `type`.
    bool Write(const TypeInfo& type, const void* value, Json& out);
    // The same as compact JSON text, appended to `out` (left as it was on failure).
    bool WriteText(const TypeInfo& type, const void* value, std::string& out);

    // Appends `text` (valid UTF-8) as a JSON string, escaped as Json::dump() escapes it.
    static void AppendString(std::string_view text, std::string& out);

    const FieldError& Error() const { return error_; }
    FieldError TakeError() { return std::move(error_); }

    // The double a float is written as: the shortest decimal that gives the float back when
    // read through a double, or the float's exact value where no shorter one does.
    static double FloatForJson(float value);

private:
    struct Step {
        const Step* parent = nullptr;
        std::string_view name;  // empty: an index
        std::size_t index = 0;
    };

    // What a class writes, found once per class.
    struct ClassInfo {
        const TypeInfo* type = nullptr;
        std::size_t fields = 0;                // written fields, bases' included
        const FieldInfo* repeated = nullptr;   // the first one whose name an earlier one has
        const FieldInfo* namedLikeTag = nullptr;  // one named as the class tag
    };
    // The walk, over a sink that builds a tree or writes text.
    template <class Sink>
    class Walk;

    bool Fail(FieldErrc code, const Step* at, std::string message);
    ClassInfo Class(const TypeInfo& t);
    bool IsRegistered(const TypeInfo& t);

    const FieldPolicy& policy_;
    FieldError error_;
    // Saves repeat a handful of classes many times; look each up once.
    std::vector<ClassInfo> classes_;
    std::vector<const TypeInfo*> registered_;
};

}  // namespace Engine
