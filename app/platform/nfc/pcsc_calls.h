#pragma once

#include <winscard.h>

// The smart-card library's calls that the PC/SC reader service makes. A test hands in others to play a
// service that stops, answers oddly while it goes, or refuses.
struct PcscCalls {
    decltype(&SCardEstablishContext) establishContext = &SCardEstablishContext;
    decltype(&SCardReleaseContext) releaseContext = &SCardReleaseContext;
    decltype(&SCardListReaders) listReaders = &SCardListReaders;
    decltype(&SCardGetStatusChange) getStatusChange = &SCardGetStatusChange;
    decltype(&SCardCancel) cancel = &SCardCancel;
    decltype(&SCardConnect) connect = &SCardConnect;
    decltype(&SCardStatus) status = &SCardStatus;
    decltype(&SCardTransmit) transmit = &SCardTransmit;
    decltype(&SCardDisconnect) disconnect = &SCardDisconnect;
};
