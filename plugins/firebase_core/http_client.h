#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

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
class HttpTransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Blocking HTTP over libcurl; call it off the UI thread. Each call uses its own handle, so calls
// from several threads may overlap. Plain http goes only to this computer, and never through a proxy
// (an HttpTransportError for any other host); https uses the system's proxy settings.
class HttpClient {
public:
    static HttpResponse send(const HttpRequest& request, long timeoutSeconds = 30);
    // Percent-encodes one path segment or query value (RFC 3986 unreserved characters stay).
    static std::string escape(const std::string& text);

    // Answers every request in place of the network while set (tests and fuzz targets); empty: libcurl.
    using Transport = std::function<HttpResponse(const HttpRequest&)>;
    static void setTransportForTesting(Transport transport);
};
