#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <deque>
#include <vector>

// A small HTTP/1.1 server on the loopback for tests: records each request and answers from a queue
// of canned replies (200 with "{}" when the queue is empty). Runs on the UI thread's event loop.
class HttpDouble : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target; // path and query, as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body = "{}";
    };

    HttpDouble();
    QString baseUrl() const;
    void enqueue(Reply reply) { replies_.push_back(std::move(reply)); }
    const std::vector<Request>& requests() const { return requests_; }

private:
    void serve(class QTcpSocket* socket);

    QTcpServer server_;
    std::deque<Reply> replies_;
    std::vector<Request> requests_;
};
