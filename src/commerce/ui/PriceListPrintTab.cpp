/*
 * Lets the user pick an active price template and print its list, either the standard one or one
 * limited to selected sample matrices. Choosing a template row stores its id, which opens the
 * REPORT button and, with the matrix option set, the search and list frames. Matrices pass between
 * LstMatrix and LstSelected by ticks and arrows or by dragging, and the count labels are rewritten
 * after each move. Printing hands the template id, and for the matrix report the selected ids, to
 * m_print and shows the resulting document in the viewer.
 */
#include "commerce/ui/PriceListPrintTab.h"

#include "commerce/PriceTemplateStore.h"
#include "commerce/ui/MatrixListBox.h"
#include "commerce/ui/PriceTemplateColumns.h"
#include "common/AppState.h"
#include "shell/ReportOpening.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Price List");

} // namespace

PriceListPrintTab::PriceListPrintTab(common::AppState& state, PriceTemplateStore& store, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(store), m_print(state.db())
{
    dg_template2 = named(new QTreeView(this), "dg_template2");
    dg_template2->setRootIsDecorated(false);
    m_templates = new widgets::QueryTableModel(PriceTemplateColumns(QStringLiteral("Update Staff")), this);
    // idAt reads the template id from this field when a row is chosen.
    m_templates->setIdField(QStringLiteral("id"));
    m_templates->showUnsortedIn(dg_template2);

    opt_std = named(new QRadioButton(QStringLiteral("Standard Price List Report"), this), "opt_std");
    opt_std_matrix = named(new QRadioButton(QStringLiteral("Standard Price List with selected Sample Matrix"), this),
                           "opt_std_matrix");
    opt_std->setChecked(true);

    Frame7 = named(new QGroupBox(QStringLiteral("Search Matrix"), this), "Frame7");
    txt_matrix_code = named(new QLineEdit(Frame7), "txt_matrix_code");
    txt_matrix_name = named(new QLineEdit(Frame7), "txt_matrix_name");
    cmd_mtx_search = named(new QPushButton(QStringLiteral("SEARCH"), Frame7), "cmd_mtx_search");
    auto* search = new QHBoxLayout(Frame7);
    search->addWidget(new QLabel(QStringLiteral("Code"), Frame7));
    search->addWidget(txt_matrix_code);
    search->addWidget(new QLabel(QStringLiteral("Name"), Frame7));
    search->addWidget(txt_matrix_name, 1);
    search->addWidget(cmd_mtx_search);

    Frame8 = named(new QGroupBox(this), "Frame8");
    LstMatrix = named(new MatrixListBox(Frame8), "LstMatrix");
    LstSelected = named(new MatrixListBox(Frame8), "LstSelected");
    // Partnered both ways, so that entries can be dragged in either direction.
    LstMatrix->setPartner(LstSelected);
    LstSelected->setPartner(LstMatrix);
    cmd_matrix_add = named(new QPushButton(QStringLiteral(">>"), Frame8), "cmd_matrix_add");
    cmd_matrix_move = named(new QPushButton(QStringLiteral("<<"), Frame8), "cmd_matrix_move");
    chk_matrix = named(new QCheckBox(QStringLiteral("Check All"), Frame8), "chk_matrix");
    chk_selected = named(new QCheckBox(QStringLiteral("Check All"), Frame8), "chk_selected");
    lbl_matrix = named(new QLabel(QStringLiteral("Total : 0 Matrixs"), Frame8), "lbl_matrix");
    lbl_selected = named(new QLabel(QStringLiteral("Total : 0 Matrixs"), Frame8), "lbl_selected");
    lbl_matrix->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbl_selected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmd_matrix_add);
    moves->addWidget(cmd_matrix_move);
    moves->addStretch(1);
    auto* lists = new QGridLayout(Frame8);
    lists->addWidget(new QLabel(QStringLiteral("Matrix List"), Frame8), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Matrix Selected"), Frame8), 0, 2);
    lists->addWidget(LstMatrix, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(LstSelected, 1, 2);
    lists->addWidget(chk_matrix, 2, 0, Qt::AlignLeft);
    lists->addWidget(lbl_matrix, 2, 0, Qt::AlignRight);
    lists->addWidget(chk_selected, 2, 2, Qt::AlignLeft);
    lists->addWidget(lbl_selected, 2, 2, Qt::AlignRight);

    cmd_mtx_print = named(new QPushButton(QStringLiteral("REPORT"), this), "cmd_mtx_print");
    cmd_mtx_print->setEnabled(false);

    auto* options = new QVBoxLayout;
    options->addWidget(opt_std);
    options->addWidget(opt_std_matrix);
    options->addWidget(Frame7);
    options->addWidget(Frame8, 1);
    options->addWidget(cmd_mtx_print, 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(dg_template2, 2);
    layout->addLayout(options, 3);

    // Both frames start closed; they open once a template is chosen and the matrix option is set,
    // in either order.
    Frame7->setEnabled(false);
    Frame8->setEnabled(false);

    // A view has no selection model before it has a model, and gets a new one with each model set,
    // so this connection has to follow showUnsortedIn.
    connect(dg_template2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PriceListPrintTab::dg_template2_RowColChange);
    connect(opt_std, &QRadioButton::clicked, this, [this] { enableMatrixControls(); });
    // Without a template the frames stay closed; dg_template2_RowColChange opens them later if
    // this option is still set.
    connect(opt_std_matrix, &QRadioButton::clicked, this, [this] {
        if (m_templateId)
            enableMatrixControls();
    });
    connect(cmd_mtx_search, &QPushButton::clicked, this, &PriceListPrintTab::cmd_mtx_search_Click);
    connect(cmd_matrix_add, &QPushButton::clicked, this, &PriceListPrintTab::cmd_matrix_add_Click);
    connect(cmd_matrix_move, &QPushButton::clicked, this, &PriceListPrintTab::cmd_matrix_move_Click);
    // clicked reports the user's clicks and not setChecked calls, which is why clearCheckAll
    // unticks the lists itself.
    connect(chk_matrix, &QCheckBox::clicked, LstMatrix, &MatrixListBox::setAllTicked);
    connect(chk_selected, &QCheckBox::clicked, LstSelected, &MatrixListBox::setAllTicked);
    // The receiving list alone emits dropped, but a drop changes both lists, so either signal
    // refreshes both labels.
    connect(LstMatrix, &MatrixListBox::dropped, this, [this] { showCounts(false); });
    connect(LstSelected, &MatrixListBox::dropped, this, [this] { showCounts(false); });
    connect(cmd_mtx_print, &QPushButton::clicked, this, &PriceListPrintTab::cmd_mtx_print_Click);
}

void PriceListPrintTab::FillActiveTemplateList()
{
    db::Query q = m_store.listQuery(true);
    m_templates->refill(q);
    // Comes after the refill, so that an id stored by a row change during the refill does not
    // survive it. The user has to choose a row again before printing.
    forgetTemplate();
}

void PriceListPrintTab::forgetTemplate()
{
    m_templateId.reset();
    cmd_mtx_print->setEnabled(false);
}

void PriceListPrintTab::dg_template2_RowColChange()
{
    const std::optional<qint64> id = m_templates->idAt(dg_template2->currentIndex());
    // A current index without an id leaves the earlier template chosen.
    if (!id)
        return;
    m_templateId = id;
    cmd_mtx_print->setEnabled(true);
    enableMatrixControls();
}

void PriceListPrintTab::enableMatrixControls()
{
    // The option alone decides here; callers that may open the frames make sure a template is
    // chosen first.
    const bool on = opt_std_matrix->isChecked();
    Frame7->setEnabled(on);
    Frame8->setEnabled(on);
}

void PriceListPrintTab::showMatrices(const QList<MatrixEntry>& entries)
{
    LstMatrix->setEntries(entries);
    lbl_matrix->setText(MatrixListCountText(entries.size()));
}

// Takes both numbers from the lists themselves, so it must run after the entries have moved. The
// flag only affects the wording of the selected list's label.
void PriceListPrintTab::showCounts(bool selectedTrailingBlank)
{
    lbl_matrix->setText(QStringLiteral(" Total : %1 Matrixs ").arg(LstMatrix->count()));
    lbl_selected->setText(MatrixSelectedCountText(LstSelected->count(), selectedTrailingBlank));
}

// Empties the selection and reloads the left list without a code, name or selected ids, so the
// whole set of active matrices is offered again.
void PriceListPrintTab::resetMatrixLists()
{
    LstSelected->clear();
    lbl_selected->setText(MatrixSelectedCountText(0, false));
    showMatrices(m_print.activeMatrices());
}

void PriceListPrintTab::cmd_mtx_search_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        // The ids already in LstSelected go with the search texts, so the result depends on the
        // selection at the moment of the search.
        showMatrices(m_print.activeMatrices(txt_matrix_code->text(), txt_matrix_name->text(), LstSelected->ids()));
    });
}

