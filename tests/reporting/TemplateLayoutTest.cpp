#include "ProgramTemplates.h"
#include "db/DemoData.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QRectF>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>
#include <QXmlStreamReader>

// Every template of the report folder, printed on the demo data as the screens print it, is read
// back page by page: no two words of a page overprint each other (the words as the PDF holds them,
// from pdftotext), and every row of a table starts each column where its heading does (the cells
// as the engine laid them out).

namespace pelmora::test {

namespace {

using reporting::RenderedReport;

struct Word {
    QString text;
    QRectF box;
};

// The words of each page of a PDF file as pdftotext places them (points).
QList<QList<Word>> wordsOfPages(const QString& pdf)
{
    QList<QList<Word>> pages;
    QXmlStreamReader xml(
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append(QList<Word>());
        } else if (xml.name() == QLatin1String("word")) {
            const auto at = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
            const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
            pages.last().append({xml.readElementText(), box});
        }
    }
    return pages;
}

// Two words overprint when their boxes share more than a sliver both across and down.
bool overprint(const QRectF& a, const QRectF& b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 1.0 && common.height() > 0.4 * std::min(a.height(), b.height());
}

QStringList overprintedWords(const QList<QList<Word>>& pages)
{
    QStringList found;
    for (int p = 0; p < pages.size(); ++p) {
        const QList<Word>& words = pages[p];
        for (int i = 0; i < words.size(); ++i) {
            for (int j = i + 1; j < words.size(); ++j) {
                if (overprint(words[i].box, words[j].box))
                    found << QStringLiteral("page %1: \"%2\" and \"%3\"").arg(p + 1).arg(words[i].text, words[j].text);
            }
        }
    }
    return found;
}

// A block that is one table of one row (a row band, the table heading, a group band in the table):
// where each of its cells starts.
struct TableRow {
    qreal top = 0;
    qreal bottom = 0;
    int columns = 0;
    QList<std::optional<qreal>> cellLefts; // none for a column covered by a cell that starts before it
    QList<QTextLength> widths;             // the widths its cells declare
};

bool declaresEveryWidth(const TableRow& row)
{
    return std::all_of(row.widths.begin(), row.widths.end(),
                       [](const QTextLength& w) { return w.type() != QTextLength::VariableLength; });
}

// A row that stands directly under another with as many columns belongs to the same table, unless
// both declare all their widths and the widths differ (a table of its own, such as the totals).
bool sameTable(const TableRow& above, const TableRow& row)
{
    return row.columns == above.columns && std::abs(row.top - above.bottom) < 1.0
           && !(declaresEveryWidth(above) && declaresEveryWidth(row) && above.widths != row.widths);
}

std::optional<TableRow> tableRowOf(const reporting::PlacedBlock& block)
{
    const QList<QTextFrame*> frames = block.doc->rootFrame()->childFrames();
    auto* table = frames.size() == 1 ? qobject_cast<QTextTable*>(frames.front()) : nullptr;
    if (!table || table->rows() != 1)
        return std::nullopt;
    TableRow row;
    row.top = block.position.y();
    row.bottom = row.top + block.doc->size().height();
    row.columns = table->columns();
    row.widths = table->format().columnWidthConstraints();
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(0, c);
        if (cell.column() != c) {
            row.cellLefts << std::nullopt;
            continue;
        }
        const QTextBlock first = cell.firstCursorPosition().block();
        row.cellLefts << block.position.x() + block.doc->documentLayout()->blockBoundingRect(first).left()
                             - table->format().cellPadding();
    }
    return row;
}

// Each column of a table must start at the same place on all its rows.
QStringList misalignedColumns(const RenderedReport& report)
{
    QStringList found;
    for (int p = 0; p < report.pageCount(); ++p) {
        std::optional<TableRow> previous;
        std::optional<TableRow> first; // the first row of the current table
        for (const reporting::PlacedBlock& block : report.page(p).blocks) {
            const std::optional<TableRow> row = tableRowOf(block);
            const bool continues = row && previous && sameTable(*previous, *row);
            if (!continues)
                first = row;
            else {
                for (int c = 0; c < row->columns; ++c) {
                    if (row->cellLefts[c] && first->cellLefts[c]
                        && std::abs(*row->cellLefts[c] - *first->cellLefts[c]) > 0.5)
                        found << QStringLiteral("page %1: column %2 starts at %3 under %4")
                                     .arg(p + 1)
                                     .arg(c + 1)
                                     .arg(*row->cellLefts[c])
                                     .arg(*first->cellLefts[c]);
                }
            }
            previous = row;
        }
    }
    return found;
}

} // namespace

class TemplateLayoutTest : public DbTest {};

TEST_F(TemplateLayoutTest, EveryTemplatePrintsTheDemoWithoutOverprintAndWithItsColumnsInLine)
{
    db::DemoData::load(db());
    const QString folder = sourceReportFolder();
    const reporting::ReportApplication application(db(), folder);
    const QStringList names = templateNames(folder);
    ASSERT_GE(names.size(), 40);
    QTemporaryDir out;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const RenderedReport rendered = openAsItsScreenDoes(application, name)->render();
        const QString pdf =
            out.filePath(QString(name).replace(QLatin1Char('\\'), QLatin1Char('_')) + QStringLiteral(".pdf"));
        ASSERT_TRUE(reporting::PdfExport::write(pdf, rendered));
        const QList<QList<Word>> pages = wordsOfPages(pdf);
        EXPECT_EQ(pages.size(), rendered.pageCount());
        const QStringList overprinted = overprintedWords(pages);
        EXPECT_TRUE(overprinted.isEmpty()) << overprinted.join(QLatin1Char('\n')).toStdString();
        const QStringList misaligned = misalignedColumns(rendered);
        EXPECT_TRUE(misaligned.isEmpty()) << misaligned.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace pelmora::test
