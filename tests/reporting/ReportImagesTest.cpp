#include "ReportFixture.h"

#include "db/Query.h"

#include <QBuffer>
#include <QDir>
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

// Pictures from the database by key and from the template's folder (never outside it) are drawn
// scaled to their boxes when the page is painted, after the report has been laid out.
TEST_F(ReportImagesTest, PicturesAreDrawnInTheirBoxes)
{
    const qint64 staffId = db::Query(db(), QStringLiteral("INSERT INTO staff (code, name, active) VALUES ('SIG', 'Signer', 'A') RETURNING id"))
                               .scalar()->toLongLong();
    db::Query(db(), QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :png)"))
        .bind(QStringLiteral(":id"), staffId).bind(QStringLiteral(":png"), QVariant(solidPng(Qt::red))).exec();
    const qint64 isoId = db::Query(db(), QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, picture) "
                                                        "VALUES ('Accreditation', 'ACC', 'A', 'A', :png) RETURNING id"))
                             .bind(QStringLiteral(":png"), QVariant(solidPng(Qt::blue))).scalar()->toLongLong();
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Cert")));
    ASSERT_TRUE(QImage::fromData(solidPng(Qt::green)).save(folder.filePath(QStringLiteral("Cert/logo.png"))));
    ASSERT_TRUE(QImage::fromData(solidPng(Qt::yellow)).save(folder.filePath(QStringLiteral("outside.png"))));

    const struct {
        QString source;
        QColor colour;
        int width;
        int height;
        bool drawn;
    } pictures[] = {
        {QStringLiteral("db:staff_signature/%1").arg(staffId), Qt::red, 40, 20, true},
        {QStringLiteral("db:iso_master/%1").arg(isoId), Qt::blue, 30, 30, true},
        {QStringLiteral("logo.png"), Qt::green, 60, 25, true},
        {QStringLiteral("../outside.png"), Qt::yellow, 50, 50, false},
    };
    QString header;
    for (const auto& p : pictures)
        header += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>\n").arg(p.source).arg(p.width).arg(p.height);
    writeTemplate(QStringLiteral("Cert/pictures.html"), QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--report-header-->\n") + header);
    const RenderedReport rendered = open(QStringLiteral("Cert\\pictures.rpt"))->render();

    QImage page(rendered.pageSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    rendered.paintPage(0, painter, 1.0);
    painter.end();
    for (const auto& p : pictures)
        EXPECT_NEAR(pixelsOf(page, p.colour), p.drawn ? p.width * p.height : 0, p.width + p.height) << p.source.toStdString();
}

} // namespace pelmora::test
