#pragma once

#include "plugins/firebase_core/local_action_page.h"

#include <string>
#include <string_view>

class QByteArray;

// The whole request once it is in: headers and a body of Content-Length bytes. Neither complete nor bad
// while more is to come. A bad one is answered `badStatus`: 400, or 505 for an HTTP major version other
// than 1. What was read of its request line before it went bad is kept in `request`, for the log.
//
// The head is read strictly, so that no program in front of the server (a proxy, a browser's own checks)
// can have read it otherwise: a folded header line, a space before a header's colon, a line without
// one, two different lengths, a target naming another host than its Host header, are all refused.
constexpr int versionNotSupportedStatus = 505;
// The largest body taken (forms are small).
constexpr long long maxActionRequestBodyBytes = 16 * 1024;

struct ParsedActionRequest {
    bool complete = false;
    bool bad = false;
    int badStatus = 400;
    ActionRequest request;
};
ParsedActionRequest parseActionRequest(const QByteArray& data);

// A request's method and target as the log shows them: bytes other than printable ASCII (a CR, an escape
// sequence) and the backslash as "\xHH", so a request can neither forge a log line nor steer the terminal
// that shows the log; past the first `loggedRequestLineBytes` bytes only their number is kept.
constexpr std::size_t loggedRequestLineBytes = 200;
std::string requestLineForTheLog(std::string_view method, std::string_view path);
