#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <thread>

namespace pelmora::test {

// A stand-in for a PostgreSQL server on local addresses, all on one port, for tests of where a
// client sends its password: it answers each client's requests for TLS or GSS encryption with "no",
// asks for the password in clear text (AuthenticationCleartextPassword), keeps what it is sent, and
// refuses the login.
class PasswordListener {
public:
    // Listens on each address (127.0.0.1, 127.0.0.2, ...) on one free port; isListening() tells
    // whether it could on all of them.
    explicit PasswordListener(const QStringList& addresses);
    ~PasswordListener();
    PasswordListener(const PasswordListener&) = delete;
    PasswordListener& operator=(const PasswordListener&) = delete;

    bool isListening() const;
    int port() const { return m_port; }
    // The passwords that clients sent, oldest first; taken, so that the next call gives the newer.
    QStringList takePasswords();

private:
    void serve();
    void answer(int client);

    QList<int> m_sockets;
    int m_port = 0;
    int m_wake[2] = {-1, -1}; // a pipe whose write ends serve()
    QMutex m_mutex;
    QStringList m_passwords;
    std::thread m_thread;
};

} // namespace pelmora::test
