/*
 * Searches customers by code, name and second name and writes the picked one into the shared
 * application state. The base class PickerDialog owns the list and calls back: clearResult empties
 * the result and takeRow copies a row into the Picked values. The constructor builds the form and
 * then either waits in the name box or, when the hand-off brings a search text, runs the search at
 * once. Each search reads the three boxes as they stand and fills the list anew.
 */
#include "registration/ui/frmCustomerList.h"

#include "common/AppState.h"
#include "registration/CustomerPickList.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/TabOrder.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::registration::ui {

namespace {

// Every cell sorts as the text it shows, numbers too ("10" before "9").
QString asText(const QVariant& value)
{
    // A null becomes an empty text, so it sorts together with empty values.
    return value.isNull() ? QString() : value.toString();
}

// The first column has no field and shows the row's number. Columns of width 0 are not for the
// eye: they carry values such as the id, the fax and the discount, which takeRow reads by field
// name when a row is picked.
QList<widgets::QueryColumn> customerColumns()
{
    return {
        {.field = {}, .header = QStringLiteral(" No"), .width = 33, .rowNumber = true},
        {.field = QStringLiteral("code"), .header = QStringLiteral("Code"), .width = 67},
        {.field = QStringLiteral("name"), .header = QStringLiteral("Name"), .width = 156},
        {.field = QStringLiteral("address"), .header = QStringLiteral("Address"), .width = 189},
        {.field = QStringLiteral("tel"), .header = QStringLiteral("Telephone"), .width = 83},
        {.field = QStringLiteral("contact_name"), .header = QStringLiteral("contact"), .width = 0},
        {.field = QStringLiteral("fax"), .header = QStringLiteral("fax"), .width = 0},
        {.field = QStringLiteral("mobile"), .header = QStringLiteral("mobile"), .width = 0},
        {.field = QStringLiteral("id"), .header = QStringLiteral("id"), .width = 0, .format = asText},
        {.field = QStringLiteral("special_discount"),
         .header = QStringLiteral("discount"),
         .width = 0,
         .format = asText},
        {.field = QStringLiteral("address2"), .header = QStringLiteral("address2"), .width = 0},
        {.field = QStringLiteral("name2"), .header = QStringLiteral("name2"), .width = 136},
        {.field = QStringLiteral("contact_name2"), .header = QStringLiteral("Contact_name2"), .width = 0},
    };
}

} // namespace

