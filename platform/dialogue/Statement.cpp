/*
 * Lets content give a statement as bare text or as an object, through a reader registered during
 * static initialization, and replaces [name] marks with variable values.
 */
#include "platform/dialogue/Statement.h"

#include "platform/dialogue/Blackboard.h"
#include "platform/io/ContentJson.h"

namespace Engine::Dialogue {

namespace {

// A statement may be authored as its bare text.
[[maybe_unused]] const bool kStatementReader = [] {
    ContentJson::RegisterValueReader(
        TypeOf<Statement>(), [](const Json& json, void* value, std::string_view path) -> std::string {
            if (json.is_string()) {
                *static_cast<Statement*>(value) = Statement(json.get<std::string>());
                return {};
            }
            if (!json.is_object()) {
                return ContentJson::MemberError(path,
                                                "expected a statement (a string or {\"text\": ...}), found " +
                                                    std::string(ContentJson::KindName(json)));
            }
            return ContentJson::ReadFields(json, value, TypeOf<Statement>(), {}, path);
        });
    return true;
}();

}  // namespace

Statement Statement::BlackboardReplace(const Blackboard* variables) const {
    if (!variables || variables->Empty() || text.find('[') == std::string::npos) return *this;
    Statement out(std::string(), audio, meta);
    out.text.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('[', i);
        if (open == std::string::npos) break;
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string::npos) break;
        out.text.append(text, i, open - i);
        // A view into this statement's own text, which stays unchanged while only `out` grows.
        const std::string_view name(text.data() + open + 1, close - open - 1);
        if (const std::string* value = variables->Find(name)) {
            out.text += *value;
            // Goes on after the closing bracket, so a value that itself contains [name] is not
            // expanded again.
            i = close + 1;
        } else {
            // For "[[n]]" with n = 3, the first name read is "[n", which is unknown; the scan
            // restarts at index 1, finds n and gives "[3]".
            out.text += '[';  // not a variable: keep it and look again from the next character
            i = open + 1;
        }
    }
    // Copies the rest, including a '[' that never closes.
    out.text.append(text, i, std::string::npos);
    return out;
}

}  // namespace Engine::Dialogue
