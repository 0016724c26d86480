/*
 * Lays out the receipt list beside its move buttons and turns clicks into signals; it moves no
 * entry itself. Rows come in through showList and go straight to the model. Selection works by row
 * numbers from 1, which the model translates into indexes, and selectedSource asks the model where
 * the selected row belongs in the job.
 */
#include "registration/ui/ReceiptListPanel.h"

#include "registration/ui/ReceiptListModel.h"
#include "widgets/NamedControl.h"
#include "widgets/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

using widgets::named;

ReceiptListPanel::ReceiptListPanel(QWidget* parent) : QWidget(parent)
{
    LVreceipt = named(new QTreeView(this), "LVreceipt");
    m_model = new ReceiptListModel(this);
    // The view has a selection model only once a model is set, and the selection readers below
    // rely on it.
    m_model->showIn(LVreceipt);

    Command3 = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), this), "Command3");
    Command2 = named(new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), this), "Command2");
    Command3->setToolTip(QStringLiteral("Move up"));
    Command2->setToolTip(QStringLiteral("Move down"));
    SpinButton1 = named(new QWidget(this), "SpinButton1");
    SpinUp = named(new QToolButton(SpinButton1), "SpinUp");
    SpinDown = named(new QToolButton(SpinButton1), "SpinDown");
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown->setArrowType(Qt::DownArrow);
    auto* spin = new QVBoxLayout(SpinButton1);
    spin->setContentsMargins(0, 0, 0, 0);
    spin->setSpacing(0);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    lblCanceled = named(new QLabel(QStringLiteral("C : Canceled"), this), "lblCanceled");

    // Made without a parent; addLayout below hands it to the panel's own layout.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addWidget(SpinButton1);
    buttons->addStretch(1);
    buttons->addWidget(lblCanceled);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LVreceipt, 1);
    layout->addLayout(buttons);

    // Mouse events over the rows arrive at the viewport, not at the view itself, so the filter has
    // to sit there.
    LVreceipt->viewport()->installEventFilter(this);
    // The clicked index is dropped here; receivers ask the panel for the selected row instead.
    connect(LVreceipt, &QTreeView::clicked, this, &ReceiptListPanel::rowClicked);
    connect(Command3, &QPushButton::clicked, this, &ReceiptListPanel::moveUpRequested);
    connect(Command2, &QPushButton::clicked, this, &ReceiptListPanel::moveDownRequested);
    // The spin button is crossed: its upper arrow moves the entry down the list.
    connect(SpinUp, &QToolButton::clicked, this, &ReceiptListPanel::moveDownRequested);
    connect(SpinDown, &QToolButton::clicked, this, &ReceiptListPanel::moveUpRequested);
}

bool ReceiptListPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LVreceipt->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* release = static_cast<QMouseEvent*>(event);
        emit mouseReleased(release->button(), release->globalPosition().toPoint());
    }
    // False passes the event on, so the list still handles the mouse as usual.
    return false;
}

void ReceiptListPanel::showList(ReceiptList list)
{
    m_model->setList(std::move(list));
}

void ReceiptListPanel::selectRowNumber(int number)
{
    const int row = m_model->rowOfNumber(number);
    // A number outside the list leaves both selection and focus as they were.
    if (row < 0)
        return;
    LVreceipt->setFocus();
    // In single selection by rows, a new current index selects its whole row. It sends no clicked
    // signal, so rowClicked is not emitted for a selection made by code.
    LVreceipt->setCurrentIndex(m_model->index(row, 0));
}

std::optional<ReceiptRowSource> ReceiptListPanel::selectedSource() const
{
    const QModelIndexList selected = LVreceipt->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_model->sourceAt(selected.first().row());
}

std::optional<int> ReceiptListPanel::selectedRowNumber() const
{
    const QModelIndexList selected = LVreceipt->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    // Model row 0 is number 1.
    return selected.first().row() + 1;
}

void ReceiptListPanel::setListHeightTwips(int twips)
{
    // Kept as given, so that listHeightTwips() does not depend on a conversion back from pixels.
    m_heightTwips = twips;
    LVreceipt->setFixedHeight(widgets::heightOfTwips(twips, LVreceipt));
}

bool ReceiptListPanel::hasRows() const
{
    return m_model->rowCount() > 0;
}

void ReceiptListPanel::selectFirstRowOfSample(int sample)
{
    // A sample without a row gives -1, which selectRowNumber ignores, so the selection stays as it
    // was.
    selectRowNumber(m_model->firstRowNumberOfSample(sample));
}

} // namespace pelmora::registration::ui