// Holds a reference to the application state, which must outlive the dialog, since searches and
// picks go through it long after construction.
frmCustomerList::frmCustomerList(shell::WindowContext& context)
    : PickerDialog(customerColumns(), {.pickOnEnter = true,
                                       .pickOnClick = true,
                                       .closeWhenNothingToPick = false,
                                       .keepAfterPick = true,
                                       .sorting = Sorting::OneDirection}),
      m_state(context.state)
{
    setWindowTitle(QStringLiteral("Customer "));
    widgets::named(list(), "LVCustomer");
    list()->setMinimumSize(560, 277);

    auto* frame = widgets::named(new QGroupBox(this), "Frame1");
    txt_cus_code = widgets::named(new QLineEdit(frame), "txt_cus_code");
    txt_cus_name = widgets::named(new QLineEdit(frame), "txt_cus_name");
    txt_cus_name2 = widgets::named(new QLineEdit(frame), "txt_cus_name2");
    QPushButton* cms_cus_search = makeButton("cms_cus_search", QStringLiteral("Search"));
    QPushButton* Command2 = makeButton("Command2", QStringLiteral("Clear"));
    QPushButton* Command1 = makeCancelButton("Command1");

    auto* fields = new QGridLayout(frame);
    fields->addWidget(widgets::named(new QLabel(QStringLiteral("Code"), frame), "Label1"), 0, 0);
    fields->addWidget(txt_cus_code, 0, 1);
    fields->addWidget(widgets::named(new QLabel(QStringLiteral("Name"), frame), "Label2"), 0, 2);
    fields->addWidget(txt_cus_name, 0, 3);
    fields->addWidget(widgets::named(new QLabel(QStringLiteral("Name2"), frame), "Label3"), 1, 2);
    fields->addWidget(txt_cus_name2, 1, 3);
    fields->addWidget(cms_cus_search, 0, 4);
    fields->addWidget(Command2, 1, 4);
    fields->setColumnStretch(3, 1);

    // Made without a parent because addTab takes it over; the list moves into it when it is added
    // to the page's layout.
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(frame);
    pageLayout->addWidget(list(), 1);
    auto* tabs = widgets::named(new QTabWidget(this), "TabStrip1");
    tabs->addTab(page, QStringLiteral("Customer"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);

    connect(cms_cus_search, &QPushButton::clicked, this, &frmCustomerList::cms_cus_search_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCustomerList::Command2_Click);
    // Enter in any of the three boxes does the same as the Search button.
    for (QLineEdit* box : {txt_cus_code, txt_cus_name, txt_cus_name2})
        connect(box, &QLineEdit::returnPressed, this, &frmCustomerList::cms_cus_search_Click);
    // Only these two boxes are watched for the focus; the second name keeps the usual behaviour of
    // an edit box.
    txt_cus_code->installEventFilter(this);
    txt_cus_name->installEventFilter(this);

    // Read once, at construction. A text of blanks alone trims to nothing and counts as no preset.
    const QString preset = context.handOff.CustomerSearchText.trimmed();
    if (preset.isEmpty()) {
        widgets::SetTabOrder({txt_cus_name, list(), txt_cus_code, txt_cus_name2, cms_cus_search, Command1, Command2});
        txt_cus_name->setFocus();
    } else {
        widgets::SetTabOrder({list(), txt_cus_name, txt_cus_code, txt_cus_name2, cms_cus_search, Command1, Command2});
        // The text has to be in the box before the search, which takes its terms from the boxes.
        // The focus then goes to the list, so that the found rows can be reached by keyboard
        // straight away, and the list leads the tab order for the same reason.
        txt_cus_name->setText(preset);
        cms_cus_search_Click();
        list()->setFocus();
    }
}

void frmCustomerList::cms_cus_search_Click()
{
    widgets::RunAction(windowTitle(), [&] {
        // The texts are passed on as typed, without trimming; only the preset from the hand-off is
        // trimmed beforehand.
        db::Query rows =
            searchCustomers(m_state.db(), {txt_cus_code->text(), txt_cus_name->text(), txt_cus_name2->text()});
        fill(rows);
    });
}

// Empties the search boxes and starts no search, so the rows already found stay in the list.
void frmCustomerList::Command2_Click()
{
    txt_cus_name->clear();
    txt_cus_code->clear();
    txt_cus_name2->clear();
    txt_cus_name->setFocus();
}

void frmCustomerList::clearResult()
{
    // An empty id is the mark of "nothing picked". The other Picked values are left as they were,
    // so they mean something only while the id is set.
    m_state.PickedCustomerId.reset();
}

bool frmCustomerList::takeRow(int row)
{
    const auto text = [&](const char* field) { return model()->valueAt(row, QString::fromLatin1(field)).toString(); };
    const QVariant discount = model()->valueAt(row, QStringLiteral("special_discount"));
    m_state.PickedCustomerCode = text("code");
    m_state.PickedCustomerName = text("name");
    m_state.PickedCustomerAddress = text("address");
    m_state.PickedCustomerTel = text("tel");
    m_state.PickedCustomerContactName = text("contact_name");
    m_state.PickedCustomerFax = text("fax");
    m_state.PickedCustomerMobile = text("mobile");
    // A customer without a discount stays distinct from one with a discount of 0: null gives an
    // empty optional, a stored 0 gives 0.0.
    m_state.PickedCustomerSpecialDiscount =
        discount.isNull() ? std::nullopt : std::optional<double>(discount.toDouble());
    m_state.PickedCustomerAddress2 = text("address2");
    m_state.PickedCustomerName2 = text("name2");
    m_state.PickedCustomerContactName2 = text("contact_name2");
    m_state.PickedCustomerId = model()->valueAt(row, QStringLiteral("id")).toLongLong();
    // Every row is accepted; there is no customer this picker turns down.
    return true;
}

// Selecting is queued instead of done at once: when a click brings the focus, the mouse press is
// handled after the focus event and would set the cursor and drop the selection. The queued call
// runs after both. The event itself still goes on to the base class, so the box receives its focus
// as usual.
bool frmCustomerList::eventFilter(QObject* watched, QEvent* event)
{
    // The code and name boxes select their whole text when they get the focus, also by a click.
    if (event->type() == QEvent::FocusIn && (watched == txt_cus_code || watched == txt_cus_name))
        QMetaObject::invokeMethod(static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
    return PickerDialog::eventFilter(watched, event);
}

} // namespace pelmora::registration::ui
