/*
 * Gives the report tests a small database table behind a view, a temporary template folder and an
 * application that ties the two together. SetUp() must run first: the other helpers use its table
 * or its application. Tests then write templates, open reports by name, and add rows when they
 * need many pages. Further helpers run a bare condition against the view or read the text back out
 * of a finished PDF.
 */
#include "ReportFixture.h"

#include "db/Query.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace pelmora::test {

using db::Query;

void ReportFixture::SetUp()
{
    Query(db(),
          QStringLiteral("CREATE TABLE rep_sample (id integer NOT NULL PRIMARY KEY, sample_no varchar(8) NOT NULL, "
                         "customer varchar(100) NOT NULL, qty integer NOT NULL, price numeric(10,2) NOT NULL, "
                         "received date NOT NULL, stamped timestamp NOT NULL, note varchar(50) NULL)"))
        .exec();
    Query(db(),
          QStringLiteral(
              "CREATE VIEW view_rep_sample AS SELECT id, sample_no, customer, qty, price, received, stamped, note "
              "FROM rep_sample"))
        .exec();
    struct Row {
        int id;
        const char* sampleNo;
        QString customer;
        int qty;
        double price;
        QDate received;
        QDateTime stamped;
        QVariant note;
    };
    // The rows hold the awkward values: a customer that occurs twice, Thai text, an apostrophe, an
    // underscore (a wildcard in LIKE), zero amounts, times at midnight and late in the evening,
    // and missing notes. Tests rely on these ids and texts, so changing a row changes their
    // expected results.
    const QList<Row> rows = {
        {1, "57-00001", QStringLiteral("Alpha Foods"), 10, 12.5, {2015, 6, 1}, {{2015, 6, 1}, {8, 0}}, QVariant()},
        {2,
         "57-00002",
         QStringLiteral("Alpha Foods"),
         5,
         3.25,
         {2015, 6, 15},
         {{2015, 6, 15}, {23, 30}},
         QStringLiteral("rush")},
        {3,
         "57-00003",
         QStringLiteral("บริษัท ข้าวไทย"),
         7,
         100.0,
         {2015, 6, 30},
         {{2015, 6, 30}, {12, 0}},
         QStringLiteral("o'k")},
        {4, "57-00004", QStringLiteral("Beta_Trade"), 0, 0.0, {2015, 7, 1}, {{2015, 7, 1}, {0, 0}}, QVariant()},
    };
    for (const Row& r : rows) {
        Query q(
            db(),
            QStringLiteral(
                "INSERT INTO rep_sample (id, sample_no, customer, qty, price, received, stamped, note) VALUES (:id, :no, :customer, :qty, :price, :received, :stamped, :note)"));
        q.bind(QStringLiteral(":id"), r.id)
            .bind(QStringLiteral(":no"), r.sampleNo)
            .bind(QStringLiteral(":customer"), r.customer);
        q.bind(QStringLiteral(":qty"), r.qty)
            .bind(QStringLiteral(":price"), r.price)
            .bind(QStringLiteral(":received"), r.received);
        q.bind(QStringLiteral(":stamped"), r.stamped);
        // Rows 1 and 4 have no note and must store a real NULL, not an empty text.
        if (r.note.isNull())
            q.bindNull(QStringLiteral(":note"));
        else
            q.bind(QStringLiteral(":note"), r.note);
        q.exec();
    }
    application = std::make_unique<reporting::ReportApplication>(db(), folder.path());
}

// Creates missing subfolders and replaces an earlier template of the same name. A failed
// ASSERT_TRUE leaves this helper only; the calling test runs on, though it is marked as failed.
void ReportFixture::writeTemplate(const QString& relativePath, const QString& text)
{
    const QString path = QDir(folder.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

std::unique_ptr<reporting::ReportDocument> ReportFixture::open(const QString& reportName)
{
    return application->open(reportName);
}

// Returns the ids that meet the condition, in id order. A minimal template without any bands is
// enough, since the records are fetched but nothing is laid out. Reading the id from column 0
// relies on the view listing it first.
QList<qint64> ReportFixture::select(const reporting::Condition& condition)
{
    reporting::ReportTemplate t = reporting::ReportTemplate::parse(
        QStringLiteral("probe"), QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\n-->"));
    reporting::RecordSource source(db(), t);
    QList<qint64> ids;
    for (const QVariantList& row : source.fetch(condition, {}))
        ids << row.at(0).toLongLong();
    return ids;
}

void ReportFixture::addRows(int n)
{
    // One transaction holds the whole batch, so the rows are committed together rather than one by
    // one.
    db::Transaction tx(db());
    for (int i = 0; i < n; ++i) {
        // Ids 1 to 4 are taken by SetUp(), and since numbering starts at 5 on each call, a second
        // call in the same test would hit the primary key. The first row is 57-00005, "Customer
        // 5"; id 7 gives "Customer 0". Five digits fill the 8 characters of sample_no, so ids must
        // stay below 100000.
        const int id = 5 + i;
        Query q(
            db(),
            QStringLiteral(
                "INSERT INTO rep_sample (id, sample_no, customer, qty, price, received, stamped, note) VALUES (:id, :no, :customer, :qty, 1.5, :received, :received, NULL)"));
        q.bind(QStringLiteral(":id"), id)
            .bind(QStringLiteral(":no"), QStringLiteral("57-%1").arg(id, 5, 10, QLatin1Char('0')));
        q.bind(QStringLiteral(":customer"), QStringLiteral("Customer %1").arg(id % 7)).bind(QStringLiteral(":qty"), id);
        q.bind(QStringLiteral(":received"), QDate(2015, 8, 1));
        q.exec();
    }
    tx.commit();
}

// Gives "w1 w2 w3" for 3 and an empty text for 0. As no word repeats, one that is lost or doubled
// at a page break can be told apart.
QString ReportFixture::numberedWords(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QStringLiteral("w%1").arg(i);
    return words.join(QLatin1Char(' '));
}

QString ReportFixture::pdfText(const QString& path)
{
    QProcess extract;
    // Needs pdftotext on the search path; -raw keeps the order of the content stream and "-" sends
    // the text to standard output. If the program cannot start, the result is empty, and a test
    // that looks for text in it fails.
    extract.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    extract.waitForFinished(30000);
    return QString::fromUtf8(extract.readAllStandardOutput());
}

} // namespace pelmora::test
