/*
 * Lists the decided change requests, results on one tab and methods on the other, and opens the
 * chosen one in its viewer. listQuery() picks the query by tab. openRow() copies the row into the
 * hand-off shared through m_state and then shows the viewer window for that kind. It takes texts
 * and ids by column number and dates by field name, so the column lists and the numbers here must
 * change together.
 */
#include "changes/ui/FrmAstatus.h"

#include "changes/RequestLists.h"
#include "changes/ui/ChangeSearchPanel.h"
#include "changes/ui/RequestColumns.h"
#include "changes/ui/RequestListModel.h"
#include "common/AppState.h"
#include "db/Query.h"
#include "shell/FormNames.h"
#include "shell/WindowRegistry.h"
#include "workflow/StatusVocabulary.h"

#include <QComboBox>

namespace pelmora::changes::ui {

namespace {

// The values are tab numbers and follow the order of the addList() calls in the constructor.
enum Tab { Results, Methods };

} // namespace

FrmAstatus::FrmAstatus(shell::WindowContext& context) : RequestListScreen(context)
{
    setWindowTitle(QStringLiteral("Status of Change Request"));
    addList(QStringLiteral("Result , Unit , LOD , LOQ"), "lst_rull",
            new RequestListModel(DecidedResultColumns(), {.statusColumn = kResultNewStatusColumn,
                                                          .statusField = QStringLiteral("new_status"),
                                                          .boldRows = true}));
    addList(QStringLiteral("Method Name"), "lst_method",
            new RequestListModel(DecidedMethodColumns(), {.statusColumn = kDecidedMethodStatusColumn,
                                                          .statusField = QStringLiteral("new_status"),
                                                          .boldRows = true}));
    finishLayout(nullptr);
    load();
}

FrmAstatus::~FrmAstatus() = default;

std::optional<db::Query> FrmAstatus::listQuery(const RequestSearch& search, int tab)
{
    const RequestLists lists(m_state.db());
    return tab == Methods ? lists.decidedMethods(search) : lists.decidedResults(search);
}

void FrmAstatus::foundNothingAgain()
{
    m_panel->db_ST_staff->setFocus(Qt::OtherFocusReason);
}

void FrmAstatus::openRow(int tab, int row)
{
    RequestListModel* listModel = model(tab);
    const auto cell = [&](int column) { return listModel->shownText(row, column); };
    // A cell that is not a whole number gives no id: "125" gives 125, while an empty cell gives
    // nullopt and not 0.
    const auto id = [&](int column) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = cell(column).toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    };
    // Dates come from the field of the row and not from the shown text, so they do not depend on
    // how a column displays them. An invalid date becomes nullopt.
    const auto date = [&](const char* field) -> std::optional<QDate> {
        const QDate value = db::Query::toDate(listModel->field(row, QString::fromLatin1(field)));
        return value.isValid() ? std::optional<QDate>(value) : std::nullopt;
    };
    common::WindowHandOff& handOff = m_state.handOff;
    // Both lists are read by the same numbers up to column 34, so these columns must stand at the
    // same places in DecidedResultColumns() and DecidedMethodColumns().
    handOff.SelectedLineIsGroup = cell(21) == QLatin1String("g");
    handOff.SelectedLineId = id(20);
    handOff.SelectedItemName = cell(6);
    handOff.SelectedSampleNo = cell(3);
    handOff.SelectedJobNo = cell(2);
    handOff.EditLineResult = cell(9);
    handOff.EditLineUnit = cell(10);
    // Emptied so that the LOD and LOQ of a line chosen earlier do not stay in the shared hand-off.
    handOff.EditLineLod.clear();
    handOff.EditLineLoq.clear();
    handOff.EditLineCommenceDate = date("commence_date");
    handOff.EditLineResultDate = date("result_date");
    handOff.EditLineRemarks = cell(11);
    handOff.EditLineUValue = cell(27);
    handOff.EditLineStatus = cell(19);
    handOff.RequestStaffNote = cell(34);
    // The lists part after column 37: column 42 is the new method's id here but the test item's id
    // in a result request, and column 43 is the old method's id here but the new status there.
    // Hence the return before the result fields.
    if (tab == Methods) {
        handOff.RequestAgmNote = cell(33);
        handOff.MethodRequestId = id(37);
        handOff.RequestNewMethodId = id(42);
        handOff.RequestOldMethodId = id(43);
        handOff.RequestLmStatus = cell(44);
        handOff.SelectedTestItemId = id(45);
        handOff.RequestNewStatus = cell(46);
        m_windows.show(shell::forms::Frmmethodshow);
        return;
    }
    handOff.ResultShowAgmNote = cell(33);
    handOff.ResultRequestId = id(37);
    handOff.RequestNewResult = cell(29);
    handOff.RequestNewUnit = cell(30);
    handOff.RequestNewLod = cell(31);
    handOff.RequestNewLoq = cell(32);
    handOff.RequestOldResult = cell(38);
    handOff.RequestOldUnit = cell(39);
    handOff.RequestOldLod = cell(40);
    handOff.RequestOldLoq = cell(41);
    handOff.RequestNewCommenceDate = date("new_commence_date");
    handOff.SelectedTestItemId = id(42);
    handOff.RequestNewStatus = cell(43);
    m_windows.show(shell::forms::frmResultshow);
}

} // namespace pelmora::changes::ui
