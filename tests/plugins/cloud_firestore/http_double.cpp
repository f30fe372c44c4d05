/*
 * Takes requests on a loopback port and gathers each connection's bytes until the head and the
 * announced body are complete. It then records the request, sends the next reply and closes the
 * connection, so a client connects anew for each request.
 */
#include "http_double.h"

#include <QTcpSocket>

HttpDouble::HttpDouble()
{
    // Port 0 lets the system pick a free port, which baseUrl() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // One request may arrive in several pieces, so the bytes are kept across readyRead
            // signals until the socket disconnects.
            auto* buffer = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const int end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                Request request;
                // Splitting at the line feed leaves a carriage return on each line, which
                // trimmed() takes off.
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.target = first.value(1);
                for (int i = 1; i < lines.size(); ++i) {
                    const int colon = lines[i].indexOf(':');
                    if (colon > 0)
                        request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
                }
                const int length = request.headers.value("content-length", "0").toInt();
                // The 4 is the blank line after the head: with end 100 and length 20, 124 bytes
                // are needed.
                if (buffer->size() < end + 4 + length)
                    return;
                request.body = buffer->mid(end + 4, length);
                requests_.push_back(request);
                Reply reply = replies_.empty() ? Reply {} : replies_.front();
                if (!replies_.empty())
                    replies_.pop_front();
                socket->write("HTTP/1.1 " + QByteArray::number(reply.status)
                    + " X\r\nContent-Type: application/json\r\n" + "Content-Length: "
                    + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
                // Closes after the pending bytes of the reply have been written.
                socket->disconnectFromHost();
                buffer->clear();
            });
            connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                delete buffer;
                socket->deleteLater();
            });
        }
    });
}

QString HttpDouble::baseUrl() const
{
    return QString("http://127.0.0.1:%1").arg(server_.serverPort());
}
