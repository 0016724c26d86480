/*
 * Lets the user find a stored quotation and hands its number back through the shared AppState.
 * Opening the dialog lists the quotations at once, and the search button refills the same list
 * from the two boxes. The base dialog drives the picking through clearResult and takeRow, so the
 * caller can tell a pick from a cancel by whether PickedQuotationRef is set. The database must be
 * connected before the dialog is built.
 */
#include "commerce/ui/frmRefQuotation.h"

#include "commerce/QuotationReferences.h"
#include "commerce/ui/QuotationErrorTitle.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

// The field names tie the columns to the query results, and takeRow reads the number back under
// "qt_no", so a rename must be made in each place. The date column has its own sort type.
frmRefQuotation::frmRefQuotation(shell::WindowContext& context)
    : PickerDialog({{.field = "qt_no", .header = "Referance No.", .width = 67},
                    {.field = "qt_date", .header = "Date", .width = 87, .sort = widgets::ListSortType::Date},
                    {.field = "customer", .header = "Customer", .width = 207}},
                   {}),
      m_state(context.state)
{
    setWindowTitle(QStringLiteral("Quotation Referance"));
    named(list(), "MFGRefQuotation");
    txt_quo_ref = named(new QLineEdit(this), "txt_quo_ref");
    txt_quo_cus = named(new QLineEdit(this), "txt_quo_cus");
    command1 = named(new QToolButton(this), "command1");
    command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    command1->setToolTip(QStringLiteral("View Job"));

    auto* frame = new QGroupBox(this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Quotation Reference"), frame), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Address"), frame), 0, 1);
    grid->addWidget(txt_quo_ref, 1, 0);
    grid->addWidget(txt_quo_cus, 1, 1);
    grid->addWidget(command1, 1, 2);
    grid->addWidget(list(), 2, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    resize(394, 350);

    connect(command1, &QToolButton::clicked, this, &frmRefQuotation::command1_Click);
    db::Query all = listQuotations(m_state.db());
    fill(all);
}

void frmRefQuotation::command1_Click()
{
    widgets::RunAction(kQuotationErrorTitle, [this] {
        db::Query found = searchQuotations(m_state.db(), txt_quo_ref->text(), txt_quo_cus->text());
        fill(found);
        // Moves the focus to the results so that the keyboard can go on from there.
        list()->setFocus();
    });
}

void frmRefQuotation::clearResult()
{
    m_state.PickedQuotationRef.reset();
}

// A row whose number is blank after trimming gives false and leaves the result unset, so the
// caller never receives an empty reference from here.
bool frmRefQuotation::takeRow(int row)
{
    const QString number = model()->valueAt(row, QStringLiteral("qt_no")).toString().trimmed();
    if (number.isEmpty())
        return false;
    m_state.PickedQuotationRef = number;
    return true;
}

} // namespace pelmora::commerce::ui
