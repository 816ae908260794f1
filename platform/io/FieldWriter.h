#pragma once

// The one writer of described fields to JSON, the other half of FieldReader: what it writes
// under a policy, the reader reads back under the same policy.
//
//   FieldWriter writer(FieldPolicy::Save());
//   Json out;
//   if (!writer.Write(type, &value, out)) Log(writer.Error().Text());

#include "platform/io/FieldPolicy.h"

namespace Engine {

class FieldWriter {
public:
    explicit FieldWriter(const FieldPolicy& policy) : policy_(policy) {}

    // `value` points at an instance of exactly `type`.
    bool Write(const TypeInfo& type, const void* value, Json& out);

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

    bool Value(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth);
    bool List(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth);
    bool Map(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth);
    bool Fields(const TypeInfo& t, const void* object, Json::object_t& out, const Step* at, int depth);
    bool Pointer(const TypeInfo& t, const void* v, Json& out, const Step* at, int depth);
    bool Fail(FieldErrc code, const Step* at, std::string message);
    std::size_t FieldCount(const TypeInfo& t);
    bool IsRegistered(const TypeInfo& t);

    const FieldPolicy& policy_;
    FieldError error_;
    // Saves repeat a handful of classes many times; look each up once.
    std::vector<std::pair<const TypeInfo*, std::size_t>> fieldCounts_;
    std::vector<const TypeInfo*> registered_;
};

}  // namespace Engine
