#pragma once

#include "platform_base/platform_base_export.h"

#include <string>

// Why a request over the network got no answer, whichever network library made it: the account service
// (libcurl) and the update check (Qt Network) name their failures in these same few words.
enum class NetworkFailure { addressNotFound, proxyNotFound, refused, timedOut, brokeOff, notSecure, other };

// In a few plain words a person can act on: "the connection was refused".
PLATFORM_BASE_EXPORT std::string networkFailureWords(NetworkFailure failure);
