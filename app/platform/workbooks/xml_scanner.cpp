#include "platform/workbooks/xml_scanner.h"

#include "platform/core/utf8_text.h"

#include <charconv>
#include <stdexcept>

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

void XmlScanner::fail(const std::string& what) const
{
    throw std::runtime_error(what + " at byte " + std::to_string(at_));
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
    while (at_ < xml_.size() && isXmlSpace(xml_[at_]))
        ++at_;
}

std::string_view XmlScanner::readName()
{
    const std::size_t start = at_;
    while (at_ < xml_.size() && isNameChar(xml_[at_]))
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
                fail("a processing instruction is not closed");
            at_ = end + 2;
        } else if (rest.starts_with("<!--")) {
            const auto end = xml_.find("-->", at_ + 4);
            if (end == std::string_view::npos)
                fail("a comment is not closed");
            at_ = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            const auto end = xml_.find("]]>", at_ + 9);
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
        if (at_ >= xml_.size())
            fail("a tag is not closed");
        if (xml_[at_] == '>') {
            ++at_;
            break;
        }
        if (xml_[at_] == '/') {
            if (at_ + 1 >= xml_.size() || xml_[at_ + 1] != '>')
                fail("a stray '/' in a tag");
            at_ += 2;
            pendingEnd_ = true;
            break;
        }
        const std::string_view attributeName = readName();
        skipBlanks();
        if (at_ >= xml_.size() || xml_[at_] != '=')
            fail("an attribute without a value");
        ++at_;
        skipBlanks();
        if (at_ >= xml_.size() || (xml_[at_] != '"' && xml_[at_] != '\''))
            fail("an attribute value without quotes");
        const char quote = xml_[at_++];
        const auto end = xml_.find(quote, at_);
        if (end == std::string_view::npos)
            fail("an attribute value is not closed");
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
    if (at_ >= xml_.size() || xml_[at_] != '>')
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
