#pragma once

#include <QByteArray>
#include <QFuture>
#include <chrono>
#include <string>

class QUrl;

// What fetching the update listing gave: its body, or why there is none.
struct ListingAnswer {
    QByteArray body;
    // In a few words ("the update listing could not be reached: the connection was refused"); empty when
    // the body came.
    std::string failure;
};

// Fetches the update listing at `url` with a plain GET, within `bound` for the whole: every lookup, move
// and byte. The listing is read over https, or plain http only from this computer, and so is every
// address it moves to (at most 5 moves); an address elsewhere may not move it to this computer. A host
// name is judged by every address it stands for, and the request goes to one of those, with the name
// kept for the server (Host, and the certificate over https). Runs on the calling thread (Qt Network);
// never fails: faults give a failure.
QFuture<ListingAnswer> fetchListing(const QUrl& url, std::chrono::milliseconds bound);
