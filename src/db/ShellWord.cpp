/*
 * Leaves a word of plain ASCII marks alone and single-quotes every other.
 */
#include "db/ShellWord.h"

namespace pelmora::db {

namespace {

bool isPlain(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("/._-+,:@%=").contains(c);
}

} // namespace

QString shellWord(const QString& word)
{
    // all_of is true for an empty word, which unquoted would vanish from the command line.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isPlain))
        return word;
    QString quoted = word;
    // Closes the quote, adds an escaped one and reopens: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace pelmora::db
