/*
 * Builds the data the document tests share: real rows in the test database and real files under a
 * temporary folder. The constructor lays down folders, a method, sub-types, people and a job with
 * three lines; the add helpers then put documents on top, and documentRow and userOf read the rows
 * back in a form that tests can compare or hand to the store.
 */
#include "DocumentFixture.h"

#include "db/Query.h"
#include "support/InsertedId.h"

#include <QDir>
#include <QFile>

namespace pelmora::documents::test {

using pelmora::test::insertedId;

DocumentTest::DocumentTest()
{
    // The old folder is placed beside LIMs_V2, so both lie inside the temporary folder and go away
    // with it.
    folders =
        DocumentFolders::forSite(QDir(temp.path()).filePath(QStringLiteral("LIMs_V2")), QStringLiteral("pelmora"));
    QDir().mkpath(folders.documents);
    QDir().mkpath(folders.old);
    methodId =
        insertedId(db(), "INSERT INTO method (code, name, active) VALUES ('M01', 'Moisture', 'A') RETURNING id", {});
    // The ids are given outright because they reappear as type numbers in file names: M01_03_...
    // is type 3, M01_07_... type 7.
    db::execute(
        db(),
        "INSERT INTO SDMS_Type (id, type, sub_type_code, status) VALUES (3, 'NM', 'CHROM', 'A'), (7, 'QC', 'SPIKE', 'A')");
    // The order matters: people need the section's id, and addLine needs jobId, methodId and the
    // analyst.
    chem = addSection(QStringLiteral("CHEM2"));
    // The apostrophe makes the name a harder value for SQL than plain letters.
    me = addPerson(QStringLiteral("me"), QStringLiteral("Malee O'Neill"), QStringLiteral("Chm"), chem);
    analyst = addPerson(QStringLiteral("an"), QStringLiteral("Analyst"), QStringLiteral("Chm"), chem);
    jobId = jobs.addJob(QStringLiteral("58/00001"));
    for (const char* sample : {"58-00001", "58-00002", "58-00003"})
        addLine(QString::fromLatin1(sample), QStringLiteral("P"), analyst);
}

qint64 DocumentTest::addSection(const QString& code)
{
    return insertedId(db(), "INSERT INTO section (code, name) VALUES (:code, :code) RETURNING id", {{":code", code}});
}

qint64 DocumentTest::addPerson(const QString& code, const QString& name, const QString& role, qint64 sectionId)
{
    // All manager flags are stored as N; tests that need a manager set the flag on the
    // DocumentUser.
    return insertedId(
        db(),
        "INSERT INTO staff (code, name, section_id, active, group_staff, section_manager, lab_manager, japan_manager)"
        " VALUES (:code, :name, :section, 'A', :role, 'N', 'N', 'N') RETURNING id",
        {{":code", code}, {":name", name}, {":section", sectionId}, {":role", role}});
}

qint64 DocumentTest::addLine(const QString& sampleNo, const QString& status, qint64 analystId)
{
    const qint64 line = jobs.addItemLine(jobId, sampleNo, status);
    // The method and the analyst tie the line to documents and to a section, so they are set after
    // the insert.
    db::execute(db(), "UPDATE sample_regis_group SET method_id = :method, analysts_staff = :analyst WHERE id = :id",
                {{":method", methodId}, {":analyst", analystId}, {":id", line}});
    return line;
}

qint64 DocumentTest::addDocument(const QString& fileName, const QStringList& samples, qint64 creatorId, bool withFile,
                                 const QDateTime& filed, const QString& detected)
{
    // The samples are stored twice, as in the application's rows: joined by slashes in sdms and
    // one by one in sdms_sample. The type is 3 whatever the file name says.
    const qint64 id = insertedId(
        db(),
        "INSERT INTO sdms (sample_no, method_id, type_id, file_name, detected, status, system_staff, system_date)"
        " VALUES (:samples, :method, 3, :name, :detected, 'Y', :staff, :filed) RETURNING id",
        {{":samples", samples.join('/')},
         {":method", methodId},
         {":name", fileName},
         {":detected", detected},
         {":staff", creatorId},
         {":filed", filed}});
    for (const QString& sample : samples)
        db::execute(
            db(), "INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status) VALUES (:id, :sample, :method, 'A')",
            {{":id", id}, {":sample", sample}, {":method", methodId}});
    // A name that is refused has an empty path, so tests with such names pass withFile as false.
    if (withFile)
        writeFile(pathOf(fileName));
    return id;
}

// Creates the month folder when needed and replaces an existing file. A failed ASSERT leaves this
// helper, not the calling test.
void DocumentTest::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Empty for an unknown id. Links come in the order of insertion, and one without a method is
// marked: "Y|3|M01_03_A_18062015.pdf|58-00003|58-00003(-)".
QString DocumentTest::documentRow(qint64 id)
{
    db::Query q(db(), "SELECT status, type_id, file_name, sample_no FROM sdms WHERE id = :id");
    q.bind(":id", id).exec();
    if (!q.next())
        return {};
    db::Query links(db(), "SELECT sample_no, method_id FROM sdms_sample WHERE sdms_id = :id ORDER BY id");
    links.bind(":id", id).exec();
    QStringList linked;
    while (links.next())
        linked << links.text(0) + (links.isNull(1) ? QStringLiteral("(-)") : QString());
    return QStringList{q.text(0), q.text(1), q.text(2), q.text(3), linked.join(',')}.join('|');
}

DocumentUser DocumentTest::userOf(qint64 staffId)
{
    db::Query q(
        db(), "SELECT group_staff, section_id, section_manager, lab_manager, japan_manager FROM staff WHERE id = :id");
    q.bind(":id", staffId).exec();
    q.next();
    const auto yes = [&](int column) { return q.text(column).trimmed() == QLatin1String("Y"); };
    // The column numbers follow the SELECT and the fields follow DocumentUser, hence 3 and 4
    // before 2.
    return {.staffId = staffId,
            .role = common::Role::fromStored(q.text(0)),
            .sectionId = q.int64(1),
            .labManager = yes(3),
            .japanManager = yes(4),
            .sectionManager = yes(2)};
}

} // namespace pelmora::documents::test
