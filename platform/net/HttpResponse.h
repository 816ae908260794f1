#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/net/HttpRequest.h"

namespace Engine {

struct HttpResponse {
    int Status = 0;
    // Headers of the last reply (after redirects), names as the server wrote them.
    HttpHeaders Headers;
    // The reply body; empty when it went to a download file.
    std::string Body;
    // The URL that gave this reply (differs from the request's after a redirect).
    std::string FinalUrl;
    // Set when the request was a download and the file was written.
    std::filesystem::path DownloadedFile;

    // Case-insensitive; the first header of that name, or null.
    const std::string* FindHeader(std::string_view name) const;
};

}  // namespace Engine
