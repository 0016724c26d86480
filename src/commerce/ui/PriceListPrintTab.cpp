#include "commerce/ui/PriceListPrintTab.h"

#include "commerce/PriceTemplateStore.h"
#include "commerce/ui/PriceTemplateColumns.h"
#include "common/AppState.h"
#include "widgets/NamedControl.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

PriceListPrintTab::PriceListPrintTab(common::AppState& state, PriceTemplateStore& store, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(store)
{
    dg_template2 = named(new QTreeView(this), "dg_template2");
    dg_template2->setRootIsDecorated(false);
    m_templates = new widgets::QueryTableModel(PriceTemplateColumns(QStringLiteral("Update Staff")), this);
    m_templates->setIdField(QStringLiteral("id"));
    m_templates->showUnsortedIn(dg_template2);
    cmd_mtx_print = named(new QPushButton(QStringLiteral("REPORT"), this), "cmd_mtx_print");
    cmd_mtx_print->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dg_template2, 1);
    layout->addWidget(cmd_mtx_print, 0, Qt::AlignRight);

    connect(dg_template2->selectionModel(), &QItemSelectionModel::currentChanged, this, &PriceListPrintTab::dg_template2_RowColChange);
}

void PriceListPrintTab::FillActiveTemplateList()
{
    db::Query q = m_store.listQuery(true);
    m_templates->refill(q);
    forgetTemplate();
}

void PriceListPrintTab::forgetTemplate()
{
    m_templateId.reset();
    cmd_mtx_print->setEnabled(false);
}

void PriceListPrintTab::resetMatrixLists()
{
}

void PriceListPrintTab::dg_template2_RowColChange()
{
    const std::optional<qint64> id = m_templates->idAt(dg_template2->currentIndex());
    if (!id)
        return;
    m_templateId = id;
    cmd_mtx_print->setEnabled(true);
}

} // namespace pelmora::commerce::ui
