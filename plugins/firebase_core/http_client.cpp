/*
 * Sends one blocking request over libcurl and turns libcurl's failures into HttpTransportError; an
 * HTTP error status is no failure and comes back in the response. send looks at the thread's stop
 * flag first, then at the transport set for tests, then at the address, before it builds a handle.
 * The flag is reached through a thread-local pointer that StopWhen sets and restores, and
 * libcurl's progress callback reads it during the transfer.
 */
#include "plugins/firebase_core/http_client.h"

#include "platform_base/network_failure.h"
#include "plugins/firebase_core/service_address.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <utility>

namespace {

void initialiseOnce()
{
    // The first requests may come from several threads at once; call_once lets one of them
    // initialise libcurl while the others wait.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    // A body may arrive in several pieces, hence append. Returning any other number than the bytes
    // given makes libcurl abort the transfer.
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// libcurl's failure as the screens name it; its own text goes to the log.
NetworkFailure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return NetworkFailure::addressNotFound;
    case CURLE_COULDNT_RESOLVE_PROXY:
        return NetworkFailure::proxyNotFound;
    case CURLE_COULDNT_CONNECT:
        return NetworkFailure::refused;
    case CURLE_OPERATION_TIMEDOUT:
        return NetworkFailure::timedOut;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return NetworkFailure::brokeOff;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        return NetworkFailure::notSecure;
    default:
        return NetworkFailure::other;
    }
}

// Null means no StopWhen lives on this thread and its requests run to their end. Only the address
// is kept, so the flag must outlive the guard.
thread_local const std::atomic<bool>* stopOfThisThread = nullptr;

bool stopAsked()
{
    return stopOfThisThread && stopOfThisThread->load();
}

// Called by libcurl about once a second even while nothing moves, so a transfer waiting on a silent
// server stops too.
int stopWhenAsked(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return stopAsked() ? 1 : 0;
}

const char* const stoppedWords = "the request was stopped: Vantrel is ending";

HttpClient::Transport& testTransport()
{
    static HttpClient::Transport transport;
    return transport;
}

} // namespace

// Guards may be nested: the inner flag replaces the outer one until the inner guard ends. Destroy
// each on the thread that made it, in reverse order.
HttpClient::StopWhen::StopWhen(const std::atomic<bool>& stop)
    : previous_(std::exchange(stopOfThisThread, &stop))
{
}

HttpClient::StopWhen::~StopWhen()
{
    stopOfThisThread = previous_;
}

void HttpClient::setTransportForTesting(Transport transport)
{
    testTransport() = std::move(transport);
}

HttpResponse HttpClient::send(const HttpRequest& request, long timeoutSeconds)
{
    // Asked before the test transport, so a stop holds there too.
    if (stopAsked())
        throw HttpTransportError(stoppedWords);
    if (const Transport& transport = testTransport())
        return transport(request);
    initialiseOnce();
    const ServiceAddress::Kind address = ServiceAddress::of(request.url);
    if (address == ServiceAddress::Kind::elsewhere)
        throw HttpTransportError("plain http goes only to this computer");
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        throw HttpTransportError("could not create an HTTP handle");

    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        std::string line = name + ": " + value;
        // The append hands back the head of the list, which `headers` then owns again. libcurl
        // copies the text, so `line` may go.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }

    HttpResponse response;
    CURL* easy = handle.get();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method != "GET" && request.method != "DELETE") {
        // libcurl keeps only the pointer; `request` outlives the transfer. The explicit size lets
        // a body contain null bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    // Without this, libcurl may use signals for timeouts, which does not work with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    // libcurl calls the progress function only when this is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Redirects are not followed, so a 3xx status reaches the caller as it is.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A proxy named by http_proxy or ALL_PROXY would read a plain-http request, password and all;
    // requests to this computer never need one. https keeps the system's proxy settings.
    if (address == ServiceAddress::Kind::thisComputer)
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");

    CURLcode code = curl_easy_perform(easy);
    if (code == CURLE_ABORTED_BY_CALLBACK)
        throw HttpTransportError(stoppedWords, curl_easy_strerror(code));
    if (code != CURLE_OK)
        throw HttpTransportError(networkFailureWords(failureOf(code)), curl_easy_strerror(code));
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

std::string HttpClient::escape(const std::string& text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned, or c >> 4 could be a negative index. The letter é is C3 A9 in
    // UTF-8 and becomes "%C3%A9".
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
