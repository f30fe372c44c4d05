#include "logic/info/mail_link.h"

namespace {

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

void appendEscaped(std::string& out, unsigned char c)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

} // namespace

std::string mailtoEncode(const std::string& value)
{
    std::string out;
    out.reserve(value.size() * 3);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\r' || c == '\n') {
            // Mail lines end with CRLF; a CRLF pair in the text is one break, not two.
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += "%0D%0A";
        } else if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

std::string mailLink(const std::string& address, const std::string& subject, const std::optional<std::string>& body)
{
    // The address is a setting; "@" stays readable, anything that could end the address part is escaped.
    std::string to;
    for (unsigned char c : address) {
        if (unreserved(c) || c == '@')
            to += static_cast<char>(c);
        else
            appendEscaped(to, c);
    }
    std::string link = "mailto:" + to + "?subject=" + mailtoEncode(subject);
    if (body)
        link += "&body=" + mailtoEncode(*body);
    return link;
}
