// Loads the authored content the way the game does and prints every problem.
//   content_check [content-folder]      (default: content)
// Exit status: 0 without errors (warnings allowed), 1 with errors, 2 for a wrong call.

#include <cstdio>
#include <filesystem>

#include "definitions/content/ContentChecker.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [content-folder]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : "content";
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "content_check: %s is not a folder\n", root.string().c_str());
        return 2;
    }
    const Brevant::Content::ContentReport report = Brevant::Content::ContentChecker::CheckAll(root);
    for (const auto& problem : report.problems) std::printf("%s\n", problem.ToString().c_str());
    std::printf("content_check: %d records, %d settings assets loaded; %d records left out; %zu errors, %zu warnings\n",
                report.recordsLoaded, report.settingsLoaded, report.recordsSkipped, report.ErrorCount(),
                report.problems.size() - report.ErrorCount());
    return report.HasErrors() ? 1 : 0;
}
