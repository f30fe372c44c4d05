#include "plugins/firebase_core/service_address.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <vector>

namespace {

constexpr size_t ipv4Parts = 4;

// A dotted IPv4 address of 127.0.0.0/8, as libcurl writes a numeric host back. Anything else with
// digits and dots ("127.0.0.1.", "127.0.0.300") is a name that a resolver may send anywhere.
bool loopbackIpv4(const std::string& host)
{
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t dot = host.find('.', from);
        parts.push_back(host.substr(from, dot - from));
        if (dot == std::string::npos)
            break;
        from = dot + 1;
    }
    if (parts.size() != ipv4Parts)
        return false;
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos
            || std::stoi(part) > 255)
            return false;
    }
    return parts.front() == "127";
}

bool loopbackHost(std::string host)
{
    std::transform(host.begin(), host.end(), host.begin(),
        [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // libcurl writes every spelling of the IPv6 loopback as "[::1]" and answers "localhost" itself.
    return host == "localhost" || host == "[::1]" || loopbackIpv4(host);
}

struct UrlHandleDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool hasPart(CURLU* url, CURLUPart part, std::string* text = nullptr)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK)
        return false;
    if (text)
        *text = value;
    curl_free(value);
    return true;
}

} // namespace

ServiceAddress::Kind ServiceAddress::of(const std::string& address)
{
    const std::unique_ptr<CURLU, UrlHandleDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return Kind::unusable;
    // User info hides the real host from a reader ("http://127.0.0.1:9@elsewhere/"), and libcurl
    // would send it as credentials.
    for (const CURLUPart part : { CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS }) {
        if (hasPart(url.get(), part))
            return Kind::unusable;
    }
    std::string scheme;
    std::string host;
    if (!hasPart(url.get(), CURLUPART_SCHEME, &scheme) || !hasPart(url.get(), CURLUPART_HOST, &host) || host.empty())
        return Kind::unusable;
    if (scheme == "https")
        return Kind::secure;
    if (scheme != "http")
        return Kind::unusable;
    return loopbackHost(host) ? Kind::thisComputer : Kind::elsewhere;
}

bool ServiceAddress::acceptable(const std::string& address)
{
    const Kind kind = of(address);
    return kind == Kind::secure || kind == Kind::thisComputer;
}
