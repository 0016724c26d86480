#include "db/Query.h"
#include "reporting/Condition.h"
#include "shell/AppState.h"
#include "shell/ReportBatchPrinting.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace pelmora::shell;
using namespace pelmora::reporting;

namespace pelmora::test {

class ReportBatchPrintingTest : public DbTest {
protected:
    void SetUp() override
    {
        for (const auto& [code, name] : {std::pair{"PPM", "ppm"}, {"KG", "Kilogram"}})
            db::Query(db(), QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:code, :name, '')"))
                .bind(QStringLiteral(":code"), code).bind(QStringLiteral(":name"), name).exec();
        state.DbConnection = &db();
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    }

    static BatchDocument unitListing(const char* code)
    {
        return {QStringLiteral("Master\\unit.rpt"), Selection::field("unit.code").eq(code), {}};
    }

    static QList<QProgressDialog*> visibleProgress()
    {
        QList<QProgressDialog*> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
                shown << dialog;
        }
        return shown;
    }

    AppState state;
    RecordingPrompter prompter;
    QTemporaryDir output;
};

TEST_F(ReportBatchPrintingTest, WritesThePdfAndListsWhatWasNotPrinted)
{
    const QString pdf = output.filePath(QStringLiteral("units.pdf"));
    const QList<BatchDocument> documents = {unitListing("KG"), {QStringLiteral("Master\\missing.rpt"), {}, {}}, unitListing("PPM")};
    const BatchResult result = PrintReportBatch(state, documents, BatchTarget::Pdf, pdf);
    EXPECT_TRUE(result.written());
    EXPECT_TRUE(QFile::exists(pdf));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, QStringLiteral("Information"));
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("Printed 2 of 3 documents.\nNot printed:\nMaster\\missing.rpt: the template")))
        << prompter.lastText().toStdString();
    EXPECT_TRUE(visibleProgress().isEmpty());
}

TEST_F(ReportBatchPrintingTest, CancelInTheProgressDialogWritesAndShowsNothing)
{
    const QString pdf = output.filePath(QStringLiteral("cancelled.pdf"));
    const QList<BatchDocument> documents(60, unitListing("KG"));
    QTimer::singleShot(0, [] {
        const QList<QProgressDialog*> shown = visibleProgress();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->objectName(), QStringLiteral("dlgReportBatch"));
        QPushButton* cancel = shown.first()->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
    });
    const BatchResult result = PrintReportBatch(state, documents, BatchTarget::Pdf, pdf);
    EXPECT_TRUE(result.canceled);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(prompter.empty());
}

} // namespace pelmora::test
