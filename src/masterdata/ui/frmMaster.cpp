/*
 * Hosts six master-table pages in one tab widget and adds the steps that tie the pages together.
 * The pages are built first, then load() fills the choice boxes and the commodity list. All pages
 * share one row switch, so turning it on or off affects every list. Signals from the commodity
 * page lead to refills of the reference list, and a deletion also refreshes the commodity choices
 * of the sample-type page.
 */
#include "masterdata/ui/frmMaster.h"

#include "common/AppState.h"
#include "masterdata/CommodityChoices.h"
#include "masterdata/ui/CommodityTab.h"
#include "masterdata/ui/ContainerTab.h"
#include "masterdata/ui/DocumentSubTypeTab.h"
#include "masterdata/ui/InstrumentTab.h"
#include "masterdata/ui/MatrixTab.h"
#include "masterdata/ui/SampleTypeTab.h"
#include "shell/MasterTabPage.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::masterdata::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
const QString kReference = QStringLiteral("db_com_commodity");

} // namespace

frmMaster::frmMaster(shell::WindowContext& context) : m_state(context.state)
{
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab2);
    // The pages must exist before load(), which uses m_sampleTypes and m_commodities without a
    // null check.
    addTablePages();
    load();
}

void frmMaster::addTablePages()
{
    m_sampleTypes =
        addPage(new shell::MasterTabPage(sampleTypeTab(), m_state, &m_rowSwitch), QStringLiteral(" Sample"));
    m_commodities =
        addPage(new shell::MasterTabPage(commodityTab(), m_state, &m_rowSwitch), QStringLiteral(" Commodity Code"));
    addPage(new shell::MasterTabPage(containerTab(), m_state, &m_rowSwitch), QStringLiteral(" Container"));
    addPage(new shell::MasterTabPage(instrumentTab(), m_state, &m_rowSwitch), QStringLiteral(" Instrument"));
    addPage(new shell::MasterTabPage(documentSubTypeTab(), m_state, &m_rowSwitch), QStringLiteral("SDMS Types"));
    addPage(new shell::MasterTabPage(matrixTab(), m_state, &m_rowSwitch), QStringLiteral("  Matrix"));

    // The box is looked up by the object name given in the commodity tab's declaration, so the two
    // must match. QComboBox emits activated when the user picks an entry, not when code changes
    // the index, so filling the box doesn't run the handler.
    connect(m_commodities->findChild<QComboBox*>(QStringLiteral("cbo_com_active")), &QComboBox::activated, this,
            &frmMaster::cbo_com_active_Click);
    connect(m_commodities, &shell::MasterTabPage::newStarted, this, &frmMaster::commodityNewStarted);
    connect(m_commodities, &shell::MasterTabPage::deleteEnded, this, &frmMaster::commodityDeleteEnded);
}

// Pages go in through here so that m_pages stays complete: closeEvent passes that list to the
// check for unsaved work, and a page left out of it would not be asked.
shell::MasterTabPage* frmMaster::addPage(shell::MasterTabPage* page, const QString& caption)
{
    SSTab2->addTab(page, caption);
    m_pages.append(page);
    return page;
}

void frmMaster::load()
{
    // The status boxes show "Active", "Normal" is the document type, and the rights are set by each
    // tab page as it is made; the DELETE buttons start disabled.
    widgets::RunAction(kErrorTitle, [&] {
        db::Database& db = m_state.db();
        m_commodities->setChoices(QStringLiteral("db_com_unit"), unitChoices(db));
        m_sampleTypes->setChoices(QStringLiteral("db_sam_commodity"), activeCommodityChoices(db));
        fillReferences();
        m_commodities->showInBox(QStringLiteral("msk_com_exp"), QStringLiteral("__-__-____"));
        showActiveCommodities();
    });
    // Choosing a row fills nothing until a handler switches the lists on.
    m_rowSwitch.on = false;
}

void frmMaster::showActiveCommodities()
{
    m_commodities->showRows({{QStringLiteral("active"), QStringLiteral("A")}});
}

void frmMaster::fillReferences()
{
    db::Database& db = m_state.db();
    m_commodities->setChoices(kReference,
                              m_referencesInactive ? inactiveCommodityChoices(db) : expiringCommodityChoices(db));
}

void frmMaster::cbo_com_active_Click()
{
    // A commodity that is not active replaces none.
    auto* reference = m_commodities->findChild<QComboBox*>(kReference);
    const bool active = m_commodities->boxText(QStringLiteral("cbo_com_active")) == QLatin1String("Active");
    // If the list has no blank entry, findText gives -1, and setting that index clears the
    // selection, so no reference stays chosen either way.
    if (!active)
        reference->setCurrentIndex(reference->findText(QString()));
    reference->setEnabled(active);
}

void frmMaster::commodityNewStarted()
{
    // The box may still be disabled from an earlier commodity that was not active.
    m_commodities->findChild<QComboBox*>(kReference)->setEnabled(true);
    widgets::RunAction(kErrorTitle, [&] {
        showActiveCommodities();
        // Turned on only after the list is filled, so on the first NEW after the load the refill
        // still runs with the switch off.
        m_rowSwitch.on = true;
        // Must be set before fillReferences(), which picks the list by this flag. No code in the
        // form clears it, so later refills, such as the one after a deletion, keep offering
        // inactive commodities.
        m_referencesInactive = true;
        fillReferences();
    });
}

void frmMaster::commodityDeleteEnded(bool deleted)
{
    if (!deleted)
        return;
    // The deleted commodity leaves the other lists; the sample-type box shows no commodity.
    widgets::RunAction(kErrorTitle, [&] {
        m_sampleTypes->setChoices(QStringLiteral("db_sam_commodity"), activeCommodityChoices(m_state.db()));
        // Read before the refill, because setting new choices can lose the text now shown; it is
        // put back afterwards.
        const QString shownReference = m_commodities->boxText(kReference);
        fillReferences();
        m_commodities->showInBox(kReference, shownReference);
    });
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
