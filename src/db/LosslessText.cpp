#include "db/LosslessText.h"

#include <QFile>
#include <utility>

namespace pelmora::db {

namespace {

// The character that the bytes hold from at, with its length in bytes (at most four); nothing
// where the byte at at begins none.
std::optional<std::pair<QString, qsizetype>> characterAt(const QByteArray& bytes, qsizetype at)
{
    for (qsizetype length = 1; length <= 4 && at + length <= bytes.size(); ++length) {
        if (const std::optional<QString> character = losslessText(bytes.mid(at, length)))
            return std::pair(*character, length);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> losslessText(const QByteArray& bytes)
{
    QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

QString escapedText(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const auto character = characterAt(bytes, at)) {
            shown += character->first;
            at += character->second;
        } else {
            shown += QStringLiteral("\\x%1").arg(uchar(bytes[at]), 2, 16, QLatin1Char('0'));
            ++at;
        }
    }
    return shown;
}

} // namespace pelmora::db
