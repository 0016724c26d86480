#pragma once

#include "db/ConnectionSettings.h"

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace pelmora::test {

// A relay on a local port between the test's connections and the PostgreSQL test server, which
// passes everything on until it is told to hold the server's answers back: what a client sees of a
// server process that hangs after it took a statement, on any machine. The connections' settings
// ask for no encryption, so that the relay can tell the server's messages apart.
class ServerRelay {
public:
    // Relays to the server of the settings given.
    explicit ServerRelay(const db::ConnectionSettings& server);
    // Every relayed connection ends with it.
    ~ServerRelay();
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;

    // The settings of a connection through the relay.
    db::ConnectionSettings settings() const;

    // The connections relayed now get no more answers; later ones get theirs.
    void holdAnswers();
    // The connections made from now on get no answer once they are connected: the server's
    // statements as it connects pass, none after.
    void holdAnswersAfterConnecting();
    // The cancel requests that reach the relay from now on are passed on that much later.
    void delayCancelRequests(int milliseconds);
    // From now on its port refuses connections, as that of a server that is down: the relayed ones
    // stay.
    void refuseConnections();
    // The connections made from now on are told that the server runs this version of PostgreSQL
    // (its server_version as they connect).
    void reportServerVersion(const QByteArray& version);
    // The cancel requests that have reached the relay.
    int cancelRequests() const { return m_cancelRequests; }

private:
    struct Link;
    void run();
    void accept();
    // Passes on what one side of a link has to send; false once the link has ended.
    bool pass(Link& link, bool fromClient);

    db::ConnectionSettings m_server;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::mutex m_mutex;
    std::vector<Link> m_links;
    bool m_holdAfterConnecting = false;
    bool m_refusing = false;
    QByteArray m_reportedVersion;
    int m_cancelDelayMs = 0;
    std::atomic<int> m_cancelRequests = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace pelmora::test
