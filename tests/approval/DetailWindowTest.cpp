/*
 * Works the detail window through its widgets: filters are typed, buttons clicked, and the outcome
 * read from the line model, the labels, the prompter and the hand-offs. A test enters its lines,
 * logs in and then opens the window, in that order, because opening already runs a search with
 * filters preset by role. Lines from approvedResult are hidden by the preset filters, so tests
 * that need them listed call searchAll first. The last test leaves the window out and checks the
 * colours of DetailLinesModel on lines built in memory.
 */
#include "ApprovalScreen.h"
#include "approval/ui/DetailLinesModel.h"
#include "approval/ui/frmremarks.h"
#include "common/ServerDates.h"

#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace pelmora::approval::test {
namespace {

using ui::DetailLinesModel;
using ui::frmitemreworks;

class DetailWindowTest : public ApprovalScreenTest {
protected:
    // Lists every line of the status whatever its marks, as the user does by clearing "Either".
    void searchAll(frmitemreworks* window, const QString& status)
    {
        window->chk_either->setChecked(false);
        window->cbo_task_status->setEditText(status);
        window->cmd_print_report2->click();
    }

    // Goes through setData with the check role, as a view does for a click on the box, so that the
    // spreading over sample or job runs too.
    void tick(frmitemreworks* window, int row, bool checked)
    {
        DetailLinesModel* model = window->lines();
        model->setData(model->index(row, 0), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    QList<int> ticked(frmitemreworks* window) { return window->lines()->checkedRows(); }

    // A line without result or limits: it has no mark, so the preset "Either" hides it.
    LineSpec approvedResult()
    {
        LineSpec spec;
        spec.status = QStringLiteral("AR");
        return spec;
    }
};

TEST_F(DetailWindowTest, TheLoadPresetsTheFiltersByRoleAndSearches)
{
    const qint64 local = data.job(QStringLiteral("59/00123"));
    const qint64 shipment =
        data.job(QStringLiteral("59/00124"), QStringLiteral("L"), {}, QStringLiteral("MA RICE SHIPMENT"));
    // The preset "Approved Result" finds only this line and the preset "Approved" only the
    // shipment's, so each role counts one line, though not the same one.
    data.itemLine(local, QStringLiteral("59-00123"), approvedResult());
    LineSpec approved;
    approved.status = QStringLiteral("A");
    data.itemLine(shipment, QStringLiteral("59-00124"), approved);

    struct Case {
        const char* role;
        const char* title;
        const char* status;
        const char* jobType;
        QStringList samples;
    };
    // The sample list is not narrowed by the status: for LM and SSD it offers 59-00124, whose line
    // is "A", next to the "AR" one. Under the presets of AsstGM the rice shipment's sample alone
    // is offered.
    const std::vector<Case> cases = {
        {"LM", "Lab Manager", "Approved Result", "ALL", {"", "59-00124", "59-00123"}},
        {"AsstGM", "Assistant General Manager", "Approved", "MA/SBS", {"", "59-00124"}},
        {"SSD", "Support Support Division", "Approved Result", "ALL", {"", "59-00124", "59-00123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Later rounds first close the windows of the previous role. The screen pointer is dropped
        // with them, so that nothing goes on using a closed window after the new login.
        if (registry)
            registry->closeAllWindows();
        screen = nullptr;
        logIn(QString::fromLatin1(c.role));
        frmitemreworks* window = openDetail();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Label8->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(window->cbo_task_status->currentText(), QString::fromLatin1(c.status));
        EXPECT_EQ(window->cbojobtype->currentText(), QString::fromLatin1(c.jobType));
        QStringList samples;
        for (int entry = 0; entry < window->db_sampleID->count(); ++entry)
            samples << window->db_sampleID->itemText(entry);
        // The last entry is the bare prefix of the fiscal year, "59-" for a year code of 59, so
        // that only the rest of a number has to be typed.
        EXPECT_EQ(samples, c.samples + QStringList{common::FiscalYearCode(db()) + QLatin1Char('-')});
        EXPECT_TRUE(window->chk_either->isChecked());
        EXPECT_FALSE(window->chk_caution->isEnabled());
        // The one line of the preset status has no mark: "Either" hides it, yet it counts.
        EXPECT_EQ(window->lines()->lineCount(), 0);
        EXPECT_EQ(window->Label3->text(), QStringLiteral("1 "));
        EXPECT_EQ(window->dbBatchNo->itemText(1), QStringLiteral("59/00124"));
        EXPECT_TRUE(prompter.empty());
    }
}

TEST_F(DetailWindowTest, OnlyTheFirstEmptySearchAfterTheOpeningIsQuiet)
{
    logIn(QStringLiteral("LM"));
    frmitemreworks* window = openDetail();
    ASSERT_TRUE(window);
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(window->Label3->text(), QStringLiteral("0 "));

    // No filter or data has changed since the opening, so the message comes from this being a
    // later search and not from a different result.
    window->cmd_print_report2->click();
    ASSERT_FALSE(prompter.empty());
    EXPECT_EQ(prompter.last().title, QStringLiteral("information"));
    EXPECT_EQ(prompter.last().text, QStringLiteral("Search  not found     "));
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    EXPECT_TRUE(window->cmd_print_report2->isEnabled());
}

TEST_F(DetailWindowTest, RefusedFiltersLeaveTheListAsItWas)
{
    const qint64 job = data.job(QStringLiteral("59/00123"));
    data.itemLine(job, QStringLiteral("59-00123"), approvedResult());
    data.staff(QStringLiteral("SM1"), QStringLiteral("Somchai Prasert"), QStringLiteral("SM"), data.chemistry());
    logIn(QStringLiteral("LM"));
    frmitemreworks* window = openDetail();
    searchAll(window, QStringLiteral("Approved Result"));
    ASSERT_EQ(window->lines()->lineCount(), 1);

    // Only part of a manager's name: the text has to name a manager in full, otherwise the search
    // is refused before the list is touched.
    window->dbSection->setEditText(QStringLiteral("Somchai"));
    window->cmd_print_report2->click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select Section Manager"));
    EXPECT_EQ(window->lines()->lineCount(), 1);

    window->dbSection->setEditText(QStringLiteral("Somchai Prasert"));
    // The section is valid by now, so the refusal comes from the date: February has no day 31.
    window->msk_pr_FRec->setText(QStringLiteral("31-02-2015"));
    window->cmd_print_report2->click();
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Date is invalid format date "));
    EXPECT_EQ(window->lines()->lineCount(), 1);

    window->msk_pr_FRec->clear();
    // The earlier refusals are still recorded; without clearing them the check for a quiet search
    // would fail.
    prompter.clear();
    window->cmd_print_report2->click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(window->lines()->lineCount(), 1) << "the chosen manager's own section";
}

TEST_F(DetailWindowTest, ATickSpreadsOverTheSampleOrTheJob)
{
    const qint64 first = data.job(QStringLiteral("59/00123"));
    const qint64 second = data.job(QStringLiteral("59/00124"));
    // Sample 59-00123 gets two lines, its job three and the whole list four, so ticking by sample,
    // by job and for the whole list each gives a different count.
    data.itemLine(first, QStringLiteral("59-00123"), approvedResult());
    data.itemLine(first, QStringLiteral("59-00123"), approvedResult());
    data.itemLine(first, QStringLiteral("59-00125"), approvedResult());
    data.itemLine(second, QStringLiteral("59-00126"), approvedResult());
    logIn(QStringLiteral("LM"));
    frmitemreworks* window = openDetail();
    searchAll(window, QStringLiteral("Approved Result"));
    DetailLinesModel* model = window->lines();
    ASSERT_EQ(model->lineCount(), 4);
    // Finds rows by the displayed text, so the test does not depend on the order in which the
    // search lists them.
    const auto rowsOf = [&](const QString& sampleOrJob, int column) {
        QList<int> rows;
        for (int row = 0; row < model->lineCount(); ++row) {
            if (model->data(model->index(row, column)).toString() == sampleOrJob)
                rows << row;
        }
        return rows;
    };
    const QList<int> sample = rowsOf(QStringLiteral("59-00123"), DetailLinesModel::SampleIdColumn);
    const QList<int> job = rowsOf(QStringLiteral("JBL59/00123"), DetailLinesModel::BatchNoColumn);
    ASSERT_EQ(sample.size(), 2);
    ASSERT_EQ(job.size(), 3);

    tick(window, sample[0], true);
    EXPECT_EQ(ticked(window), QList<int>{sample[0]}) << "Item";

    // By sample: 59-00125 belongs to the same job but must stay unticked.
    window->Option2->setChecked(true);
    tick(window, sample[1], true);
    EXPECT_EQ(ticked(window), sample);
    tick(window, sample[0], false);
    EXPECT_TRUE(ticked(window).isEmpty()) << "unticking one row of the sample clears them all";

    window->Option3->setChecked(true);
    // Starts from no ticks and ticks the last row of the job, so the job's two earlier rows must
    // follow, and 59-00126 of the other job must not.
    tick(window, job[2], true);
    EXPECT_EQ(ticked(window), job);

    window->Check1->setChecked(true);
    EXPECT_EQ(ticked(window).size(), 4);
    window->cmd_print_report2->click();
    EXPECT_TRUE(ticked(window).isEmpty()) << "a search lists every line unticked";
}

TEST_F(DetailWindowTest, HandOffsAndTheResetOfTheFilters)
{
    const qint64 job = data.job(QStringLiteral("59/00123"));
    data.itemLine(job, QStringLiteral("59-00123"), approvedResult());
    logIn(QStringLiteral("LM"));
    frmitemreworks* window = openDetail();
    searchAll(window, QStringLiteral("Approved Result"));

    // The test has highlighted no row itself, so the hand-off also shows that the search leaves a
    // line current.
    window->cmd_view_pdf->click();
    ASSERT_TRUE(handedTo.contains("frmViewPDF"));
    EXPECT_EQ(handedTo["frmViewPDF"].PdfSearchBatchNo, QStringLiteral("59/00123"));
    EXPECT_EQ(handedTo["frmViewPDF"].SelectedSampleNo, QStringLiteral("59-00123"));
    EXPECT_EQ(handedTo["frmViewPDF"].PdfSearchMethod, QString::number(data.defaultMethod()));

    // Three texts in turn: an empty one and an unknown sample each give their own message and open
    // nothing, and a known one hands over its job.
    window->db_sampleID->setEditText(QString());
    window->Command1->click();
    EXPECT_EQ(prompter.last().text, QStringLiteral(" Please select Sample ID "));
    EXPECT_EQ(prompter.last().title, QStringLiteral("warnnig"));
    window->db_sampleID->setEditText(QStringLiteral("59-99999"));
    window->Command1->click();
    EXPECT_EQ(prompter.last().text, QStringLiteral(" Sampel ID not found  "));
    EXPECT_FALSE(handedTo.contains("frmShowSampleDetail"));
    window->db_sampleID->setEditText(QStringLiteral("59-00123"));
    window->Command1->click();
    ASSERT_TRUE(handedTo.contains("frmShowSampleDetail"));
    EXPECT_EQ(handedTo["frmShowSampleDetail"].SelectedSampleRegisId, job);
    EXPECT_EQ(handedTo["frmShowSampleDetail"].SelectedJobNo, QStringLiteral("JBL59/00123"));

    // sendEvent delivers at once and does not take ownership, so the event can live on the stack,
    // and the box needs no real keyboard focus, which a test run may not get.
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(window->db_sampleID, &focus);
    const QString prefix = common::FiscalYearCode(db()) + QLatin1Char('-');
    EXPECT_EQ(window->db_sampleID->currentText(), prefix) << "the focus replaces the sample picked before";
    // The cursor stands behind the prefix, so typing adds the number after the year.
    EXPECT_EQ(window->db_sampleID->lineEdit()->cursorPosition(), prefix.size());

    // The filters are moved away from their reset values first, otherwise the reset would have
    // nothing to show.
    window->cbo_task_status->setEditText(QStringLiteral("Canceled"));
    window->dbBatchNo->setCurrentIndex(1);
    window->DbAnalyst->setCurrentIndex(1);
    window->dbSection->setEditText(QStringLiteral("someone"));
    window->Command2->click();
    EXPECT_EQ(window->cbo_task_status->currentText(), QStringLiteral("Approved Result"));
    for (QComboBox* box : {window->dbBatchNo, window->db_sampleID, window->DbAnalyst, window->dbSection})
        EXPECT_TRUE(box->currentText().isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(window->lines()->lineCount(), 1) << "no search";
}

TEST_F(DetailWindowTest, TheRemarkOfTheHighlightedLineSearchesAgainOnlyWhenSaved)
{
    const qint64 job = data.job(QStringLiteral("59/00123"));
    const qint64 line = data.itemLine(job, QStringLiteral("59-00123"), approvedResult());
    logIn(QStringLiteral("LM"));
    frmitemreworks* window = openDetail();
    searchAll(window, QStringLiteral("Approved Result"));
    ASSERT_EQ(window->lines()->lineCount(), 1);
    // Attached after the first search, so its count starts at zero and grows only with later
    // refills of the list.
    QSignalSpy refills(window->lines(), &QAbstractItemModel::modelReset);

    // The remark dialog is modal, so click() does not return until it closes. The call that closes
    // it is therefore queued beforehand and runs in the dialog's own event loop; without it the
    // test would hang.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ui::frmremarks*>(QApplication::activeModalWidget());
        EXPECT_FALSE(dialog->lbl_iso_label->isVisibleTo(dialog)) << "no show label";
        dialog->CommandButton2->click();
    });
    window->Command3->click();
    EXPECT_EQ(refills.count(), 0);
    EXPECT_EQ(state.handOff.SelectedLineId, line);

    // Queued again, since the single shot above has been used up. This time a text is entered and
    // saved, which must cause exactly one refill.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ui::frmremarks*>(QApplication::activeModalWidget());
        dialog->txt_remark->setPlainText(QStringLiteral("repeat the extraction"));
        dialog->CommandButton1->click();
    });
    window->Command3->click();
    EXPECT_EQ(refills.count(), 1);
    EXPECT_EQ(window->lines()->line(0).line.remarks, QStringLiteral("repeat the extraction"));
}

TEST(DetailLinesModelTest, ColoursOfReworkedOverdueAndReadyLines)
{
    struct Case {
        const char* name;
        const char* status;
        bool overdue;
        bool ready;
        QColor item, batch, dueDate;
    };
    // An invalid colour stands for "none"; it equals what the lambda below returns when the model
    // gives no brush.
    const QColor blue(0, 0, 255), red(Qt::red), green(0, 255, 0), none;
    // Rework wins over overdue in the three columns. For a line both ready and overdue the batch
    // number alone turns green, and the other two columns stay red.
    const std::vector<Case> cases = {
        {"plain", "AR", false, false, none, none, none},
        {"overdue", "AR", true, false, red, red, red},
        {"reworked and overdue", "RR", true, false, blue, blue, blue},
        {"ready", "AR", false, true, green, green, green},
        {"ready and overdue", "AR", true, true, red, green, red},
    };
    DetailLinesModel model;
    std::vector<DetailLine> lines;
    for (const Case& c : cases) {
        // Row i of the model stands for case i. The reference is used only within its round, as
        // the next emplace_back may move the elements.
        DetailLine& row = lines.emplace_back();
        row.line.status = QString::fromLatin1(c.status);
        row.line.dueOver = c.overdue;
        row.readyJob = c.ready;
    }
    model.setLines(std::move(lines));
    const auto colour = [&](int row, int column) {
        const QVariant brush = model.data(model.index(row, column), Qt::ForegroundRole);
        return brush.isValid() ? brush.value<QBrush>().color() : QColor();
    };
    for (int row = 0; row < int(cases.size()); ++row) {
        const Case& c = cases[std::size_t(row)];
        EXPECT_EQ(colour(row, DetailLinesModel::ReceivedDateColumn), c.item) << c.name;
        EXPECT_EQ(colour(row, DetailLinesModel::BatchNoColumn), c.batch) << c.name;
        EXPECT_EQ(colour(row, DetailLinesModel::DueDateColumn), c.dueDate) << c.name;
        EXPECT_EQ(colour(row, 29), QColor()) << c.name << ": the hidden columns keep the default colour";
    }
}

} // namespace
} // namespace pelmora::approval::test
