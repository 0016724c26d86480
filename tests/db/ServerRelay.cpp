/*
 * Stands between a client and the PostgreSQL server on a local port and passes bytes both ways, so
 * that a test can hold answers, delay cancel requests, refuse connections or change the reported
 * server version. One thread runs the poll loop; it accepts clients, opens a server connection for
 * each and keeps the two sockets as a Link. The public methods run on the test's thread and only
 * set state under m_mutex, which the loop also holds while it handles links.
 */
#include "ServerRelay.h"

#include <QtEndian>
#include <arpa/inet.h>
#include <chrono>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmora::test {

namespace {

using Clock = std::chrono::steady_clock;

// The code of PostgreSQL's cancel request, after its length, in the first message of a connection.
constexpr quint32 kCancelRequestCode = 80877102;

int connectTo(const QString& host, const QString& port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &hints, &found) != 0)
        return -1;
    int socket = -1;
    // Tries the resolved addresses in turn until one connects. A failed socket is closed and set
    // back to -1, which keeps the loop going and is also the result when none answers.
    for (addrinfo* address = found; address && socket < 0; address = address->ai_next) {
        socket = ::socket(address->ai_family, address->ai_socktype, address->ai_protocol);
        if (socket >= 0 && ::connect(socket, address->ai_addr, address->ai_addrlen) != 0) {
            ::close(socket);
            socket = -1;
        }
    }
    freeaddrinfo(found);
    return socket;
}

bool sendAll(int socket, const char* data, qsizetype size)
{
    // send may take only part of the data, so the rest is sent again from where it stopped. A size
    // of 0 succeeds without sending, which happens while answers() is still collecting.
    // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE that would end the
    // process.
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

} // namespace

// One client connection and its partner at the server. A Link does not close its sockets itself,
// so it can be moved within the vector; run() and the relay's destructor close them.
struct ServerRelay::Link {
    int client = -1;
    int server = -1;
    bool holdAnswers = false;
    // The server's messages are followed until the first that says it is ready for a statement.
    bool holdAfterConnecting = false;
    QByteArray header; // of the server's message being passed on
    // Body bytes of that message still to come. Kept between calls, because a read can end in the
    // middle of a message.
    qint64 bodyLeft = 0;
    // The client's first bytes, looked at for a cancel request, and held while it is delayed.
    bool firstSeen = false;
    QByteArray delayed;
    Clock::time_point passAt;
    // The server's version that the client is told, and the server's messages held until the first
    // that says it is ready for a statement, among which the server tells its version.
    QByteArray reportedVersion;
    QByteArray connecting;

    // The server's messages as the client gets them: while it connects, held until they are whole.
    QByteArray answers(const char* data, qsizetype size)
    {
        if (reportedVersion.isEmpty())
            return QByteArray(data, size);
        connecting.append(data, size);
        // The closing zero byte is part of the match, so that a longer parameter name with the
        // same beginning is not taken for this one.
        const QByteArray versionName = QByteArrayLiteral("server_version") + '\0';
        QByteArray told;
        for (qsizetype at = 0; at + 5 <= connecting.size();) {
            // A message is a type byte, then a big-endian length that counts itself but not the
            // type, hence the 1. If the message is incomplete the loop stops, nothing is returned,
            // and the next call scans the buffer again from its start. The server must therefore
            // need no reply, such as a password, before it is ready.
            const qsizetype length = 1 + qFromBigEndian<qint32>(connecting.constData() + at + 1);
            if (at + length > connecting.size())
                break;
            QByteArray message = connecting.mid(at, length);
            at += length;
            if (message.at(0) == 'S' && message.mid(5).startsWith(versionName)) {
                const QByteArray body = versionName + reportedVersion + '\0';
                // Five bytes are filled with S; the first stays as the type and the length
                // overwrites the other four. For version 9.6 the body has 14 + 1 + 3 + 1 = 19
                // bytes, so the length is 23.
                message = QByteArray(5, 'S') + body;
                qToBigEndian<qint32>(qint32(4 + body.size()), message.data() + 1);
            }
            told += message;
            if (message.at(0) == 'Z') {
                // Bytes after the ready message go along unchanged, and clearing the version makes
                // later calls pass data straight through.
                told += connecting.mid(at);
                reportedVersion.clear();
                connecting.clear();
                return told;
            }
        }
        return {};
    }

    // How much of the server's bytes to pass on before its answers are held.
    qsizetype answerBytes(const char* data, qsizetype size)
    {
        if (!holdAfterConnecting)
            return size;
        for (qsizetype at = 0; at < size;) {
            if (bodyLeft > 0) {
                // With 300 body bytes left and 200 in this read, 200 are taken and 100 wait for
                // the next call.
                const qsizetype taken = qMin<qsizetype>(bodyLeft, size - at);
                bodyLeft -= taken;
                at += taken;
            } else {
                header += data[at++];
                if (header.size() < 5)
                    continue;
                bodyLeft = qFromBigEndian<qint32>(header.constData() + 1) - 4;
                const bool ready = header.at(0) == 'Z';
                header.clear();
                if (ready) {
                    at += bodyLeft;
                    holdAnswers = true;
                    return at;
                }
            }
        }
        return size;
    }
};

ServerRelay::ServerRelay(const db::ConnectionSettings& server) : m_server(server)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at 0, so the system picks a free one and getsockname tells which.
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::pipe(m_wake) != 0)
        throw std::runtime_error("the relay cannot listen on a local port");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

