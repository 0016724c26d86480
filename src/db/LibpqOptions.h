#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace pelmora::db {

// libpq's connection options by keyword (sslmode, sslrootcert, connect_timeout, application_name,
// ...), as a site gives them and as libpq takes them.
using LibpqOptions = QMap<QString, QString>;

// Whether libpq knows the keyword as a connection option.
bool isLibpqKeyword(const QString& keyword);
// Whether the option's value is a secret (password, sslpassword).
bool isSecretLibpqKeyword(const QString& keyword);

// The value that libpq takes for an option that a connection leaves out: that of its environment
// variable (PGPORT, PGUSER, PGSSLMODE, ...), else its own default (the port 5432, the login's name
// for the user, ...); empty where it has none.
QString libpqDefault(const QString& keyword);

// A postgresql:// (or postgres://) URL read as libpq and psql read it: every option that it gives
// (from its parts and its query), percent-decoded. Nothing, with libpq's reason, when libpq
// refuses it (a query option that it does not know); the reason may quote the URL as written.
std::optional<LibpqOptions> readLibpqUrl(const QString& url, QString* reason);

// Qt's PostgreSQL driver turns every ';' of its connect options into a blank, inside a quoted
// value too: an option whose value holds one cannot reach libpq as given.
bool driverPassesOption(const QString& value);

// The options as connect options of Qt's PostgreSQL driver, keyword='value' each, quoted as libpq
// reads them. The driver gives libpq the host, database, user and password itself, from its own
// fields, where they are set: those keywords must not be among the options. The port goes among
// them (the driver's field, a number, holds no list of ports for several hosts).
QString driverConnectOptions(const LibpqOptions& options);

} // namespace pelmora::db
