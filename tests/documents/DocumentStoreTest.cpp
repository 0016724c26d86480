/*
 * Runs the document store against real rows and real files, since an edit has to keep the two in
 * step. The tests ask who may edit, then change the type or the samples, delete and open
 * documents, and compare the row, its links and the month folder afterwards. Failures are provoked
 * by a file in the way or by refused updates, after which both sides must look as before.
 */
#include "DocumentFixture.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "documents/DocumentStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::documents;
using namespace pelmora::documents::test;

namespace {

// The base constructor has already filled the folders when the store is built from them.
class DocumentStoreTest : public DocumentTest {
protected:
    DocumentStore store{db(), folders};
    // Type 3 matches the type_id that addDocument stores, and the date puts the file into the
    // month folder 201506.
    const QString name = QStringLiteral("M01_03_A_18062015.pdf");

    // Hidden files are listed too, so a file set aside during an edit and left behind would show
    // up in the comparison.
    QStringList filesIn(const QString& folder) const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};

// One row of the table of rights. The arrange step may replace the user, change the database or do
// both; it runs after the document exists and before the right is asked.
struct RightCase {
    const char* who;
    std::function<void(DocumentUser&)> arrange;
    EditRight expected;
};

TEST_F(DocumentStoreTest, TheEditRightFollowsTheUsersClass)
{
    const qint64 other = addSection("OTHER");
    const qint64 backup = addSection("BACKUP");
    const qint64 colleague = addPerson("col", "Colleague", "Chm", chem);
    const qint64 manager = addPerson("sm", "Manager", "SM", other);
    // The stored row has the flag N, so it is raised on the user alone. The manager's own section
    // is OTHER, which has nothing to do with the document.
    const auto asManager = [&](DocumentUser& user) {
        user = userOf(manager);
        user.sectionManager = true;
    };
    // Moves the analyst into the section BACKUP, so that the backup entry is the manager's sole
    // tie to the document and its active flag decides the case.
    const auto backupSection = [&](const char* active) {
        db::execute(
            db(),
            "INSERT INTO backup_section (sm_id, section_id, active, system_staff, system_date) VALUES (:sm, :section, :active, 1, CURRENT_TIMESTAMP)",
            {{":sm", manager}, {":section", backup}, {":active", QString::fromLatin1(active)}});
        db::execute(db(), "UPDATE staff SET section_id = :backup WHERE id = :analyst",
                    {{":backup", backup}, {":analyst", analyst}});
    };
    const RightCase cases[] = {
        {"creator, nothing approved", [](DocumentUser&) {}, EditRight::Allowed},
        {"creator, a line ' A '",
         [&](DocumentUser&) {
             // One approved line among the document's two samples is enough to stop the creator,
             // and the blanks around the status must not hide it.
             db::execute(db(), "UPDATE sample_regis_group SET status = ' A ' WHERE sample_no = '58-00002'");
         },
         EditRight::Approved},
        {"creator, an approved line of another method",
         [&](DocumentUser&) {
             // The line is approved but no longer has the document's method, so it does not count
             // against the creator.
             db::execute(db(),
                         "UPDATE sample_regis_group SET status = 'AR', method_id = NULL WHERE sample_no = '58-00002'");
         },
         EditRight::Allowed},
        {"a colleague", [&](DocumentUser& user) { user = userOf(colleague); }, EditRight::PermissionDenied},
        {"section manager of another section", [&](DocumentUser& user) { asManager(user); },
         EditRight::PermissionDenied},
        {"section manager of the analyst's section, line approved",
         [&](DocumentUser& user) {
             asManager(user);
             // Puts the manager into the analyst's section. Approval of the lines, which stops a
             // creator, does not stop this manager.
             user.sectionId = chem;
             db::execute(db(), "UPDATE sample_regis_group SET status = 'F'");
         },
         EditRight::Allowed},
        {"section manager, active backup section",
         [&](DocumentUser& user) {
             asManager(user);
             backupSection("Y");
         },
         EditRight::Allowed},
        {"section manager, withdrawn backup section",
         [&](DocumentUser& user) {
             asManager(user);
             backupSection("N");
         },
         EditRight::PermissionDenied},
        {"lab manager flag",
         [&](DocumentUser& user) {
             user = userOf(colleague);
             user.labManager = true;
         },
         EditRight::Allowed},
        {"Japan manager flag",
         [&](DocumentUser& user) {
             user = userOf(colleague);
             user.japanManager = true;
         },
         EditRight::Allowed},
        {"role SSD",
         [&](DocumentUser& user) {
             // The role alone gives the right here; the colleague's manager flags all stay N.
             user = userOf(colleague);
             user.role = common::Role::SystemSupport;
         },
         EditRight::Allowed},
    };
    for (const RightCase& c : cases) {
        // Each case changes statuses, sections and the document itself. Rolling back, including
        // what the store's own delete did, gives the next case the same starting data.
        db::Transaction undo(db());
        // No file is written, because the rollback restores rows but could not bring back a
        // deleted file.
        const qint64 id = addDocument(name, {"58-00001", "58-00002"}, me, false);
        DocumentUser user = userOf(me);
        c.arrange(user);
        EXPECT_EQ(store.editRight(user, id), c.expected) << c.who;
        // The store asks again inside its own transaction.
        const EditResult result = store.remove(user, {id, name});
        // Compares just done against not done; the exact reason for a refusal is covered by
        // editRight above.
        EXPECT_EQ(result.outcome == EditOutcome::Done, c.expected == EditRight::Allowed) << c.who;
        undo.rollback();
    }
}

TEST_F(DocumentStoreTest, ANewTypeRenamesTheFileAndRelinksTheSamples)
{
    // Starts with a sample that the change drops, so an old link left in place would show in the
    // row.
    const qint64 id = addDocument(name, {"58-00003"}, me);
    const EditResult result = store.change(userOf(me), {{id, name}, 7, {"58-00001", "58-00002"}});
    EXPECT_EQ(result.outcome, EditOutcome::Done);
    EXPECT_EQ(result.newFileName, "M01_07_A_18062015.pdf");
    EXPECT_EQ(documentRow(id), "Y|7|M01_07_A_18062015.pdf|58-00001/58-00002|58-00001,58-00002");
    // The full list shows that the old name is gone and that nothing else was left in the folder.
    EXPECT_EQ(filesIn(folders.documents + "/201506"), QStringList{"M01_07_A_18062015.pdf"});
    const qint64 links =
        count(QStringLiteral("SELECT count(*) FROM sdms_sample WHERE status = 'A' AND method_id = %1").arg(methodId));
    EXPECT_EQ(links, 2);
}

TEST_F(DocumentStoreTest, WithoutANewTypeOnlyTheLinksChange)
{
    // The links look for an active method by the code in the file name, so switching M01 off
    // leaves them without one.
    db::execute(db(), "UPDATE method SET active = 'N' WHERE code = 'M01'");
    const qint64 id = addDocument(name, {"58-00001"}, me);
    // Without a type the name and type_id stay, and the file is not renamed.
    ASSERT_EQ(store.change(userOf(me), {{id, name}, std::nullopt, {"58-00003"}}).outcome, EditOutcome::Done);
    // No active method of the name's code: the link has no method.
    EXPECT_EQ(documentRow(id), "Y|3|M01_03_A_18062015.pdf|58-00003|58-00003(-)");
    EXPECT_TRUE(QFileInfo::exists(pathOf(name)));
}

TEST_F(DocumentStoreTest, AChangeThatCannotCompleteLeavesFileAndRowsAsTheyWere)
{
    const qint64 id = addDocument(name, {"58-00001"}, me);
    const QString before = documentRow(id);

    // Type 7 would rename the document to exactly this name. The other content shows whether the
    // store overwrote the file.
    writeFile(pathOf("M01_07_A_18062015.pdf"), "another document");
    EXPECT_EQ(store.change(userOf(me), {{id, name}, 7, {"58-00002"}}).outcome, EditOutcome::TargetExists);
    QFile target(pathOf("M01_07_A_18062015.pdf"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "another document");
    target.close();
    // With the obstacle gone, the next change gets past the target check and fails at the
    // database.
    QFile::remove(pathOf("M01_07_A_18062015.pdf"));

    jobs.refuseUpdatesOf("sdms");
    // The refused update must leave the file under its old name as well, or the row would point to
    // a file that is no longer there.
    EXPECT_THROW(store.change(userOf(me), {{id, name}, 7, {"58-00002"}}), db::DbError);
    EXPECT_EQ(documentRow(id), before);
    EXPECT_EQ(filesIn(folders.documents + "/201506"), QStringList{name});
}

TEST_F(DocumentStoreTest, UnsafeNamesAreNeverTouched)
{
    // This is where "../a_01_b_18062015.pdf" leads from the documents folder, so a store that
    // followed the name would find a real file to move or delete.
    const QString outside = QDir(temp.path()).filePath("a_01_b_18062015.pdf");
    writeFile(outside);
    for (const char* unsafe :
         {"../a_01_b_18062015.pdf", "a/b_01_c_18062015.pdf", "C:a_01_b_18062015.pdf", "a_01_b_32062015.pdf"}) {
        // The rows exist and the creator has the right, so the name is what causes the refusal.
        const qint64 id = addDocument(QString::fromLatin1(unsafe), {"58-00001"}, me, false);
        const QString before = documentRow(id);
        EXPECT_EQ(store.change(userOf(me), {{id, unsafe}, 7, {"58-00002"}}).outcome, EditOutcome::Unsafe) << unsafe;
        EXPECT_EQ(store.remove(userOf(me), {id, unsafe}).outcome, EditOutcome::Unsafe) << unsafe;
        // Opening has no separate answer for a refused name; it looks the same as a missing file.
        EXPECT_EQ(store.open(QString::fromLatin1(unsafe)), DocumentStore::Opening::NotFound) << unsafe;
        EXPECT_EQ(documentRow(id), before) << unsafe;
    }
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(DocumentStoreTest, DeleteMarksTheRowRemovesLinksAndFile)
{
    const qint64 id = addDocument(name, {"58-00001", "58-00002"}, me);
    // A read-only file must not keep the document from being deleted.
    QFile::setPermissions(pathOf(name), QFileDevice::ReadOwner);
    const EditResult result = store.remove(userOf(me), {id, name});
    EXPECT_EQ(result.outcome, EditOutcome::Done);
    EXPECT_TRUE(result.leftoverFile.isEmpty());
    // The row stays with status N and its sample text; just the links are gone, hence nothing
    // after the last bar.
    EXPECT_EQ(documentRow(id), "N|3|M01_03_A_18062015.pdf|58-00001/58-00002|");
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM sdms WHERE delete_staff = %1 AND delete_date IS NOT NULL").arg(me)),
        1);
    EXPECT_TRUE(filesIn(folders.documents + "/201506").isEmpty());

    // Deleted once: a second delete finds it changed.
    EXPECT_EQ(store.remove(userOf(me), {id, name}).outcome, EditOutcome::ChangedByOthers);
}

TEST_F(DocumentStoreTest, AFailedDeletePutsTheFileBack)
{
    const qint64 id = addDocument(name, {"58-00001"}, me);
    const QString before = documentRow(id);
    jobs.refuseUpdatesOf("sdms");
    EXPECT_THROW(store.remove(userOf(me), {id, name}), db::DbError);
    EXPECT_EQ(documentRow(id), before);
    // The same single name as before: the file is back, with no second copy under another name.
    EXPECT_EQ(filesIn(folders.documents + "/201506"), QStringList{name});
}

TEST_F(DocumentStoreTest, ADocumentWithoutItsFileIsDeletedOnlyWithTheRight)
{
    const qint64 colleague = addPerson("col", "Colleague", "Chm", chem);
    const qint64 id = addDocument(name, {"58-00001"}, me, false);
    // The refusal has to come first, since after the creator's delete the row is no longer live. A
    // missing file does not shorten the check of rights.
    EXPECT_EQ(store.remove(userOf(colleague), {id, name}).outcome, EditOutcome::PermissionDenied);
    EXPECT_EQ(store.remove(userOf(me), {id, name}).outcome, EditOutcome::Done);
    EXPECT_EQ(documentRow(id), "N|3|M01_03_A_18062015.pdf|58-00001|");
}

} // namespace
