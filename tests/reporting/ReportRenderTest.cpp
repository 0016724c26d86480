/*
 * Checks the path of a report from template to output: a test writes a template into the temporary
 * folder, opens it by its .rpt name, sets selections, formula fields or parameters, and renders
 * it. Most results are compared as the text form of the pages, where a heading line starts each
 * page and " | " parts the cells. Where placement or fonts matter, the tests look at the laid-out
 * blocks or export a PDF and read it with command-line tools. Template faults are expected as a
 * ReportError when the report is opened, wrong values for fields and parameters when they are set.
 */
#include "ReportFixture.h"

#include "db/Query.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportError.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

// The same total names serve in both footers: in the group footer they cover that group's rows, in
// the report footer all rows. The part between {{#note?}} and {{/note?}} shows only for a row that
// has a note.
const QString kGrouped = QStringLiteral(R"(<!--report
source: view_rep_sample
group: customer
sort: sample_no desc
format: price number "#,##0.00"
total: n count *
total: amount sum price "#,##0.00"
total: notes count note
total: customers distinct customer
total: average avg qty "0.##"
-->
<!--report-header-->
<p>Selected: {{criteria}}</p>
<!--group-header 1-->
<p>Customer: {{customer}}</p>
<!--row-->
<tr><td>{{rownum}}</td><td>{{sample_no}}</td><td>{{price}}</td><td>{{#note?}}note {{note}}{{/note?}}</td></tr>
<!--group-footer 1-->
<p>{{customer}}: {{total.n}} rows, {{total.amount}}, {{total.notes}} notes</p>
<!--report-footer-->
<p>All: {{total.n}} rows, {{total.amount}}, {{total.customers}} customers, average {{total.average}}</p>
)");

// The extra declarations go on lines of their own inside the block, without a trailing newline;
// several are parted by "\n". With none given, a blank line stays there.
QString listing(const QString& extraDeclarations = {})
{
    return QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\n%1\n-->\n"
                          "<!--page-header-->\n<p>Listing</p>\n"
                          "<!--table-header-->\n<tr><th>No</th><th>Customer</th></tr>\n"
                          "<!--row-->\n<tr><td>{{sample_no}}</td><td>{{customer}}</td></tr>\n"
                          "<!--page-footer-->\n<p>Page {{page}} of {{pages}}</p>\n")
        .arg(extraDeclarations);
}

// The box is in the coordinates of the word's own page, with y growing downwards. The page itself
// is not recorded, so boxes can be compared only where the PDF has a single page.
struct WordBox {
    QString text;
    QRectF box;
};

// The words of a PDF with their boxes (pdftotext -bbox), page after page.
QList<WordBox> pdfWords(const QString& path)
{
    // If the tool gives no output, the list stays empty; the caller notices this because the word
    // it looks for is not found.
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    extract.waitForFinished(30000);
    // Groups 1 to 4 are the left, top, right and bottom edges, group 5 the word. Being static, the
    // expression is compiled once.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<WordBox> words;
    for (auto it = word.globalMatch(QString::fromUtf8(extract.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return words;
}

// Splitting at the heading lines leaves an empty part before the first one; dropping it makes
// pages[0] the text of page 1. A page without text would be dropped too, so the number of parts
// can be smaller than the page count.
QStringList pagesOf(const QString& text)
{
    QStringList pages =
        text.split(QRegularExpression(QStringLiteral("=== page \\d+ of \\d+ ===\\n")), Qt::SkipEmptyParts);
    return pages;
}

} // namespace

class ReportRenderTest : public ReportFixture {};

TEST_F(ReportRenderTest, GroupsWithHeadersFootersAndTotals)
{
    writeTemplate(QStringLiteral("grouped.html"), kGrouped);
    auto report = open(QStringLiteral("grouped.rpt"));
    // This leaves out row 4, whose qty is 0, and is what {{criteria}} prints in the report header.
    report->setSelection(Selection::field("view_rep_sample.qty").ge(1));
    const QString text = report->render().text();
    // Within Alpha Foods the descending sort puts 57-00002 first, and rownum runs on across
    // groups. The amounts add up as 12.50 + 3.25 = 15.75, then + 100.00 = 115.75; the average is
    // (10 + 5 + 7) / 3 = 7.33. Row 57-00001 has no note, so its empty last cell leaves no trailing
    // separator.
    EXPECT_EQ(text.toStdString(), "=== page 1 of 1 ===\n"
                                  "Selected: {view_rep_sample.qty} >= 1\n"
                                  "Customer: Alpha Foods\n"
                                  "1 | 57-00002 | 3.25 | note rush\n"
                                  "2 | 57-00001 | 12.50\n"
                                  "Alpha Foods: 2 rows, 15.75, 1 notes\n"
                                  "Customer: บริษัท ข้าวไทย\n"
                                  "3 | 57-00003 | 100.00 | note o'k\n"
                                  "บริษัท ข้าวไทย: 1 rows, 100.00, 1 notes\n"
                                  "All: 3 rows, 115.75, 2 customers, average 7.33\n");
}

TEST_F(ReportRenderTest, LongListingRepeatsTableHeaderAndNumbersPages)
{
    // With the four rows of the fixture this makes 154, enough for at least three pages.
    addRows(150);
    writeTemplate(QStringLiteral("Master/listing.html"), listing());
    const RenderedReport rendered = open(QStringLiteral("Master\\listing.rpt"))->render();
    ASSERT_GE(rendered.pageCount(), 3);
    const QStringList pages = pagesOf(rendered.text());
    // Ensures that no page was lost in the split, since the loop below numbers the pages by their
    // index.
    ASSERT_EQ(pages.size(), rendered.pageCount());
    QStringList rowsSeen;
    for (int i = 0; i < pages.size(); ++i) {
        const QStringList lines = pages[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(0), QStringLiteral("Listing")) << i;
        EXPECT_EQ(lines.value(1), QStringLiteral("No | Customer")) << i;
        EXPECT_EQ(lines.last(), QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())) << i;
        // Leaves out the two heading lines and the footer: of 53 lines, mid(2, 50) keeps the 50
        // rows. section() then takes the sample number before the first separator.
        for (const QString& line : lines.mid(2, lines.size() - 3))
            rowsSeen << line.section(QLatin1String(" | "), 0, 0);
    }
    EXPECT_EQ(rowsSeen.size(), 154);
    EXPECT_EQ(rowsSeen.first(), QStringLiteral("57-00001"));
    EXPECT_EQ(rowsSeen.last(), QStringLiteral("57-00154"));
    // 154 lines seen and 154 different numbers together mean that no row was dropped or repeated
    // at a page break.
    EXPECT_EQ(QSet<QString>(rowsSeen.begin(), rowsSeen.end()).size(), 154);
}

TEST_F(ReportRenderTest, GroupPageBreakStartsEachGroupOnANewPage)
{
    writeTemplate(QStringLiteral("break.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\ngroup: customer page-break\nsort: id\n-->\n"
                                 "<!--group-header 1-->\n<p>{{customer}}</p>\n<!--row-->\n<p>{{sample_no}}</p>\n"));
    const RenderedReport rendered = open(QStringLiteral("break.rpt"))->render();
    // Three customers give three pages, so the first group causes no break before itself.
    EXPECT_EQ(rendered.pageCount(), 3);
    // Groups come in customer order ahead of the sort by id: Beta_Trade, row 4, gets page 2
    // although the Thai customer has the lower id 3.
    EXPECT_TRUE(pagesOf(rendered.text()).value(1).startsWith(QStringLiteral("Beta_Trade\n57-00004")));
}

TEST_F(ReportRenderTest, BandsAskingForAPageBreakStartOrEndAPage)
{
    // The break after "Scope" sends the rows to page 2, and the break before the footer's table
    // sends "Terms" to page 3. One is asked for by the last element of its band, the other by the
    // first.
    writeTemplate(
        QStringLiteral("breaks.html"),
        QStringLiteral(
            "<!--report\nsource: view_rep_sample\nsort: id\n-->\n"
            "<!--report-header-->\n<p>Intro</p>\n<p style=\"page-break-after: always\">Scope</p>\n"
            "<!--row-->\n<tr><td>{{sample_no}}</td></tr>\n"
            "<!--report-footer-->\n<table style=\"page-break-before: always\"><tr><td>Terms</td></tr></table>\n"
            "<!--page-footer-->\n<p>Page {{page}} of {{pages}}</p>\n"));
    EXPECT_EQ(open(QStringLiteral("breaks.rpt"))->render().text().toStdString(),
              "=== page 1 of 3 ===\nIntro\nScope\nPage 1 of 3\n"
              "=== page 2 of 3 ===\n57-00001\n57-00002\n57-00003\n57-00004\nPage 2 of 3\n"
              "=== page 3 of 3 ===\nTerms\nPage 3 of 3\n");
}

TEST_F(ReportRenderTest, FormulaFieldsAreTypedEscapedAndDefaulted)
{
    // "Sample No" is quoted because the name contains a space. The fields cover a default in
    // quotes, no default, an empty default with a date format, and a number.
    writeTemplate(QStringLiteral("Job Summary.html"), QStringLiteral(R"(<!--report
source: view_rep_sample
field: "Sample No" text "none"
field: head text
field: printed date "" "mmmm dd, yyyy"
field: copies integer 1
field: remark text
-->
<!--report-header-->
<p>{{formula.Sample No}}|{{formula.head}}|{{formula.printed}}|{{formula.copies}}|{{formula.remark}}</p>
)"));
    auto report = open(QStringLiteral("Job Summary.rpt"));
    // Entry 0 is the page heading, so value(1) is the first line of the body. A field without a
    // default, or with an empty one, prints nothing between its bars.
    EXPECT_EQ(report->render().text().split(QLatin1Char('\n')).value(1).toStdString(), "none|||1|");
    // If the value went in as markup, its tags would be missing from the text; they must come out
    // as typed.
    report->setFormula(QStringLiteral("head"), QStringLiteral("<b>A & B</b>"));
    report->setFormula(QStringLiteral("printed"), QDate(2015, 1, 5));
    report->setFormula(QStringLiteral("copies"), QStringLiteral("3"));
    // #NS# becomes a line break in the output, which is why the check below takes two lines and
    // joins them with a slash.
    report->setFormula(QStringLiteral("remark"), QStringLiteral("one#NS#two"));
    EXPECT_EQ(report->render().text().split(QLatin1Char('\n')).mid(1, 2).join(QLatin1Char('/')).toStdString(),
              "none|<b>A & B</b>|January 05, 2015|3|one/two");
    // An integer field takes the string "3" but not "three". Field names are matched by case, so
    // "Sample no" is not the declared "Sample No".
    EXPECT_THROW(report->setFormula(QStringLiteral("copies"), QStringLiteral("three")), ReportError);
    EXPECT_THROW(report->setFormula(QStringLiteral("Sample no"), QStringLiteral("x")), ReportError);
}

TEST_F(ReportRenderTest, FaultsAreErrorsNamingTheReport)
{
    // The problem is a fragment that the error must contain, so that a case cannot pass on an
    // error of another kind. In the margins case the two margins of 60 need 120 where the page has
    // 100.
    const struct {
        const char* name;
        QString text;
        const char* problem;
    } cases[] = {
        {"unknown field", QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--row-->\n<p>{{nothing}}</p>"),
         "nothing"},
        {"unknown formula",
         QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--row-->\n<p>{{formula.x}}</p>"), "formula.x"},
        {"unknown source", QStringLiteral("<!--report\nsource: no_such_view\n-->"), "no_such_view"},
        {"unknown sort column", QStringLiteral("<!--report\nsource: view_rep_sample\nsort: nope\n-->"), "nope"},
        {"source that is not a name", QStringLiteral("<!--report\nsource: unit;drop\n-->"), "not a plain name"},
        {"no declaration block", QStringLiteral("<p>hello</p>"), "declaration block"},
        {"bad tag", QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--row-->\n{{#qty}}"), "band"},
        {"labels beyond a sheet",
         QStringLiteral("<!--report\nsource: view_rep_sample\nlabels: 65536 65536 0.01 0.01 0 0\n-->"),
         "from 1 to 1000"},
        {"labels of no size", QStringLiteral("<!--report\nsource: view_rep_sample\nlabels: 3 8 0 33.9 2.5 0\n-->"),
         "greater than 0"},
        {"margins wider than the page",
         QStringLiteral("<!--report\nsource: view_rep_sample\nmargins: 60 10 60 10\npage: 100x100\n-->"),
         "leave no room"},
    };
    // Every case overwrites the same file, so each open has to read the template afresh.
    for (const auto& c : cases) {
        writeTemplate(QStringLiteral("bad.html"), c.text);
        try {
            // Opening alone must report the fault; nothing is rendered here.
            open(QStringLiteral("bad.rpt"));
            ADD_FAILURE() << c.name;
        } catch (const ReportError& e) {
            // The error keeps the name that the caller asked for, not the name of the .html file.
            EXPECT_EQ(e.reportName(), QStringLiteral("bad.rpt")) << c.name;
            EXPECT_TRUE(e.problem().contains(QLatin1String(c.problem))) << c.name << ": " << e.text().toStdString();
        }
    }
    try {
        open(QStringLiteral("Master\\missing.rpt"));
        ADD_FAILURE();
    } catch (const ReportError& e) {
        // The full text puts "Report", the name as asked for and a colon before the problem.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Report Master\\missing.rpt: the template")))
            << e.text().toStdString();
    }
    EXPECT_THROW(open(QStringLiteral("..\\outside.rpt")), ReportError);

    // A template reached through a symbolic link, to the file or to a folder, lies where the link leads.
    QTemporaryDir outside;
    QFile elsewhere(outside.filePath(QStringLiteral("elsewhere.html")));
    // The content is a valid declaration, so the refusals below cannot come from the template's
    // text. Closing the file writes it out before a report is opened through the links.
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    elsewhere.write("<!--report\nsource: view_rep_sample\n-->\n");
    elsewhere.close();
    ASSERT_TRUE(QFile::link(elsewhere.fileName(), folder.filePath(QStringLiteral("linked.html"))));
    ASSERT_TRUE(QFile::link(outside.path(), folder.filePath(QStringLiteral("Outside"))));
    EXPECT_THROW(open(QStringLiteral("linked.rpt")), ReportError);
    EXPECT_THROW(open(QStringLiteral("Outside\\elsewhere.rpt")), ReportError);
}

TEST_F(ReportRenderTest, WatermarkWhenTheFieldAsksForIt)
{
    writeTemplate(QStringLiteral("draft.html"), listing(QStringLiteral("field: draft text N\nwatermark: draft")));
    auto report = open(QStringLiteral("draft.rpt"));
    // The default N means no watermark and Y gives the word DRAFT; other text, such as COPY below,
    // is printed as the watermark itself.
    EXPECT_FALSE(report->render().text().contains(QStringLiteral("[watermark")));
    report->setFormula(QStringLiteral("draft"), QStringLiteral("Y"));
    EXPECT_TRUE(report->render().text().contains(QStringLiteral("[watermark: DRAFT]")));
    report->setFormula(QStringLiteral("draft"), QStringLiteral("COPY"));
    EXPECT_EQ(report->render().watermark(), QStringLiteral("COPY"));
}

TEST_F(ReportRenderTest, LinkedAndInheritingSubreports)
{
    writeTemplate(QStringLiteral("Sub/notes.html"),
                  QStringLiteral("<!--report\nsource: rep_sample\nsort: id\n-->\n<!--row-->\n<p>  note {{note}}</p>"));
    writeTemplate(
        QStringLiteral("Sub/count.html"),
        QStringLiteral(
            "<!--report\nsource: rep_sample\ntotal: n count *\n-->\n<!--report-footer-->\n<p>count {{total.n}}</p>"));
    // The notes subreport is linked by id, so it runs after each parent row for that row's id. The
    // count subreport inherits the parent's selection and prints once, after the rows.
    writeTemplate(
        QStringLiteral("parent.html"),
        QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\nsubreport: notes \"Sub\\notes.rpt\" link id=id\n"
                       "subreport: count \"Sub\\count.rpt\" inherit\n-->\n<!--row-->\n<p>{{sample_no}}</p>"));
    auto report = open(QStringLiteral("parent.rpt"));
    report->setSelection(Selection::field("view_rep_sample.qty").gt(4));
    // This selection belongs to the subreport and comes on top of the link. Row 1 has no note, so
    // nothing is printed under 57-00001.
    report->subreport(QStringLiteral("notes")).setSelection(Selection::field("note").notNull());
    // The parent keeps quantities 10, 5 and 7 and leaves out 0. The inherited condition names the
    // parent's view but also works on the subreport's own source, hence the count of 3.
    EXPECT_EQ(report->render().text().toStdString(),
              "=== page 1 of 1 ===\n57-00001\n57-00002\nnote rush\n57-00003\nnote o'k\ncount 3\n");
    EXPECT_THROW(report->subreport(QStringLiteral("other")), ReportError);
}

TEST_F(ReportRenderTest, ThePageHeaderShowsTheParentsRowOverASubreportsLines)
{
    // The parent has no row band, so the body holds only the subreport's lines. The page header
    // still has to take sample_no from the parent's record, as its template declares no such field
    // in the subreport.
    writeTemplate(QStringLiteral("Sub/lines.html"),
                  QStringLiteral("<!--report\nsource: rep_sample\nsort: id\n-->\n<!--row-->\n<p>line {{id}}</p>"));
    writeTemplate(
        QStringLiteral("head.html"),
        QStringLiteral(
            "<!--report\nsource: view_rep_sample\nfield: head text LIST\nsubreport: lines \"Sub\\lines.rpt\" link id=id\n-->\n"
            "<!--page-header-->\n<p>{{formula.head}} of {{sample_no}}</p>\n"));
    auto report = open(QStringLiteral("head.rpt"));
    report->setSelection(Selection::field("view_rep_sample.id").eq(2));
    EXPECT_EQ(report->render().text().toStdString(), "=== page 1 of 1 ===\nLIST of 57-00002\nline 2\n");
}

// An export proposes the export column's value of the first record as the file name, written so
// that it names a file of the chosen folder; without a value, the template's name.
TEST_F(ReportRenderTest, AnExportIsNamedByTheExportColumnOfTheFirstRecord)
{
    writeTemplate(QStringLiteral("numbered.html"), listing(QStringLiteral("export: sample_no")));
    auto numbered = open(QStringLiteral("numbered.rpt"));
    numbered->setSelection(Selection::field("id").ge(2));
    EXPECT_EQ(numbered->render().exportFileName(), "57-00002.pdf");
    // No row has an id of 9 or more, so there is no first record to take a value from and the
    // template's name is used.
    numbered->setSelection(Selection::field("id").ge(9));
    EXPECT_EQ(numbered->render().exportFileName(), "numbered.pdf");
    writeTemplate(QStringLiteral("plain.html"), listing());
    EXPECT_EQ(open(QStringLiteral("plain.rpt"))->render().exportFileName(), "plain.pdf");
    // Slash, backslash and colon each turn into a hyphen, so the leading ".." no longer stands as
    // a path part of its own.
    EXPECT_EQ(RenderedReport(QStringLiteral("Sub\\cert.rpt"), {}, {}, {}, 0, QStringLiteral("../62-00001/01 a\\b:c"))
                  .exportFileName(),
              "..-62-00001-01 a-b-c.pdf");
    // Without a value the name is the last part of the report path, with .rpt replaced by .pdf.
    EXPECT_EQ(RenderedReport(QStringLiteral("Sub\\cert.rpt"), {}, {}, {}, 0).exportFileName(), "cert.pdf");

    // A column that the source does not have is refused on opening, before there is an export to
    // name.
    writeTemplate(QStringLiteral("bad.html"), listing(QStringLiteral("export: nothing")));
    EXPECT_THROW(open(QStringLiteral("bad.rpt")), ReportError);
}

TEST_F(ReportRenderTest, ReportHeaderShowsTheFirstRecord)
{
    writeTemplate(QStringLiteral("first.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\n-->\n"
                                 "<!--report-header-->\n<p>For {{customer}}</p>\n<!--row-->\n<p>{{sample_no}}</p>\n"));
    auto report = open(QStringLiteral("first.rpt"));
    // The header is printed ahead of the rows, so its record must be the first one after selection
    // and sorting: row 3, not row 1 of the table.
    report->setSelection(Selection::field("id").ge(3));
    EXPECT_EQ(report->render().text().toStdString(), "=== page 1 of 1 ===\nFor บริษัท ข้าวไทย\n57-00003\n57-00004\n");
}

// Bands of several templates share the text of a partial file; its tags are checked like the
// band's own.
TEST_F(ReportRenderTest, PartialsAreWrittenIntoTheBandsThatNameThem)
{
    writeTemplate(QStringLiteral("Shared/head.html"), QStringLiteral("<p>{{formula.head}} from {{sample_no}}</p>\n"));
    // This partial opens a table row that the band closes, so a partial need not be complete
    // markup by itself.
    writeTemplate(QStringLiteral("Shared/cells.html"), QStringLiteral("<tr><td>{{sample_no}}</td>"));
    // The two declarations differ on purpose: a plain path with a slash, and a quoted one with a
    // backslash. The tags below likewise come with and without a space after ">".
    const QString declarations =
        QStringLiteral("source: view_rep_sample\nsort: id\nfield: head text LIST\n"
                       "partial: head Shared/head.html\npartial: cells \"Shared\\cells.html\"\n");
    writeTemplate(QStringLiteral("parts.html"), QStringLiteral("<!--report\n%1-->\n<!--page-header-->\n{{> head}}\n"
                                                               "<!--row-->\n{{>cells}}<td>{{customer}}</td></tr>\n")
                                                    .arg(declarations));
    auto report = open(QStringLiteral("parts.rpt"));
    report->setSelection(Selection::field("id").le(2));
    EXPECT_EQ(report->render().text().toStdString(),
              "=== page 1 of 1 ===\nLIST from 57-00001\n57-00001 | Alpha Foods\n57-00002 | Alpha Foods\n");

    writeTemplate(QStringLiteral("Shared/nested.html"), QStringLiteral("<p>{{> head}}</p>"));
    writeTemplate(QStringLiteral("Shared/wrong.html"), QStringLiteral("<p>{{nothing}}</p>"));
    // The declarations above go into each of these templates too, so the name head is already
    // taken in the last case.
    const struct {
        const char* name;
        QString declaration;
        QString band;
        const char* problem;
    } cases[] = {
        {"undeclared", {}, QStringLiteral("{{> other}}"), "partial other is not declared"},
        {"missing file", QStringLiteral("partial: gone Shared/gone.html"), QStringLiteral("{{> gone}}"),
         "cannot be opened"},
        {"outside the folder", QStringLiteral("partial: up ../head.html"), QStringLiteral("{{> up}}"),
         "outside the report folder"},
        {"nested", QStringLiteral("partial: nested Shared/nested.html"), QStringLiteral("{{> nested}}"), "do not nest"},
        {"unknown field inside", QStringLiteral("partial: wrong Shared/wrong.html"), QStringLiteral("{{> wrong}}"),
         "nothing"},
        {"declared twice", QStringLiteral("partial: head Shared/cells.html"), QStringLiteral("{{> head}}"),
         "declared twice"},
    };
    for (const auto& c : cases) {
        // Giving all three values to one arg() call fills the places in a single pass, so a
        // percent sign in a value would not be taken for a place.
        writeTemplate(QStringLiteral("bad.html"), QStringLiteral("<!--report\n%1%2\n-->\n<!--report-header-->\n%3\n")
                                                      .arg(declarations, c.declaration, c.band));
        try {
            open(QStringLiteral("bad.rpt"));
            ADD_FAILURE() << c.name;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.problem().contains(QLatin1String(c.problem))) << c.name << ": " << e.text().toStdString();
        }
    }
}

TEST_F(ReportRenderTest, QuerySourceWithBoundParameters)
{
    // The name after "query" is what conditions use for the statement's columns, as in
    // heavy.doubled. The :least in the statement is bound from the declared parameter.
    writeTemplate(QStringLiteral("query.html"), QStringLiteral(R"(<!--report
source: query heavy
param: least integer 0
sort: sample_no
-->
<!--query-->
SELECT sample_no, qty * 2 AS doubled FROM rep_sample WHERE qty >= :least
<!--row-->
<p>{{sample_no}} {{doubled}}</p>
)"));
    auto report = open(QStringLiteral("query.rpt"));
    report->setParameter(QStringLiteral("least"), 7);
    report->setSelection(Selection::field("heavy.doubled").lt(20));
    // least = 7 keeps quantities 10 and 7, doubled to 20 and 14; "less than 20" then leaves
    // 57-00003. The condition is on a computed column, so it has to apply to the query's result,
    // not to its WHERE clause.
    EXPECT_EQ(report->render().text().toStdString(), "=== page 1 of 1 ===\n57-00003 14\n");
    EXPECT_THROW(report->setParameter(QStringLiteral("least"), QStringLiteral("x")), ReportError);
}

// A row taller than a page continues on the next pages, cut between its lines: every word shows
// once, in the PDF and in the text, which is read from the same pages.
TEST_F(ReportRenderTest, ARowTallerThanAPageContinuesOnTheNextPages)
{
    const QString words = numberedWords(500);
    // The small page makes the 500 words of one cell run over at least three pages.
    writeTemplate(
        QStringLiteral("remarks.html"),
        QStringLiteral(
            "<!--report\nsource: view_rep_sample\nsort: id\npage: 120x90\nmargins: 10\nfield: remark text\n-->\n"
            "<!--page-header-->\n<p>Remarks</p>\n"
            "<!--table-header-->\n<tr><th>No</th><th>Remark</th></tr>\n"
            "<!--row-->\n<tr><td>{{sample_no}}</td><td>{{formula.remark}}</td></tr>\n"
            "<!--page-footer-->\n<p>Page {{page}} of {{pages}}</p>\n"));
    auto report = open(QStringLiteral("remarks.rpt"));
    report->setFormula(QStringLiteral("remark"), words);
    report->setSelection(Selection::field("id").eq(2));
    const RenderedReport rendered = report->render();
    ASSERT_GE(rendered.pageCount(), 3);
    const QString pdf = folder.filePath(QStringLiteral("remarks.pdf"));
    ASSERT_TRUE(PdfExport::write(pdf, rendered));

    const QRegularExpression word(QStringLiteral("\\bw\\d+\\b"));
    for (const auto& [output, text] : {std::pair{"text", rendered.text()}, std::pair{"PDF", pdfText(pdf)}}) {
        QStringList shown;
        for (auto it = word.globalMatch(text); it.hasNext();)
            shown << it.next().captured();
        // Comparing the whole sequence catches a word that is lost, repeated or out of order where
        // the row is cut.
        EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), words.toStdString()) << output;
    }
    const QStringList pages = pagesOf(rendered.text());
    for (int i = 0; i < pages.size(); ++i) {
        // The pages that continue the row must repeat the page header and the table header as
        // well, not just the first page.
        EXPECT_TRUE(pages[i].startsWith(QStringLiteral("Remarks\nNo | Remark\n")))
            << i << ": " << pages[i].toStdString();
        EXPECT_TRUE(pages[i].endsWith(QStringLiteral("Page %1 of %2\n").arg(i + 1).arg(pages.size()))) << i;
    }
}

// A page header is measured with the row values it prints: a value that wraps over three lines
// pushes the table below it, on the laid-out page (the viewer's) and in the PDF.
TEST_F(ReportRenderTest, APageHeaderValueThatWrapsPushesTheTableDown)
{
    const QString customer = QStringLiteral("Northern Industrial Estate Export Foods Company Limited");
    // Row 1 comes first by id, so the page header prints this name. The row band does not show the
    // customer, so in the PDF these words come from the header alone.
    db::Query(db(), QStringLiteral("UPDATE rep_sample SET customer = :customer WHERE id = 1"))
        .bind(QStringLiteral(":customer"), customer)
        .exec();
    writeTemplate(
        QStringLiteral("wrapping.html"),
        QStringLiteral(
            "<!--report\nsource: view_rep_sample\nsort: id\npage: 120x90\nmargins: 10\n-->\n"
            "<!--page-header-->\n<table><tr><td width=\"30%\">{{customer}}</td><td>Validity</td></tr></table>\n"
            "<!--table-header-->\n<tr><th>Number</th><th>Quantity</th></tr>\n"
            "<!--row-->\n<tr><td>{{sample_no}}</td><td>{{qty}}</td></tr>\n"));
    auto report = open(QStringLiteral("wrapping.rpt"));
    report->setSelection(Selection::field("id").le(2));
    const RenderedReport rendered = report->render();
    // The word boxes read from the PDF do not tell their page, so the comparison below needs a
    // single page.
    ASSERT_EQ(rendered.pageCount(), 1);

    const RenderedPage& page = rendered.page(0);
    ASSERT_GE(page.blocks.size(), 2);
    // Block 0 is the page header and block 1 the table that follows it.
    const PlacedBlock& header = page.blocks[0];
    int valueLines = 0;
    // Finds the text block that holds the whole name and counts the lines it was wrapped into.
    // Were it not found, the count would stay 0 and the ASSERT would stop the test.
    for (QTextBlock b = header.doc->begin(); b.isValid(); b = b.next()) {
        if (b.text() == customer)
            valueLines = b.layout()->lineCount();
    }
    // Without this the checks below could pass with a header of ordinary height, proving nothing
    // about wrapping.
    ASSERT_GE(valueLines, 3);
    const qreal headerBottom = header.position.y() + header.doc->size().height();
    EXPECT_GE(page.body.top(), headerBottom);
    EXPECT_GE(page.blocks[1].position.y(), headerBottom);

    const QString pdf = folder.filePath(QStringLiteral("wrapping.pdf"));
    ASSERT_TRUE(PdfExport::write(pdf, rendered));
    // The -1 stands for "not found": an empty extraction or a missing table heading then fails at
    // the ASSERT on tableTop. Words of one line share a top edge, so the number of different tops
    // is the number of lines.
    qreal valueBottom = 0;
    QSet<qreal> valueLineTops;
    qreal tableTop = -1;
    for (const WordBox& w : pdfWords(pdf)) {
        if (customer.split(QLatin1Char(' ')).contains(w.text)) {
            valueBottom = qMax(valueBottom, w.box.bottom());
            valueLineTops.insert(w.box.top());
        } else if (w.text == QLatin1String("Number")) {
            tableTop = w.box.top();
        }
    }
    EXPECT_GE(valueLineTops.size(), 3);
    ASSERT_GE(tableTop, 0);
    EXPECT_LT(valueBottom, tableTop);
}

TEST_F(ReportRenderTest, TheLayoutTellsItsProgressAndStopsWhenAsked)
{
    writeTemplate(QStringLiteral("listing.html"), listing());
    auto report = open(QStringLiteral("listing.rpt"));
    QList<std::pair<qint64, qint64>> told;
    // While records are being read, the total is told as 0, meaning not yet known.
    EXPECT_EQ(report
                  ->render([&](qint64 done, qint64 total) {
                      told.append({done, total});
                      return true;
                  })
                  .recordCount(),
              4);
    // The total is told once every record is read, and again before and after the report footer's
    // late formula fields are read.
    EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 4}, {4, 4}}));

    // The callback returns true for the first record and false for the second, which ends the
    // layout with ReportCanceled.
    EXPECT_THROW(report->render([](qint64 done, qint64) { return done < 2; }), ReportCanceled);
    EXPECT_EQ(report->render().pageCount(), 1) << "a stopped layout leaves the report as it was";
}

