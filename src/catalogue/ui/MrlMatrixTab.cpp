/*
 * Runs the screen on which MRL matrices are searched, edited, copied and deleted together with
 * their members. The boxes above the list serve both as search terms and as the edited record, and
 * the code box decides which matrix SAVE, COPY and DELETE act on. Choosing a list cell fills the
 * boxes and trees from the model and the store; the write slots pass the work to the store and act
 * on its outcome. m_rowChangeOn keeps a refill of the list from being taken for a choice by the
 * user. load() has to run once after construction to fill the country and status boxes.
 */
#include "catalogue/ui/MrlMatrixTab.h"

#include "catalogue/MrlLists.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "catalogue/ui/ChoiceBoxes.h"
#include "catalogue/ui/MembershipTrees.h"
#include "common/AppState.h"
#include "common/StoredFlags.h"
#include "widgets/BusyCursor.h"
#include "widgets/FieldCheck.h"
#include "widgets/ListSortProxy.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/QueryTableModel.h"
#include "widgets/RunAction.h"
#include "workflow/StatusVocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
// QPlainTextEdit has no maximum length of its own, so the textChanged handler in the constructor
// enforces this one.
constexpr int kDescriptionLength = 500;

void tellCopy(const QString& text)
{
    widgets::tell({QStringLiteral("Copy Result"), text, widgets::MessageKind::Information});
}

} // namespace

// layOut() must come first, because the model, the button states and the connections below all use
// widgets that it creates.
MrlMatrixTab::MrlMatrixTab(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), {state.CurrentRoleCode, state.CurrentStaffId})
{
    layOut();
    m_model = new widgets::QueryTableModel(
        {{.field = "id", .header = "Code", .width = 50, .sort = widgets::ListSortType::LongNumber},
         {.field = "name", .header = "Name", .width = 150},
         {.field = "description", .header = "Description", .width = 200},
         {.field = "status", .header = "Status", .width = 60},
         {.field = "group_amt", .header = "Group", .width = 45},
         {.field = "detail_amt", .header = "Detail", .width = 45},
         {.field = "country", .header = "Country", .width = 110},
         {.field = "half_mrl", .header = "1/2 MRL", .width = 55}},
        this);
    m_model->setIdField(QStringLiteral("id"));
    // Column -1 means unsorted in Qt's proxy models, so the list starts in the order in which the
    // store returns its rows.
    m_model->showIn(dgmtx, m_sorter)->sort(-1);

    // SAVE depends on the role alone and is set once. COPY and DELETE also need a chosen row, so
    // they stay off until dgmtx_RowColChange turns them on.
    cmd_mtx_save->setEnabled(allows(MrlMatrixAction::Save));
    cmd_mtx_copy->setEnabled(false);
    cmd_mtx_delete->setEnabled(false);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_new")), &QPushButton::clicked, this,
            [this] { widgets::RunAction(kErrorTitle, [&] { ResetMatrixForm(); }); });
    connect(findChild<QPushButton*>(QStringLiteral("cmd_mtx_search")), &QPushButton::clicked, this,
            &MrlMatrixTab::cmd_mtx_search_Click);
    connect(cmd_mtx_save, &QPushButton::clicked, this, &MrlMatrixTab::cmd_mtx_save_Click);
    connect(cmd_mtx_copy, &QPushButton::clicked, this, &MrlMatrixTab::cmd_mtx_copy_Click);
    connect(cmd_mtx_delete, &QPushButton::clicked, this, &MrlMatrixTab::cmd_mtx_delete_Click);
    // A view has its selection model only once a model is set, so this connection has to follow
    // showIn().
    connect(dgmtx->selectionModel(), &QItemSelectionModel::currentChanged, this, &MrlMatrixTab::dgmtx_RowColChange);
    // Cuts the text back after each change: 503 characters become the first 500. setPlainText()
    // fires textChanged again, but the nested call finds 500 and stops there. It also puts the
    // cursor at the start, hence the move to the end.
    connect(txt_mtx_desc, &QPlainTextEdit::textChanged, this, [this] {
        if (txt_mtx_desc->toPlainText().size() > kDescriptionLength) {
            txt_mtx_desc->setPlainText(txt_mtx_desc->toPlainText().left(kDescriptionLength));
            txt_mtx_desc->moveCursor(QTextCursor::End);
        }
    });
}

