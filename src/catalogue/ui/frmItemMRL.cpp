/*
 * Puts the three MRL tabs into one fixed-size window and passes news between them. Changed
 * matrices make the report tab read its matrix names again, and choosing the values tab calls its
 * tabChosen(). The tabs are loaded once, at construction.
 */
#include "catalogue/ui/frmItemMRL.h"

#include "catalogue/ui/MrlMatrixTab.h"
#include "catalogue/ui/MrlReportTab.h"
#include "catalogue/ui/MrlValuesTab.h"
#include "shell/WindowRegistry.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

frmItemMRL::frmItemMRL(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(QStringLiteral("MANAGE MRL"));
    setFixedSize(1000, 590); // inside the main window of a 1366x768 display
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_matrices = new MrlMatrixTab(m_state);
    m_reports = new MrlReportTab(m_state);
    SSTab1->addTab(m_matrices, QStringLiteral("Assign MRL Matrix"));
    m_values = new MrlValuesTab(m_state);
    SSTab1->addTab(m_values, QStringLiteral("   Assign MRL  "));
    SSTab1->addTab(m_reports, QStringLiteral("     Report       "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    connect(m_matrices, &MrlMatrixTab::matricesChanged, m_reports,
            [this] { widgets::RunAction(QStringLiteral("Error"), [&] { m_reports->LoadPrintMatrixNames(); }); });
    // Runs before currentChanged is connected, so filling the window and choosing the first tab
    // never reach tabChosen().
    Form_Load();
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmItemMRL::SSTab1_Click);
}

void frmItemMRL::Form_Load()
{
    m_matrices->load();
    widgets::RunAction(QStringLiteral("Error"), [&] {
        m_values->load();
        m_reports->load();
    });
    SSTab1->setCurrentIndex(0);
}

void frmItemMRL::SSTab1_Click(int index)
{
    // Compares the page rather than its number, so the tabs can be reordered without a change
    // here.
    if (SSTab1->widget(index) == m_values)
        m_values->tabChosen();
}

void frmItemMRL::closeEvent(QCloseEvent* event)
{
    // The question comes only when the values tab holds unsaved changes; ignoring the event keeps
    // the window open.
    if (m_values->hasUnsavedChanges() && !widgets::ConfirmDiscardChanges()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::catalogue::ui
