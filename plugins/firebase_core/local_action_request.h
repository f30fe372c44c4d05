#pragma once

#include "plugins/firebase_core/local_action_page.h"

#include <string>
#include <string_view>

class QByteArray;

// The whole request once it is in: headers and a body of Content-Length bytes. Neither complete nor bad
// while more is to come. A bad one is answered `badStatus`: 400, 431 for a head past
// `maxActionRequestHeadBytes`, or 505 for an HTTP major version other than 1. What was read of its
// request line before it went bad is kept in `request`, for the log.
//
// The head is read strictly, so that no program in front of the server (a proxy, a browser's own checks)
// can have read it otherwise: a folded header line, a space before a header's colon, a line without
// one, a control byte in a header value, two different lengths, a Host header missing from an HTTP/1.1
// request or not a plain host and port, a target naming another host than its Host header, a method
// that is not a token, a target with a control byte or neither absolute nor starting with "/", are all
// refused. Lines may end in a bare LF; empty lines before the request line are skipped.
constexpr int versionNotSupportedStatus = 505;
constexpr int headTooLargeStatus = 431;
// The largest head taken, empty lines before it included: a long link fits many times over.
constexpr long long maxActionRequestHeadBytes = 24 * 1024;
// The largest body taken (forms are small).
constexpr long long maxActionRequestBodyBytes = 16 * 1024;

struct ParsedActionRequest {
    bool complete = false;
    bool bad = false;
    int badStatus = 400;
    ActionRequest request;
};
ParsedActionRequest parseActionRequest(const QByteArray& data);

// A request's method and target as the log shows them (see textForTheLog).
std::string requestLineForTheLog(std::string_view method, std::string_view path);
