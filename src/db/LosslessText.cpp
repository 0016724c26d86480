#include "db/LosslessText.h"

#include <QFile>
#include <algorithm>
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

bool isControl(QChar character)
{
    return character.category() == QChar::Other_Control;
}

QString escapedControl(QChar character)
{
    switch (character.unicode()) {
    case '\n':
        return QStringLiteral("\\n");
    case '\t':
        return QStringLiteral("\\t");
    case '\r':
        return QStringLiteral("\\r");
    default:
        return QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
    }
}

QString escapedByte(char byte)
{
    return QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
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
            const QString& text = character->first;
            shown += text.size() == 1 && isControl(text[0]) ? escapedControl(text[0]) : text;
            at += character->second;
        } else {
            shown += escapedByte(bytes[at]);
            ++at;
        }
    }
    return shown;
}

QString escapedName(const QString& name)
{
    return escapedText(QFile::encodeName(name));
}

bool holdsControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isControl);
}

} // namespace pelmora::db
