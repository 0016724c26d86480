/*
 * Checks the status list of decided change requests: which rows its two tabs show, how a search
 * without hits leaves the window, and what a double click hands over. The fixture files requests
 * in different states before a test opens the form, and the form lists them on opening without a
 * click on the search button. A double click copies the chosen row into state.handOff and opens
 * the matching viewer through the registry, so those tests need the registrar passed to open().
 */
#include "ChangeRows.h"
#include "changes/ui/ChangeSearchPanel.h"
#include "changes/ui/FrmAstatus.h"
#include "changes/ui/RegisterWindows.h"
#include "db/Query.h"
#include "support/ScreenTest.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace pelmora::changes::ui {
namespace {

// Result and method requests in every state, on lines of one job; one decided request's sample
// has no sample ID.
class StatusListTest : public test::ScreenTest<FrmAstatus> {
protected:
    // The result requests take samples 26-00001 to 26-00005 in the order they are filed, and the
    // method requests take 26-00006 to 26-00011.
    StatusListTest() : rows(db())
    {
        job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        int sample = 1;
        const auto line = [&] {
            // Each call makes a new line. The counter is padded to two digits, so 1 gives 26-00001
            // and 11 gives 26-00011.
            return rows.itemLine(job, QStringLiteral("26-000%1").arg(sample++, 2, 10, QLatin1Char('0')));
        };
        for (const char* state : {"WA", "A", "NA", "C"})
            results.append(rows.resultRequest(line(), QString::fromLatin1(state)));
        const ChangeLineRef unnumbered = line();
        rows.resultRequest(unnumbered, QStringLiteral("A"));
        // The number is blanked after the request is filed. The request is approved, yet the list
        // must leave it out and count three items, not four.
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET sample_no = '' WHERE id = :id"),
                    {{":id", unnumbered.id}});
        // Only the approved request gets this date, so the double-click test can tell its row from
        // the others.
        rows.setRequest(QStringLiteral("t_rull"), results[1], QStringLiteral("new_commence_date = :day"),
                        {{":day", QDateTime(QDate(2026, 12, 7), QTime(0, 0))}});
        const struct {
            const char* lm;
            const char* state;
        } methods[] = {{"WA", ""}, {"NA", ""}, {"A", "WA"}, {"A", "A"}, {"A", "NA"}, {"WA", "C"}};
        for (const auto& m : methods)
            rows.methodRequest(line(), QString::fromLatin1(m.lm), QString::fromLatin1(m.state));
        shell::WindowRegistrar windows;
        registerWindows(windows);
        registrar = windows;
    }
    ~StatusListTest() override
    {
        // The registry is not set if a test never opened the form. Viewers opened by a double
        // click are closed here, before the members and the base of the fixture are destroyed.
        if (registry)
            registry->closeAllWindows();
    }

    QTreeView* list(const char* name) { return find<QTreeView>(QString::fromLatin1(name)); }
    QStringList column(const char* name, int column)
    {
        QStringList texts;
        // The model is taken from the view itself, so the texts come in the order shown, sorting
        // included.
        const QAbstractItemModel* model = list(name)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    void doubleClick(const char* name, int row)
    {
        QTreeView* view = list(name);
        const QModelIndex index = view->model()->index(row, 1);
        // The signal is emitted without a mouse event, so the current row, which a real double
        // click would set, has to be set by hand.
        view->setCurrentIndex(index);
        emit view->doubleClicked(index);
    }

    test::ChangeRows rows;
    qint64 job = 0;
    QList<qint64> results; // waiting, approved, denied, cancelled
    shell::WindowRegistrar registrar;
};

TEST_F(StatusListTest, ListsTheDecidedRequestsOnly)
{
    open(QStringLiteral("TL"), registrar);
    EXPECT_EQ(form->windowTitle(), "Status of Change Request");
    EXPECT_EQ(column("lst_rull", 3), (QStringList{"26-00004", "26-00003", "26-00002"}));
    EXPECT_EQ(column("lst_rull", 43), (QStringList{"Canceled", "Not Approved", "Approved"}));
    const QAbstractItemModel* results = list("lst_rull")->model();
    // Row 2 is the approved request, shown in blue, and row 1 the denied one, shown in red.
    EXPECT_EQ(results->index(2, 43).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(results->index(1, 43).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_TRUE(results->index(1, 5).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblNoitem"))->text(), "Found : 3 items");

    find<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    // Three of the six method requests are listed. The one denied by the lab manager is left out,
    // as its final state is empty.
    EXPECT_EQ(column("lst_method", 46), (QStringList{"Canceled", "Not Approved", "Approved"}));
}

TEST_F(StatusListTest, ALaterEmptySearchSaysNoItemsAndGoesBackToTheAnalyst)
{
    open(QStringLiteral("TL"), registrar);
    // Stands for a row chosen earlier; a search that finds nothing has to clear it.
    state.handOff.SelectedLineId = 3;
    find<QLineEdit>(QStringLiteral("msk_sample_no"))->setText(QStringLiteral("99-99999"));
    find<QToolButton>(QStringLiteral("cmd_st_search"))->click();
    EXPECT_EQ(find<QLabel>(QStringLiteral("lblNoitem"))->text(), "0 items");
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label6"))->text(), "0");
    EXPECT_FALSE(state.handOff.SelectedLineId.has_value());
    EXPECT_EQ(focused(), find<QWidget>(QStringLiteral("db_ST_staff")));
}

TEST_F(StatusListTest, ADoubleClickHandsTheRowOverAsListedAfterASort)
{
    open(QStringLiteral("TL"), registrar);
    list("lst_rull")->header()->sectionClicked(1);
    list("lst_rull")->header()->sectionClicked(1);
    // The row is looked up after the two header clicks because sorting may have moved it. A form
    // that applied this position to the unsorted rows could hand over another request.
    const int approved = int(column("lst_rull", 43).indexOf(QStringLiteral("Approved")));
    doubleClick("lst_rull", approved);
    EXPECT_EQ(state.handOff.RequestNewCommenceDate, QDate(2026, 12, 7));
    EXPECT_EQ(state.handOff.RequestNewStatus, "Approved");
    EXPECT_EQ(state.handOff.RequestNewResult, "0.7");
    EXPECT_EQ(state.handOff.RequestNewLod, "0.06");
    // results[1] is the approved request from the constructor, so its id shows that the values
    // above belong to the right row.
    EXPECT_EQ(state.handOff.ResultRequestId, results[1]);
    EXPECT_TRUE(registry->isOpen(QStringLiteral("frmResultshow")));

    // A method request leaves the result request's values as they were.
    find<QTabWidget>(QStringLiteral("SSTab"))->setCurrentIndex(1);
    doubleClick("lst_method", 0);
    EXPECT_EQ(state.handOff.ResultRequestId, results[1]);
    EXPECT_EQ(state.handOff.RequestNewResult, "0.7");
    EXPECT_EQ(state.handOff.RequestNewMethodId, rows.otherMethodId());
    EXPECT_EQ(state.handOff.RequestOldMethodId, rows.methodId());
    EXPECT_TRUE(registry->isOpen(QStringLiteral("Frmmethodshow")));
}

} // namespace
} // namespace pelmora::changes::ui
