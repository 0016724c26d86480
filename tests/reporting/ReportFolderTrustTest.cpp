// A template's SQL runs with the login's rights: a template that another user could change, or add
// where the program looks for it, is not read.

#include "ReportFixture.h"
#include "reporting/ReportError.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace pelmora;
using reporting::ReportError;

namespace {

class ReportFolderTrustTest : public test::ReportFixture {};

// The %1 stands just before the closing "-->", so a declaration passed in must bring its own
// newline; an empty string leaves the block as it is.
const QString kListing = QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\n%1-->\n"
                                        "<!--row-->\n<p>{{sample_no}}</p>\n");

// Keeps the permission bits with the set-id and sticky bits and drops the file type, so the result
// can go back to setMode() unchanged. If stat fails, the zeroed struct gives 0.
mode_t modeOf(const QString& path)
{
    struct stat status = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

// chmod sets exactly these bits, whatever the umask. A failed ASSERT returns from this helper, not
// from the test that called it.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST_F(ReportFolderTrustTest, ATemplateThatAnotherUserCouldChangeOrAddIsNotRead)
{
    writeTemplate(QStringLiteral("unit.html"), kListing.arg(QString()));
    writeTemplate(QStringLiteral("Master/unit.html"), kListing.arg(QString()));
    // arg() runs first; replace() then puts a page header naming the partial ahead of the row
    // band, so opening parts.rpt has to read Shared/head.html as well.
    writeTemplate(
        QStringLiteral("parts.html"),
        kListing.arg(QStringLiteral("partial: head Shared/head.html\n"))
            .replace(QStringLiteral("<!--row-->"), QStringLiteral("<!--page-header-->\n{{> head}}\n<!--row-->")));
    writeTemplate(QStringLiteral("Shared/head.html"), QStringLiteral("<p>Listing</p>"));
    // Report_Demo stays empty, so demoFirst has to go past it to find unit.html. With mode 0777
    // the empty folder is still refused, since a template could be added there.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Report_Demo")));
    const QString demo = folder.filePath(QStringLiteral("Report_Demo"));
    // A demo database looks in its demo folder first, then in the report folder.
    const reporting::ReportApplication demoFirst(db(), QStringList{demo, folder.path()});

    const struct {
        const char* name;
        QString changed; // in the report folder; empty for the folder itself
        mode_t mode;
        QString report;
        bool demo;
        QString says; // empty where the template is read
    } cases[] = {
        {"a template that others may write", "unit.html", 0666, "unit.rpt", false,
         "the template " + folder.filePath("unit.html") + " is not taken: users other than"},
        {"a template that its group may write", "unit.html", 0664, "unit.rpt", false, "mode 0664"},
        {"a partial file that others may write", "Shared/head.html", 0646, "parts.rpt", false,
         "the partial file " + folder.filePath("Shared/head.html") + " is not taken"},
        {"a sticky sub-folder that others may add to", "Master", 01777, "Master\\unit.rpt", false,
         "mode 1777, sticky, but they may add files"},
        {"the report folder, writable by its group", {}, 0770, "unit.rpt", false, "mode 0770"},
        {"a demo folder that others may add the template to", "Report_Demo", 0777, "unit.rpt", true,
         "the folder " + demo + " is not taken: users other than"},
        {"a demo folder of its owner without the template", "Report_Demo", 0755, "unit.rpt", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty name gives the path of the report folder itself.
        const QString changed = folder.filePath(c.changed);
        const mode_t before = modeOf(changed);
        setMode(changed, c.mode);
        const reporting::ReportApplication& reports = c.demo ? demoFirst : *application;
        try {
            reports.open(c.report);
            EXPECT_TRUE(c.says.isEmpty()) << "read";
        } catch (const ReportError& e) {
            EXPECT_FALSE(c.says.isEmpty()) << e.text().toStdString();
            EXPECT_TRUE(e.problem().contains(c.says)) << e.text().toStdString();
            EXPECT_TRUE(e.problem().contains("chmod go-w ")) << e.text().toStdString();
        }
        // The cases share one folder, so the mode goes back before the next one. Opening the same
        // report again then shows that the mode alone caused the refusal and that the refusal is
        // not remembered.
        setMode(changed, before);
        EXPECT_NO_THROW(reports.open(c.report)) << "read once mended";
    }
}

} // namespace
