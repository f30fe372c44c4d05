#include "plugins/firebase_core/local_action_link_server.h"

#include "plugins/firebase_core/connection_to_close.h"
#include "plugins/firebase_core/local_account_store.h"
#include "plugins/firebase_core/local_action_page.h"
#include "plugins/firebase_core/local_action_request.h"

#include <QDebug>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

void reply(QTcpSocket* socket, const ActionResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " " + QByteArray(response.reason.c_str())
        + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(static_cast<qsizetype>(response.html.size()))
        // The code is in the address: no cache keeps it, no other page learns it, no frame shows the form.
        // The referrer stays within this server, so the form's own POST still names its origin (a browser
        // sends "null" under no-referrer) and another site's form can be told from it.
        + "\r\nCache-Control: no-store\r\nReferrer-Policy: same-origin\r\nX-Content-Type-Options: nosniff\r\n"
          "X-Frame-Options: DENY\r\nContent-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; "
          "form-action 'self'; frame-ancestors 'none'\r\n";
    if (!response.allow.empty())
        head += "Allow: " + QByteArray(response.allow.c_str()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.html.data(), static_cast<qint64>(response.html.size()));
    socket->disconnectFromHost();
}

ActionResponse plain(int status, const char* reason)
{
    ActionResponse response;
    response.status = status;
    response.reason = reason;
    return response;
}

const char* reasonOf(int refusal)
{
    switch (refusal) {
    case headTooLargeStatus:
        return "Request Header Fields Too Large";
    case versionNotSupportedStatus:
        return "HTTP Version Not Supported";
    default:
        return "Bad Request";
    }
}

} // namespace

class LocalActionLinkServer::Listener : public QObject {
public:
    Listener(std::shared_ptr<LocalAccountStore> store, std::chrono::milliseconds refusalLogSpell,
        ActionLinkLimits limits, LocalActionLinkServer::Clock clock)
        : store_(std::move(store))
        , refusalLogSpell_(refusalLogSpell)
        , limits_(limits)
        , clock_(std::move(clock))
    {
    }

    bool listen(uint16_t port, std::string* why)
    {
        refusalSpell_ = new QTimer(this);
        refusalSpell_->setSingleShot(true);
        refusalSpell_->setInterval(refusalLogSpell_);
        QObject::connect(refusalSpell_, &QTimer::timeout, this, [this] { endRefusalSpell(); });
        server_ = new QTcpServer(this);
        // Qt accepts ahead into its own queue, each connection a descriptor: one at most. The system's
        // queue holds the rest without a descriptor of this process; a long one keeps a flood of
        // connections from filling it, so that a browser's connection is queued, not dropped and tried
        // again seconds later.
        server_->setMaxPendingConnections(1);
        server_->setListenBacklogSize(listenBacklog);
        if (!server_->listen(QHostAddress::LocalHost, port)) {
            *why = server_->errorString().toStdString();
            return false;
        }
        QObject::connect(server_, &QTcpServer::newConnection, this, [this] { takeNextSoon(); });
        // Qt stops accepting after a failure such as "too many open files"; the server tries again a
        // little later instead of staying deaf for the rest of the run. Logged once until it takes one.
        QObject::connect(server_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
            if (!acceptFailureLogged_)
                qWarning().noquote() << "account link: cannot take a connection:" << server_->errorString();
            acceptFailureLogged_ = true;
            QTimer::singleShot(std::chrono::seconds(1), this, [this] { server_->resumeAccepting(); });
        });
        return true;
    }
    uint16_t port() const { return server_ ? server_->serverPort() : 0; }

