#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A one-address HTTP server on the loopback interface answering every request the way a test chose:
// a status and a body, or never (the connection stays open without an answer).
class LoopbackHttpServer : public QTcpServer {
public:
    enum class Mode { answer, stall };

    LoopbackHttpServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    request_.clear();
                    if (mode == Mode::stall)
                        return;
                    const QByteArray reason = status == 200 ? "OK" : "Not Found";
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason
                        + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost);
    }

    void answer(int code, const QByteArray& content)
    {
        mode = Mode::answer;
        status = code;
        body = content;
    }
    void stall() { mode = Mode::stall; }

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
    int status = 200;
    QByteArray body;
    int requests = 0;

private:
    QByteArray request_;
};