void PriceListPrintTab::cmd_matrix_add_Click()
{
    // Entries go to the end of the selection in list order and arrive unticked. With five matrices
    // on the left, two of them ticked, and one already selected, both lists end with three.
    for (const MatrixEntry& entry : LstMatrix->takeTicked())
        LstSelected->append(entry);
    showCounts(false);
    clearCheckAll();
}

void PriceListPrintTab::cmd_matrix_move_Click()
{
    // The removed entries are not appended to LstMatrix; the search below reloads that list
    // instead. They must be gone from LstSelected first, because the search passes its ids.
    LstSelected->takeTicked();
    showCounts(true);
    // The search texts are emptied so that the reload is not narrowed by an old code or name.
    txt_matrix_code->clear();
    txt_matrix_name->clear();
    // A search that succeeds also rewrites lbl_matrix, replacing the text showCounts has just set.
    cmd_mtx_search_Click();
    clearCheckAll();
}

void PriceListPrintTab::clearCheckAll()
{
    // Clearing a ticked "Check All" unticks its list, as a click on it would.
    for (const auto& [box, list] : {std::pair{chk_matrix, LstMatrix}, std::pair{chk_selected, LstSelected}}) {
        // With its box unticked a list is left alone, so entries ticked there by hand keep their
        // ticks.
        if (!box->isChecked())
            continue;
        box->setChecked(false);
        list->setAllTicked(false);
    }
}

void PriceListPrintTab::cmd_mtx_print_Click()
{
    if (!m_templateId)
        return;
    const auto refuse = [this] {
        widgets::WarnMessage(QStringLiteral(" Please select matrix "), QStringLiteral("Warning "));
        LstSelected->setFocus();
    };
    // The standard report needs no matrices, so an empty selection is refused for the matrix
    // report alone, before any query is run.
    if (!opt_std->isChecked() && LstSelected->count() == 0) {
        refuse();
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        if (opt_std->isChecked()) {
            shell::ShowReport(m_state, m_print.standardList(*m_templateId), shell::ReportDestination::Viewer);
            return;
        }
        // No document comes back when none of the selected matrices can be printed; the user then
        // gets the same warning as for an empty selection, and the lists are reloaded so that
        // stale entries disappear.
        const std::optional<reporting::BatchDocument> document = m_print.matrixList(*m_templateId, LstSelected->ids());
        if (!document) {
            // Every selected matrix was deleted meanwhile.
            refuse();
            resetMatrixLists();
            return;
        }
        shell::ShowReport(m_state, *document, shell::ReportDestination::Viewer);
    });
}

} // namespace pelmora::commerce::ui
