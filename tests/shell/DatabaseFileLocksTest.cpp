#include "ReportSessionFixture.h"
#include "db/Query.h"
#include "reporting/ReportBatch.h"
#include "reporting/ui/frmReportViewer.h"
#include "shell/ReportOpening.h"
#include "support/ConcurrentDatabase.h"
#include "support/FileLocks.h"
#include "support/ProgramRun.h"
#include "support/ViewerWatch.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

using namespace pelmora::reporting;
using namespace pelmora::reporting::ui;

namespace pelmora::test {

namespace {

// Lets the modal dialog that opens next list the folder in its file views until they show the file
// with its type (found from the file's first bytes), events running meanwhile, then closes it.
void listInTheNextDialogThenClose(const QString& folder, const QString& file)
{
    QTimer::singleShot(0, qApp, [folder, file] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        // The print dialog lists the folder that a path typed into its file box names.
        if (auto* fileBox = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
            fileBox->setText(folder + QLatin1Char('/'));
        QList<QFileSystemModel*> views = dialog->findChildren<QFileSystemModel*>();
        for (const QCompleter* completer : dialog->findChildren<QCompleter*>())
            if (auto* view = qobject_cast<QFileSystemModel*>(completer->model()))
                views << view;
        ASSERT_FALSE(views.isEmpty());
        for (QFileSystemModel* view : std::as_const(views)) {
            view->setRootPath(folder);
            EXPECT_TRUE(QTest::qWaitFor([&] {
                const QModelIndex listed = view->index(file);
                return listed.isValid() && !view->type(listed).isEmpty();
            })) << "the file view never listed "
                << file.toStdString();
        }
        dialog->reject();
    });
}

} // namespace

// On an SQLite file the client holds SQLite's locks while it has the database open; a file view
// of the program that lists the database's folder reads the first bytes of the files it shows,
// and must leave the locks standing, or the next process that closes the database deletes its
// write-ahead log under the client and every later save of the client is lost.
class DatabaseFileLocks : public ReportSessionFixture {
protected:
    void SetUp() override
    {
        if (engineUnderTest() != db::Engine::Sqlite)
            GTEST_SKIP() << "only an SQLite file has locks of its own";
        shared = std::make_unique<ConcurrentDatabase>(database());
        state.DbConnection = &shared->db();
        path = shared->settings().sqlitePath;
        folder = QFileInfo(path).absolutePath();
        addUnit(QStringLiteral("KG"), QStringLiteral("Kilogram"));
    }

    void TearDown() override
    {
        qputenv("HOME", home);
        QSettings().remove(QStringLiteral("frmReportViewer/exportFolder"));
    }

    void addUnit(const QString& code, const QString& name)
    {
        db::Query(*state.DbConnection,
                  QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:code, :name, '')"))
            .bind(QStringLiteral(":code"), code)
            .bind(QStringLiteral(":name"), name)
            .exec();
    }

    // The unit listing as another process prints it from the database file.
    QString unitsPrintedByAnotherProcess()
    {
        const ProgramRun run =
            runPelmora({QStringLiteral("--db"), QStringLiteral("sqlite:") + path, QStringLiteral("--report"),
                        QStringLiteral("Master\\unit.rpt"), QStringLiteral("--text"), QStringLiteral("-")});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    std::unique_ptr<ConcurrentDatabase> shared;
    QString path;
    QString folder;
    const QByteArray home = qgetenv("HOME");
};

// A file view of the program, opened on the database's folder by what the user did before.
struct FileView {
    const char* name;
    const char* action;
    std::function<void(const QString& folder)> openIn;
};

void PrintTo(const FileView& view, std::ostream* out)
{
    *out << view.name;
}

class DatabaseFileLocksTest : public DatabaseFileLocks, public ::testing::WithParamInterface<FileView> {};

TEST_P(DatabaseFileLocksTest, AFileViewOfTheDatabaseFolderLeavesTheLocksAndLaterSavesReachTheFile)
{
    frmReportViewer* viewer = shell::ShowReport(state, BatchDocument{QStringLiteral("Master\\unit.rpt"), {}, {}},
                                                shell::ReportDestination::Viewer);
    ASSERT_TRUE(viewer);
    WaitUntilWhole(*viewer);
    const QString shm = path + QStringLiteral("-shm");
    const int databaseLocks = locksOn(path);
    const int indexLocks = locksOn(shm);
    ASSERT_GT(databaseLocks, 0);
    ASSERT_GT(indexLocks, 0);

    GetParam().openIn(folder);
    listInTheNextDialogThenClose(folder, path);
    viewer->findChild<QAction*>(QString::fromLatin1(GetParam().action))->trigger();
    EXPECT_EQ(locksOn(path), databaseLocks);
    EXPECT_EQ(locksOn(shm), indexLocks);
    viewer->close();
    QApplication::processEvents();

    // Another process opens and closes the database: it finds the client there and leaves the
    // write-ahead log, and a save of the client reaches what every process reads.
    EXPECT_TRUE(unitsPrintedByAnotherProcess().contains(QStringLiteral("Kilogram")));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    addUnit(QStringLiteral("MGKG"), QStringLiteral("Milligram per kilogram"));
    EXPECT_TRUE(unitsPrintedByAnotherProcess().contains(QStringLiteral("Milligram per kilogram")));
    EXPECT_GT(locksOn(path), 0);
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DatabaseFileLocksTest,
                         ::testing::Values(
                             // The print dialog, with the database in the home folder that its file box completes from.
                             FileView{"PrintDialog", "actPrint",
                                      [](const QString& folder) { qputenv("HOME", QFile::encodeName(folder)); }},
                             // The export dialog, opened in the database's folder as after an export there.
                             FileView{"ExportDialog", "actExport",
                                      [](const QString& folder) {
                                          QSettings().setValue(QStringLiteral("frmReportViewer/exportFolder"), folder);
                                      }}),
                         [](const ::testing::TestParamInfo<FileView>& info) { return info.param.name; });

} // namespace pelmora::test
