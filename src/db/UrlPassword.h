#pragma once

#include <QString>
#include <optional>

namespace pelmora::db {

// Whether the text is a PostgreSQL URL (postgresql:// or postgres://).
bool isPostgresUrl(const QString& text);

// Why the password of a PostgreSQL URL cannot be told apart, or empty. libpq ends the user part at
// its first '@' before any '/', and a query option at the next '&': an '@' after the user part
// outside the values of the query (in the host, the port, the database or an option's name) is an
// '@' or '/' of the user name or password that is not percent-encoded, and a piece of the query
// that is no name=value is a piece of a value after an '&' that is not; libpq would read a piece of
// the password as something else.
QString unclearPassword(const QString& url);

// A database URL as a message may show it: a PostgreSQL URL with the password of its user part and
// the value of each option of its query that may be a password replaced by ***: every option but
// libpq's own that hold no secret (password=, sslpassword=, a name percent-encoded, misspelt or
// unknown to libpq: PASSWORD=, passwd=), an SQLite one as any other text (textWithoutPassword).
// Nothing where the text is neither, or where the password cannot be told apart (unclearPassword).
std::optional<QString> urlForMessage(const QString& url);

// Any other text that a message shows as it was given (a file name, an argument), without what may
// be a password in it: a PostgreSQL URL as urlForMessage shows it; otherwise the text from the
// first ':' (after a "://" where it holds one) to the last '@', as a URL's user part, and the value
// of each name= that urlForMessage would hide (also with blanks around the '=', as libpq's keyword
// form writes it) up to the next '&' or the end, replaced by ***.
QString textWithoutPassword(const QString& text);

// A message about a PostgreSQL URL whose password can be told apart, such as libpq's reason for
// refusing it, which may quote the URL or a piece of it as written: the URL named as urlForMessage
// names it, and each password replaced wherever else the message quotes it.
QString messageWithoutPassword(const QString& message, const QString& url);

// What a message says in place of a value that it does not show.
QString notShown(const QString& what);

} // namespace pelmora::db
