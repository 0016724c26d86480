#include "catalogue/ui/frmItemMRL.h"

#include "catalogue/ui/MrlMatrixTab.h"
#include "catalogue/ui/MrlReportTab.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

frmItemMRL::frmItemMRL(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(QStringLiteral("MANAGE MRL"));
    setFixedSize(1000, 680);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_matrices = new MrlMatrixTab(m_state);
    m_reports = new MrlReportTab(m_state);
    SSTab1->addTab(m_matrices, QStringLiteral("Assign MRL Matrix"));
    SSTab1->addTab(new QWidget, QStringLiteral("   Assign MRL  "));
    SSTab1->addTab(m_reports, QStringLiteral("     Report       "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    connect(m_matrices, &MrlMatrixTab::matricesChanged, m_reports, [this] {
        widgets::RunAction(QStringLiteral("Error"), [&] { m_reports->LoadPrintMatrixNames(); });
    });
    Form_Load();
}

void frmItemMRL::Form_Load()
{
    m_matrices->load();
    widgets::RunAction(QStringLiteral("Error"), [&] { m_reports->load(); });
    SSTab1->setCurrentIndex(0);
}

} // namespace pelmora::catalogue::ui
