#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace pelmora::db {

// The system names files in bytes (an argument, the target of a symbolic link); the program holds
// names as text and gives the kernel the text's bytes back (QFile::encodeName, UTF-8). Bytes that
// are not UTF-8 would come back as others, naming another file: such a name is refused, never
// replaced.

// The bytes as text, or nothing where the text would not give the same bytes back.
std::optional<QString> losslessText(const QByteArray& bytes);

// The bytes as text for a message: each byte that the text cannot hold shown as \xNN, and each
// control character as C writes it (\n, \t, \r, else \xNN), so that the message names the bytes
// that the system holds, on one line, and nothing in it acts on a terminal.
QString escapedText(const QByteArray& bytes);
// A name that the program holds as text (a path), as a message shows it: escapedText of its bytes.
QString escapedName(const QString& name);
// Whether the text holds a control character, which a message shows escaped.
bool holdsControlCharacter(const QString& text);

} // namespace pelmora::db
