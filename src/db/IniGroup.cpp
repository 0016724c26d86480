#include "db/IniGroup.h"

#include "db/LosslessText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace pelmora::db {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

QStringView withoutBlanksAtEnds(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Why a value is not read as written, and how to write it.
struct NotAsWritten {
    QString why;
    QString mend =
        QStringLiteral("write it in quotes (\"...\"), with \\\\ for a backslash and \\\" for a quote inside");
};

// Whether an unquoted value holds a blank followed by name=: two keys written on one line
// ("port=5432 password=..."), the second of which would be read as a piece of the first one's
// value, and shown wherever that value is.
bool holdsAnotherKey(const QString& value)
{
    static const QRegularExpression anotherKey(QStringLiteral(R"([ \t][^ \t=]+[ \t]*=)"));
    return anotherKey.match(value).hasMatch();
}

// The value between the quotes that begin the text, with \\ and \" read as a backslash and a
// quote; nothing, with why not, where the quotes do not hold the whole value.
std::optional<QString> quotedValue(QStringView text, NotAsWritten* refusal)
{
    QString value;
    qsizetype i = 1;
    for (; i < text.size() && text[i] != u'"'; ++i) {
        if (text[i] == u'\\') {
            if (i + 1 == text.size() || (text[i + 1] != u'\\' && text[i + 1] != u'"')) {
                refusal->why = QStringLiteral("a backslash inside the quotes that begins neither \\\\ nor \\\"");
                return std::nullopt;
            }
            ++i;
        }
        value += text[i];
    }
    if (i == text.size()) {
        refusal->why = QStringLiteral("no closing quote on its line");
        return std::nullopt;
    }
    const QStringView after = withoutBlanksAtEnds(text.mid(i + 1));
    if (!after.isEmpty() && after.front() != u';') {
        refusal->why = QStringLiteral("text after the closing quote");
        return std::nullopt;
    }
    return value;
}

// The value as written after the '=' of its line; nothing, with why not, where Qt's reader would
// read it otherwise, or where it holds another key unquoted.
std::optional<QString> writtenValue(QStringView afterEquals, NotAsWritten* refusal)
{
    const QStringView text = withoutBlanksAtEnds(afterEquals);
    if (text.startsWith(u'"'))
        return quotedValue(text, refusal);
    qsizetype end = 0;
    for (; end < afterEquals.size(); ++end) {
        const QChar c = afterEquals[end];
        if (c == u';') {
            // A comment follows a blank; a ';' inside the text would cut the value there.
            if (end > 0 && isBlank(afterEquals[end - 1]))
                break;
            refusal->why = QStringLiteral("a ';', which would cut it");
            return std::nullopt;
        }
        if (c == u',') {
            refusal->why = QStringLiteral("an unquoted ',', which would make it a list");
            return std::nullopt;
        }
        if (c == u'\\' || c == u'"') {
            refusal->why = c == u'"' ? QStringLiteral("a quote inside it") : QStringLiteral("an unquoted backslash");
            return std::nullopt;
        }
    }
    QString value = withoutBlanksAtEnds(afterEquals.first(end)).toString();
    if (holdsAnotherKey(value)) {
        refusal->why = QStringLiteral("a blank and then name=, as if a second key stood on its line");
        refusal->mend =
            QStringLiteral("write each key on a line of its own, and a value that holds such text in quotes");
        return std::nullopt;
    }
    return value;
}

// The value as a line holds it: as it is where writtenValue reads it so, else in quotes.
QString valueAsWritten(const QString& value)
{
    NotAsWritten refusal;
    const std::optional<QString> readBack = writtenValue(value, &refusal);
    if (readBack && *readBack == value)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The file's lines, without a byte order mark before the first.
QList<QByteArray> linesOf(const QByteArray& text)
{
    const QByteArray bom("\xEF\xBB\xBF");
    return (text.startsWith(bom) ? text.mid(bom.size()) : text).split('\n');
}

// The name of the group that a line begins, as written between its brackets; nothing where the
// line begins none.
std::optional<QString> headingOf(QStringView line)
{
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    return withoutBlanksAtEnds(line.mid(1, close < 0 ? -1 : close - 1)).toString();
}

} // namespace

QStringList iniGroupsWithKeys(const QByteArray& text)
{
    QStringList groups;
    std::optional<QString> group;
    for (const QByteArray& bytes : linesOf(text)) {
        const QString decoded = QString::fromUtf8(bytes);
        const QStringView line = withoutBlanksAtEnds(decoded);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (const std::optional<QString> heading = headingOf(line))
            group = heading;
        else if (group && !groups.contains(*group))
            groups.append(*group);
    }
    return groups;
}

QByteArray writtenIniGroup(const QString& group, const QList<IniEntry>& entries)
{
    QString text = QStringLiteral("[%1]\n").arg(group);
    for (const IniEntry& entry : entries)
        text += entry.key + QLatin1Char('=') + valueAsWritten(entry.value) + QLatin1Char('\n');
    return text.toUtf8();
}

std::optional<QList<IniEntry>> readIniGroup(const QByteArray& text, const QString& group, QString* problem)
{
    QList<IniEntry> entries;
    bool inGroup = false;
    const QList<QByteArray> lines = linesOf(text);
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(lines[number - 1]);
        const QStringView line = withoutBlanksAtEnds(decoded);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (const std::optional<QString> heading = headingOf(line)) {
            inGroup = *heading == group;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = withoutBlanksAtEnds(line.first(std::max<qsizetype>(equals, 0)));
        if (key.isEmpty()) {
            *problem = QStringLiteral("has a line in [%1] that is not key=value (line %2)").arg(group).arg(number);
            return std::nullopt;
        }
        if (utf8.hasError()) {
            // Qt's reader would read another character in place of such a byte, or none.
            *problem = QStringLiteral("cannot hold the value of %1 in [%2] as written (bytes that are not UTF-8, "
                                      "line %3): write it in UTF-8")
                           .arg(escapedName(key.toString()), group)
                           .arg(number);
            return std::nullopt;
        }
        NotAsWritten refusal;
        const std::optional<QString> value = writtenValue(line.mid(equals + 1), &refusal);
        if (!value) {
            *problem = QStringLiteral("cannot hold the value of %1 in [%2] as written (%3): %4")
                           .arg(escapedName(key.toString()), group, refusal.why, refusal.mend);
            return std::nullopt;
        }
        entries.append({key.toString(), *value});
    }
    return entries;
}

} // namespace pelmora::db
