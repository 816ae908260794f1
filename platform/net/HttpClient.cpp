/*
 * Sends https requests with libcurl on one worker thread per client and posts the results for the
 * main thread. Send checks a request on the calling thread and queues it as a Transfer; Run picks
 * it up, StartHop sets up one exchange, and OnHopDone resends it, follows a redirect or finishes
 * it. A Transfer has one owner at a time, handed on as a unique_ptr, so its fields need no lock. A
 * request ends in Deliver, which cleans up, posts the callback and updates the in-flight count
 * that all clients share.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include <curl/curl.h>

#include "platform/core/EngineLog.h"
#include "platform/net/LocalPki.h"
#include "platform/net/PercentEncoding.h"

namespace Engine {

namespace {

// Requests sent and not yet handed to the main thread, over every client.
struct InFlight {
    // Guards count and results, which calling threads and the workers of all clients change.
    std::mutex mutex;
    std::condition_variable handed;
    std::size_t count = 0;
    // Only grows, so a waiter can tell that a result came even when new requests have kept count
    // from falling.
    std::uint64_t results = 0;
};
// A function-local static is made on first use, thread-safely, and there is one for the whole
// process.
InFlight& Flights() {
    static InFlight flights;
    return flights;
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;

// Counted per reply, since OnHeader empties the list at each status line; the 201st header of a
// reply stops the transfer.
constexpr std::size_t kMaxHeaderCount = 200;
// Headers that carry credentials: they never follow a redirect to another origin.
constexpr const char* kCredentialHeaders[] = {"Authorization", "Proxy-Authorization", "Cookie"};

// Global set-up has to come before other libcurl work and run once per process, however many
// clients are made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts matter too: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// strchr also finds the terminating NUL of its string, so this returns true for 0; CheckHeader
// tests for NUL before calling it.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Returns the problem, or nullopt for a usable header. StartHop joins name and value into one line
// of text, so a line break in either would end that header early and begin another.
std::optional<std::string> CheckHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return "a header has no name";
    for (char c : name) {
        if (c == '\0' || !IsTokenChar(static_cast<unsigned char>(c))) return "a header name is not a token";
    }
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') return "a header value holds a line break";
    }
    return std::nullopt;
}

bool HasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

void RemoveHeader(HttpHeaders& headers, std::string_view name) {
    std::erase_if(headers, [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Returns an empty string both when the part is absent and when libcurl reports an error. libcurl
// allocates the text, so it is copied and then given back with curl_free.
std::string UrlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, part, &raw, flags) != CURLUE_OK || raw == nullptr) return {};
    std::string text(raw);
    curl_free(raw);
    return text;
}

// Scheme, host and port of an absolute URL: what decides whether credentials may follow.
struct Origin {
    std::string Scheme;
    std::string Host;
    std::string Port;

    bool operator==(const Origin& other) const {
        return Scheme == other.Scheme && EqualsIgnoreCase(Host, other.Host) && Port == other.Port;
    }
};

struct ParsedUrl {
    std::string Url;  // normalised, as sent
    Origin Where;
};

// Only absolute https URLs without user information get through.
std::optional<ParsedUrl> ParseHttpsUrl(const std::string& text, std::string& reason) {
    UrlHandle url(curl_url());
    // curl_url returns null when it cannot allocate, which is reported like a URL that does not
    // parse.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        reason = "the URL cannot be parsed";
        return std::nullopt;
    }
    ParsedUrl parsed;
    parsed.Where.Scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    if (!EqualsIgnoreCase(parsed.Where.Scheme, "https")) {
        reason = "only https URLs are allowed";
        return std::nullopt;
    }
    if (!UrlPart(url.get(), CURLUPART_USER).empty() || !UrlPart(url.get(), CURLUPART_PASSWORD).empty()) {
        reason = "credentials in the URL are refused";
        return std::nullopt;
    }
    parsed.Where.Host = UrlPart(url.get(), CURLUPART_HOST);
    if (parsed.Where.Host.empty()) {
        reason = "the URL has no host";
        return std::nullopt;
    }
    // CURLU_DEFAULT_PORT fills in 443 when the URL names no port, so a URL with ":443" and one
    // without it have equal origins and a redirect between them keeps its credentials.
    parsed.Where.Port = UrlPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    parsed.Url = UrlPart(url.get(), CURLUPART_URL);
    return parsed;
}

// Other 3xx codes, such as 300 and 304, are not followed; they reach the caller as ordinary
// replies.
bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Sorts libcurl's codes into the kinds callers can act on. Whatever is not listed becomes
// Protocol, including the write error that libcurl reports when OnBody or OnHeader stops a
// transfer; OnHopDone then puts the real cause in its place.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpErrorKind::Unreachable;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return HttpErrorKind::Tls;
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpErrorKind::ConnectionLost;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpErrorKind::TooLarge;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpErrorKind::InvalidRequest;
        // Comes from OnProgress returning 1 while the worker is stopping.
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpErrorKind::Cancelled;
        default:
            return HttpErrorKind::Protocol;
    }
}

// One request from Send to delivery, across its redirect hops.
struct Transfer {
    HttpCallback Callback;
    HttpRequest Request;  // current hop: method, headers and body may change on a redirect
    std::string Url;      // current hop, query included
    Origin Where;
    std::string LogText;  // "GET host/path?name=***"
    // Set once in Send and shared by all hops, so redirects do not extend the time allowed.
    Clock::time_point Deadline;
    int Redirects = 0;
    // Sent again once on a new connection: a kept-alive one had been closed by the server.
    bool FreshConnect = false;

    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    // State of the current hop.
    int Status = 0;
    HttpHeaders Headers;
    std::string Body;
    std::size_t Received = 0;
    // The limit for one hop, since StartHop sets Received back to 0.
    std::size_t MaxBodyBytes = 0;
    bool TooLarge = false;
    bool HeadersOverflow = false;
    bool FileFailed = false;

    // Download: the temporary file inside the target folder.
    std::FILE* File = nullptr;
    std::filesystem::path TempPath;

    // The worker's stopping_ flag. The worker delivers its transfers before it is destroyed, so
    // the pointer stays valid during a hop.
    const std::atomic<bool>* Stopping = nullptr;

    ~Transfer() {
        ReleaseEasy();
        DiscardTempFile();
    }

    // Can be called repeatedly, as the pointers are cleared. The handle must already be out of the
    // multi handle, and it goes before the header list because it refers to that list without
    // owning it.
    void ReleaseEasy() {
        if (Easy) curl_easy_cleanup(Easy);
        Easy = nullptr;
        if (HeaderList) curl_slist_free_all(HeaderList);
        HeaderList = nullptr;
    }

    // Closes and removes a partial download. After a successful commit both members are empty, so
    // nothing happens to the finished file.
    void DiscardTempFile() {
        if (File) std::fclose(File);
        File = nullptr;
        if (!TempPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove(TempPath, ignored);
            TempPath.clear();
        }
    }

    // Only a 2xx body goes to the file. The body of a 404, for example, is kept in Body, where the
    // caller can read the server's explanation.
    bool WritesToFile() const { return Request.Download.has_value() && Status >= 200 && Status < 300; }

    bool OpenTempFile() {
        const auto& target = *Request.Download;
        // The temporary file sits in the target folder so that the later rename stays within one
        // file system and can replace the old file in one step.
        std::string pattern = (target.Folder / ("." + target.FileName + ".part-XXXXXX")).string();
        // mkstemp writes the name it chose over the X characters in pattern, which is why pattern
        // becomes TempPath below.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) return false;
        TempPath = pattern;
        File = fdopen(fd, "wb");
        if (!File) {
            ::close(fd);
            return false;
        }
        return true;
    }

    // Called by libcurl on the worker thread for each piece of the body. Returning anything but
    // the number of bytes given stops the transfer, and the flag set before that tells OnHopDone
    // why.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // Received never exceeds MaxBodyBytes, so the subtraction cannot wrap, whereas adding
        // bytes to Received might. With a limit of 100 and 90 received, a piece of 10 is accepted
        // and one of 11 is refused.
        if (bytes > self->MaxBodyBytes - self->Received) {
            self->TooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        self->Received += bytes;
        // A redirect's own body is of no use.
        if (IsRedirectStatus(self->Status)) return bytes;
        if (self->WritesToFile()) {
            // The file is opened on the first piece of a 2xx body, so a failed request leaves the
            // folder untouched.
            if (!self->File && !self->OpenTempFile()) {
                self->FileFailed = true;
                return CURL_WRITEFUNC_ERROR;
            }
            if (std::fwrite(data, 1, bytes, self->File) != bytes) {
                self->FileFailed = true;
                return CURL_WRITEFUNC_ERROR;
            }
            return bytes;
        }
        self->Body.append(data, bytes);
        return bytes;
    }

    // Called once per header line, status line included, before the body arrives; OnBody relies on
    // Status being known by then.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            // A new reply begins (after "100 Continue", or the only one).
            self->Headers.clear();
            // In "HTTP/1.1 200 OK" the first space is at 8, so the three characters from 9 give
            // 200. "HTTP/2 200" works the same way, and a line without a space gives 0.
            const auto space = line.find(' ');
            self->Status = space == std::string_view::npos
                               ? 0
                               : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
            return bytes;
        }
        const auto colon = line.find(':');
        // Skips the blank line that ends the headers and lines that are not "name: value".
        if (line.empty() || colon == std::string_view::npos) return bytes;
        if (self->Headers.size() >= kMaxHeaderCount) {
            self->HeadersOverflow = true;
            return CURL_WRITEFUNC_ERROR;
        }
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        // Repeated headers are kept as separate entries in the order received. "Content-Type:
        // text/html " is stored as "Content-Type" and "text/html".
        self->Headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
        return bytes;
    }

    // A non-zero return makes libcurl abandon the transfer, so a shutdown does not wait for a long
    // reply. Relaxed order is enough because no other data is read on the strength of the flag.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<Transfer*>(user);
        return self->Stopping->load(std::memory_order_relaxed) ? 1 : 0;
    }
};

}  // namespace

// Owns the thread and the multi handle that runs its transfers side by side. Other threads touch
// it through Submit, Deliver and the stopping flag; the remaining methods run on the worker
// thread.
class HttpClient::Worker {
public:
    Worker(const HttpClientOptions& options, MainThreadPost post)
        : options_(options), post_(std::move(post)), caFileText_(options.CaFile.string()) {
        InitCurlOnce();
        multi_ = curl_multi_init();
        // Started last, because Run uses multi_ at once.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        // The flag is set before the wake-up, so the woken loop sees it. The multi handle can go
        // only after the join, as Run uses it to the end.
        stopping_.store(true);
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        // Wakes after queueing: the other way round, the worker could find the queue empty and
        // then sleep for up to a second. A wake-up sent while the worker is not polling makes its
        // next poll return at once.
        curl_multi_wakeup(multi_);
    }

    // Results that fail before reaching the worker still go through the main-thread queue.
    void Deliver(std::unique_ptr<Transfer> transfer, HttpResult result) {
        // Tidy up before the caller can look at the folder.
        transfer->ReleaseEasy();
        // Removes what a failed download left behind; a committed one has no temporary file any
        // more.
        transfer->DiscardTempFile();
        // Logged on the main thread, next to the delivery.
        std::string failure;
        if (!result.Ok() && result.Error.Kind != HttpErrorKind::Cancelled) {
            failure = "[Http]" + transfer->LogText + " failed (" + HttpErrorKindName(result.Error.Kind) +
                      "): " + result.Error.Message;
        }
        // Called on the worker thread, or on the thread that called Send for a refused request, so
        // post_ must accept calls from both. The task holds all it needs and does not refer to the
        // transfer or the client.
        post_([callback = std::move(transfer->Callback), result = std::move(result),
               failure = std::move(failure)]() mutable {
            if (!failure.empty()) LogWarning(failure);
            if (callback) callback(std::move(result));
        });
        InFlight& flights = Flights();
        {
            std::lock_guard lock(flights.mutex);
            // Counted out only after posting, so a count of 0 means that the results of all
            // requests have been posted. The test keeps the unsigned count from wrapping.
            if (flights.count > 0) --flights.count;
            ++flights.results;
        }
        flights.handed.notify_all();
    }

private:
    void Run() {
        while (!stopping_.load()) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                // Takes the whole queue in one swap, so the lock is not held while transfers are
                // set up.
                fresh.swap(incoming_);
            }
            for (auto& transfer : fresh) StartHop(std::move(transfer));

            int running = 0;
            // Does what can be done without waiting and runs the Transfer callbacks on this
            // thread.
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                // The result is read out before the call because OnHopDone removes the handle,
                // after which the message is no longer valid.
                if (message->msg == CURLMSG_DONE) OnHopDone(message->easy_handle, message->data.result);
            }
            // Sleeps until there is network activity, a libcurl timer is due, Submit or the
            // destructor wakes it, or a second has passed.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }

        // Shutting down: nobody is left hanging.
        std::vector<std::unique_ptr<Transfer>> pending;
        {
            std::lock_guard lock(mutex_);
            pending.swap(incoming_);
        }
        for (auto& transfer : active_) {
            // The handle has to leave the multi handle here, since Deliver destroys it.
            curl_multi_remove_handle(multi_, transfer->Easy);
            pending.push_back(std::move(transfer));
        }
        active_.clear();
        for (auto& transfer : pending) {
            HttpResult result;
            result.Error = {HttpErrorKind::Cancelled, "the HTTP client shut down"};
            Deliver(std::move(transfer), std::move(result));
        }
    }

    void Fail(std::unique_ptr<Transfer> transfer, HttpErrorKind kind, std::string message) {
        HttpResult result;
        result.Error = {kind, std::move(message)};
        Deliver(std::move(transfer), std::move(result));
    }

    // Sets up and starts one exchange: the first, a redirect or a resend. It owns the transfer
    // until it is stored in active_ or handed to Fail.
    void StartHop(std::unique_ptr<Transfer> transfer) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(transfer->Deadline - Clock::now()).count();
        // Has to be caught here, as libcurl takes a time-out of 0 to mean none. Milliseconds are
        // cut off, so 0.6 ms left counts as expired.
        if (remaining <= 0) {
            Fail(std::move(transfer), HttpErrorKind::Timeout, "the request timed out during redirects");
            return;
        }
        Transfer& t = *transfer;
        // Clears what the hop before left. OnHopDone relies on this: Status 0 and Received 0 mean
        // that no reply arrived, and an empty ErrorBuffer means that libcurl wrote no message.
        t.Status = 0;
        t.Headers.clear();
        t.Body.clear();
        t.Received = 0;
        t.ErrorBuffer[0] = '\0';

        CURL* easy = curl_easy_init();
        if (!easy) {
            Fail(std::move(transfer), HttpErrorKind::Protocol, "cannot create a transfer");
            return;
        }
        // Stored at once, so that Deliver frees the handle if a later step fails.
        t.Easy = easy;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(easy, CURLOPT_URL, t.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // libcurl reports a redirect without following it, which lets FollowRedirect check the
        // target and drop credentials first.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
        // Keeps libcurl from using signals for time-outs, which does not work in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.ErrorBuffer);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.UserAgent.c_str());
        if (t.FreshConnect) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);

        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(easy, CURLOPT_SSL_EC_CURVES, kTlsKeyGroups);
        if (!options_.CaFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, caFileText_.c_str());
            // Without this a certificate folder built into libcurl could add its roots to those in
            // CaFile.
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        // Loopback never goes through a proxy from the environment.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");

        // The connection gets its own limit but never more than the request has left: 5000 ms with
        // 1200 ms remaining gives 1200. A 0 is raised to 1 below, because libcurl would read it as
        // its long default.
        const long connectMs = std::min<long>(static_cast<long>(options_.ConnectTimeout.count()), remaining);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, connectMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(remaining));
        // Refuses a reply whose declared length is too large before its body is read; OnBody
        // catches those that declare none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.MaxBodyBytes));

        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
        // libcurl calls the progress function only when this is off.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);

        const HttpRequest& request = t.Request;
        // Post and Put set a body even when it is empty, since libcurl would otherwise ask its
        // read callback for a Post body. Delete sets one only if there is something to send, and
        // Get never does.
        const bool sendsBody = request.Method != HttpMethod::Get &&
                               (request.Method != HttpMethod::Delete || !request.Body.empty());
        switch (request.Method) {
            case HttpMethod::Get:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case HttpMethod::Post:
                curl_easy_setopt(easy, CURLOPT_POST, 1L);
                break;
            case HttpMethod::Put:
                // Replaces only the method word. The body options below make libcurl send it the
                // way it sends a POST.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
                break;
            case HttpMethod::Delete:
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
                break;
        }
        if (sendsBody) {
            // libcurl does not copy this buffer, so Request.Body must stay unchanged until the hop
            // is done.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
        }

        curl_slist* list = nullptr;
        for (const auto& [name, value] : request.Headers) {
            list = curl_slist_append(list, (name + ": " + value).c_str());
        }
        if (!HasHeader(request.Headers, "Content-Type")) {
            // Without this libcurl would label a body as a form.
            list = curl_slist_append(list, request.Body.empty()
                                               ? "Content-Type:"
                                               : "Content-Type: application/json; charset=utf-8");
        }
        // A name with nothing after the colon removes a header libcurl would add. Without "Expect:
        // 100-continue" it sends larger bodies straight away and does not wait for the server's
        // go-ahead.
        list = curl_slist_append(list, "Expect:");
        // libcurl keeps only a pointer to the list, so the transfer holds it until ReleaseEasy.
        t.HeaderList = list;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Fail(std::move(transfer), HttpErrorKind::Protocol, "cannot start the transfer");
            return;
        }
        active_.push_back(std::move(transfer));
    }

    // Takes the transfer of a finished handle out of active_ and passes on its ownership; null
    // when no transfer has that handle.
    std::unique_ptr<Transfer> TakeActive(CURL* easy) {
        for (auto it = active_.begin(); it != active_.end(); ++it) {
            if ((*it)->Easy == easy) {
                auto transfer = std::move(*it);
                active_.erase(it);
                return transfer;
            }
        }
        return nullptr;
    }

    void OnHopDone(CURL* easy, CURLcode code) {
        curl_multi_remove_handle(multi_, easy);
        auto transfer = TakeActive(easy);
        if (!transfer) return;
        Transfer& t = *transfer;

        char* redirect = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect);
        // Copied because the text belongs to the easy handle, which is released below.
        const std::string location = redirect ? redirect : "";
        long connects = 0;
        curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects);
        // Must come before StartHop, which puts a new handle in Easy. Status, Received and
        // ErrorBuffer belong to the transfer and remain readable.
        t.ReleaseEasy();

        // A kept-alive connection the server had closed (or closed as the request came): nothing
        // of a reply arrived, so the request goes again on a new connection, once. A request that
        // fails on a new connection is not sent again.
        const bool stale = (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING) &&
                           connects == 0 && t.Status == 0 && t.Received == 0 && !t.FreshConnect;
        if (stale && !stopping_.load()) {
            // Not cleared for later hops, so a request is resent in this way at most once,
            // redirects included.
            t.FreshConnect = true;
            StartHop(std::move(transfer));
            return;
        }

        if (code != CURLE_OK) {
            HttpErrorKind kind = KindOf(code);
            std::string message = t.ErrorBuffer[0] ? t.ErrorBuffer : curl_easy_strerror(code);
            // When a callback stopped the transfer, libcurl only knows that writing failed, so
            // these flags take precedence over its code and message.
            if (t.TooLarge) {
                kind = HttpErrorKind::TooLarge;
                message = "the reply is larger than " + std::to_string(options_.MaxBodyBytes) + " bytes";
            } else if (t.FileFailed) {
                kind = HttpErrorKind::File;
                message = "cannot write the download file in " + t.Request.Download->Folder.string();
            } else if (t.HeadersOverflow) {
                kind = HttpErrorKind::Protocol;
                message = "the reply has too many headers";
            }
            Fail(std::move(transfer), kind, std::move(message));
            return;
        }

        // A redirect status without a Location is treated as the final reply. Its body is empty,
        // as OnBody drops it.
        if (IsRedirectStatus(t.Status) && !location.empty()) {
            FollowRedirect(std::move(transfer), location);
            return;
        }

        HttpResult result;
        result.Response.Status = t.Status;
        result.Response.Headers = std::move(t.Headers);
        result.Response.Body = std::move(t.Body);
        result.Response.FinalUrl = t.Url;
        // The response is kept beside the error, so the caller can still read the status, headers
        // and body. For a download, 404 ends here, a 302 without a Location ends in the next
        // branch, and 200 goes on to CommitDownload.
        if (t.Status >= 400) {
            result.Error = {HttpErrorKind::Status, "the server answered " + std::to_string(t.Status)};
        } else if (t.Request.Download) {
            if (t.Status < 200 || t.Status >= 300) {
                result.Error = {HttpErrorKind::Status,
                                "the server answered " + std::to_string(t.Status) + " instead of a file"};
            } else if (auto error = CommitDownload(t)) {
                result.Error = {HttpErrorKind::File, std::move(*error)};
            } else {
                result.Response.DownloadedFile = t.Request.Download->Folder / t.Request.Download->FileName;
            }
        }
        Deliver(std::move(transfer), std::move(result));
    }

    // Fsync then rename, so a reader sees the old file or the whole new one.
    static std::optional<std::string> CommitDownload(Transfer& t) {
        // No file is open yet when the body was empty; an empty one is made, so that a 200 without
        // content still gives a file.
        if (!t.File && !t.OpenTempFile()) return "cannot create the download file";
        const bool flushed = std::fflush(t.File) == 0 && ::fsync(fileno(t.File)) == 0;
        // Closes even if flushing failed. File is cleared straight after, or DiscardTempFile would
        // close it a second time.
        const bool closed = std::fclose(t.File) == 0;
        t.File = nullptr;
        if (!flushed || !closed) {
            t.DiscardTempFile();
            return "cannot write the download file";
        }
        std::error_code error;
        std::filesystem::rename(t.TempPath, t.Request.Download->Folder / t.Request.Download->FileName, error);
        if (error) {
            t.DiscardTempFile();
            return "cannot move the download into place: " + error.message();
        }
        // The name no longer belongs to this transfer, so its later clean-up must leave it alone.
        t.TempPath.clear();
        return std::nullopt;
    }

    void FollowRedirect(std::unique_ptr<Transfer> transfer, const std::string& location) {
        Transfer& t = *transfer;
        // Redirects counts those already followed: with a maximum of 5, the fifth is followed and
        // the sixth fails.
        if (t.Redirects >= options_.MaxRedirects) {
            Fail(std::move(transfer), HttpErrorKind::Redirect,
                 "more than " + std::to_string(options_.MaxRedirects) + " redirects");
            return;
        }
        std::string reason;
        // The target passes the same check as the first URL, so a redirect to plain http or to a
        // URL with a user name is refused.
        auto next = ParseHttpsUrl(location, reason);
        if (!next) {
            Fail(std::move(transfer), HttpErrorKind::Redirect, "redirect refused: " + reason);
            return;
        }
        ++t.Redirects;
        if (!(next->Where == t.Where)) {
            // Removed from the request itself, so they stay away even if a later redirect leads
            // back to the first origin.
            for (const char* name : kCredentialHeaders) RemoveHeader(t.Request.Headers, name);
        }
        // 303 turns anything into GET; 301 and 302 turn POST into GET, as browsers do.
        const bool toGet = t.Request.Method != HttpMethod::Get &&
                           (t.Status == 303 ||
                            ((t.Status == 301 || t.Status == 302) && t.Request.Method == HttpMethod::Post));
        // A POST answered with 302 goes on as a GET without a body, while a PUT answered with 302,
        // or a POST with 307, is repeated with its method and body.
        if (toGet) {
            t.Request.Method = HttpMethod::Get;
            t.Request.Body.clear();
            RemoveHeader(t.Request.Headers, "Content-Type");
        }
        t.Url = std::move(next->Url);
        t.Where = std::move(next->Where);
        StartHop(std::move(transfer));
    }

    HttpClientOptions options_;
    MainThreadPost post_;
    // Used by the worker thread while it runs; curl_multi_wakeup is the one call made on it from
    // other threads.
    CURLM* multi_ = nullptr;
    std::string caFileText_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;  // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> active_;    // worker thread only
    std::thread thread_;

    // Send needs the address of stopping_ for the transfers it makes.
    friend class HttpClient;
};

// The worker is built from the member, not the moved-from parameter, so options_ has to be
// declared before worker_.
HttpClient::HttpClient(MainThreadPost post, HttpClientOptions options)
    : options_(std::move(options)), worker_(std::make_unique<Worker>(options_, std::move(post))) {}

// Keeps a reference to the queue, which must outlive the client, because its destructor still
// posts cancelled results.
HttpClient::HttpClient(MainThreadQueue& queue, HttpClientOptions options)
    : HttpClient([&queue](std::function<void()> task) { queue.Post(std::move(task)); }, std::move(options)) {}

// Destroying the worker posts a Cancelled result for each request it still holds and joins the
// thread. Those callbacks run when the posted tasks do, which may be after the client is gone.
HttpClient::~HttpClient() = default;

// Wraps the callback form. A rejection carries the response as well as the error, so the body of a
// 404 is not lost.
Promise<HttpResponse> HttpClient::Send(HttpRequest request) {
    Promise<HttpResponse> reply;
    Send(std::move(request), [reply](HttpResult result) {
        if (result.Ok()) {
            reply.Resolve(std::move(result.Response));
        } else {
            reply.Reject(HttpRequestError(std::move(result.Error), std::move(result.Response)));
        }
    });
    return reply;
}

// Counts requests of all clients whose result has not been posted; a posted result whose callback
// has yet to run is no longer included.
std::size_t HttpClient::RequestsInFlight() {
    InFlight& flights = Flights();
    std::lock_guard lock(flights.mutex);
    return flights.count;
}

// Returns at once when nothing is in flight. Otherwise it waits for the next result: with 2
// requests out, one Deliver ends the wait although count is still 1. Results posted before the
// call do not count.
void HttpClient::WaitForAResult(std::chrono::milliseconds timeout) {
    InFlight& flights = Flights();
    std::unique_lock lock(flights.mutex);
    const std::uint64_t seen = flights.results;
    flights.handed.wait_for(lock, timeout, [&] { return flights.count == 0 || flights.results != seen; });
}

void HttpClient::Send(HttpRequest request, HttpCallback onDone) {
    {
        // Every Send ends in exactly one Deliver, which counts it out.
        std::lock_guard lock(Flights().mutex);
        // Counted in before the request can reach Deliver, which would otherwise count it out
        // first.
        ++Flights().count;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->Callback = std::move(onDone);
    transfer->MaxBodyBytes = options_.MaxBodyBytes;
    transfer->Stopping = &worker_->stopping_;
    const std::string fullUrl = AppendQuery(request.Url, request.Query);
    transfer->LogText = std::string(HttpMethodName(request.Method)) + " " + RedactUrlForLog(fullUrl);
    const auto timeout = request.Timeout.value_or(options_.RequestTimeout);
    // The clock starts here, so time spent in the worker's queue uses up the time-out too.
    transfer->Deadline = Clock::now() + timeout;

    std::string reason;
    auto parsed = ParseHttpsUrl(fullUrl, reason);
    if (parsed) {
        transfer->Url = std::move(parsed->Url);
        transfer->Where = std::move(parsed->Where);
        for (const auto& [name, value] : request.Headers) {
            if (auto problem = CheckHeader(name, value)) {
                reason = *problem;
                break;
            }
        }
    }
    // The checks run while reason is empty, so the first problem found is the one reported.
    if (reason.empty() && timeout.count() <= 0) reason = "the time-out is not positive";
    if (reason.empty() && request.Download) {
        std::error_code error;
        if (auto problem = CheckDownloadFileName(request.Download->FileName)) {
            reason = "download refused: " + *problem;
        } else if (!std::filesystem::is_directory(request.Download->Folder, error)) {
            reason = "download refused: the folder does not exist";
        }
    }
    // Moved only now, since the checks above still read request.
    transfer->Request = std::move(request);
    if (!reason.empty()) {
        HttpResult result;
        result.Error = {HttpErrorKind::InvalidRequest, std::move(reason)};
        // A refused request never reaches the worker thread, but its result is posted like the
        // others, so callers handle failures in one place.
        worker_->Deliver(std::move(transfer), std::move(result));
        return;
    }
    // Logged before Submit, which gives the transfer away; its text cannot be read afterwards.
    Log(LogLevel::Debug, "[Http]" + transfer->LogText);
    worker_->Submit(std::move(transfer));
}

}  // namespace Engine
