#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/PercentEncoding.h"

namespace Engine {

enum class HttpMethod { Get, Post, Put, Delete };

const char* HttpMethodName(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Where a download goes: a file directly inside Folder. FileName is a bare name (no separator,
// not "." or "..", not absolute); the reply is written to a temporary file in the same folder
// and renamed over FileName only when the whole body arrived with a success status.
struct HttpDownloadTarget {
    std::filesystem::path Folder;
    std::string FileName;
};

// Checks a download file name; the reason when it is refused, nothing when it is fine.
std::optional<std::string> CheckDownloadFileName(std::string_view fileName);

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    // Absolute https URL, without the query parameters below. Build paths that hold data with
    // UrlPath or ReplacePathPlaceholder.
    std::string Url;
    // Appended in this order as "name=value", both percent-encoded.
    QueryParameters Query;
    HttpHeaders Headers;
    // Sent as is; a non-empty body without a Content-Type header goes as JSON in UTF-8.
    std::string Body;
    std::optional<HttpDownloadTarget> Download;
    // Whole request, redirects included; the client's default when not set.
    std::optional<std::chrono::milliseconds> Timeout;
};

}  // namespace Engine
