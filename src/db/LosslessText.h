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

// The bytes as text for a message, each byte that the text cannot hold shown as \xNN.
QString escapedText(const QByteArray& bytes);

} // namespace pelmora::db
