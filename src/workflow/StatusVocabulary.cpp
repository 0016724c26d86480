/*
 * Translates status codes to words and back through two constant tables. kCodeToText serves the
 * lookup, the list of pairs and an SQL CASE, so a word changed there changes in all three. Going
 * from word to code uses kTextToCode, a separate list that has to be kept up by itself.
 * SampleStatusWord works on top of the lookup and folds some codes into one word.
 */
#include "workflow/StatusVocabulary.h"
#include "workflow/StatusWordSql.h"

namespace pelmora::workflow {

namespace {

struct CodeWord {
    const char* code;
    const char* word;
};

// Each code stands here once, and the order is the one StatusCodeWords returns.
constexpr CodeWord kCodeToText[] = {
    {"N", "Normal"},
    {"A", "Approved"},
    {"P", "Processing"},
    {"F", "Finished"},
    {"E", "Expired"},
    {"C", "Canceled"},
    {"R", "Reworked"},
    {"SE", "Sample Entered"},
    {"AA", "Approved Assignment"},
    {"CA", "Canceled Assignment"},
    {"WA", "Wait for Approval"},
    {"WF", "Wait for Final Approval"},
    {"FA", "Final Approved"},
    {"AR", "Approved Result"},
    {"RE", "Result Entered"},
    {"RR", "Reworked Result"},
    {"RM", "Reworked By Manager"},
    {"RJ", "Reworked By Japan"},
    {"CR", "Changed Result"},
    {"CM", "Changed Method"},
    {"NA", "Not Approved"},
};

// Several words may lead to one code: "Normal", "Inactive" and "No" all give "N".
constexpr CodeWord kTextToCode[] = {
    {"N", "Normal"},
    {"N", "Inactive"},
    {"N", "No"},
    {"A", "Approved"},
    {"A", "Active"},
    {"P", "Processing"},
    {"F", "Finished"},
    {"E", "Expired"},
    {"C", "Canceled"},
    {"C", "Cancel"},
    {"R", "Rework"},
    {"SE", "Sample Entered"},
    {"AA", "Approved Assignment"},
    {"CA", "Canceled Assignment"},
    {"WA", "Wait for Approval"},
    {"WF", "Wait for Final Approval"},
    {"FA", "Final Approved"},
    {"AR", "Approved Result"},
    {"RE", "Result Entered"},
    {"RR", "Reworked Result"},
    {"RM", "Reworked By Manager"},
    {"RJ", "Reworked by Japan"},
    {"CR", "Change Result"},
    {"CM", "Change Method"},
    {"NA", "Not Approved"},
    {"Y", "Yes"},
};

// Removes space characters only, as the stored codes are padded with spaces and nothing else.
QString trimSpaces(const QString& text)
{
    // For a text of spaces only, first runs up to the end, the second loop stops at once and the
    // result is empty.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString StatusCodeToText(const QString& code)
{
    const QString trimmed = trimSpaces(code);
    for (const CodeWord& entry : kCodeToText) {
        if (trimmed == QLatin1String(entry.code))
            return QString::fromLatin1(entry.word);
    }
    return {};
}

QList<std::pair<QString, QString>> StatusCodeWords()
{
    QList<std::pair<QString, QString>> pairs;
    for (const CodeWord& entry : kCodeToText)
        pairs.append({QString::fromLatin1(entry.code), QString::fromLatin1(entry.word)});
    return pairs;
}

// The column text is pasted in as it stands, so it must be a column expression and not user input.
// The words are not escaped either, so none may hold a single quote. An unlisted code gives SQL
// NULL, where StatusCodeToText gives an empty string.
QString StatusWordSql(const QString& column)
{
    QString expression = QStringLiteral("CASE trim(%1)").arg(column);
    for (const CodeWord& entry : kCodeToText)
        expression += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(entry.code), QLatin1String(entry.word));
    return expression + QStringLiteral(" END");
}

// The match is exact, so "processing" or a word with blanks around it gives the empty text.
QString StatusTextToCode(const QString& word)
{
    for (const CodeWord& entry : kTextToCode) {
        if (word == QLatin1String(entry.word))
            return QString::fromLatin1(entry.code);
    }
    return {};
}

QString SampleStatusWord(const QString& code)
{
    const QString trimmed = trimSpaces(code);
    // "RE" gives "Processing" here, not "Result Entered"; a code outside this list keeps its own
    // word, as "R" gives "Reworked".
    for (const char* inProgress : {"AR", "RE", "RR", "RM"}) {
        if (trimmed == QLatin1String(inProgress))
            return QStringLiteral("Processing");
    }
    return StatusCodeToText(trimmed);
}

} // namespace pelmora::workflow
