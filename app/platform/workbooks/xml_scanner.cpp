#include "platform/workbooks/xml_scanner.h"

#include "platform/core/utf8_text.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c)
{
    return !isXmlSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' && c != '\0';
}

std::string_view withoutPrefix(std::string_view name)
{
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

XmlScanner::XmlScanner(std::string_view xml)
    : xml_(xml)
{
    if (xml_.starts_with("\xEF\xBB\xBF"))
        at_ = 3;
}

XmlScanner::XmlScanner(Source source)
    : source_(std::move(source))
    , ended_(false)
{
    constexpr std::size_t byteOrderMarkSize = 3;
    while (!ended_ && buffer_.size() < byteOrderMarkSize)
        refill();
    if (xml_.starts_with("\xEF\xBB\xBF"))
        at_ = byteOrderMarkSize;
}

void XmlScanner::fail(const std::string& what) const
{
    throw std::runtime_error(what + " at byte " + std::to_string(dropped_ + at_));
}

bool XmlScanner::atEnd() const
{
    if (at_ < xml_.size())
        return false;
    needMore();
    return true;
}

void XmlScanner::needMore() const
{
    if (!ended_)
        throw OutOfInput {};
}

void XmlScanner::incomplete(const std::string& what) const
{
    needMore();
    fail(what);
}

void XmlScanner::refill()
{
    // The open elements' names point into the bytes about to be dropped: they move aside first, into
    // storage that a move does not relocate.
    std::size_t length = 0;
    for (const std::string_view name : open_)
        length += name.size();
    std::vector<char> held(length);
    std::size_t put = 0;
    for (std::string_view& name : open_) {
        std::copy(name.begin(), name.end(), held.begin() + static_cast<std::ptrdiff_t>(put));
        name = std::string_view(held.data() + put, name.size());
        put += name.size();
    }
    heldNames_ = std::move(held);
    buffer_.erase(0, at_);
    dropped_ += at_;
    at_ = 0;
    const std::size_t before = buffer_.size();
    while (!ended_ && buffer_.size() == before)
        ended_ = !source_(buffer_);
    xml_ = buffer_;
}

std::optional<std::string_view> XmlScanner::attribute(std::string_view qualifiedName) const
{
    for (const auto& [name, value] : attributes_)
        if (name == qualifiedName)
            return value;
    return std::nullopt;
}

void XmlScanner::skipBlanks()
{
    while (!atEnd() && isXmlSpace(xml_[at_]))
        ++at_;
}

std::string_view XmlScanner::readName()
{
    const std::size_t start = at_;
    while (!atEnd() && isNameChar(xml_[at_]))
        ++at_;
    if (at_ == start)
        fail("a name is missing");
    return xml_.substr(start, at_ - start);
}

XmlScanner::Event XmlScanner::next()
{
    if (pendingEnd_) {
        pendingEnd_ = false;
        localName_ = withoutPrefix(open_.back());
        open_.pop_back();
        return Event::end;
    }
    for (;;) {
        const std::size_t start = at_;
        try {
            return readToken();
        } catch (const OutOfInput&) {
            at_ = start;
            refill();
        }
    }
}

XmlScanner::Event XmlScanner::readToken()
{
    // The longest opening that tells one kind of markup from another is "<![CDATA[".
    constexpr std::size_t longestOpening = 9;
    for (;;) {
        if (xml_.size() - at_ < longestOpening)
            needMore();
        if (at_ >= xml_.size()) {
            if (!open_.empty())
                fail("the element <" + std::string(open_.back()) + "> is not closed");
            if (!seenRoot_)
                fail("there is no element");
            return Event::done;
        }
        if (xml_[at_] != '<') {
            readText();
            if (open_.empty()) {
                for (const char c : text_)
                    if (!isXmlSpace(c))
                        fail("text outside the root element");
                continue;
            }
            return Event::text;
        }
        const std::string_view rest = xml_.substr(at_);
        if (rest.starts_with("<?")) {
            const auto end = xml_.find("?>", at_ + 2);
            if (end == std::string_view::npos)
                incomplete("a processing instruction is not closed");
            at_ = end + 2;
        } else if (rest.starts_with("<!--")) {
            const auto end = xml_.find("-->", at_ + 4);
            if (end == std::string_view::npos)
                incomplete("a comment is not closed");
            at_ = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            const auto end = xml_.find("]]>", at_ + 9);
            if (end == std::string_view::npos)
                needMore();
            if (end == std::string_view::npos || open_.empty())
                fail("a CDATA section is misplaced or not closed");
            text_.assign(xml_.substr(at_ + 9, end - at_ - 9));
            at_ = end + 3;
            return Event::text;
        } else if (rest.starts_with("<!")) {
            fail("document types are not read");
        } else if (rest.starts_with("</")) {
            readEndTag();
            return Event::end;
        } else {
            readStartTag();
            return Event::start;
        }
    }
}

void XmlScanner::readStartTag()
{
    if (open_.empty() && seenRoot_)
        fail("a second root element");
    ++at_;
    const std::string_view name = readName();
    attributes_.clear();
    for (;;) {
        skipBlanks();
        if (atEnd())
            fail("a tag is not closed");
        if (xml_[at_] == '>') {
            ++at_;
            break;
        }
        if (xml_[at_] == '/') {
            if (at_ + 1 >= xml_.size())
                needMore();
            if (at_ + 1 >= xml_.size() || xml_[at_ + 1] != '>')
                fail("a stray '/' in a tag");
            at_ += 2;
            pendingEnd_ = true;
            break;
        }
        const std::string_view attributeName = readName();
        skipBlanks();
        if (atEnd() || xml_[at_] != '=')
            fail("an attribute without a value");
        ++at_;
        skipBlanks();
        if (atEnd() || (xml_[at_] != '"' && xml_[at_] != '\''))
            fail("an attribute value without quotes");
        const char quote = xml_[at_++];
        const auto end = xml_.find(quote, at_);
        if (end == std::string_view::npos)
            incomplete("an attribute value is not closed");
        attributes_.emplace_back(attributeName, xml_.substr(at_, end - at_));
        at_ = end + 1;
    }
    open_.push_back(name);
    seenRoot_ = true;
    localName_ = withoutPrefix(name);
}

void XmlScanner::readEndTag()
{
    at_ += 2;
    const std::string_view name = readName();
    skipBlanks();
    if (atEnd() || xml_[at_] != '>')
        fail("an end tag is not closed");
    ++at_;
    if (open_.empty() || open_.back() != name)
        fail("the end tag </" + std::string(name) + "> does not match");
    open_.pop_back();
    localName_ = withoutPrefix(name);
}

void XmlScanner::readText()
{
    auto end = xml_.find('<', at_);
    if (end == std::string_view::npos)
        needMore();
    if (end == std::string_view::npos)
        end = xml_.size();
    const std::string_view raw = xml_.substr(at_, end - at_);
    at_ = end;
    decodeInto(raw);
}

void XmlScanner::decodeInto(std::string_view raw)
{
    text_.clear();
    if (raw.find_first_of("&\r") == std::string_view::npos) {
        text_.assign(raw);
        return;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\r') {
            text_ += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            continue;
        }
        if (c != '&') {
            text_ += c;
            continue;
        }
        const auto semicolon = raw.find(';', i);
        if (semicolon == std::string_view::npos || semicolon - i > 12)
            fail("a bare '&' in text");
        const std::string_view entity = raw.substr(i + 1, semicolon - i - 1);
        if (entity == "lt")
            text_ += '<';
        else if (entity == "gt")
            text_ += '>';
        else if (entity == "amp")
            text_ += '&';
        else if (entity == "quot")
            text_ += '"';
        else if (entity == "apos")
            text_ += '\'';
        else if (entity.starts_with('#')) {
            const bool hex = entity.size() > 1 && entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [end, error]
                = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0
                || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                fail("a bad character reference");
            appendUtf8(text_, code);
        } else {
            fail("an unknown entity &" + std::string(entity) + ";");
        }
        i = semicolon;
    }
}