private:
    // One connection's request as it comes in, and whether it has had its answer.
    struct Connection {
        QTcpSocket* socket = nullptr;
        QByteArray buffer;
        QTimer* deadline = nullptr;
        std::chrono::steady_clock::time_point opened;
        bool answered = false;
    };

    // One connection is taken per turn of the event loop, so that what the connections taken before it
    // sent is read first and counts when a place is to be freed.
    void takeNextSoon()
    {
        if (takeQueued_)
            return;
        takeQueued_ = true;
        QMetaObject::invokeMethod(
            this, [this] { takeNext(); }, Qt::QueuedConnection);
    }

    void takeNext()
    {
        takeQueued_ = false;
        QTcpSocket* socket = server_->nextPendingConnection();
        if (!socket)
            return;
        if (static_cast<int>(open_.size()) >= limits_.openConnections)
            closeTheLeastUseful();
        serve(socket);
    }

    // Every place is held: the connection that has sent the least for the longest makes room, so that
    // connections held open by another program cannot keep a browser's link waiting.
    void closeTheLeastUseful()
    {
        if (open_.empty())
            return;
        std::vector<HeldConnection> held;
        held.reserve(open_.size());
        for (const Connection* c : open_)
            held.push_back({ c->opened, static_cast<long long>(c->buffer.size()), c->answered });
        const auto victim = open_.begin() + static_cast<std::ptrdiff_t>(connectionToClose(held, clock_()));
        QTcpSocket* const socket = (*victim)->socket;
        open_.erase(victim);
        if (takeRefusalForTheLog())
            qInfo().nospace() << "account link: all " << limits_.openConnections
                              << " places held; closed the connection that sent the least for the longest";
        socket->abort();
        socket->deleteLater();
    }

    void serve(QTcpSocket* socket)
    {
        acceptFailureLogged_ = false;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A connection that waited its turn may have closed meanwhile.
        if (!socket->peerAddress().isLoopback() || socket->state() != QAbstractSocket::ConnectedState) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // A whole head and a body of its length fit, and the parser refuses a head before it is more;
        // what Qt reads ahead is held to the same.
        socket->setReadBufferSize(maxRequestBytes + 1);
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connection->opened = clock_();
        open_.push_back(connection.get());
        QObject::connect(socket, &QObject::destroyed, this, [this, held = connection.get()] {
            open_.erase(std::remove(open_.begin(), open_.end(), held), open_.end());
        });
        // From the connection's start, not from its last byte: a head sent a byte at a time ends here too.
        // Once answered, the answer has as long again to leave.
        connection->deadline = new QTimer(socket);
        connection->deadline->setSingleShot(true);
        QObject::connect(connection->deadline, &QTimer::timeout, socket, [this, socket, connection] {
            if (connection->answered)
                socket->abort();
            else
                answer(socket, *connection, parseActionRequest(connection->buffer).request,
                    plain(timedOutStatus, "Request Timeout"));
        });
        connection->deadline->start(limits_.requestDeadline);
        QObject::connect(
            socket, &QTcpSocket::readyRead, socket, [this, socket, connection] { read(socket, connection); });
        // What it sent while it waited was read already, without a handler to hear of it.
        if (socket->bytesAvailable() > 0)
            read(socket, connection);
    }

    void read(QTcpSocket* socket, const std::shared_ptr<Connection>& connection)
    {
        QByteArray& buffer = connection->buffer;
        buffer.append(socket->read(maxRequestBytes + 1 - buffer.size()));
        const ParsedActionRequest parsed = parseActionRequest(buffer);
        if (parsed.bad) {
            answer(socket, *connection, parsed.request, plain(parsed.badStatus, reasonOf(parsed.badStatus)));
            return;
        }
        if (!parsed.complete)
            return;
        // A page of another site that points the browser here names its own host: refused.
        const std::string port = std::to_string(server_->serverPort());
        if (parsed.request.host != "127.0.0.1:" + port && parsed.request.host != "localhost:" + port) {
            answer(socket, *connection, parsed.request, plain(421, "Misdirected Request"));
            return;
        }
        ActionResponse response;
        try {
            response = answerActionRequest(*store_, parsed.request);
        } catch (const std::exception& error) {
            qWarning() << "account link page failed:" << error.what();
            response = plain(500, "Internal Server Error");
        }
        answer(socket, *connection, parsed.request, response);
    }

    // The one answer of a connection: whatever it still sends is not read, so nothing is answered or
    // counted twice.
    void answer(
        QTcpSocket* socket, Connection& connection, const ActionRequest& request, const ActionResponse& response)
    {
        QObject::disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
        connection.answered = true;
        connection.deadline->start(limits_.requestDeadline);
        logAnswer(request, response.status);
        reply(socket, response);
    }

    // Every answer is logged. Of the refusals (wrong codes, other sites' forms, other hosts, malformed or
    // oversized requests) only the first of a spell is; the rest are counted and summed up in one line at
    // the spell's end, so a flood of guessed codes cannot flood the log.
    void logAnswer(const ActionRequest& request, int status)
    {
        if (status >= firstRefusalStatus && !takeRefusalForTheLog())
            return;
        if (request.method.empty())
            qInfo().nospace() << "account link: " << (status == timedOutStatus ? "unfinished" : "unreadable")
                              << " request -> " << status;
        else
            qInfo().nospace() << "account link: " << requestLineForTheLog(request.method, request.path).c_str()
                              << " -> " << status;
    }

    // Whether a refusal is written to the log: the first of a spell is, the others are counted.
    bool takeRefusalForTheLog()
    {
        const auto now = clock_();
        if (spellEnd_ && now < *spellEnd_) {
            ++unloggedRefusals_;
            return false;
        }
        startRefusalSpell(now);
        return true;
    }

    void startRefusalSpell(std::chrono::steady_clock::time_point now)
    {
        spellEnd_ = now + refusalLogSpell_;
        refusalSpell_->start(refusalLogSpell_);
    }

    // The timer only wakes the check; the spell ends by the clock.
    void endRefusalSpell()
    {
        const auto now = clock_();
        if (spellEnd_ && now < *spellEnd_) {
            refusalSpell_->start(std::max(
                std::chrono::duration_cast<std::chrono::milliseconds>(*spellEnd_ - now), std::chrono::milliseconds(1)));
            return;
        }
        spellEnd_.reset();
        if (unloggedRefusals_ == 0)
            return;
        qInfo().nospace() << "account link: " << unloggedRefusals_ << " more requests refused in the last "
                          << std::chrono::duration<double>(refusalLogSpell_).count() << " s";
        unloggedRefusals_ = 0;
        startRefusalSpell(now);
    }

    static constexpr int firstRefusalStatus = 400;
    static constexpr int timedOutStatus = 408;
    static constexpr qint64 maxRequestBytes = maxActionRequestHeadBytes + maxActionRequestBodyBytes;
    static constexpr int listenBacklog = 1024;
    std::shared_ptr<LocalAccountStore> store_;
    std::chrono::milliseconds refusalLogSpell_;
    ActionLinkLimits limits_;
    QTcpServer* server_ = nullptr;
    std::vector<Connection*> open_; // owned by their sockets' handlers; removed when closed
    bool takeQueued_ = false;
    bool acceptFailureLogged_ = false;
    LocalActionLinkServer::Clock clock_;
    QTimer* refusalSpell_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> spellEnd_;
    qint64 unloggedRefusals_ = 0;
};

