/*
 * Turns the text of a report template into a ReportTemplate, or throws a ReportError that carries
 * the report's name. The declaration block is read first, line by line, with words() splitting
 * each value and declare() storing it. Margins wait in a member until the page is known, and the
 * sections come after the declarations because group bands are checked against the declared
 * groups. Partials are then put into the bands, and the last step checks rules that span several
 * declarations.
 */
#include "reporting/TemplateParser.h"

#include "reporting/ReportError.h"

#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace pelmora::reporting {

namespace {

// Label stock is at most this many labels across or down a sheet.
constexpr int kMaxLabelsAcross = 1000;

const QRegularExpression kIdentifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
// The blanks around the name stay out of the capture, so "{{>  header }}" gives "header".
const QRegularExpression kPartialTag(QStringLiteral("\\{\\{>\\s*([^}]*?)\\s*\\}\\}"));
// Captures the band's name and an optional single digit: "<!-- group-header 2 -->" gives
// "group-header" and "2". An HTML comment with another name is no marker and stays part of its
// section's content.
const QRegularExpression kSectionMarker(QStringLiteral(
    "<!--\\s*(page-header|page-footer|report-header|table-header|group-header|group-footer|row|report-footer|query)(?:\\s+(\\d))?\\s*-->"));

// Words match in lower case only. An unknown word gives nullopt, which declare() reports along
// with the list of accepted words.
std::optional<ColumnFormat::Kind> formatKind(const QString& word)
{
    static const QList<std::pair<QString, ColumnFormat::Kind>> kinds = {
        {QStringLiteral("text"), ColumnFormat::Kind::Text},
        {QStringLiteral("trim"), ColumnFormat::Kind::Trim},
        {QStringLiteral("lines"), ColumnFormat::Kind::Lines},
        {QStringLiteral("number"), ColumnFormat::Kind::Number},
        {QStringLiteral("date"), ColumnFormat::Kind::Date},
        {QStringLiteral("datetime"), ColumnFormat::Kind::DateTime},
        {QStringLiteral("flag"), ColumnFormat::Kind::Flag},
    };
    for (const auto& [name, kind] : kinds) {
        if (name == word)
            return kind;
    }
    return std::nullopt;
}

std::optional<TotalFunction> totalFunction(const QString& word)
{
    if (word == QLatin1String("count"))
        return TotalFunction::Count;
    if (word == QLatin1String("distinct"))
        return TotalFunction::DistinctCount;
    if (word == QLatin1String("sum"))
        return TotalFunction::Sum;
    if (word == QLatin1String("avg"))
        return TotalFunction::Average;
    return std::nullopt;
}

// The named sizes match in any case; anything else must be two numbers around a lower-case x, so
// "100x62.5" is 100 mm wide and 62.5 mm high.
std::optional<QPageSize> pageSize(const QString& word)
{
    if (word.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (word.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A5);
    if (word.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    const QStringList parts = word.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = false;
    if (parts.size() == 2) {
        const double w = parts[0].toDouble(&okW);
        const double h = parts[1].toDouble(&okH);
        if (okW && okH && w > 0 && h > 0 && qIsFinite(w) && qIsFinite(h))
            return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    }
    return std::nullopt;
}

} // namespace

// Quotes switch blanks from separators to text and are themselves dropped, even in the middle of a
// word: head text "UNIT LISTING" gives three words, and a"b c"d gives the single word ab cd.
QStringList TemplateParser::words(const QString& text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // A quote begins a word even if nothing follows it, so "" yields an empty word.
            // Without this an empty default could not hold its place before a pattern.
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                out << current;
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        out << current;
    return out;
}

bool TemplateParser::isIdentifier(const QString& text)
{
    return kIdentifier.match(text).hasMatch();
}

// Never returns, and the callers depend on that: they use optionals and list elements right after
// a failed test would have ended here.
void TemplateParser::fail(const QString& problem) const
{
    throw ReportError(m_reportName, problem);
}

// Checks a name and returns it in lower case, so "source: Unit" is stored as "unit". Callers that
// must keep the spelling use only the check.
QString TemplateParser::identifier(const QString& text, const QString& what) const
{
    if (!isIdentifier(text))
        fail(QStringLiteral("%1 \"%2\" is not a plain name").arg(what, text));
    return text.toLower();
}

// The order of the steps matters. Margins need the final page size and orientation, sections need
// the number of groups, partials need both the bands and the partial declarations, and check()
// needs the query section.
ReportTemplate TemplateParser::parse(const QString& text, const QString& folder,
                                     const ReportTemplate::PartialReader& readPartial)
{
    static const QString open = QStringLiteral("<!--report");
    const QString trimmed = text.trimmed();
    // The first "-->" closes the block, so no declaration value can contain one.
    const qsizetype end = trimmed.indexOf(QLatin1String("-->"));
    if (!trimmed.startsWith(open) || end < 0)
        fail(QStringLiteral("the template does not begin with its declaration block"));

    ReportTemplate t;
    t.name = m_reportName;
    t.folder = folder;
    const QString block = trimmed.mid(open.size(), end - open.size());
    // Trimming each line also removes the CR of files with CR/LF line ends.
    for (const QString& rawLine : block.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first colon divides, so a pattern such as "dd-mm-yyyy hh:nn" stays whole in the
        // value. A line that begins with a colon has no name and is refused too.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            fail(QStringLiteral("declaration \"%1\" has no \"name: value\" form").arg(line));
        declare(t, line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
    applyMargins(t);
    readSections(t, trimmed.mid(end + 3));
    insertPartials(t, readPartial);
    check(t);
    return t;
}

// Shared by param and field. The name is taken as written; a caller that needs a plain name checks
// it itself.
ValueDeclaration TemplateParser::valueDeclaration(const QStringList& w, const QString& key) const
{
    if (w.size() < 2 || w.size() > 4)
        fail(QStringLiteral("%1 needs a name, a type and optionally a default and a pattern").arg(key));
    ValueDeclaration d;
    d.name = w[0];
    const auto type = valueTypeFromName(w[1]);
    if (!type)
        fail(QStringLiteral("%1 %2 has the unknown type \"%3\"").arg(key, d.name, w[1]));
    d.type = *type;
    // An empty default counts only for text, where it is the empty string. For other types it is
    // skipped, so a field can have a pattern without a default: with when date "" "dd-mm-yyyy" the
    // default is left unset and the fourth word still becomes the pattern. A default that is given
    // must convert to the declared type.
    if (w.size() >= 3 && !(w[2].isEmpty() && d.type != ValueType::Text)) {
        const auto value = toValueType(w[2], d.type);
        if (!value)
            fail(QStringLiteral("%1 %2: \"%3\" is not a %4").arg(key, d.name, w[2], valueTypeName(d.type)));
        d.defaultValue = *value;
    }
    if (w.size() == 4)
        d.pattern = w[3];
    return d;
}

// Handles one declaration line; keys match exactly, in lower case. Keys that add to a list keep
// the order of their lines, which for groups is the nesting, outermost first.
void TemplateParser::declare(ReportTemplate& t, const QString& key, const QString& value)
{
    const QStringList w = words(value);
    if (key == QLatin1String("source")) {
        // The word query is special only when a name follows it. "source: query" alone is one word
        // and names a table or view called query.
        if (w.size() == 2 && w[0] == QLatin1String("query")) {
            t.sourceIsQuery = true;
            t.source = identifier(w[1], QStringLiteral("query name"));
        } else if (w.size() == 1) {
            t.source = identifier(w[0], QStringLiteral("source"));
        } else {
            fail(QStringLiteral("source names one table or view, or \"query NAME\""));
        }
    } else if (key == QLatin1String("param")) {
        ValueDeclaration d = valueDeclaration(w, key);
        // Called for the check alone: the lower-case result is dropped, and the parameter keeps
        // its spelling.
        identifier(d.name, QStringLiteral("parameter"));
        t.parameters << d;
    } else if (key == QLatin1String("field")) {
        t.fields << valueDeclaration(w, key);
    } else if (key == QLatin1String("format")) {
        if (w.size() < 2 || w.size() > 3 || !formatKind(w[1]))
            fail(QStringLiteral("format needs a column and one of text, trim, lines, number, date, datetime, flag"));
        // value(2) gives an empty pattern when the third word is left out.
        t.formats << ColumnFormat{identifier(w[0], QStringLiteral("column")), *formatKind(w[1]), w.value(2)};
    } else if (key == QLatin1String("sort")) {
        // The commas are split off before the words, so "code, name desc" gives code ascending and
        // name descending. Nothing at all between two commas is skipped, but a part of blanks has
        // no words and fails.
        for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList k = words(part);
            if (k.isEmpty() || k.size() > 2
                || (k.size() == 2 && k[1] != QLatin1String("asc") && k[1] != QLatin1String("desc")))
                fail(QStringLiteral("sort \"%1\" is not \"column [asc|desc]\"").arg(part.trimmed()));
            t.sort << SortKey{identifier(k[0], QStringLiteral("sort column")), k.value(1) == QLatin1String("desc")};
        }
    } else if (key == QLatin1String("group")) {
        if (w.isEmpty() || w.size() > 2 || (w.size() == 2 && w[1] != QLatin1String("page-break")))
            fail(QStringLiteral("group needs a column and optionally page-break"));
        // readSections() uses the group's level as an index into the band arrays, so the number of
        // groups must not pass kMaxGroups.
        if (t.groups.size() == ReportTemplate::kMaxGroups)
            fail(QStringLiteral("more than three groups"));
        t.groups << GroupDeclaration{identifier(w[0], QStringLiteral("group column")), w.size() == 2};
    } else if (key == QLatin1String("total")) {
        if (w.size() < 3 || w.size() > 4 || !totalFunction(w[1]))
            fail(QStringLiteral("total needs a name, one of count, distinct, sum, avg, and a column"));
        // The "*" of a plain count is not a plain name and would fail in identifier().
        const QString column = w[2] == QLatin1String("*") ? w[2] : identifier(w[2], QStringLiteral("total column"));
        t.totals << TotalDeclaration{w[0], *totalFunction(w[1]), column, w.value(3)};
    } else if (key == QLatin1String("page")) {
        // An empty value gives an empty word here, which is no page size, so it ends in the same
        // error as a wrong one. A missing orientation means portrait.
        const auto size = pageSize(w.value(0));
        const QString orientation = w.value(1, QStringLiteral("portrait"));
        if (!size || w.size() > 2
            || (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape")))
            fail(QStringLiteral("page needs a size (A4, A5, Letter, WIDTHxHEIGHT in mm) and portrait or landscape"));
        t.page.setPageSize(*size);
        t.page.setOrientation(orientation == QLatin1String("landscape") ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
    } else if (key == QLatin1String("margins")) {
        QList<double> mm;
        for (const QString& word : w) {
            bool ok = false;
            mm << word.toDouble(&ok);
            if (!ok || !qIsFinite(mm.last()) || mm.last() < 0)
                fail(QStringLiteral("margins are numbers of millimetres"));
        }
        // One number serves all four sides, so "margins: 15" equals "margins: 15 15 15 15". No
        // number, two or three fail in the next test.
        if (mm.size() == 1)
            mm = {mm[0], mm[0], mm[0], mm[0]};
        if (mm.size() != 4)
            fail(QStringLiteral("margins need one or four numbers (left top right bottom)"));
        // Checked against the page once every declaration is read: the page may come later.
        m_margins = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
    } else if (key == QLatin1String("labels")) {
        // All six values are read as doubles because sizes may have fractions, such as a height of
        // 33.9. The columns and rows are then tested for being whole, so that "2.5" is refused
        // rather than cut to 2.
        QList<double> n;
        for (const QString& word : w) {
            bool ok = false;
            n << word.toDouble(&ok);
            if (!ok || !qIsFinite(n.last()) || n.last() < 0)
                fail(QStringLiteral("labels are numbers"));
        }
        if (n.size() != 6)
            fail(QStringLiteral("labels need columns, rows, width, height, horizontal gap and vertical gap"));
        for (const double count : {n[0], n[1]}) {
            if (count != std::floor(count) || count < 1 || count > kMaxLabelsAcross)
                fail(
                    QStringLiteral("labels need whole numbers of columns and rows from 1 to %1").arg(kMaxLabelsAcross));
        }
        // Only the label itself must have an extent; the gaps may be 0, which the test above
        // already allows.
        if (n[2] <= 0 || n[3] <= 0)
            fail(QStringLiteral("labels need a width and a height greater than 0"));
        t.labels = LabelStock{int(n[0]), int(n[1]), n[2], n[3], n[4], n[5]};
    } else if (key == QLatin1String("watermark")) {
        if (w.size() != 1)
            fail(QStringLiteral("watermark names one formula field"));
        t.watermarkField = w[0];
    } else if (key == QLatin1String("export")) {
        if (w.size() != 1)
            fail(QStringLiteral("export names one column"));
        t.exportField = w[0];
    } else if (key == QLatin1String("font")) {
        bool ok = false;
        const double size = w.value(0).toDouble(&ok);
        if (!ok || size <= 0 || w.size() < 2)
            fail(QStringLiteral("font needs a point size and one or more families"));
        t.fontPointSize = size;
        t.fontFamilies = w.mid(1);
    } else if (key == QLatin1String("table")) {
        // Uses the raw value and not the words, since words() would drop the quotes around the
        // tag's attributes.
        if (!value.startsWith(QLatin1String("<table")))
            fail(QStringLiteral("table needs a <table ...> tag"));
        t.tableOpenTag = value;
    } else if (key == QLatin1String("subreport")) {
        // Two words declare a subreport with neither a link nor an inherited selection; a third or
        // fourth word is accepted only in the two forms tested here.
        SubreportDeclaration s;
        if (w.size() == 3 && w[2] == QLatin1String("inherit")) {
            s.inheritSelection = true;
        } else if (w.size() == 4 && w[2] == QLatin1String("link") && w[3].count(QLatin1Char('=')) == 1) {
            // The child's field stands left of the "=" and the parent's right. Exactly one "=" was
            // required above, and an empty side fails in identifier().
            s.childField = identifier(w[3].section(QLatin1Char('='), 0, 0), QStringLiteral("link field"));
            s.parentField = identifier(w[3].section(QLatin1Char('='), 1, 1), QStringLiteral("link field"));
        } else if (w.size() != 2) {
            fail(QStringLiteral(
                "subreport needs a name, a file name and optionally \"link CHILD=PARENT\" or \"inherit\""));
        }
        s.name = w[0];
        s.fileName = w[1];
        t.subreports << s;
    } else if (key == QLatin1String("partial")) {
        if (w.size() != 2 || !isIdentifier(w[0]) || w[1].isEmpty())
            fail(QStringLiteral("partial needs a plain name and a file of the report folder"));
        // insertPartials() looks partials up by name and takes the first match, so a second one of
        // the same name could never be used. Names are compared with their case.
        if (std::any_of(t.partials.cbegin(), t.partials.cend(),
                        [&](const PartialDeclaration& p) { return p.name == w[0]; }))
            fail(QStringLiteral("the partial %1 is declared twice").arg(w[0]));
        t.partials << PartialDeclaration{w[0], w[1]};
    } else {
        fail(QStringLiteral("unknown declaration \"%1\"").arg(key));
    }
}

// Cuts the body at the markers and stores each piece, trimmed, in its band or as the query text.
// Must run after the declarations, because it compares group levels with t.groups.
void TemplateParser::readSections(ReportTemplate& t, const QString& body)
{
    auto it = kSectionMarker.globalMatch(body);
    // Peeks without consuming the first marker, which the loop still needs. With no marker at all,
    // the whole body has to be blank.
    if (!body.left(it.hasNext() ? it.peekNext().capturedStart() : body.size()).trimmed().isEmpty())
        fail(QStringLiteral("text stands before the first section marker"));
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype start = m.capturedEnd();
        // A section has no closing marker: it runs to the next marker or to the end of the text.
        const qsizetype stop = it.hasNext() ? it.peekNext().capturedStart() : body.size();
        const QString content = body.mid(start, stop - start).trimmed();
        const QString kind = m.captured(1);
        const int level = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        const bool isGroupBand = kind.startsWith(QLatin1String("group-"));
        // Group bands need a level from 1 up and other bands must not have one, so "group-header"
        // without a number and "row 1" both fail. With one group declared, "group-footer 2" fails
        // as well. This keeps the index level - 1 within the declared groups.
        if (isGroupBand != (level > 0) || level > t.groups.size())
            fail(QStringLiteral("section %1 %2 has no matching group").arg(kind).arg(level));
        // The marker pattern admits no other names, so the final else can only be group-footer. A
        // marker that appears again replaces the earlier content of its band.
        QString* target = nullptr;
        if (kind == QLatin1String("page-header"))
            target = &t.bands.pageHeader;
        else if (kind == QLatin1String("page-footer"))
            target = &t.bands.pageFooter;
        else if (kind == QLatin1String("report-header"))
            target = &t.bands.reportHeader;
        else if (kind == QLatin1String("table-header"))
            target = &t.bands.tableHeader;
        else if (kind == QLatin1String("row"))
            target = &t.bands.row;
        else if (kind == QLatin1String("report-footer"))
            target = &t.bands.reportFooter;
        else if (kind == QLatin1String("query"))
            target = &t.querySql;
        else if (kind == QLatin1String("group-header"))
            target = &t.bands.groupHeader[level - 1];
        else
            target = &t.bands.groupFooter[level - 1];
        *target = content;
    }
}

// Replaces each partial tag in the bands with the text of its file. A partial that is declared but
// not named in a band is not read.
void TemplateParser::insertPartials(ReportTemplate& t, const ReportTemplate::PartialReader& readPartial) const
{
    // Holds the texts already read, so a partial used in several bands is read and tested once.
    QHash<QString, QString> texts;
    auto textOf = [&](const QString& name) {
        const auto known = texts.constFind(name);
        if (known != texts.constEnd())
            return *known;
        const auto declared = std::find_if(t.partials.cbegin(), t.partials.cend(),
                                           [&](const PartialDeclaration& p) { return p.name == name; });
        if (declared == t.partials.cend())
            fail(QStringLiteral("the partial %1 is not declared").arg(name));
        // The reader is needed only when a band really names a partial; templates without tags
        // parse without one.
        if (!readPartial)
            fail(QStringLiteral("the partial %1 cannot be read without the report folder").arg(name));
        const QString text = readPartial(declared->fileName).trimmed();
        // Inserted text is not searched again, so a tag inside a partial would reach the report as
        // plain characters. It is refused instead.
        if (kPartialTag.match(text).hasMatch())
            fail(QStringLiteral("the partial %1 names another partial; partials do not nest").arg(name));
        return *texts.insert(name, text);
    };

    ReportBands& b = t.bands;
    // The query section is not in the list, so a tag in it is left as it stands.
    QList<QString*> bands = {&b.pageHeader, &b.pageFooter, &b.reportHeader, &b.tableHeader, &b.row, &b.reportFooter};
    for (int level = 0; level < ReportTemplate::kMaxGroups; ++level)
        bands << &b.groupHeader[level] << &b.groupFooter[level];
    // Builds the new text beside the old one, since the match positions refer to the old. With h
    // standing for X, "A{{> h}}B" first adds "A" and "X" and sets done to 8; the rest, "B",
    // follows after the loop.
    for (QString* band : std::as_const(bands)) {
        QString expanded;
        qsizetype done = 0;
        for (auto it = kPartialTag.globalMatch(*band); it.hasNext();) {
            const auto m = it.next();
            expanded += band->mid(done, m.capturedStart() - done) + textOf(m.captured(1));
            done = m.capturedEnd();
        }
        *band = expanded + band->mid(done);
    }
}

// Does nothing when no margins were declared, which leaves those the template's page already has.
void TemplateParser::applyMargins(ReportTemplate& t) const
{
    if (!m_margins)
        return;
    // The full rectangle follows the orientation: left and right margins of 110 mm each take 220
    // mm, which fits A4 landscape (297 mm wide) but not portrait (210 mm).
    const QSizeF page = t.page.fullRect(QPageLayout::Millimeter).size();
    if (m_margins->left() + m_margins->right() >= page.width()
        || m_margins->top() + m_margins->bottom() >= page.height())
        fail(QStringLiteral("the margins leave no room on a page of %1 x %2 mm").arg(page.width()).arg(page.height()));
    // setMargins() can refuse margins below the page's minimum, so the minimum is set to zero
    // first.
    t.page.setMinimumMargins(QMarginsF());
    t.page.setMargins(*m_margins);
}

// Holds the rules that no single line can settle, so the declarations may come in any order. A
// query source and a query section need each other: either one alone is an error.
void TemplateParser::check(const ReportTemplate& t) const
{
    if (t.source.isEmpty())
        fail(QStringLiteral("the template declares no source"));
    if (t.sourceIsQuery && t.querySql.isEmpty())
        fail(QStringLiteral("the query source %1 has no query section").arg(t.source));
    if (!t.sourceIsQuery && !t.querySql.isEmpty())
        fail(QStringLiteral("a query section needs \"source: query NAME\""));
    if (!t.watermarkField.isEmpty() && !t.field(t.watermarkField))
        fail(QStringLiteral("the watermark field %1 is not declared").arg(t.watermarkField));
}

} // namespace pelmora::reporting
