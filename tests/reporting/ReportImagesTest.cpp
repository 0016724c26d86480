#include "ReportFixture.h"

#include "db/Query.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

QByteArray solidPng(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

int pixelsOf(const QImage& page, QColor colour)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            count += page.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class ReportImagesTest : public ReportFixture {};

// Pictures from the database by key are drawn scaled to their box when the page is painted,
// after the report has been laid out and the records read.
TEST_F(ReportImagesTest, SignatureAndAccreditationLogoAreDrawnInTheirBoxes)
{
    const qint64 staffId = db::Query(db(), QStringLiteral("INSERT INTO staff (code, name, active) VALUES ('SIG', 'Signer', 'A') RETURNING id"))
                               .scalar()->toLongLong();
    db::Query(db(), QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :png)"))
        .bind(QStringLiteral(":id"), staffId).bind(QStringLiteral(":png"), QVariant(solidPng(Qt::red))).exec();
    const qint64 isoId = db::Query(db(), QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, picture) "
                                                        "VALUES ('Accreditation', 'ACC', 'A', 'A', :png) RETURNING id"))
                             .bind(QStringLiteral(":png"), QVariant(solidPng(Qt::blue))).scalar()->toLongLong();

    writeTemplate(QStringLiteral("pictures.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--report-header-->\n"
                                 "<p><img src=\"db:staff_signature/%1\" width=\"40\" height=\"20\"></p>\n"
                                 "<p><img src=\"db:iso_master/%2\" width=\"30\" height=\"30\"></p>\n"
                                 "<p><img src=\"db:staff_signature/999999\" width=\"50\" height=\"50\"></p>\n")
                      .arg(staffId).arg(isoId));
    const RenderedReport rendered = open(QStringLiteral("pictures.rpt"))->render();

    QImage page(rendered.pageSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    rendered.paintPage(0, painter, 1.0);
    painter.end();
    EXPECT_NEAR(pixelsOf(page, Qt::red), 40 * 20, 40 + 20);
    EXPECT_NEAR(pixelsOf(page, Qt::blue), 30 * 30, 30 + 30);
}

} // namespace pelmora::test