namespace {

// Ends its listener inside itself, after its event loop, so sockets close on the thread that owns them.
class ListenerThread : public QThread {
public:
    QObject* listener = nullptr;

protected:
    void run() override
    {
        exec();
        delete listener;
    }
};

} // namespace

LocalActionLinkServer::LocalActionLinkServer(std::shared_ptr<LocalAccountStore> store,
    std::chrono::milliseconds refusalLogSpell, ActionLinkLimits limits, Clock clock)
    : store_(std::move(store))
    , refusalLogSpell_(refusalLogSpell)
    , limits_(limits)
    , clock_(std::move(clock))
{
}

LocalActionLinkServer::~LocalActionLinkServer()
{
    if (!thread_)
        return;
    thread_->quit();
    thread_->wait();
}

bool LocalActionLinkServer::start(uint16_t port, std::string* why)
{
    auto thread = std::make_unique<ListenerThread>();
    thread->setObjectName("account links");
    listener_ = new Listener(store_, refusalLogSpell_, limits_, clock_);
    thread->listener = listener_;
    listener_->moveToThread(thread.get());
    thread->start();
    thread_ = std::move(thread);
    bool listening = false;
    std::string reason;
    QMetaObject::invokeMethod(
        listener_, [&] { listening = listener_->listen(port, &reason); }, Qt::BlockingQueuedConnection);
    if (!listening) {
        if (why)
            *why = reason;
        return false;
    }
    port_ = listener_->port();
    return true;
}

std::string LocalActionLinkServer::actionUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_) + "/action";
}
