/*
 * Formats a content problem as one readable line and turns loader error texts into problems whose
 * place and message are kept apart. TreeLoaderError peels its text from the front: the source
 * name, then the node or connection parts, then the quoted member path, and what is left becomes
 * the message. ReaderError does the same for texts that begin at the member path. Both end in Add,
 * so a text of another shape is still recorded, with the unmatched rest as its message.
 */
#include "definitions/content/ContentProblem.h"

#include <algorithm>

namespace Brevant::Content {

std::string ContentProblem::ToString() const {
    std::string text = severity == Severity::Error ? "error: " : "warning: ";
    if (!file.empty()) text += file + ": ";
    if (recordId != 0) text += "record " + std::to_string(recordId) + ": ";
    if (!part.empty()) text += part + ": ";
    if (!field.empty()) text += "field \"" + field + "\": ";
    text += message;
    return text;
}

std::size_t ContentReport::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(), [](const ContentProblem& p) {
        return p.severity == ContentProblem::Severity::Error;
    }));
}

void ContentReport::Add(ContentProblem::Severity severity, std::string file, std::int32_t recordId,
                        std::string field, std::string message) {
    // The values follow the declaration order of ContentProblem, so the empty last one is `part`;
    // a new member in the struct has to keep this order in step.
    problems.push_back(
        ContentProblem{severity, std::move(file), recordId, std::move(field), std::move(message), {}});
}

namespace {

// A leading "node 3: ", "nodes[0]: ", "actors[1]: " or "connection 2: " of a loader error.
bool TakePart(std::string_view& rest, std::string& part) {
    // At most one head fits, so a failure after the match can return at once. `rest` and `part`
    // change only on success: "nodes[0]: x" leaves "x" and adds "nodes[0]".
    for (std::string_view head : {"node ", "nodes[", "actors[", "connection "}) {
        if (rest.substr(0, head.size()) != head) continue;
        std::size_t end = head.size();
        if (end < rest.size() && rest[end] == '-') ++end;
        const std::size_t digits = end;
        while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
        if (end == digits) return false;
        if (head.back() == '[') {
            if (end >= rest.size() || rest[end] != ']') return false;
            ++end;
        }
        if (rest.substr(end, 2) != ": ") return false;
        if (!part.empty()) part += ", ";
        part += rest.substr(0, end);
        rest.remove_prefix(end + 2);
        return true;
    }
    return false;
}

}  // namespace

void ContentReport::TreeLoaderError(std::string file, std::string_view source, std::string_view error) {
    std::string_view rest = error;
    // The first comparison proves that `rest` is at least as long as `source`; without it the
    // second substr could throw.
    if (!source.empty() && rest.substr(0, source.size()) == source && rest.substr(source.size(), 2) == ": ")
        rest.remove_prefix(source.size() + 2);
    std::string part;
    while (TakePart(rest, part)) {
    }
    std::string field;
    static constexpr std::string_view kMember = "member \"";
    if (rest.substr(0, kMember.size()) == kMember) {
        const std::size_t close = rest.find('"', kMember.size());
        if (close != std::string_view::npos) {
            field = rest.substr(kMember.size(), close - kMember.size());
            rest.remove_prefix(close + 1);
            if (rest.substr(0, 2) == ": ")
                rest.remove_prefix(2);
            else if (!rest.empty() && rest.front() == ' ')
                rest.remove_prefix(1);
        }
    }
    Add(ContentProblem::Severity::Error, std::move(file), 0, std::move(field), std::string(rest));
    // Add takes no part, so it is set on the entry just appended.
    problems.back().part = std::move(part);
}

void ContentReport::ReaderError(std::string file, std::int32_t recordId, const std::string& error) {
    static constexpr std::string_view kPrefix = "member \"";
    if (error.rfind(kPrefix, 0) == 0) {
        const std::size_t close = error.find("\": ", kPrefix.size());
        if (close != std::string::npos) {
            Error(std::move(file), recordId, error.substr(kPrefix.size(), close - kPrefix.size()),
                  error.substr(close + 3));
            return;
        }
    }
    Error(std::move(file), recordId, {}, error);
}

}  // namespace Brevant::Content
