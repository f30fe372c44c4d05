#pragma once

#include <optional>
#include <string>

class LocalAccountStore;

// One request to the embedded service's action links, as the link server read it off the socket.
struct ActionRequest {
    std::string method; // "GET", "POST", ...
    std::string path; // without the query
    std::string query; // after "?", still encoded
    std::string contentType;
    std::string body;
    std::string host; // the Host header in lower case, already checked to name this server
    std::optional<std::string> origin; // the Origin header, absent when none was sent
    std::optional<std::string> fetchSite; // the Sec-Fetch-Site header, absent when none was sent
};

struct ActionResponse {
    int status = 200;
    std::string reason = "OK";
    std::string html;
    std::string allow; // the methods a 405 names in its Allow header
};

// The pages behind the mails' links: "/action?mode=verifyEmail&oobCode=..." verifies the address;
// "/action?mode=resetPassword&oobCode=..." shows a form whose POST sets the new password. A code
// works once; an unknown, used or expired one gets a page saying so. A POST that a browser says
// came from another page than this server's own is refused before its code is looked at.
ActionResponse answerActionRequest(LocalAccountStore& store, const ActionRequest& request);
