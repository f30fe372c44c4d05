#include "plugins/firebase_core/local_action_request.h"

#include "platform_base/log_text.h"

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

// Printable ASCII only: a URI carries no space, control byte or byte above 0x7e.
bool isTargetText(const QByteArray& target)
{
    return std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Printable bytes, spaces and tabs: a NUL, a CR or another control byte is no part of a header value.
bool isFieldValue(const QByteArray& value)
{
    return std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
    });
}

QByteArray withoutSpacesAround(const QByteArray& value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && (value[first] == ' ' || value[first] == '\t'))
        ++first;
    while (last > first && (value[last - 1] == ' ' || value[last - 1] == '\t'))
        --last;
    return value.mid(first, last - first);
}

// A host and an optional port as a URI writes them: a name, an IPv4 address or a bracketed IPv6 one.
// A user name ("user@host"), a path or a space is none of these.
bool isHostAndPort(const QByteArray& value)
{
    static constexpr std::string_view nameCharacters = "-._~%!$&'()*+,;=";
    qsizetype hostEnd = 0;
    if (value.startsWith('[')) {
        hostEnd = value.indexOf(']');
        if (hostEnd < 0)
            return false;
        const QByteArray address = value.mid(1, hostEnd - 1);
        if (address.isEmpty() || !std::all_of(address.begin(), address.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return false;
        ++hostEnd;
    } else {
        while (hostEnd < value.size() && value[hostEnd] != ':') {
            const char c = value[hostEnd];
            if (!std::isalnum(static_cast<unsigned char>(c)) && nameCharacters.find(c) == std::string_view::npos)
                return false;
            ++hostEnd;
        }
    }
    const QByteArray port = value.mid(hostEnd);
    return port.isEmpty() || (port.startsWith(':') && (port.size() == 1 || isDigits(port.mid(1))));
}

void takeTarget(ActionRequest& request, const QByteArray& target)
{
    const qsizetype question = target.indexOf('?');
    request.path = (question < 0 ? target : target.left(question)).toStdString();
    request.query = question < 0 ? std::string() : target.mid(question + 1).toStdString();
}

constexpr std::string_view httpScheme = "http://";

bool isAbsoluteTarget(const QByteArray& target)
{
    return target.toLower().startsWith(QByteArray(httpScheme.data(), httpScheme.size()));
}

// "http://host:port/path?query": the host is the target's, and the Host header must name the same.
QByteArray takeAbsoluteTargetHost(QByteArray& target)
{
    const QByteArray rest = target.mid(static_cast<qsizetype>(httpScheme.size()));
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '/' && rest[end] != '?')
        ++end;
    const QByteArray path = rest.mid(end);
    target = path.startsWith('/') ? path : "/" + path;
    return rest.left(end).toLower();
}

// The lines of the head, each without its line end (CRLF, or a bare LF), and where the body starts;
// nothing while the empty line that ends the head has not come.
struct Head {
    QList<QByteArray> lines;
    qsizetype bodyStart = 0;
};
std::optional<Head> headOf(const QByteArray& data)
{
    Head head;
    qsizetype start = 0;
    for (qsizetype newline = data.indexOf('\n'); newline >= 0; newline = data.indexOf('\n', start)) {
        QByteArray line = data.mid(start, newline - start);
        if (line.endsWith('\r'))
            line.chop(1);
        start = newline + 1;
        // Empty lines before the request line are left over from an earlier request, not a head.
        if (line.isEmpty() && head.lines.isEmpty())
            continue;
        if (line.isEmpty()) {
            head.bodyStart = start;
            return head;
        }
        head.lines << line;
    }
    return std::nullopt;
}

} // namespace

ParsedActionRequest parseActionRequest(const QByteArray& data)
{
    ParsedActionRequest parsed;
    const std::optional<Head> head = headOf(data);
    if (!head)
        return data.size() > maxActionRequestHeadBytes ? refused(parsed, headTooLargeStatus) : parsed;
    if (head->bodyStart > maxActionRequestHeadBytes)
        return refused(parsed, headTooLargeStatus);
    const QList<QByteArray>& lines = head->lines;
    // One space between the parts, and none before or after them.
    const QList<QByteArray> first = lines.front().split(' ');
    if (first.size() != 3 || first[0].isEmpty() || first[1].isEmpty())
        return refused(parsed);
    // Known from here on, so that a refusal of the rest still names what was asked.
    parsed.request.method = first[0].toStdString();
    QByteArray target = first[1];
    takeTarget(parsed.request, target);
    if (!isToken(first[0]) || !isTargetText(target))
        return refused(parsed);
    if (const std::optional<int> status = badVersionStatus(first[2]))
        return refused(parsed, *status);
    const bool absolute = isAbsoluteTarget(target);
    if (!absolute && !target.startsWith('/'))
        return refused(parsed);
    std::optional<QByteArray> targetHost;
    if (absolute) {
        targetHost = takeAbsoluteTargetHost(target);
        takeTarget(parsed.request, target);
        if (!isHostAndPort(*targetHost) || targetHost->isEmpty())
            return refused(parsed);
    }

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
        if (colon < 0 || !isToken(line.left(colon)) || !isFieldValue(line.mid(colon + 1)))
            return refused(parsed);
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = withoutSpacesAround(line.mid(colon + 1));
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
            if (host || !isHostAndPort(value))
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
    // HTTP/1.1 names its host in the Host header, whatever the target says.
    if (!host && first[2] != "HTTP/1.0")
        return refused(parsed);
    // A target that names its host wins over the Host header; naming another one there too is two hosts.
    if (targetHost && host && *host != *targetHost)
        return refused(parsed);
    if (targetHost)
        host = targetHost;
    parsed.request.host = host.value_or(QByteArray()).toStdString();
    const qsizetype bodyLength = length.value_or(0);
    if (data.size() - head->bodyStart < bodyLength)
        return parsed;
    parsed.complete = true;
    parsed.request.body = data.mid(head->bodyStart, bodyLength).toStdString();
    return parsed;
}

std::string requestLineForTheLog(std::string_view method, std::string_view path)
{
    return textForTheLog(std::string(method) + " " + std::string(path));
}
