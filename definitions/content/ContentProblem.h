#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brevant::Content {

// One thing wrong with authored content, with where it is: the file, the record or the part
// of a tree or graph ("node 3", "connection 2"), and the member path inside it (each may be
// empty when it does not apply).
struct ContentProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;
    std::int32_t recordId = 0;
    std::string field;
    std::string message;
    std::string part;

    // `error: content/records/ChatConfig.json: record 107001001: field "Contact": ...`
    // `error: content/dialogue/chat.json: node 3: field "connections[0]": ...`
    std::string ToString() const;
};

struct ContentReport {
    std::vector<ContentProblem> problems;
    int recordsLoaded = 0;
    int recordsSkipped = 0;
    int settingsLoaded = 0;

    std::size_t ErrorCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }
    void Add(ContentProblem::Severity severity, std::string file, std::int32_t recordId, std::string field,
             std::string message);
    void Error(std::string file, std::int32_t recordId, std::string field, std::string message) {
        Add(ContentProblem::Severity::Error, std::move(file), recordId, std::move(field), std::move(message));
    }
    void Warning(std::string file, std::int32_t recordId, std::string field, std::string message) {
        Add(ContentProblem::Severity::Warning, std::move(file), recordId, std::move(field), std::move(message));
    }
    // An error text of the content reader (`member "a.b": text`) split into field and text.
    void ReaderError(std::string file, std::int32_t recordId, const std::string& error);
    // An error of the dialogue-tree or node-graph loader (`<source>: node 3: member "a": text`)
    // split into the part, the field and the text; `source` is the name the loader was given.
    void TreeLoaderError(std::string file, std::string_view source, std::string_view error);
};

}  // namespace Brevant::Content
