/*
 * Names the HTTP and URL types so that other headers can refer to them without their definitions.
 */
#pragma once

namespace Engine {

enum class HttpMethod;
enum class HttpErrorKind;
enum class NetworkReachability;
struct HttpDownloadTarget;
struct HttpRequest;
struct HttpResponse;
struct HttpError;
struct HttpResult;
struct HttpClientOptions;
class HttpClient;
class HttpRequestError;
class UrlPath;

}  // namespace Engine