// Formula fields that statements give are read after the body when only the report footer shows
// them, so that the first pages do not wait for them; first when another band shows them.
TEST_F(ReportRenderTest, LateFormulaFieldsAreReadAsLateAsTheBandsAllow)
{
    // 304 rows fill several pages, so it can be seen whether pages were there before the fields
    // were read.
    addRows(300);
    struct Case {
        const char* name;
        const char* pageFooter;
        bool pagesFirst;
    };
    // The report footer uses the count in both cases. In the second the page footer needs it as
    // well, so no page can be finished without it.
    const Case cases[] = {
        {"in the report footer only", "<p>Page {{page}}</p>", true},
        {"in the page footer too", "<p>Page {{page}} of {{formula.count}} rows</p>", false},
    };
    for (const Case& c : cases) {
        writeTemplate(
            QStringLiteral("late.html"),
            QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\nfield: count text \"0\"\n-->\n"
                           "<!--row-->\n<p>{{sample_no}}</p>\n<!--report-footer-->\n<p>Rows: {{formula.count}}</p>\n"
                           "<!--page-footer-->\n%1\n")
                .arg(QLatin1String(c.pageFooter)));
        auto report = open(QStringLiteral("late.rpt"));
        // Holds the pages handed over so far. Both lambdas below capture it by reference: one
        // fills it during the layout, the other looks at it when the field is read.
        RenderedReport growing;
        int pagesWhenRead = -1;
        // The list names the fields that the function will supply. The function gets a connection
        // as an argument and runs its statement on that one.
        report->setLateFormulas(
            {{QStringLiteral("count")}, [&](db::Database& connection) -> QList<std::pair<QString, QVariant>> {
                 pagesWhenRead = growing.pageCount();
                 db::Query rows(connection, QStringLiteral("SELECT count(*) FROM view_rep_sample"));
                 return {{QStringLiteral("count"), rows.scalar()->toString()}};
             }});
        const QString text = report->render({}, [&](const RenderedReport& pages) { growing = pages; }).text();
        // If the fields are read before any page has been handed over, the count is not above 0.
        EXPECT_EQ(pagesWhenRead > 0, c.pagesFirst) << c.name;
        // The declared default is "0", so 304 shows that the function's value reached the footer
        // in either order.
        EXPECT_TRUE(text.contains(QStringLiteral("Rows: 304"))) << c.name;
    }
}

