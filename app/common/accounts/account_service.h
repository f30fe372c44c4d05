#pragma once

#include <string>

// The account service this run uses, as far as the screens must know it. The hosted service is
// reached over the network and sends its mails; the embedded one (the default, without backend
// options) runs on this computer, needs no network, and writes its mails as files to its mail folder,
// whose links it answers while the program runs.
class AccountService {
public:
    static bool isEmbedded();
    // Whether an account action (sign-in, registration, profile save, logout) needs a connection.
    static bool needsNetwork() { return !isEmbedded(); }
    // Where the embedded service writes its mails.
    static std::string mailFolder();
};
