#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes every byte except the unreserved characters (A-Z a-z 0-9 - . _ ~), so the
// result can stand as a query name, a query value or a path segment without changing the URL's
// structure. UTF-8 text is encoded byte by byte.
std::string PercentEncode(std::string_view text);

// One path segment that comes from data. Like PercentEncode, and "." and ".." become "%2E" and
// "%2E%2E" so that they are not taken as dot segments. An empty segment would merge two
// segments ("a//b"), so it gives nothing.
std::optional<std::string> EncodePathSegment(std::string_view segment);

// "a=1&b=x%20y" in the given order; names and values are encoded.
std::string BuildQueryString(const QueryParameters& query);

// Appends the query to a URL that may already carry one; a fragment is dropped.
std::string AppendQuery(std::string_view url, const QueryParameters& query);

// What a log may show of a URL: host and path, with every query value and any user
// information left out ("GET host/api/v1/time?token=***" style). Unparsable text gives
// "<invalid url>".
std::string RedactUrlForLog(std::string_view url);

}  // namespace Engine
