#pragma once

namespace Engine {

enum class HttpMethod;
enum class HttpErrorKind;
enum class NetworkReachability;
struct HttpRequest;
struct HttpResponse;
struct HttpError;
struct HttpResult;
struct HttpClientOptions;
class HttpClient;
class UrlPath;

}  // namespace Engine
