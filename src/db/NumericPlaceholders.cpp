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

// The statement's first word, after blanks and comments.
QStringView firstWord(QStringView sql)
{
    qsizetype at = 0;
    for (;;) {
        while (at < sql.size() && sql.at(at).isSpace())
            ++at;
        if (sql.mid(at, 2) == u"--") {
            const qsizetype end = sql.indexOf(u'\n', at);
            at = end < 0 ? sql.size() : end + 1;
        } else if (sql.mid(at, 2) == u"/*") {
            const qsizetype end = sql.indexOf(u"*/", at + 2);
            at = end < 0 ? sql.size() : end + 2;
        } else {
            break;
        }
    }
    qsizetype end = at;
    while (end < sql.size() && continuesName(sql.at(end)))
        ++end;
    return sql.mid(at, end - at);
}

// The tokens [begin, end) of a statement.
struct Range {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool isEmpty() const { return begin >= end; }
};

class StatementReader {
public:
    explicit StatementReader(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    // The placeholders found, or nothing when the statement is not of a shape the reader knows.
    std::optional<NumericPlaceholders> read()
    {
        // Only the statement itself may write, not one in parentheses (of a WITH list, say).
        for (qsizetype open = 0; open + 1 < size(); ++open) {
            if (isSymbol(open, u"(", m_tokens[open].depth)
                && (isWord(open + 1, u"INSERT") || isWord(open + 1, u"UPDATE")))
                return std::nullopt;
        }
        qsizetype at = 0;
        if (isWord(at, u"WITH")) {
            at = nextWord(at, 0, {u"INSERT", u"UPDATE"}, size());
            if (at == size())
                return NumericPlaceholders();
        }
        const bool readable = isWord(at, u"INSERT") ? isWord(at + 1, u"INTO") && readInsert(at + 2)
                                                    : isWord(at, u"UPDATE") && readUpdate(at + 1);
        if (!readable)
            return std::nullopt;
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

    // A table's name: one word, not qualified by a schema ("schema.table" is not read).
    bool isTableName(qsizetype at) const
    {
        return at < size() && m_tokens[at].kind == Token::Word && !isSymbol(at + 1, u".", m_tokens[at].depth);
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

    // "INSERT INTO table [AS alias] (columns) VALUES (...), ... | [WITH ...] SELECT ... [ON CONFLICT ...]"
    bool readInsert(qsizetype at)
    {
        if (!isTableName(at))
            return false;
        const QStringView table = m_tokens[at++].text;
        if (isWord(at, u"AS"))
            at += 2;
        if (!isSymbol(at, u"(", 0))
            return false;
        const qsizetype columnsEnd = closing(at);
        QList<QStringView> columns;
        for (const Range part : split({at + 1, columnsEnd}, 1)) {
            if (part.end - part.begin != 1 || m_tokens[part.begin].kind != Token::Word)
                return false;
            columns.append(m_tokens[part.begin].text);
        }
        at = columnsEnd + 1;
        if (isWord(at, u"WITH"))
            at = nextWord(at, 0, {u"SELECT"}, size());
        if (isWord(at, u"VALUES")) {
            ++at;
            while (isSymbol(at, u"(", 0)) {
                const qsizetype rowEnd = closing(at);
                if (!addRow(table, columns, split({at + 1, rowEnd}, 1)))
                    return false;
                at = rowEnd + 1;
                if (!isSymbol(at, u",", 0))
                    break;
                ++at;
            }
        } else if (isWord(at, u"SELECT")) {
            const qsizetype listEnd = nextWord(
                at + 1, 0, {u"FROM", u"WHERE", u"GROUP", u"ORDER", u"LIMIT", u"UNION", u"ON", u"RETURNING"}, size());
            if (!addRow(table, columns, split({at + 1, listEnd}, 0)))
                return false;
            at = listEnd;
        } else {
            return false;
        }
        const qsizetype doUpdate = nextWord(at, 0, {u"DO"}, size());
        if (isWord(doUpdate + 1, u"UPDATE"))
            return isWord(doUpdate + 2, u"SET") && readAssignments(table, doUpdate + 3);
        return true;
    }

    // "UPDATE table [[AS] alias] SET column = value, ... [FROM ...] [WHERE ...] [RETURNING ...]"
    bool readUpdate(qsizetype at)
    {
        // "UPDATE ONLY table" would read as a table named ONLY with an alias.
        if (!isTableName(at) || isWord(at, u"ONLY"))
            return false;
        const QStringView table = m_tokens[at++].text;
        if (isWord(at, u"AS"))
            ++at;
        if (!isWord(at, u"SET") && m_tokens.value(at).kind == Token::Word)
            ++at; // the alias
        return isWord(at, u"SET") && readAssignments(table, at + 1);
    }

    bool readAssignments(QStringView table, qsizetype at)
    {
        const qsizetype end = nextWord(at, 0, {u"FROM", u"WHERE", u"RETURNING"}, size());
        for (const Range part : split({at, end}, 0)) {
            if (part.end - part.begin < 3 || m_tokens[part.begin].kind != Token::Word
                || !isSymbol(part.begin + 1, u"=", 0))
                return false;
            addValue(table, m_tokens[part.begin].text, {part.begin + 2, part.end});
        }
        return true;
    }

    bool addRow(QStringView table, const QList<QStringView>& columns, const QList<Range>& values)
    {
        if (values.size() != columns.size())
            return false;
        for (qsizetype i = 0; i < values.size(); ++i)
            addValue(table, columns[i], values[i]);
        return true;
    }

    // Notes the placeholders whose values the column takes as they are, when it is numeric.
    void addValue(QStringView table, QStringView column, Range value)
    {
        if (const NumericColumn* numeric = findNumericColumn(table, column)) {
            for (const qsizetype placeholder : storedAsTheyAre(value))
                m_found.insert(m_tokens[placeholder].text.toString(), numeric);
        }
    }

    // The placeholders that the value may be as it is: ":x", "(:x)", "CAST(:x AS type)", ":x::type",
    // an argument of "coalesce(...)", the first of "nullif(...)", a result of "CASE ... END". A
    // placeholder inside any other expression ("price * :factor", "round(:x, 2)") is no value of
    // the column.
    QList<qsizetype> storedAsTheyAre(Range value) const
    {
        // Parentheses around the whole value change nothing.
        while (!value.isEmpty() && isSymbol(value.begin, u"(", m_tokens[value.begin].depth)
               && closing(value.begin) == value.end - 1)
            value = {value.begin + 1, value.end - 1};
        if (value.isEmpty())
            return {};
        const qsizetype first = value.begin;
        const int depth = m_tokens[first].depth;
        if (m_tokens[first].kind == Token::Placeholder && (value.end - first == 1 || isSymbol(first + 1, u"::", depth)))
            return {first};
        if (isSymbol(first + 1, u"(", depth) && closing(first + 1) == value.end - 1) {
            const Range inside{first + 2, value.end - 1};
            if (isWord(first, u"CAST"))
                return storedAsTheyAre({inside.begin, nextWord(inside.begin, depth + 1, {u"AS"}, inside.end)});
            if (isWord(first, u"NULLIF"))
                return storedAsTheyAre(split(inside, depth + 1).constFirst());
            if (isWord(first, u"COALESCE")) {
                QList<qsizetype> found;
                for (const Range argument : split(inside, depth + 1))
                    found += storedAsTheyAre(argument);
                return found;
            }
        }
        if (isWord(first, u"CASE") && isWord(value.end - 1, u"END"))
            return caseResults({first + 1, value.end - 1}, depth);
        return {};
    }

    // The placeholders of the results of "CASE ... END" (between its words): after each THEN and
    // after ELSE, up to the next word of the same CASE.
    QList<qsizetype> caseResults(Range body, int depth) const
    {
        QList<qsizetype> found;
        int nested = 0;
        qsizetype resultBegin = -1;
        for (qsizetype at = body.begin; at <= body.end; ++at) {
            const bool atEnd = at == body.end;
            if (!atEnd && m_tokens[at].depth != depth)
                continue;
            if (!atEnd && isWord(at, u"CASE")) {
                ++nested;
            } else if (!atEnd && nested > 0 && isWord(at, u"END")) {
                --nested;
            } else if (nested == 0 && (atEnd || isWord(at, u"WHEN") || isWord(at, u"THEN") || isWord(at, u"ELSE"))) {
                if (resultBegin >= 0)
                    found += storedAsTheyAre({resultBegin, at});
                resultBegin = !atEnd && (isWord(at, u"THEN") || isWord(at, u"ELSE")) ? at + 1 : -1;
            }
        }
        return found;
    }

    QList<Token> m_tokens;
    NumericPlaceholders m_found;
};

} // namespace

std::optional<NumericPlaceholders> numericPlaceholders(QStringView sql)
{
    // Most statements read; only those that write are taken apart.
    const QStringView first = firstWord(sql);
    for (const QStringView word : {u"INSERT", u"UPDATE", u"WITH"}) {
        if (first.compare(word, Qt::CaseInsensitive) == 0)
            return StatementReader(tokens(sql)).read();
    }
    return NumericPlaceholders();
}

} // namespace pelmora::db
