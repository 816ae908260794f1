#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Builds a URL from a trusted base (from the build's endpoint settings) and path segments that
// come from data (a phone number, a user id, a channel name). Each segment is encoded on its own,
// so "../../admin" stays the single segment "..%2F..%2Fadmin".
//
//   auto url = UrlPath("https://host/api/v1/users").Segment(userId).Segment("block").Build();
class UrlPath {
public:
    explicit UrlPath(std::string base);

    UrlPath& Segment(std::string_view segment);

    // Nothing when a segment was empty (it would have merged two segments).
    std::optional<std::string> Build() const;

private:
    std::string url_;
    bool valid_ = true;
};

// Replaces every occurrence of the placeholder in a trusted URL template with one encoded path
// segment ("/users/[replace_userId]/block"). Nothing when the value is empty or the template
// lacks the placeholder.
std::optional<std::string> ReplacePathPlaceholder(std::string_view urlTemplate, std::string_view placeholder,
                                                  std::string_view value);

}  // namespace Engine
