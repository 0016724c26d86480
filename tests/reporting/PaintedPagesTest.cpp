#include "ReportFixture.h"

#include "reporting/PageStore.h"

#include <QImage>
#include <QPainter>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

// A page painted as the outputs paint it (from what was recorded as the layout made it).
QImage painted(const RenderedReport& report, int index, qreal scale)
{
    QImage image((report.pageSize() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    report.paintPage(index, painter, scale);
    return image;
}

// The same page laid out again from the HTML of its bands and painted band by band.
QImage laidOutAgain(const RenderedReport& report, int index, qreal scale)
{
    QImage image((report.pageSize() * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    for (const PlacedBlock& block : report.page(index).blocks)
        PageStore::paintBlock(painter, block);
    return image;
}

} // namespace

class PaintedPagesTest : public ReportFixture {};

// A page is laid out once: what the outputs paint is what the layout made, at any scale: a
// picture, Thai text in its fallback font, a row cut over pages, a page header laid out once for
// every page and a page footer with the total of pages.
TEST_F(PaintedPagesTest, APaintedPageIsThePageAsLaidOut)
{
    QImage logo(30, 12, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("logo.png"))));
    writeTemplate(
        QStringLiteral("painted.html"),
        QStringLiteral(
            "<!--report\nsource: view_rep_sample\nsort: id\npage: 120x90\nmargins: 10\nfield: remark text\n-->\n"
            "<!--page-header-->\n<p><img src=\"logo.png\" width=\"30\" height=\"12\"> <b>Samples</b></p><hr>\n"
            "<!--table-header-->\n<tr><th>No</th><th>Customer</th><th>Remark</th></tr>\n"
            "<!--row-->\n<tr><td>{{sample_no}}</td><td>{{customer}}</td>"
            "<td>{{#note?}}{{formula.remark}}{{/note?}}</td></tr>\n"
            "<!--page-footer-->\n<p align=\"right\">Page {{page}} of {{pages}}</p>\n"));
    auto report = open(QStringLiteral("painted.rpt"));
    report->setFormula(QStringLiteral("remark"), numberedWords(300));
    const RenderedReport rendered = report->render();
    ASSERT_GE(rendered.pageCount(), 3);
    for (const qreal scale : {1.0, 2.5}) {
        for (int page = 0; page < rendered.pageCount(); ++page) {
            const QImage shown = painted(rendered, page, scale);
            EXPECT_EQ(shown, laidOutAgain(rendered, page, scale)) << "page " << page + 1 << " at " << scale;
            EXPECT_NE(shown, laidOutAgain(rendered, (page + 1) % rendered.pageCount(), scale)) << "page " << page + 1;
        }
    }
}

} // namespace pelmora::test
