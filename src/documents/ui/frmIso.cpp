/*
 * Joins three pages in one tab window, loads the scope and item pages at once and opens on the
 * item page. A change in the body page refreshes the item page's search combos, and each change of
 * tab refills its body check list, so the item page follows edits made next door.
 */
#include "documents/ui/frmIso.h"

#include "common/AppState.h"
#include "documents/ui/IsoBodyPage.h"
#include "documents/ui/IsoItemPage.h"
#include "documents/ui/IsoScopePage.h"
#include "shell/MasterTabPage.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

frmIso::frmIso(shell::WindowContext& context) : m_state(context.state)
{
    setWindowTitle(QStringLiteral(" ISO"));
    iso_active = new QTabWidget(this);
    iso_active->setObjectName(QStringLiteral("iso_active"));
    m_bodies = new IsoBodyPage(m_state, &m_rowSwitch);
    m_items = new IsoItemPage(m_state);
    m_scope = new IsoScopePage(m_state);
    iso_active->addTab(m_bodies, QStringLiteral("ISO Master"));
    iso_active->addTab(m_items, QStringLiteral("ISO Item"));
    iso_active->addTab(m_scope, QStringLiteral("Set In-Out Scope"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(iso_active);

    // The body list fills the boxes only after a SEARCH.
    m_rowSwitch.on = false;
    m_scope->load();
    m_items->FillBodyCheckList();
    m_items->BindSearchCombos();
    // The page is chosen before the signal is connected, so opening the window doesn't fill the
    // body check list a second time.
    iso_active->setCurrentWidget(m_items);
    connect(iso_active, &QTabWidget::currentChanged, this, &frmIso::iso_active_Click);
    connect(m_bodies, &IsoBodyPage::bodiesChanged, m_items, &IsoItemPage::BindSearchCombos);
}

QSize frmIso::sizeHint() const
{
    return {1000, 700};
}

void frmIso::iso_active_Click()
{
    m_items->FillBodyCheckList();
}

void frmIso::closeEvent(QCloseEvent* event)
{
    // Only the body page is asked. If it refuses, the event is ignored and the window stays open.
    if (!shell::MayCloseMasterPages({m_bodies->page()})) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace pelmora::documents::ui
