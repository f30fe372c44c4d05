/*
 * Turns a network failure into words that can follow the name of the service that was asked.
 */
#include "platform_base/network_failure.h"

std::string networkFailureWords(NetworkFailure failure)
{
    // There is no default, so a compiler can warn when a new failure has no words; `other` leaves
    // the switch for the general sentence.
    switch (failure) {
    case NetworkFailure::addressNotFound:
        return "its address was not found (check the network connection)";
    case NetworkFailure::proxyNotFound:
        return "the proxy's address was not found";
    case NetworkFailure::refused:
        return "the connection was refused";
    case NetworkFailure::timedOut:
        return "it did not answer in time";
    case NetworkFailure::brokeOff:
        return "the connection broke off";
    case NetworkFailure::notSecure:
        return "a secure connection could not be made";
    case NetworkFailure::other:
        break;
    }
    return "the network request failed";
}
