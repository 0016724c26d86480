/*
 * Plays the server's side of a PostgreSQL login just far enough to receive a password, then turns
 * the client away. The constructor binds its sockets and then starts one thread, which polls them
 * and deals with one client at a time until the destructor writes to a pipe. Only the list of
 * passwords passes between that thread and the caller, under the mutex; sockets, port and pipe are
 * set before the thread starts and closed after it ends.
 */
#include "PasswordListener.h"

#include <QMutexLocker>
#include <QtEndian>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmora::test {

namespace {

constexpr quint32 kSslRequest = 80877103;
constexpr quint32 kGssEncRequest = 80877104;
// Bounds each wait for more bytes, not a whole message; a silent client holds up the others, and
// the destructor's join, for that long.
constexpr int kReadWaitMs = 10000;

// Reads exactly size bytes from the client; false at its end, on an error or after the wait.
bool readExactly(int client, char* buffer, size_t size)
{
    // A stream may deliver a message in pieces, so each read continues where the last one stopped.
    for (size_t done = 0; done < size;) {
        pollfd ready{client, POLLIN, 0};
        if (::poll(&ready, 1, kReadWaitMs) <= 0)
            return false;
        const ssize_t got = ::read(client, buffer + done, size - done);
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

// A message's 4-byte length, which counts itself, and the body that follows it.
bool readBody(int client, QByteArray* body)
{
    quint32 length = 0;
    if (!readExactly(client, reinterpret_cast<char*>(&length), sizeof length))
        return false;
    length = qFromBigEndian(length);
    // Below 4 the subtraction that follows would wrap around; the upper bound keeps a client from
    // dictating a huge allocation. A length of 4 gives an empty body.
    if (length < 4 || length > 10000)
        return false;
    body->resize(qsizetype(length - 4));
    return readExactly(client, body->data(), size_t(body->size()));
}

void sendBytes(int client, const QByteArray& bytes)
{
    (void)::write(client, bytes.constData(), size_t(bytes.size()));
}

// A message of the server: its type, then its length and body.
QByteArray message(char type, const QByteArray& body)
{
    QByteArray bytes(1, type);
    // The length counts its own 4 bytes but not the type: a body of 4 bytes is announced as 8.
    const quint32 length = qToBigEndian(quint32(body.size() + 4));
    bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
    return bytes + body;
}

int listenOn(const QString& address, int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(quint16(port));
    if (socket < 0 || ::inet_pton(AF_INET, address.toLatin1().constData(), &where.sin_addr) != 1
        || ::bind(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(socket, 8) != 0) {
        if (socket >= 0)
            ::close(socket);
        return -1;
    }
    return socket;
}

int portOf(int socket)
{
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    return ::getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &size) == 0 ? ntohs(bound.sin_port) : 0;
}

} // namespace

PasswordListener::PasswordListener(const QStringList& addresses)
{
    for (const QString& address : addresses) {
        // The first address is bound with port 0, so the system picks a free one; the later
        // addresses must get that same port. Any failure returns before the thread starts, which
        // is what isListening() reports.
        const int socket = listenOn(address, m_port);
        if (socket < 0)
            return;
        m_sockets.append(socket);
        m_port = portOf(socket);
    }
    if (::pipe2(m_wake, O_CLOEXEC) == 0)
        m_thread = std::thread([this] { serve(); });
}

PasswordListener::~PasswordListener()
{
    if (m_thread.joinable()) {
        // The thread must have ended before the descriptors that it polls are closed.
        sendBytes(m_wake[1], "x");
        m_thread.join();
    }
    for (const int descriptor : std::as_const(m_sockets) + QList<int>{m_wake[0], m_wake[1]}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

bool PasswordListener::isListening() const
{
    return m_thread.joinable();
}

QStringList PasswordListener::takePasswords()
{
    const QMutexLocker locked(&m_mutex);
    return std::exchange(m_passwords, {});
}

void PasswordListener::serve()
{
    for (;;) {
        QList<pollfd> ready{pollfd{m_wake[0], POLLIN, 0}};
        for (const int socket : std::as_const(m_sockets))
            ready.append(pollfd{socket, POLLIN, 0});
        if (::poll(ready.data(), nfds_t(ready.size()), -1) < 0 || ready.first().revents != 0)
            return;
        // The first entry is the pipe, so the sockets start at index 1.
        for (const pollfd& socket : std::as_const(ready).mid(1)) {
            if (socket.revents == 0)
                continue;
            const int client = ::accept4(socket.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            answer(client);
            ::close(client);
        }
    }
}

void PasswordListener::answer(int client)
{
    // The client may ask for TLS and for GSS encryption first, each refused with 'N'.
    QByteArray startup;
    for (;;) {
        // These opening messages carry no type byte, unlike the password message below.
        if (!readBody(client, &startup) || startup.size() < 4)
            return;
        const quint32 code = qFromBigEndian<quint32>(startup.constData());
        if (code != kSslRequest && code != kGssEncRequest)
            break;
        sendBytes(client, "N");
    }
    sendBytes(client, message('R', QByteArray("\0\0\0\3", 4)));
    char type = 0;
    QByteArray password;
    if (!readExactly(client, &type, 1) || type != 'p' || !readBody(client, &password))
        return;
    {
        // Stored before the refusal is sent, so a client that has seen its login fail has its
        // password in the list already.
        const QMutexLocker locked(&m_mutex);
        // The password arrives with a closing zero byte, which is dropped: 4 bytes for "abc" are
        // kept as 3.
        m_passwords.append(QString::fromUtf8(password.chopped(password.endsWith('\0') ? 1 : 0)));
    }
    sendBytes(client, message('E', QByteArray("SFATAL\0C28P01\0Mpassword authentication failed\0\0", 47)));
}

} // namespace pelmora::test
