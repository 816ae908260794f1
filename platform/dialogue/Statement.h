#pragma once

#include <string>

#include "platform/dialogue/Forward.h"
#include "platform/reflection/Type.h"

namespace Engine::Dialogue {

// A line of a tree: its text, an optional audio clip key and a meta text.
//
// Authored as {"text": "你好", "audio": "vo_001", "meta": "..."} or as a bare string (the text).
// "[name]" in the text stands for the run's variable `name`; BlackboardReplace substitutes it.
struct Statement {
    ENGINE_STRUCT(Statement)
public:
    std::string text;
    std::string audio;
    std::string meta;

    Statement() = default;
    explicit Statement(std::string text, std::string audio = {}, std::string meta = {})
        : text(std::move(text)), audio(std::move(audio)), meta(std::move(meta)) {}

    // A copy with each "[name]" whose `name` is a variable replaced by its value. Unknown names and
    // brackets around anything else stay as written, so text without variables comes back as is.
    Statement BlackboardReplace(const Blackboard* variables) const;

    bool operator==(const Statement&) const = default;

    static void DescribeType(TypeBuilder<Statement>& t) {
        t.Field("text", &Statement::text).Field("audio", &Statement::audio).Field("meta", &Statement::meta);
    }
};

}  // namespace Engine::Dialogue
