/*
 * Offers two printed listings of MRL values, one by analysis item and one by matrix, each with a
 * choice box and a PRINT button. addFrame() builds both frames alike, load() fills the boxes, and
 * the two click slots turn the choice into a listing and open it in the viewer. The boxes stay
 * empty until load() is called.
 */
#include "catalogue/ui/MrlReportTab.h"

#include "catalogue/MrlListings.h"
#include "catalogue/MrlLists.h"
#include "catalogue/ui/ChoiceBoxes.h"
#include "common/AppState.h"
#include "shell/ReportOpening.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");

// Returns just the choice box. The button is reached later through its object name, which must
// therefore be unique within the tab.
QComboBox* addFrame(QVBoxLayout* page, const QString& caption, const QString& label, const QString& box,
                    const QString& button, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    auto* choice = makeChoiceBox(box, frame);
    auto* print = new QPushButton(QStringLiteral("PRINT"), frame);
    print->setObjectName(button);
    print->setToolTip(QStringLiteral("Print Receipt of Sample"));
    // Inside a dialog Qt makes push buttons auto-default, and Enter in a box could then start a
    // print.
    print->setAutoDefault(false);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(label, frame));
    row->addWidget(choice, 1);
    row->addWidget(print);
    page->addWidget(frame);
    return choice;
}

} // namespace

MrlReportTab::MrlReportTab(common::AppState& state, QWidget* parent) : QWidget(parent), m_state(state)
{
    auto* page = new QVBoxLayout(this);
    db_print_item = addFrame(page, QStringLiteral("Report MRL listed by analysis item"), QStringLiteral("Item :"),
                             QStringLiteral("db_print_item"), QStringLiteral("cmd_print_item"), this);
    db_print_matrix = addFrame(page, QStringLiteral("Report MRL listed by sample matrix"), QStringLiteral("Matrix :"),
                               QStringLiteral("db_print_matrix"), QStringLiteral("cmd_print_matrix"), this);
    page->addStretch();
    // The names must match those passed to addFrame() above, since findChild() gives null for an
    // unknown one.
    connect(findChild<QPushButton*>(QStringLiteral("cmd_print_item")), &QPushButton::clicked, this,
            &MrlReportTab::cmd_print_item_Click);
    connect(findChild<QPushButton*>(QStringLiteral("cmd_print_matrix")), &QPushButton::clicked, this,
            &MrlReportTab::cmd_print_matrix_Click);
}

void MrlReportTab::load()
{
    setChoices(db_print_item, mrlPrintItemChoices(m_state.db()));
    LoadPrintMatrixNames();
}

// Kept apart from load() so that the matrix names can be renewed after a change without touching
// the item box.
void MrlReportTab::LoadPrintMatrixNames()
{
    setChoices(db_print_matrix, mrlMatrixNames(m_state.db()));
}

void MrlReportTab::cmd_print_item_Click()
{
    // The item's name of the chosen entry; a text that is no entry is taken as typed.
    const std::optional<QVariant> chosen = chosenValue(db_print_item);
    // An entry such as "Lead --> PB" yields its value "Lead", not the text shown. Typed text "Lea"
    // that matches no entry is passed on as "Lea".
    const QString item = chosen ? chosen->toString() : db_print_item->currentText();
    widgets::RunAction(kErrorTitle,
                       [&] { shell::ShowReport(m_state, mrlListingByItem(item), shell::ReportDestination::Viewer); });
}

// The entries are the matrix names themselves, so the shown text serves for a chosen entry and a
// typed one alike.
void MrlReportTab::cmd_print_matrix_Click()
{
    widgets::RunAction(kErrorTitle, [&] {
        shell::ShowReport(m_state, mrlListingByMatrix(db_print_matrix->currentText()),
                          shell::ReportDestination::Viewer);
    });
}

} // namespace pelmora::catalogue::ui
