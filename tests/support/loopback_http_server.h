#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <map>

// A one-address HTTP server on the loopback interface (or the address given) answering every request
// the way a test chose: a status and a body, or never (the connection stays open without an answer). A
// path given its own answer (`answerAt`, with extra header lines such as a redirect's "Location") gets
// that one instead. `asked` counts the requests for each path, `connections` the connections taken. A
// trickling server sends the head at once and the body one byte each `trickleInterval`; every other answer
// comes `answerDelay` after its request.
class LoopbackHttpServer : public QTcpServer {
public:
    enum class Mode { answer, stall, trickle };

    explicit LoopbackHttpServer(const QHostAddress& address = QHostAddress::LocalHost)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    const QByteArray path = request_.left(request_.indexOf("\r\n")).split(' ').value(1);
                    lastHead = request_.left(request_.indexOf("\r\n\r\n") + 2);
                    request_.clear();
                    ++asked[path];
                    const auto own = routes_.find(path);
                    if (own == routes_.end() && mode == Mode::stall)
                        return;
                    const Answer answer = own != routes_.end() ? own->second : Answer { status, body, {} };
                    const QByteArray reason = answer.status == 200 ? "OK" : "Not OK";
                    const QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason + "\r\n"
                        + answer.headers + "Content-Type: application/json\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(answer.body.size()) + "\r\n\r\n";
                    if (own == routes_.end() && mode == Mode::trickle)
                        return trickle(socket, head, answer.body);
                    const auto send = [socket, whole = head + answer.body] {
                        socket->write(whole);
                        socket->disconnectFromHost();
                    };
                    if (answerDelay.count() == 0)
                        send();
                    else
                        QTimer::singleShot(answerDelay, socket, send);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(address);
    }

    void answer(int code, const QByteArray& content)
    {
        mode = Mode::answer;
        status = code;
        body = content;
    }
    void stall() { mode = Mode::stall; }
    void trickle(int code, const QByteArray& content)
    {
        answer(code, content);
        mode = Mode::trickle;
    }
    // `headers`: whole lines, each ending in "\r\n".
    void answerAt(const QString& path, int code, const QByteArray& content, const QByteArray& headers = {})
    {
        routes_[path.toUtf8()] = Answer { code, content, headers };
    }

    std::string url(const QString& path = "/listing.json") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path).toStdString();
    }

    // An address where nothing listens: a port that was open a moment ago.
    static std::string refusingUrl()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/listing.json").arg(port).toStdString();
    }

    Mode mode = Mode::answer;
    std::chrono::milliseconds answerDelay { 0 };
    std::chrono::milliseconds trickleInterval { 50 };
    int status = 200;
    QByteArray body;
    int requests = 0;
    QByteArray lastHead; // of the last request, each line ending in "\r\n"
    int connections = 0;
    std::map<QByteArray, int> asked;

private:
    void trickle(QTcpSocket* socket, const QByteArray& head, const QByteArray& content)
    {
        socket->write(head);
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket, content, sent = qsizetype(0)]() mutable {
            if (sent < content.size())
                socket->write(content.mid(sent++, 1));
            else
                socket->disconnectFromHost();
        });
        drip->start(trickleInterval);
    }

    struct Answer {
        int status;
        QByteArray body;
        QByteArray headers;
    };
    QByteArray request_;
    std::map<QByteArray, Answer> routes_;
};
