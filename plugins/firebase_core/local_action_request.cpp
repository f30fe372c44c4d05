#include "plugins/firebase_core/local_action_request.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cctype>
#include <optional>

namespace {

bool isTokenCharacter(char c)
{
    static constexpr std::string_view others = "!#$%&'*+-.^_`|~";
    return std::isalnum(static_cast<unsigned char>(c)) || others.find(c) != std::string_view::npos;
}

bool isToken(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

bool isDigits(const QByteArray& text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "HTTP/" DIGIT "." DIGIT. A later 1.x is read as 1.1, the highest this server speaks.
std::optional<int> badVersionStatus(const QByteArray& version)
{
    const bool wellFormed = version.size() == 8 && version.startsWith("HTTP/")
        && std::isdigit(static_cast<unsigned char>(version[5])) && version[6] == '.'
        && std::isdigit(static_cast<unsigned char>(version[7]));
    if (!wellFormed)
        return 400;
    if (version[5] != '1')
        return versionNotSupportedStatus;
    return std::nullopt;
}

ParsedActionRequest refused(ParsedActionRequest parsed, int status = 400)
{
    parsed.bad = true;
    parsed.badStatus = status;
    return parsed;
}

void takeTarget(ActionRequest& request, const QByteArray& target)
{
    const qsizetype question = target.indexOf('?');
    request.path = (question < 0 ? target : target.left(question)).toStdString();
    request.query = question < 0 ? std::string() : target.mid(question + 1).toStdString();
}

// "http://host:port/path?query": the host is the target's, and the Host header must name the same.
std::optional<QByteArray> absoluteTargetHost(QByteArray& target)
{
    static constexpr std::string_view scheme = "http://";
    if (!target.toLower().startsWith(QByteArray(scheme.data(), scheme.size())))
        return std::nullopt;
    const QByteArray rest = target.mid(static_cast<qsizetype>(scheme.size()));
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '/' && rest[end] != '?')
        ++end;
    const QByteArray path = rest.mid(end);
    target = path.startsWith('/') ? path : "/" + path;
    return rest.left(end).toLower();
}

} // namespace

ParsedActionRequest parseActionRequest(const QByteArray& data)
{
    ParsedActionRequest parsed;
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return parsed;
    QList<QByteArray> lines = data.left(end).split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QList<QByteArray> first = lines.front().trimmed().split(' ');
    if (first.size() != 3 || first[0].isEmpty() || first[1].isEmpty())
        return refused(parsed);
    // Known from here on, so that a refusal of the rest still names what was asked.
    parsed.request.method = first[0].toStdString();
    QByteArray target = first[1];
    takeTarget(parsed.request, target);
    if (const std::optional<int> status = badVersionStatus(first[2]))
        return refused(parsed, *status);
    const std::optional<QByteArray> targetHost = absoluteTargetHost(target);
    if (targetHost)
        takeTarget(parsed.request, target);

    std::optional<qsizetype> length;
    std::optional<QByteArray> host;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        // A line that starts with white space continues the one before (obsolete folding): refused, not
        // read as a header of its own.
        if (line.startsWith(' ') || line.startsWith('\t'))
            return refused(parsed);
        const qsizetype colon = line.indexOf(':');
        // The name runs up to the colon with nothing between: "Host :" names no header a proxy knows.
        if (colon < 0 || !isToken(line.left(colon)))
            return refused(parsed);
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qsizetype given = isDigits(value) ? value.toLongLong(&ok) : -1;
            // Two lengths leave open where the body ends; the same one twice says nothing new.
            if (!ok || given > maxActionRequestBodyBytes || (length && *length != given))
                return refused(parsed);
            length = given;
        } else if (name == "content-type") {
            parsed.request.contentType = value.toLower().toStdString();
        } else if (name == "host") {
            // Two hosts leave open which one the request is for: a proxy before the server may have
            // checked the other.
            if (host)
                return refused(parsed);
            host = value.toLower();
        } else if (name == "origin") {
            parsed.request.origin = value.toStdString();
        } else if (name == "sec-fetch-site") {
            parsed.request.fetchSite = value.toLower().toStdString();
        } else if (name == "transfer-encoding") {
            return refused(parsed); // forms are small; chunked bodies are not taken
        }
    }
    // A target that names its host wins over the Host header; naming another one there too is two hosts.
    if (targetHost && host && *host != *targetHost)
        return refused(parsed);
    if (targetHost)
        host = targetHost;
    parsed.request.host = host.value_or(QByteArray()).toStdString();
    const qsizetype bodyLength = length.value_or(0);
    if (data.size() - (end + 4) < bodyLength)
        return parsed;
    parsed.complete = true;
    parsed.request.body = data.mid(end + 4, bodyLength).toStdString();
    return parsed;
}

std::string requestLineForTheLog(std::string_view method, std::string_view path)
{
    static constexpr char hex[] = "0123456789abcdef";
    const std::string line = std::string(method) + " " + std::string(path);
    const std::string_view kept = std::string_view(line).substr(0, loggedRequestLineBytes);
    std::string shown;
    shown.reserve(kept.size() + 32);
    for (const char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += hex[byte >> 4];
        shown += hex[byte & 0xf];
    }
    if (kept.size() < line.size())
        shown += "... (" + std::to_string(line.size()) + " bytes in all)";
    return shown;
}
