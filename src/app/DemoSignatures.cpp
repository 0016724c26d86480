/*
 * Finds the staff named as approvers in the registration tables who have no row in
 * staff_signature, draws a PNG for each and inserts it. The picture depends on the name alone,
 * with no font or file read. Staff who have a picture are passed over, so a repeated run keeps
 * what is stored.
 */
#include "DemoSignatures.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

// A flourish drawn from the name: the same name always gives the same stroke. Drawn without fonts,
// as the command line that loads the demo has none.
QByteArray signaturePicture(const QString& name)
{
    const QSize size(480, 120);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 120), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // The hash takes a fixed seed of 0, so it does not vary between runs. The draws below share
    // one sequence: changing their order or number changes the pictures.
    QRandomGenerator random(quint32(qHash(name, 0)));
    // A name of 12 characters gets 7 + 2 = 9 strokes, each 400 / 9 or about 44 pixels wide;
    // whatever the length, the line runs from x = 30 to 430.
    const int strokes = 7 + int(name.size() % 5);
    const qreal step = (size.width() - 80.0) / strokes;
    QPointF at(30, 70);
    QPainterPath path(at);
    for (int i = 0; i < strokes; ++i) {
        const QPointF next(at.x() + step, 55 + random.bounded(30));
        const qreal loop = 25 + random.bounded(30);
        // The control points stay inside the 120 pixels of height: 55 - 54 = 1 at the highest, 84
        // + 54 * 0.6 = 116.4 at the lowest.
        path.cubicTo(QPointF(at.x() + step * 0.9, at.y() - loop), QPointF(next.x() - step * 0.9, next.y() + loop * 0.6),
                     next);
        at = next;
    }
    painter.drawPath(path);
    QPainterPath underline(QPointF(40, 98));
    underline.quadTo(QPointF(size.width() / 2.0, 84 + random.bounded(10)), QPointF(size.width() - 40.0, 92));
    painter.setPen(QPen(QColor(20, 40, 120), 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(underline);
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

int StoreDemoSignatures(pelmora::db::Database& db)
{
    using pelmora::db::Query;
    Query signatories(
        db,
        QStringLiteral(
            "SELECT s.id, s.name FROM staff s"
            " WHERE s.id IN (SELECT lab_manager_approve_by FROM sample_regis_group UNION SELECT japan_manager_approve_by FROM sample_regis_group"
            "                UNION SELECT lab_manager_approve_by FROM sample_regis_detail UNION SELECT japan_manager_approve_by FROM sample_regis_detail)"
            " AND NOT EXISTS (SELECT 1 FROM staff_signature g WHERE g.staff_id = s.id) ORDER BY s.id"));
    signatories.exec();
    // Read to the end before the first insert, which changes the table that the query tests.
    QList<std::pair<qint64, QString>> withoutPicture;
    while (signatories.next())
        withoutPicture.append({signatories.int64(0), signatories.text(1)});
    for (const auto& [id, name] : std::as_const(withoutPicture)) {
        Query store(db, QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :picture)"));
        store.bind(QStringLiteral(":id"), id).bind(QStringLiteral(":picture"), QVariant(signaturePicture(name))).exec();
    }
    return int(withoutPicture.size());
}
