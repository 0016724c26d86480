/*
 * Checks which pictures a rendered report paints, by painting its first page into an image and
 * counting pixels of known colours. Each test writes a template whose img tags sit in the report
 * header, renders it, and calls paintPage() at scale 1.0 on a white image of the page's size. Test
 * pictures are single-coloured, so the count for a colour tells how much of that picture was
 * drawn. One test mixes database, template-folder and out-of-folder sources; the other tries
 * several paths to one picture outside the report folder.
 */
#include "ReportFixture.h"

#include "db/Query.h"
#include "support/StaffFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

// Encodes a 4 by 4 square in memory. With one colour throughout, scaling it to a box leaves the
// colour unchanged inside the box.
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

// Counts exact matches, so edge pixels blended with the background are left out.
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
    const qint64 staffId = addStaff(db(), StaffRow::make(QStringLiteral("SIG"), QStringLiteral("Signer")));
    db::Query(db(), QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :png)"))
        .bind(QStringLiteral(":id"), staffId)
        .bind(QStringLiteral(":png"), QVariant(solidPng(Qt::red)))
        .exec();
    // RETURNING hands back the new key from the same statement, for use in the db: source below.
    const qint64 isoId =
        db::Query(db(), QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, picture) "
                                       "VALUES ('Accreditation', 'ACC', 'A', 'A', :png) RETURNING id"))
            .bind(QStringLiteral(":png"), QVariant(solidPng(Qt::blue)))
            .scalar()
            ->toLongLong();
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Cert")));
    // logo.png lies beside the template in Cert, while outside.png lies one level above it, still
    // inside the report folder.
    ASSERT_TRUE(QImage::fromData(solidPng(Qt::green)).save(folder.filePath(QStringLiteral("Cert/logo.png"))));
    ASSERT_TRUE(QImage::fromData(solidPng(Qt::yellow)).save(folder.filePath(QStringLiteral("outside.png"))));

    // Each picture has a colour of its own, so that the pixel counts cannot be mixed up.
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
        header += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>\n")
                      .arg(p.source)
                      .arg(p.width)
                      .arg(p.height);
    writeTemplate(QStringLiteral("Cert/pictures.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--report-header-->\n") + header);
    // The document is a temporary that is gone after this statement; the rendered report has to
    // paint without it.
    const RenderedReport rendered = open(QStringLiteral("Cert\\pictures.rpt"))->render();

    QImage page(rendered.pageSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    rendered.paintPage(0, painter, 1.0);
    painter.end();
    // A drawn box should fill its area, give or take half its perimeter for the edges: 40 by 20 is
    // 800 pixels, within 60.
    for (const auto& p : pictures)
        EXPECT_NEAR(pixelsOf(page, p.colour), p.drawn ? p.width * p.height : 0, p.width + p.height)
            << p.source.toStdString();
}

// Only the report folder's own pictures are drawn: a picture named by an absolute path, one
// reached with ../ from the working folder, and ones reached through symbolic links to a file or
// a folder outside draw nothing (nor does Qt load them by itself).
TEST_F(ReportImagesTest, PicturesOutsideTheReportFolderDrawNothing)
{
    QTemporaryDir outside;
    // With work as the working folder, ../escape.png leads to the magenta picture; taken from the
    // template's folder it leads to no file.
    ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("work")));
    const QString escape = outside.filePath(QStringLiteral("escape.png"));
    ASSERT_TRUE(QImage::fromData(solidPng(Qt::magenta)).save(escape));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Cert")));
    ASSERT_TRUE(QFile::link(escape, folder.filePath(QStringLiteral("Cert/linked.png"))));
    ASSERT_TRUE(QFile::link(outside.path(), folder.filePath(QStringLiteral("Cert/linked"))));
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(outside.filePath(QStringLiteral("work"))));
    // The working folder belongs to the whole process, so it is put back even when an ASSERT
    // returns early. The guard is destroyed before the temporary folder, which is thus no longer
    // the working folder when it is removed.
    const auto restoreWorkingFolder = qScopeGuard([&] { QDir::setCurrent(workingFolder); });

    QString body;
    for (const QString& source :
         {escape, QStringLiteral("../escape.png"), QStringLiteral("linked.png"), QStringLiteral("linked/escape.png")})
        body += QStringLiteral("<p><img src=\"%1\" width=\"40\" height=\"40\"></p>\n").arg(source);
    writeTemplate(QStringLiteral("Cert/escapes.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\n-->\n<!--report-header-->\n") + body);
    const RenderedReport rendered = open(QStringLiteral("Cert\\escapes.rpt"))->render();

    QImage page(rendered.pageSize().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    rendered.paintPage(0, painter, 1.0);
    painter.end();
    // All four sources lead to the same magenta picture, so one count covers them, with no
    // tolerance.
    EXPECT_EQ(pixelsOf(page, Qt::magenta), 0);
}

} // namespace pelmora::test
