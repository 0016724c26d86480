#pragma once

#include <QString>

namespace pelmora::db {

// A database URL as a message or a log line may name it: the password of its user part and the
// value of a password option (password=, sslpassword=) replaced by ***. Works on any text given as
// a URL, also one that no parser takes: the user part ends at the text's last '@', so that a
// password holding an unencoded '@' or '/' is hidden whole ("postgresql://pelmora:***@db/lims").
QString urlWithoutPassword(const QString& url);

// A message about the URL, such as libpq's reason for refusing it, which may quote the URL or a
// piece of it as written: the URL named without its password, and its password replaced wherever
// else the message quotes it.
QString messageWithoutPassword(const QString& message, const QString& url);

} // namespace pelmora::db
