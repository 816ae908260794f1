/*
 * Builds URLs from a fixed part and encoded data. Both routes rely on EncodePathSegment, which
 * yields nothing for an empty value, and both pass that on as an empty result.
 */
#include "platform/net/UrlPath.h"

#include "platform/net/PercentEncoding.h"

namespace Engine {

UrlPath::UrlPath(std::string base) : url_(std::move(base)) {
    while (!url_.empty() && url_.back() == '/') url_.pop_back();
}

UrlPath& UrlPath::Segment(std::string_view segment) {
    const auto encoded = EncodePathSegment(segment);
    if (!encoded) {
        // The failure is remembered instead of reported, so a call chain can run on to Build,
        // which then gives nothing.
        valid_ = false;
        return *this;
    }
    url_.push_back('/');
    url_ += *encoded;
    return *this;
}

std::optional<std::string> UrlPath::Build() const {
    if (!valid_) return std::nullopt;
    return url_;
}

std::optional<std::string> ReplacePathPlaceholder(std::string_view urlTemplate, std::string_view placeholder,
                                                  std::string_view value) {
    const auto encoded = EncodePathSegment(value);
    // An empty placeholder would match at every position without moving forward, and the loop
    // would not end.
    if (!encoded || placeholder.empty()) return std::nullopt;
    std::string out;
    bool found = false;
    for (std::size_t pos = 0;;) {
        const auto hit = urlTemplate.find(placeholder, pos);
        if (hit == std::string_view::npos) {
            out += urlTemplate.substr(pos);
            break;
        }
        out += urlTemplate.substr(pos, hit - pos);
        out += *encoded;
        found = true;
        // The search goes on after the placeholder in the template, so inserted text is never
        // searched again.
        pos = hit + placeholder.size();
    }
    if (!found) return std::nullopt;
    return out;
}

}  // namespace Engine
