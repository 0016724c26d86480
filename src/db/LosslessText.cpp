#include "db/LosslessText.h"

#include <QFile>
#include <QStringDecoder>
#include <utility>

namespace pelmora::db {

namespace {

// The most combining marks that a message shows on one letter or number.
constexpr int kMostMarksShownOnACharacter = 4;

// The bytes of one character as text, where they are one whole in UTF-8, as the system reads a
// name. A byte-order mark stays the character that it is: a decoder drops it at a text's start.
std::optional<QString> characterText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.isEmpty() || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// The character (a code point) that the bytes hold from at, with its length in bytes (at most
// four); nothing where the byte at at begins none.
std::optional<std::pair<char32_t, qsizetype>> characterAt(const QByteArray& bytes, qsizetype at)
{
    for (qsizetype length = 1; length <= 4 && at + length <= bytes.size(); ++length) {
        if (const std::optional<QString> character = characterText(bytes.mid(at, length))) {
            const QString& text = *character;
            return std::pair(text.size() == 2 ? QChar::surrogateToUcs4(text[0], text[1]) : char32_t(text[0].unicode()),
                             length);
        }
    }
    return std::nullopt;
}

// Characters of the categories that a message shows that show nothing, or a blank where there is
// none: the combining grapheme joiner, the Hangul fillers, Khmer's inherent vowels, Mongolian's
// free variation selectors, the variation selectors, the blank braille cell.
bool showsNothing(char32_t c)
{
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F)
           || c == 0x2800 || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0
           || (c >= 0xE0100 && c <= 0xE01EF);
}

bool isCombiningMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

// Whether a message shows the character escaped wherever it stands.
bool isEscapedAnywhere(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Mark_Enclosing:
        return true;
    case QChar::Separator_Space:
        return c != U' ';
    default:
        return showsNothing(c);
    }
}

QString escaped(char32_t c)
{
    switch (c) {
    case U'\n':
        return QStringLiteral("\\n");
    case U'\t':
        return QStringLiteral("\\t");
    case U'\r':
        return QStringLiteral("\\r");
    default:
        break;
    }
    if (c < 0x80)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    if (c <= 0xFFFF)
        return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// The text of a message, made a character (or a byte that begins none) at a time.
class ShownText {
public:
    void addByte(char byte)
    {
        m_text += QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
        m_marksOnLast = -1;
    }

    void addCharacter(char32_t c)
    {
        const bool mark = isCombiningMark(c);
        const bool shown =
            !isEscapedAnywhere(c) && (!mark || (m_marksOnLast >= 0 && m_marksOnLast < kMostMarksShownOnACharacter));
        if (!shown) {
            m_text += escaped(c);
            m_marksOnLast = -1;
            return;
        }
        m_text += QString::fromUcs4(&c, 1);
        m_marksOnLast = mark ? m_marksOnLast + 1 : QChar::isLetterOrNumber(c) ? 0 : -1;
    }

    const QString& text() const { return m_text; }

private:
    QString m_text;
    // The marks shown on the last letter or number shown, which further marks may follow; -1
    // where none may.
    int m_marksOnLast = -1;
};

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
    ShownText shown;
    for (qsizetype at = 0; at < bytes.size();) {
        if (const auto character = characterAt(bytes, at)) {
            shown.addCharacter(character->first);
            at += character->second;
        } else {
            shown.addByte(bytes[at]);
            ++at;
        }
    }
    return shown.text();
}

QString escapedName(const QString& name)
{
    ShownText shown;
    for (qsizetype at = 0; at < name.size(); ++at) {
        const QChar unit = name[at];
        // A surrogate that is not one of a pair stands for itself, and is escaped.
        if (unit.isHighSurrogate() && at + 1 < name.size() && name[at + 1].isLowSurrogate()) {
            shown.addCharacter(QChar::surrogateToUcs4(unit, name[at + 1]));
            ++at;
        } else {
            shown.addCharacter(unit.unicode());
        }
    }
    return shown.text();
}

bool holdsEscapedCharacter(const QString& text)
{
    return escapedName(text) != text;
}

} // namespace pelmora::db
