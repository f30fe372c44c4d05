/*
 * Turns XML bytes into start, end and text events, either from one complete view or from a source
 * that delivers pieces. next() returns the end owed by a self-closing tag or calls readToken; when
 * a token runs past the bytes at hand, OutOfInput unwinds to next(), which goes back to mark_,
 * refills and reads the token again. A reader therefore changes lasting state only once its token
 * is complete. closing_ carries an open comment, instruction or CDATA section from one call or
 * piece to the next. With a complete view ended_ is true from the start, so no refill happens.
 */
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

// Lists only the delimiters that end a name; other bytes pass, including those of non-ASCII
// characters and the prefix's colon.
bool isNameChar(char c)
{
    return !isXmlSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' && c != '\0';
}

// "&" and what follows up to its ';' (&#x10FFFF; with room to spare).
constexpr std::size_t longestReference = 12;

std::string_view withoutPrefix(std::string_view name)
{
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

} // namespace

XmlScanner::XmlScanner(std::string_view xml)
    : xml_(xml)
{
    // The mark is stepped over, not cut off, so reported offsets still count its 3 bytes.
    if (xml_.starts_with("\xEF\xBB\xBF"))
        at_ = 3;
}

XmlScanner::XmlScanner(Source source)
    : source_(std::move(source))
    , ended_(false)
{
    constexpr std::size_t byteOrderMarkSize = 3;
    // A source may deliver a single byte at a time, so pieces are gathered until the mark can be
    // recognised or the source ends.
    while (!ended_ && buffer_.size() < byteOrderMarkSize)
        refill();
    if (xml_.starts_with("\xEF\xBB\xBF"))
        at_ = byteOrderMarkSize;
}

void XmlScanner::fail(const std::string& what) const
{
    failAt(offset(), what);
}

void XmlScanner::failAt(std::size_t at, const std::string& what) const
{
    throw std::runtime_error(what + " at byte " + std::to_string(at));
}

bool XmlScanner::atEnd() const
{
    if (at_ < xml_.size())
        return false;
    needMore();
    return true;
}

// Does nothing once the source has ended, so callers must handle the true end of the document
// themselves after this returns.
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

// Drops the bytes before at_ and appends at least one more byte unless the source ends. Views into
// the old bytes become invalid here, except the names in open_, which are moved aside. next() sets
// at_ back to mark_ first, so the unfinished token is kept.
void XmlScanner::refill()
{
    // The open elements' names point into the bytes about to be dropped: they move aside first, into
    // storage that a move does not relocate.
    std::size_t length = 0;
    for (const std::string_view name : open_)
        length += name.size();
    // Names saved by an earlier refill still point into heldNames_, so they are copied into a new
    // block before the old one is replaced.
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
    // A token longer than a piece is read again from its start with each refill: the bytes at hand at
    // least double, so that its re-reads add up to no more than twice its length.
    const std::size_t before = buffer_.size();
    // With 4096 bytes at hand the loop asks for 8192 in total; with none, for at least 1.
    const std::size_t wanted = before + std::max<std::size_t>(before, 1);
    while (!ended_ && buffer_.size() < wanted)
        ended_ = !source_(buffer_);
    // Erasing and appending may have moved or resized the buffer, so the view is taken anew.
    xml_ = buffer_;
}

// Returns the first match if a name was written twice. The prefix is part of the comparison.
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
    // A name that touches the end of the bytes at hand may go on in the next piece, so atEnd()
    // throws there instead of letting half a name through.
    while (!atEnd() && isNameChar(xml_[at_]))
        ++at_;
    if (at_ == start)
        fail("a name is missing");
    return xml_.substr(start, at_ - start);
}

XmlScanner::Event XmlScanner::next()
{
    // A tag such as <a/> yields two events: readStartTag reports the start and sets this flag, and
    // the end follows here without reading any bytes.
    if (pendingEnd_) {
        pendingEnd_ = false;
        localName_ = withoutPrefix(open_.back());
        open_.pop_back();
        return Event::end;
    }
    for (;;) {
        try {
            return readToken();
        } catch (const OutOfInput&) {
            at_ = mark_;
            refill();
        }
    }
}

