#pragma once

#include <optional>
#include <string>

// "mailto:" links: the address, "?subject=" and the subject, then "&body=" and the body when there is
// one. Subject and body are percent-encoded for the mailto scheme: every byte outside the unreserved
// characters (letters, digits, "-", ".", "_", "~") is written as %XX of its UTF-8 byte, so "&", "#",
// "%", "?", "+" and "=" reach the mail as typed, and every line break (LF, CR or CRLF) becomes %0D%0A.
std::string mailLink(
    const std::string& address, const std::string& subject, const std::optional<std::string>& body = std::nullopt);

// The encoding of one header value as mailLink applies it.
std::string mailtoEncode(const std::string& value);
