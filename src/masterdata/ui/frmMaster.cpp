#include "masterdata/ui/frmMaster.h"

#include "common/AppState.h"
#include "masterdata/CommodityChoices.h"
#include "masterdata/ui/ContainerTab.h"
#include "masterdata/ui/InstrumentTab.h"
#include "masterdata/ui/SampleTypeTab.h"
#include "shell/MasterTabPage.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::masterdata::ui {

namespace {

// A tab whose table is not kept here yet: its frame only.
QWidget* framePage(const QString& caption)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QGroupBox(caption, page));
    return page;
}

} // namespace

frmMaster::frmMaster(shell::WindowContext& context) : m_state(context.state)
{
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab2);
    addTablePages();
    load();
}

void frmMaster::addTablePages()
{
    m_sampleTypes = addPage(new shell::MasterTabPage(sampleTypeTab(), m_state, &m_rowSwitch), QStringLiteral(" Sample"));
    SSTab2->addTab(framePage(QStringLiteral("Commodity Information")), QStringLiteral(" Commodity Code"));
    addPage(new shell::MasterTabPage(containerTab(), m_state, &m_rowSwitch), QStringLiteral(" Container"));
    addPage(new shell::MasterTabPage(instrumentTab(), m_state, &m_rowSwitch), QStringLiteral(" Instrument"));
    SSTab2->addTab(framePage(QStringLiteral("SDMS Types")), QStringLiteral("SDMS Types"));
    SSTab2->addTab(framePage(QStringLiteral("Matrix Information")), QStringLiteral("  Matrix"));
}

shell::MasterTabPage* frmMaster::addPage(shell::MasterTabPage* page, const QString& caption)
{
    SSTab2->addTab(page, caption);
    m_pages.append(page);
    return page;
}

void frmMaster::load()
{
    // The status boxes show "Active" and the rights are set by each tab page as it is made; the
    // DELETE buttons start disabled.
    widgets::RunAction(QStringLiteral("Error"), [&] {
        m_sampleTypes->setChoices(QStringLiteral("db_sam_commodity"), activeCommodityChoices(m_state.db()));
    });
    // Choosing a row fills nothing until a handler switches the lists on.
    m_rowSwitch.on = false;
}

void frmMaster::closeEvent(QCloseEvent* event)
{
    if (!shell::MayCloseMasterPages(m_pages)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::masterdata::ui