XmlScanner::Event XmlScanner::readToken()
{
    // The longest opening that tells one kind of markup from another is "<![CDATA[".
    constexpr std::size_t longestOpening = 9;
    for (;;) {
        // What was passed over (a comment, say) is not read again with the next bytes.
        mark_ = at_;
        if (closing_ == "]]>") {
            if (readCData())
                return Event::text;
            continue;
        }
        if (!closing_.empty()) {
            passSkipped();
            continue;
        }
        // With fewer than 9 bytes the kind of markup may still be undecided: "<![CDA" would be
        // taken for a document type. At the true end of the document needMore() returns and the
        // short rest is judged as it stands.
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
            if (open_.empty()) {
                // find gives npos, the largest value, when no '<' follows, so min turns that into
                // the end of the bytes at hand.
                const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
                for (; at_ < end; ++at_)
                    if (!isXmlSpace(xml_[at_]))
                        fail("text outside the root element");
                continue;
            }
            readText();
            return Event::text;
        }
        const std::string_view rest = xml_.substr(at_);
        // These openings are tested before the plain "<!", which is refused and would otherwise
        // catch comments and CDATA too.
        if (rest.starts_with("<?") || rest.starts_with("<!--") || rest.starts_with("<![CDATA[")) {
            const bool instruction = rest.starts_with("<?");
            const bool cdata = rest.starts_with("<![CDATA[");
            if (cdata && open_.empty())
                fail("a CDATA section is misplaced or not closed");
            // Kept as an offset in the whole document, so it stays right after refills have
            // dropped the opening itself.
            openedAt_ = offset();
            // The search for the closing starts behind the full opening, so the dashes of "<!-->"
            // do not close the comment they open.
            at_ += instruction ? 2 : cdata ? 9 : 4;
            closing_ = instruction ? "?>" : cdata ? "]]>" : "-->";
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
    // The tag may be on its second reading after a refill, so attributes gathered in the first
    // attempt are dropped.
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
            // A '/' as the last byte at hand cannot be judged until the next byte is known.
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
        // Only the quote that opened the value ends it; the other kind of quote and '>' may stand
        // inside.
        const auto end = xml_.find(quote, at_);
        if (end == std::string_view::npos)
            incomplete("an attribute value is not closed");
        attributes_.emplace_back(attributeName, xml_.substr(at_, end - at_));
        at_ = end + 1;
    }
    // Set only after the last point that can ask for more bytes; otherwise a second reading would
    // push the element twice.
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
    // Compared with the prefix included, so <x:a> is not closed by </a>.
    if (open_.empty() || open_.back() != name)
        fail("the end tag </" + std::string(name) + "> does not match");
    open_.pop_back();
    localName_ = withoutPrefix(name);
}

void XmlScanner::passSkipped()
{
    const auto end = xml_.find(closing_, at_);
    if (end != std::string_view::npos) {
        at_ = end + closing_.size();
        closing_ = {};
        return;
    }
    if (ended_)
        failAt(openedAt_, closing_ == "?>" ? "a processing instruction is not closed" : "a comment is not closed");
    // Only the bytes that may begin the closing are kept for the next piece.
    at_ = std::max(at_, xml_.size() - std::min(xml_.size(), closing_.size() - 1));
    // Moving the mark makes next() resume from these last bytes instead of from the start of the
    // comment. If a piece ends in "--", both dashes stay and a '>' at the start of the next piece
    // completes the closing.
    mark_ = at_;
    needMore();
}

bool XmlScanner::readCData()
{
    auto end = xml_.find(closing_, at_);
    if (end == std::string_view::npos) {
        if (ended_)
            failAt(openedAt_, "a CDATA section is misplaced or not closed");
        // The last two bytes may begin "]]>", so they are held back and the text before them is
        // handed out; closing_ stays set, and the next call goes on inside the section. If nothing
        // precedes them, more input is needed first.
        end = std::max(at_, xml_.size() - std::min(xml_.size(), closing_.size() - 1));
        if (end == at_)
            needMore();
        text_.assign(xml_.substr(at_, end - at_));
        at_ = end;
        return true;
    }
    text_.assign(xml_.substr(at_, end - at_));
    at_ = end + closing_.size();
    closing_ = {};
    return true;
}

void XmlScanner::readText()
{
    auto end = xml_.find('<', at_);
    // No '<' in sight: the text may go on in the next piece. With "abc&am" at hand, "abc" is
    // returned now and "&am" waits for its ';'. An '&' more than 12 bytes from the end without a
    // ';' is not held back, and decodeInto refuses it.
    if (end == std::string_view::npos) {
        end = xml_.size();
        if (!ended_) {
            // A piece of the text: all but what the next bytes may still complete, a character reference
            // (at most 12 bytes up to its ';') or a carriage return before a line feed.
            for (auto amp = xml_.find('&', std::max(at_, end - std::min(end, longestReference)));
                 amp != std::string_view::npos; amp = xml_.find('&', amp + 1))
                if (xml_.find(';', amp) == std::string_view::npos) {
                    end = amp;
                    break;
                }
            // Comes after the cut at '&', because that cut may leave a carriage return as the last
            // byte.
            if (end > at_ && xml_[end - 1] == '\r')
                --end;
            if (end == at_)
                needMore();
        }
    }
    const std::string_view raw = xml_.substr(at_, end - at_);
    decodeInto(raw);
    at_ = end;
}

void XmlScanner::decodeInto(std::string_view raw)
{
    // The position of raw in the whole document, so that errors can name the exact byte of a bad
    // reference.
    const std::size_t rawAt = dropped_ + static_cast<std::size_t>(raw.data() - xml_.data());
    text_.clear();
    if (raw.find_first_of("&\r") == std::string_view::npos) {
        text_.assign(raw);
        return;
    }
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        // Both "\r\n" and a lone '\r' become one '\n'.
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
        if (semicolon == std::string_view::npos || semicolon - i > longestReference)
            failAt(rawAt + i, "a bare '&' in text");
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
            // "&#x41;" is read as hexadecimal 41 and "&#65;" as decimal 65; both give 'A'. Only a
            // lowercase x marks hexadecimal.
            const bool hex = entity.size() > 1 && entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            std::uint32_t code = 0;
            const auto [end, error]
                = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // from_chars stops at the first character that is not a digit, so its end must be the
            // end of the digits. Overflow shows up in error; zero, surrogates and values above
            // 0x10FFFF are refused by range.
            if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0
                || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                failAt(rawAt + i, "a bad character reference");
            appendUtf8(text_, code);
        } else {
            failAt(rawAt + i, "an unknown entity &" + std::string(entity) + ";");
        }
        // Goes on behind the reference, so decoded characters are not decoded again: "&amp;lt;"
        // gives "&lt;", not '<'.
        i = semicolon;
    }
}
