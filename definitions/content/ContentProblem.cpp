#include "definitions/content/ContentProblem.h"

#include <algorithm>

namespace Brevant::Content {

std::string ContentProblem::ToString() const {
    std::string text = severity == Severity::Error ? "error: " : "warning: ";
    if (!file.empty()) text += file + ": ";
    if (recordId != 0) text += "record " + std::to_string(recordId) + ": ";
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
    problems.push_back(ContentProblem{severity, std::move(file), recordId, std::move(field), std::move(message)});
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