void MrlMatrixTab::layOut()
{
    auto* frame = new QGroupBox(QStringLiteral("Assign Matrix"), this);
    auto* fields = new QGridLayout;
    txt_mtx_id =
        static_cast<QLineEdit*>(addLineBox(fields, 0, 0, QStringLiteral("Code"), QStringLiteral("txt_mtx_id")));
    txt_mtx_name =
        static_cast<QLineEdit*>(addLineBox(fields, 1, 0, QStringLiteral("Name"), QStringLiteral("txt_mtx_name")));
    txt_mtx_desc = new QPlainTextEdit(frame);
    txt_mtx_desc->setObjectName(QStringLiteral("txt_mtx_desc"));
    // Tab goes on to the next box instead of typing a tab character into the description.
    txt_mtx_desc->setTabChangesFocus(true);
    txt_mtx_desc->setMaximumHeight(60);
    fields->addWidget(new QLabel(QStringLiteral("Description"), frame), 2, 0);
    fields->addWidget(txt_mtx_desc, 2, 1);
    db_Country = makeChoiceBox(QStringLiteral("db_Country"), frame);
    fields->addWidget(new QLabel(QStringLiteral("Country"), frame), 3, 0);
    fields->addWidget(db_Country, 3, 1);
    cbo_mtx_status = new QComboBox(frame);
    cbo_mtx_status->setObjectName(QStringLiteral("cbo_mtx_status"));
    fields->addWidget(new QLabel(QStringLiteral("Status"), frame), 4, 0);
    fields->addWidget(cbo_mtx_status, 4, 1);
    chk_half_mrl = new QCheckBox(QStringLiteral("1/2 MRL"), frame);
    chk_half_mrl->setObjectName(QStringLiteral("chk_half_mrl"));
    fields->addWidget(chk_half_mrl, 5, 1);
    // Only code writes this box. shownMatrix() reads the id back from it, so it must hold nothing
    // but a number or be empty.
    txt_mtx_id->setReadOnly(true);
    txt_mtx_name->setMaxLength(255);

    dgmtx = new QTableView(frame);
    dgmtx->setObjectName(QStringLiteral("dgmtx"));
    dgmtx->setSelectionMode(QAbstractItemView::SingleSelection);
    dgmtx->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgmtx->verticalHeader()->hide();
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(makeButtons({{"cmd_mtx_new", "NEW"},
                                {"cmd_mtx_copy", "COPY"},
                                {"cmd_mtx_save", "SAVE"},
                                {"cmd_mtx_delete", "DELETE"},
                                {"cmd_mtx_search", "SEARCH"}},
                               frame));
    top->addWidget(dgmtx, 2);

    // The first request belongs to the candidate tree and the second to the member tree, in the
    // order of the Refusals struct.
    m_trees = new MembershipTrees(
        m_state.db(),
        {{QStringLiteral("Warning"), QStringLiteral(" Please select one less than item maintance  "),
          widgets::MessageKind::Information},
         {QStringLiteral("Warning"), QStringLiteral(" Please select  one less than item maintance  "),
          widgets::MessageKind::Information}},
        frame);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(top);
    frameLayout->addWidget(m_trees, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(frame);
    // The buttons are found by the names given to makeButtons() above. A name that differs would
    // leave a null pointer, which the constructor then uses.
    cmd_mtx_save = findChild<QPushButton*>(QStringLiteral("cmd_mtx_save"));
    cmd_mtx_copy = findChild<QPushButton*>(QStringLiteral("cmd_mtx_copy"));
    cmd_mtx_copy->setToolTip(QStringLiteral("Generate Sample Number"));
    cmd_mtx_delete = findChild<QPushButton*>(QStringLiteral("cmd_mtx_delete"));
}

// Asked twice for each write: when a button is enabled, and again at the start of its slot.
bool MrlMatrixTab::allows(MrlMatrixAction action) const
{
    return mrlMatrixRights().allows(m_state.CurrentRoleCode, action);
}

void MrlMatrixTab::load()
{
    widgets::RunAction(kErrorTitle, [&] {
        setChoices(db_Country, mrlCountryChoices(m_state.db()));
        // The first list shows both statuses: the status box is still empty.
        ResetMatrixForm();
    });
    // Filled after the first search on purpose. From here on the status box is no longer empty, so
    // later searches are limited to the status it shows.
    cbo_mtx_status->addItems({QStringLiteral("Active"), QStringLiteral("Inactive")});
    cbo_mtx_status->setCurrentIndex(0);
}

// Leaves the status box alone, so the list that follows shows the matrices of the status last
// shown, with no limit by name or country.
void MrlMatrixTab::ResetMatrixForm()
{
    {
        const widgets::BusyCursor busy;
        cmd_mtx_delete->setEnabled(false);
        cmd_mtx_copy->setEnabled(false);
        m_trees->clearSearch();
        txt_mtx_id->clear();
        db_Country->setCurrentIndex(-1);
        // search() reads the text of this box and not its index, so the text must be empty too, or
        // a leftover country would still narrow the list.
        db_Country->setEditText(QString());
        txt_mtx_name->clear();
        txt_mtx_desc->clear();
        chk_half_mrl->setChecked(false);
        m_trees->clear();
    }
    search();
}

// Filters by name, country and status; the code and the description play no part. The boxes keep
// their contents, so a matrix shown before the search is still the one SAVE writes to.
void MrlMatrixTab::search()
{
    {
        // Refilling the list can change the current cell, and dgmtx_RowColChange would then
        // overwrite the boxes that hold the search terms. The rollback restores the flag even when
        // the query throws.
        const QScopedValueRollback quiet(m_rowChangeOn, false);
        const QString status = cbo_mtx_status->currentText();
        db::Query rows = m_store.search(txt_mtx_name->text(), db_Country->currentText(),
                                        status.isEmpty() ? QString() : workflow::StatusTextToCode(status));
        m_model->refill(rows);
        // With no current cell left, the next click on any cell counts as a change and loads its
        // matrix, even when it is the cell that was current before.
        dgmtx->setCurrentIndex(QModelIndex());
    }
    if (m_model->totalRows() == 0)
        widgets::WarnSearchNotFound();
    // No row is chosen after a refill, so both buttons wait for the next choice.
    cmd_mtx_delete->setEnabled(false);
    cmd_mtx_copy->setEnabled(false);
}

void MrlMatrixTab::cmd_mtx_search_Click()
{
    widgets::RunAction(kErrorTitle, [&] { search(); });
}

// Reacts to a change of cell, not only of row, so moving sideways within one row loads the matrix
// again.
void MrlMatrixTab::dgmtx_RowColChange(const QModelIndex& current)
{
    if (!m_rowChangeOn)
        return;
    const int row = m_model->rowOf(current);
    if (row < 0)
        return;
    widgets::RunAction(kErrorTitle, [&] {
        const widgets::BusyCursor busy;
        const qint64 id = *m_model->idAt(row);
        m_trees->clearSearch();
        txt_mtx_name->setText(m_model->valueAt(row, QStringLiteral("name")).toString());
        txt_mtx_desc->setPlainText(m_model->valueAt(row, QStringLiteral("description")).toString());
        txt_mtx_id->setText(QString::number(id));
        // Countries are identified by their currency id; SAVE reads the same value back from this
        // box as currencyId.
        showValue(db_Country, m_model->valueAt(row, QStringLiteral("currency_id")));
        // Blanks around the stored flag are ignored, and anything other than "Y" leaves the box
        // unticked.
        chk_half_mrl->setChecked(m_model->valueAt(row, QStringLiteral("half_mrl")).toString().trimmed()
                                 == QLatin1String("Y"));
        // Relies on load() adding "Active" as entry 0 and "Inactive" as entry 1. A status code
        // other than the active one shows as "Inactive".
        cbo_mtx_status->setCurrentIndex(
            m_model->valueAt(row, QStringLiteral("status_code")).toString() == common::activeFlag::Active ? 0 : 1);
        cmd_mtx_delete->setEnabled(allows(MrlMatrixAction::Delete));
        cmd_mtx_copy->setEnabled(allows(MrlMatrixAction::Copy));
        // The trees are emptied before the members are read, so a read that fails does not leave
        // the previous matrix's members under the new code.
        m_trees->clear();
        m_trees->showMatrix(m_store.members(id));
    });
}

// An empty code box means a matrix not yet stored: SAVE then passes a record without id, while
// COPY and DELETE ask for a choice.
std::optional<qint64> MrlMatrixTab::shownMatrix() const
{
    if (txt_mtx_id->text().trimmed().isEmpty())
        return std::nullopt;
    return txt_mtx_id->text().trimmed().toLongLong();
}

void MrlMatrixTab::cmd_mtx_save_Click()
{
    if (!allows(MrlMatrixAction::Save))
        return;
    const std::optional<QVariant> currency = chosenValue(db_Country);
    const MrlMatrixRecord record{.id = shownMatrix(),
                                 .name = txt_mtx_name->text(),
                                 .description = txt_mtx_desc->toPlainText(),
                                 .currencyId = currency ? std::optional<qint64>(currency->toLongLong()) : std::nullopt,
                                 .status = workflow::StatusTextToCode(cbo_mtx_status->currentText()),
                                 .halfMrl = chk_half_mrl->isChecked()};
    widgets::RunAction(kErrorTitle, [&] {
        MrlWrite written;
        {
            // The busy cursor lives only in this block, so it is gone before a message waits for
            // the user.
            const widgets::BusyCursor busy;
            written = m_store.save(record, m_trees->members());
        }
        widgets::FieldCheck check; // the fields that the store refused
        switch (written.outcome) {
        case MrlOutcome::NoName:
            widgets::WarnPleaseEnter(QStringLiteral("name"));
            check.fail(txt_mtx_name);
            return;
        case MrlOutcome::NoCountry:
            widgets::WarnPleaseEnter(QStringLiteral("country"));
            check.fail(db_Country);
            return;
        case MrlOutcome::Duplicate:
            widgets::WarnAlreadyExisted(QStringLiteral("Name and Country"));
            check.fail(txt_mtx_name);
            return;
        case MrlOutcome::Gone:
            widgets::WarnChangedByOthers({record.name.trimmed()});
            return;
        case MrlOutcome::Denied:
            return;
        case MrlOutcome::Done:
            break;
        }
        // Keeps the new id in the code box. If a new matrix is stored as 57, the next SAVE passes
        // id 57 and changes that matrix instead of adding another.
        txt_mtx_id->setText(QString::number(written.id));
        emit matricesChanged();
        widgets::ShowActionMessage(QStringLiteral("save"));
        // The boxes still hold the saved record, so the list narrows to matrices that match its
        // name, country and status.
        search();
    });
}

void MrlMatrixTab::cmd_mtx_delete_Click()
{
    if (!allows(MrlMatrixAction::Delete))
        return;
    const std::optional<qint64> matrix = shownMatrix();
    if (!matrix) {
        widgets::WarnSelectRecordForDelete();
        return;
    }
    // The answer matters here, unlike after a save: false ends the slot before anything is
    // removed.
    if (!widgets::ShowActionMessage(QStringLiteral("delete")))
        return;
    widgets::RunAction(kErrorTitle, [&] {
        MrlOutcome outcome;
        {
            const widgets::BusyCursor busy;
            outcome = m_store.remove(*matrix);
        }
        if (outcome == MrlOutcome::Denied)
            return;
        // A matrix that is already gone gets a warning and then the same ending as a deletion, so
        // the stale row leaves the list and the boxes are emptied.
        if (outcome == MrlOutcome::Gone)
            widgets::WarnChangedByOthers({txt_mtx_name->text().trimmed()});
        emit matricesChanged();
        ResetMatrixForm();
    });
}

// Copies the stored matrix by its id alone; changes in the boxes or trees that were not saved are
// not part of the copy.
void MrlMatrixTab::cmd_mtx_copy_Click()
{
    if (!allows(MrlMatrixAction::Copy))
        return;
    const std::optional<qint64> source = shownMatrix();
    if (!source) {
        tellCopy(QStringLiteral("Please select matrix             "));
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        MrlWrite written;
        {
            const widgets::BusyCursor busy;
            written = m_store.copy(*source);
        }
        if (written.outcome == MrlOutcome::Gone) {
            tellCopy(QStringLiteral("Please select matrix             "));
            return;
        }
        if (written.outcome != MrlOutcome::Done)
            return;
        // The code box moves to the copy while the name is emptied, so the next SAVE goes to the
        // copy under the name typed by then. The list is not searched again here.
        txt_mtx_id->setText(QString::number(written.id));
        txt_mtx_name->clear();
        emit matricesChanged();
        tellCopy(QStringLiteral("Copy successful                "));
    });
}

} // namespace pelmora::catalogue::ui