TEST_F(ReportRenderTest, ThaiCustomerNameIsInThePdfText)
{
    writeTemplate(QStringLiteral("thai.html"), listing());
    auto report = open(QStringLiteral("thai.rpt"));
    report->setSelection(Selection::field("id").eq(3));
    const QString pdf = folder.filePath(QStringLiteral("thai.pdf"));
    ASSERT_TRUE(PdfExport::write(pdf, report->render()));
    const QString text = pdfText(pdf);
    // The font draws a tone mark over a short consonant with its lowered form, which the PDF's
    // text map names by the legacy Thai presentation code points; read them as the marks they are.
    QString readable = text;
    // Changes a copy, so that failure messages show the text as extracted. Each of the three
    // ranges holds five marks in the same order: 0xF70B is one past 0xF70A and becomes 0x0E49.
    for (QChar& c : readable) {
        const ushort u = c.unicode();
        for (const ushort first : {0xF705, 0xF70A, 0xF713}) {
            if (u >= first && u <= first + 4)
                c = QChar(ushort(0x0E48 + (u - first)));
        }
    }
    EXPECT_TRUE(readable.contains(QStringLiteral("57-00003 บริษัท ข้าวไทย"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    QProcess fonts;
    // Text extraction does not tell which font draws the text, so the fonts of the PDF are listed
    // and searched by name.
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(fonts.readAllStandardOutput()).contains(QStringLiteral("Garuda"), Qt::CaseInsensitive));
}

} // namespace pelmora::test
