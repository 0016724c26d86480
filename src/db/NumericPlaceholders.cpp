#include "db/NumericPlaceholders.h"

#include <QList>
#include <initializer_list>
#include <optional>

namespace pelmora::db {

namespace {

// A token of a statement, with the depth of parentheses it stands at (a parenthesis stands at the
// depth outside it, so that the two of a pair have the same depth).
struct Token {
    enum Kind { Word, Placeholder, Symbol, Other };
    Kind kind = Other;
    QStringView text;
    int depth = 0;
};

bool startsName(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The tokens of the statement; literals, quoted names and comments are read over, so that nothing
// inside them counts.
QList<Token> tokens(QStringView sql)
{
    QList<Token> result;
    int depth = 0;
    qsizetype at = 0;
    const qsizetype size = sql.size();
    const auto add = [&](Token::Kind kind, qsizetype from, int tokenDepth) {
        result.append({kind, sql.mid(from, at - from), tokenDepth});
    };
    while (at < size) {
        const QChar c = sql.at(at);
        const qsizetype from = at;
        if (c.isSpace()) {
            ++at;
        } else if (sql.mid(at, 2) == u"--") {
            while (at < size && sql.at(at) != u'\n')
                ++at;
        } else if (sql.mid(at, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", at + 2);
            at = end < 0 ? size : end + 2;
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stands for itself and leaves the literal open.
            ++at;
            while (at < size) {
                if (sql.at(at) == c) {
                    if (at + 1 < size && sql.at(at + 1) == c) {
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                ++at;
            }
            if (c == u'"')
                result.append({Token::Word, sql.mid(from + 1, at - from - 2), depth});
            else
                add(Token::Other, from, depth);
        } else if (startsName(c)) {
            while (at < size && continuesName(sql.at(at)))
                ++at;
            add(Token::Word, from, depth);
        } else if (c == u':' && at + 1 < size && sql.at(at + 1) == u':') {
            at += 2; // a PostgreSQL cast: "::numeric"
            add(Token::Symbol, from, depth);
        } else if (c == u':' && at + 1 < size && startsName(sql.at(at + 1))) {
            ++at;
            while (at < size && continuesName(sql.at(at)))
                ++at;
            add(Token::Placeholder, from, depth);
        } else if (c == u'(') {
            ++at;
            add(Token::Symbol, from, depth++);
        } else if (c == u')') {
            ++at;
            add(Token::Symbol, from, --depth);
        } else if (c.isDigit()) {
            while (at < size && (sql.at(at).isLetterOrNumber() || sql.at(at) == u'.'))
                ++at;
            add(Token::Other, from, depth);
        } else {
            ++at;
            add(Token::Symbol, from, depth);
        }
    }
    return result;
}

// The tokens [begin, end) of a statement.
struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isEmpty() const { return begin >= end; }
};

class StatementReader {
public:
    explicit StatementReader(QStringView sql) : m_tokens(tokens(sql)) {}

    QMultiHash<QString, NumericPlaceholder> read()
    {
        qsizetype at = 0;
        if (isWord(at, u"WITH"))
            at = nextWord(at, 0, {u"INSERT", u"UPDATE"}, size());
        if (isWord(at, u"INSERT") && isWord(at + 1, u"INTO"))
            readInsert(at + 2);
        else if (isWord(at, u"UPDATE"))
            readUpdate(at + 1);
        return std::move(m_found);
    }

private:
    qsizetype size() const { return m_tokens.size(); }

    bool isWord(qsizetype at, QStringView word) const
    {
        return at < size() && m_tokens[at].kind == Token::Word
               && m_tokens[at].text.compare(word, Qt::CaseInsensitive) == 0;
    }

    bool isSymbol(qsizetype at, QStringView symbol, int depth) const
    {
        return at < size() && m_tokens[at].kind == Token::Symbol && m_tokens[at].depth == depth
               && m_tokens[at].text == symbol;
    }

    // The first token from `at` on, before `end`, that is one of the words at the depth; end when
    // there is none.
    qsizetype nextWord(qsizetype at, int depth, std::initializer_list<QStringView> words, qsizetype end) const
    {
        for (; at < end; ++at) {
            if (m_tokens[at].depth != depth)
                continue;
            for (const QStringView word : words) {
                if (isWord(at, word))
                    return at;
            }
        }
        return end;
    }

    // The closing parenthesis of the one at `open`.
    qsizetype closing(qsizetype open) const
    {
        const int depth = m_tokens[open].depth;
        for (qsizetype at = open + 1; at < size(); ++at) {
            if (isSymbol(at, u")", depth))
                return at;
        }
        return size();
    }

    // The parts of the range between the commas at the depth.
    QList<Range> split(Range range, int depth) const
    {
        QList<Range> parts;
        qsizetype begin = range.begin;
        for (qsizetype at = range.begin; at < range.end; ++at) {
            if (isSymbol(at, u",", depth)) {
                parts.append({begin, at});
                begin = at + 1;
            }
        }
        parts.append({begin, range.end});
        return parts;
    }

    // "INSERT INTO table [AS alias] (columns) VALUES (...), ... | SELECT ... [ON CONFLICT ...]"
    void readInsert(qsizetype at)
    {
        if (at >= size() || m_tokens[at].kind != Token::Word)
            return;
        const QStringView table = m_tokens[at++].text;
        if (isWord(at, u"AS"))
            at += 2;
        if (!isSymbol(at, u"(", 0))
            return;
        const qsizetype columnsEnd = closing(at);
        QList<QStringView> columns;
        for (const Range part : split({at + 1, columnsEnd}, 1))
            columns.append(part.end - part.begin == 1 ? m_tokens[part.begin].text : QStringView());
        at = columnsEnd + 1;
        if (isWord(at, u"VALUES")) {
            ++at;
            while (isSymbol(at, u"(", 0)) {
                const qsizetype rowEnd = closing(at);
                addRow(table, columns, split({at + 1, rowEnd}, 1));
                at = rowEnd + 1;
                if (!isSymbol(at, u",", 0))
                    break;
                ++at;
            }
        } else if (isWord(at, u"SELECT")) {
            const qsizetype listEnd = nextWord(
                at + 1, 0, {u"FROM", u"WHERE", u"GROUP", u"ORDER", u"LIMIT", u"UNION", u"ON", u"RETURNING"}, size());
            addRow(table, columns, split({at + 1, listEnd}, 0));
            at = listEnd;
        }
        const qsizetype doUpdate = nextWord(at, 0, {u"DO"}, size());
        if (isWord(doUpdate + 1, u"UPDATE") && isWord(doUpdate + 2, u"SET"))
            readAssignments(table, doUpdate + 3);
    }

    // "UPDATE table [[AS] alias] SET column = value, ... [FROM ...] [WHERE ...] [RETURNING ...]"
    void readUpdate(qsizetype at)
    {
        if (at >= size() || m_tokens[at].kind != Token::Word)
            return;
        const QStringView table = m_tokens[at].text;
        const qsizetype set = nextWord(at + 1, 0, {u"SET"}, size());
        if (set < size())
            readAssignments(table, set + 1);
    }

    void readAssignments(QStringView table, qsizetype at)
    {
        const qsizetype end = nextWord(at, 0, {u"FROM", u"WHERE", u"RETURNING"}, size());
        for (const Range part : split({at, end}, 0)) {
            if (part.end - part.begin >= 3 && m_tokens[part.begin].kind == Token::Word
                && isSymbol(part.begin + 1, u"=", 0))
                addValue(table, m_tokens[part.begin].text, {part.begin + 2, part.end});
        }
    }

    void addRow(QStringView table, const QList<QStringView>& columns, const QList<Range>& values)
    {
        for (qsizetype i = 0; i < values.size() && i < columns.size(); ++i)
            addValue(table, columns[i], values[i]);
    }

    // Notes the placeholders of the value written into the column, when the column is numeric.
    void addValue(QStringView table, QStringView column, Range value)
    {
        const NumericColumn* numeric = findNumericColumn(table, column);
        if (!numeric || value.isEmpty())
            return;
        // Parentheses around the whole value change nothing.
        while (!value.isEmpty() && isSymbol(value.begin, u"(", m_tokens[value.begin].depth)
               && closing(value.begin) == value.end - 1)
            value = {value.begin + 1, value.end - 1};
        if (value.isEmpty())
            return;
        if (const std::optional<qsizetype> whole = wholePlaceholder(value)) {
            m_found.insert(m_tokens[*whole].text.toString(), {numeric, true});
            return;
        }
        for (qsizetype at = value.begin; at < value.end; ++at) {
            if (m_tokens[at].kind == Token::Placeholder)
                m_found.insert(m_tokens[at].text.toString(), {numeric, false});
        }
    }

    // The placeholder that is the whole value: ":x" or "CAST(:x AS type)".
    std::optional<qsizetype> wholePlaceholder(Range value) const
    {
        if (value.end - value.begin == 1 && m_tokens[value.begin].kind == Token::Placeholder)
            return value.begin;
        const int depth = m_tokens[value.begin].depth;
        if (isWord(value.begin, u"CAST") && isSymbol(value.begin + 1, u"(", depth)
            && closing(value.begin + 1) == value.end - 1 && value.begin + 2 < size()
            && m_tokens[value.begin + 2].kind == Token::Placeholder && isWord(value.begin + 3, u"AS"))
            return value.begin + 2;
        return std::nullopt;
    }

    QList<Token> m_tokens;
    QMultiHash<QString, NumericPlaceholder> m_found;
};

} // namespace

QMultiHash<QString, NumericPlaceholder> numericPlaceholders(QStringView sql)
{
    // Most statements read; they are not taken apart.
    const QStringView start = sql.trimmed();
    for (const QStringView word : {u"INSERT", u"UPDATE", u"WITH"}) {
        if (start.startsWith(word, Qt::CaseInsensitive))
            return StatementReader(sql).read();
    }
    return {};
}

} // namespace pelmora::db
