#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;
    std::string body;
};

// The request never reached the service or no answer came back (no network, refused, timed out).
// `what()` is the network library's own text, for the log; `reason()` says the same in a few plain
// words a person can act on ("the connection was refused").
class HttpTransportError : public std::runtime_error {
public:
    explicit HttpTransportError(const std::string& reason)
        : HttpTransportError(reason, reason)
    {
    }
    HttpTransportError(std::string reason, const std::string& libraryText)
        : std::runtime_error(libraryText)
        , reason_(std::move(reason))
    {
    }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Blocking HTTP over libcurl; call it off the UI thread. Each call uses its own handle, so calls
// from several threads may overlap. Plain http goes only to this computer, and never through a proxy
// (an HttpTransportError for any other host); https uses the system's proxy settings.
class HttpClient {
public:
    static HttpResponse send(const HttpRequest& request, long timeoutSeconds = 30);
    // Percent-encodes one path segment or query value (RFC 3986 unreserved characters stay).
    static std::string escape(const std::string& text);

    // While one lives on a thread, that thread's transfers stop within about a second of `stop` being set,
    // and a request asked for after that fails at once; either with an HttpTransportError.
    class StopWhen {
    public:
        explicit StopWhen(const std::atomic<bool>& stop);
        ~StopWhen();
        StopWhen(const StopWhen&) = delete;
        StopWhen& operator=(const StopWhen&) = delete;

    private:
        const std::atomic<bool>* previous_;
    };

    // Answers every request in place of the network while set (tests and fuzz targets); empty: libcurl.
    using Transport = std::function<HttpResponse(const HttpRequest&)>;
    static void setTransportForTesting(Transport transport);
};