ServerRelay::~ServerRelay()
{
    m_stop = true;
    const char wake = 0;
    (void)::write(m_wake[1], &wake, 1);
    // The byte in the pipe wakes a poll that may have no timeout. The thread must end before the
    // sockets are closed, since it uses them until then.
    m_thread.join();
    for (const Link& link : m_links) {
        ::close(link.client);
        ::close(link.server);
    }
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

db::ConnectionSettings ServerRelay::settings() const
{
    db::ConnectionSettings relayed = m_server;
    relayed.host = QStringLiteral("127.0.0.1");
    relayed.port = QString::number(m_port);
    // Encryption is off because the relay reads message types and the cancel code from the plain
    // bytes.
    relayed.options.insert(QStringLiteral("sslmode"), QStringLiteral("disable"));
    relayed.options.insert(QStringLiteral("gssencmode"), QStringLiteral("disable"));
    return relayed;
}

void ServerRelay::holdAnswers()
{
    const std::lock_guard lock(m_mutex);
    for (Link& link : m_links)
        link.holdAnswers = true;
}

void ServerRelay::holdAnswersAfterConnecting()
{
    const std::lock_guard lock(m_mutex);
    // Copied into a Link when it is accepted, so connections that are already open keep their
    // behaviour.
    m_holdAfterConnecting = true;
}

void ServerRelay::delayCancelRequests(int milliseconds)
{
    const std::lock_guard lock(m_mutex);
    m_cancelDelayMs = milliseconds;
}

void ServerRelay::refuseConnections()
{
    const std::lock_guard lock(m_mutex);
    m_refusing = true;
    // A listening socket shut down answers a new connection with a reset at once.
    ::shutdown(m_listener, SHUT_RDWR);
}

void ServerRelay::reportServerVersion(const QByteArray& version)
{
    const std::lock_guard lock(m_mutex);
    m_reportedVersion = version;
}

void ServerRelay::run()
{
    while (!m_stop) {
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        int timeout = -1;
        {
            const std::lock_guard lock(m_mutex);
            if (m_refusing)
                watched[1].fd = -1;
            for (const Link& link : m_links) {
                watched.push_back({link.delayed.isEmpty() ? link.client : -1, POLLIN, 0});
                watched.push_back({link.holdAnswers ? -1 : link.server, POLLIN, 0});
                if (!link.delayed.isEmpty())
                    timeout = 10;
            }
        }
        ::poll(watched.data(), watched.size(), timeout);
        if (watched[1].revents & POLLIN)
            accept();
        // Taken only after accept(), which locks the same mutex itself; a std::mutex must not be
        // locked twice by one thread.
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_links.size();) {
            Link& link = m_links[i];
            // Link i has its client at 2 + 2i and its server at 3 + 2i, so the second link uses 4
            // and 5. A link just accepted has no entries yet, which the size checks catch.
            const bool fromClient = link.delayed.isEmpty() && 2 + 2 * i < watched.size()
                                    && (watched[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR));
            const bool fromServer =
                3 + 2 * i < watched.size() && (watched[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR));
            bool open = true;
            if (!link.delayed.isEmpty() && Clock::now() >= link.passAt) {
                open = sendAll(link.server, link.delayed.constData(), link.delayed.size());
                link.delayed.clear();
            }
            open = open && (!fromClient || pass(link, true)) && (!fromServer || pass(link, false));
            if (open) {
                ++i;
                continue;
            }
            ::close(link.client);
            ::close(link.server);
            m_links.erase(m_links.begin() + std::ptrdiff_t(i));
            // The links after it have moved: their events are taken at the next turn.
            break;
        }
    }
}

void ServerRelay::accept()
{
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0)
        return;
    // Connects before the lock is taken, so a slow server does not block the test's calls.
    const int server = connectTo(m_server.host, m_server.port);
    if (server < 0) {
        ::close(client);
        return;
    }
    const std::lock_guard lock(m_mutex);
    Link link;
    link.client = client;
    link.server = server;
    link.holdAfterConnecting = m_holdAfterConnecting;
    link.reportedVersion = m_reportedVersion;
    m_links.push_back(std::move(link));
}

bool ServerRelay::pass(Link& link, bool fromClient)
{
    char data[16384];
    const ssize_t read = ::recv(fromClient ? link.client : link.server, data, sizeof data, 0);
    // Zero means the peer has closed and a negative value is an error; either way the caller
    // closes both sides.
    if (read <= 0)
        return false;
    if (!fromClient) {
        const QByteArray answers = link.answers(data, read);
        const qsizetype passed = link.answerBytes(answers.constData(), answers.size());
        return sendAll(link.client, answers.constData(), passed);
    }
    if (!link.firstSeen) {
        link.firstSeen = true;
        // libpq sends a cancel request whole, in one write: its length (16) and its code.
        const bool cancel =
            read >= 8 && qFromBigEndian<quint32>(data) == 16 && qFromBigEndian<quint32>(data + 4) == kCancelRequestCode;
        if (cancel) {
            ++m_cancelRequests;
            if (m_cancelDelayMs > 0) {
                link.delayed = QByteArray(data, read);
                link.passAt = Clock::now() + std::chrono::milliseconds(m_cancelDelayMs);
                return true;
            }
        }
    }
    return sendAll(link.server, data, read);
}

} // namespace pelmora::test
