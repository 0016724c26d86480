/*
 * Collects the search criteria of the monitoring list and hands them out as one
 * MonitoringCriteria. The constructor builds and connects the controls; load() then fills the
 * lists from the database and sets the starting choices, and clear() sets the criteria back for a
 * new search. The panel runs no search itself: Enter in a watched field emits searchRequested, and
 * readCriteria() gives the values or nothing when a date fails its check. The job type list
 * depends on the job kind option, and the commodity list is read when it is first opened.
 */
#include "information/ui/MonitoringPanel.h"

#include "common/ServerDates.h"
#include "db/Database.h"
#include "information/InformationLists.h"
#include "widgets/EnterAction.h"
#include "widgets/FieldCheck.h"
#include "widgets/MaskedEdit.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/SelectAllOnFocus.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace pelmora::information::ui {

// A combo box that runs a callback just before its list drops down, so that a list can be read
// when it is wanted and not when the window opens. With no callback set it behaves like a plain
// combo box.
class LoadOnOpenComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforeOpen;
    void showPopup() override
    {
        // Has to run before the base call, so that the popup opens with the entries the callback
        // added.
        if (beforeOpen)
            beforeOpen();
        QComboBox::showPopup();
    }
};

namespace {

const QString kTitle = QStringLiteral("Information");

const QStringList& statusWords()
{
    // The blank first entry stands for no choice. Both status boxes are filled from this one list,
    // so a row means the same word in either.
    static const QStringList words = {
        QString(),
        QStringLiteral("Sample Entered"),
        QStringLiteral("Processing"),
        QStringLiteral("Approved"),
        QStringLiteral("Final Approved"),
        QStringLiteral("Finished"),
        QStringLiteral("Expired"),
        QStringLiteral("Canceled"),
        QStringLiteral("Canceled Assignment"),
    };
    return words;
}

// Stores each choice's value as the entry's user data, which is where chosenId() and the section
// code are read from.
void fillChoices(QComboBox* box, const QList<CriteriaChoice>& choices)
{
    box->clear();
    for (const CriteriaChoice& choice : choices)
        box->addItem(choice.text, choice.value);
}

// The id of the list's chosen entry when the shown text is that entry's; nothing for the blank
// entry (whose value is given) or a typed text.
std::optional<qint64> chosenId(const QComboBox* box, qint64 blankValue)
{
    // Typing in an editable box can leave the current index on the entry picked before. Comparing
    // the texts catches this: if an entry with id 5 was picked and its text then edited, the index
    // still points at 5 but the result is nothing.
    const int index = box->currentIndex();
    if (index < 0 || box->itemText(index) != box->currentText())
        return std::nullopt;
    const qint64 id = box->itemData(index).toLongLong();
    // The blank value differs by list: 0 for customers and groups, -99 for analysts and
    // commodities.
    return id == blankValue ? std::nullopt : std::optional<qint64>(id);
}

QString maskedValue(const QLineEdit* box)
{
    // An unfilled mask gives an empty string, so its placeholder characters don't end up in the
    // criteria.
    return widgets::IsMaskedEmpty(box) ? QString() : widgets::MaskedText(box);
}

} // namespace

MonitoringPanel::MonitoringPanel(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db)
{
    // No data is read here; the lists stay empty until load() is called. The panel keeps a
    // reference to the database, which therefore has to outlive it.
    buildControls();
}

void MonitoringPanel::buildControls()
{
    const auto masked = [this](const char* name, const QString& mask) {
        auto* box = widgets::named(new QLineEdit(this), name);
        widgets::SetUpMaskedBox(box, mask);
        return box;
    };
    const auto list = [this](const char* name, bool editable = false) {
        auto* box = widgets::named(new QComboBox(this), name);
        box->setEditable(editable);
        // Keeps a text typed into an editable list from becoming a new entry when Enter is
        // pressed.
        box->setInsertPolicy(QComboBox::NoInsert);
        return box;
    };
    const auto option = [this](const char* name, const char* caption) {
        return widgets::named(new QRadioButton(QString::fromLatin1(caption), this), name);
    };
    msk_ST_FRec = masked("msk_ST_FRec", widgets::kDateMask);
    msk_ST_TRec = masked("msk_ST_TRec", widgets::kDateMask);
    msk_ST_FDue = masked("msk_ST_FDue", widgets::kDateMask);
    msk_ST_TDue = masked("msk_ST_TDue", widgets::kDateMask);
    msk_ST_FApr = masked("msk_ST_FApr", widgets::kDateMask);
    msk_ST_TApr = masked("msk_ST_TApr", widgets::kDateMask);
    Option2 = option("Option2", "JBL");
    Option1 = option("Option1", "JBI");
    Option3 = option("Option3", "All");
    lbljobtype = widgets::named(new QLabel(QStringLiteral("Job Type :"), this), "lbljobtype");
    cbojobtype = list("cbojobtype", true);
    msk_batch_no = masked("msk_batch_no", widgets::kBatchNoMask);
    msk_sample_no = masked("msk_sample_no", widgets::kSampleIdMask);
    db_section = list("db_section");
    cbopiority = list("cbopiority");
    db_analyst = list("db_analyst");
    dbcommodity = widgets::named(new LoadOnOpenComboBox(this), "dbcommodity");
    // The callback captures the panel, which owns the box, so it can't outlive what it uses.
    dbcommodity->beforeOpen = [this] { loadCommodities(); };
    db_customer = list("db_customer", true);
    Option10 = option("Option10", "ENG");
    Option11 = option("Option11", "THA");
    txtsampleDes = widgets::named(new QLineEdit(this), "txtsampleDes");
    cbostatus = list("cbostatus");
    cbosample = list("cbosample");
    txt_lab_iden = widgets::named(new QLineEdit(this), "txt_lab_iden");
    dbo_group_name = list("dbo_group_name");
    txtinv_inf = widgets::named(new QLineEdit(this), "txtinv_inf");
    Option4 = option("Option4", "Last 2 months");
    Option5 = option("Option5", "Last month");
    Option6 = option("Option6", "Last 2 weeks");
    Optsample1 = option("Optsample1", "All Sample");
    Optsample2 = option("Optsample2", "Active Sample (No Cancel)");

    // Each set of options is a group of its own.
    for (const QList<QRadioButton*>& set : QList<QList<QRadioButton*>>{{Option1, Option2, Option3},
                                                                       {Option10, Option11},
                                                                       {Option4, Option5, Option6},
                                                                       {Optsample1, Optsample2}}) {
        // All these buttons have the panel as their parent, and Qt would otherwise treat them as
        // one exclusive set: choosing "THA" would uncheck "Last month".
        auto* group = new QButtonGroup(this);
        for (QRadioButton* button : set)
            group->addButton(button);
    }
    // These calls only mark the buttons. The matching dates and the job type state are set in
    // load(). Neither Option10 nor Option11 is checked here.
    Option4->setChecked(true);
    Optsample2->setChecked(true);
    Option3->setChecked(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    // Puts two or three widgets side by side. The row is created without a parent and belongs to
    // the grid once addLayout() takes it.
    const auto pair = [this](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : {a, b, c}) {
            if (w)
                row->addWidget(w);
        }
        return row;
    };
    int row = 0;
    grid->addWidget(label("Received Date :"), row, 0);
    grid->addLayout(pair(msk_ST_FRec, label("To"), msk_ST_TRec), row, 1);
    grid->addLayout(pair(Option4, Option5, Option6), row, 2, 1, 2);
    grid->addWidget(label("Batch No :"), row, 4);
    grid->addWidget(msk_batch_no, row, 5);
    ++row;
    grid->addWidget(label("Due Date :"), row, 0);
    grid->addLayout(pair(msk_ST_FDue, label("To"), msk_ST_TDue), row, 1);
    grid->addLayout(pair(Option2, Option1, Option3), row, 2);
    grid->addWidget(lbljobtype, row, 3);
    grid->addWidget(cbojobtype, row, 4, 1, 2);
    ++row;
    grid->addWidget(label("Last Appr. Date :"), row, 0);
    grid->addLayout(pair(msk_ST_FApr, label("To"), msk_ST_TApr), row, 1);
    grid->addWidget(label("Sample ID :"), row, 2);
    grid->addWidget(msk_sample_no, row, 3);
    grid->addWidget(label("Section :"), row, 4);
    grid->addWidget(db_section, row, 5);
    ++row;
    grid->addWidget(label("Priority :"), row, 0);
    grid->addWidget(cbopiority, row, 1);
    grid->addWidget(label("Analyst :"), row, 2);
    grid->addWidget(db_analyst, row, 3);
    grid->addWidget(label("Commodity :"), row, 4);
    grid->addWidget(dbcommodity, row, 5);
    ++row;
    grid->addWidget(label("Customer :"), row, 0);
    grid->addWidget(db_customer, row, 1);
    grid->addLayout(pair(Option10, Option11), row, 2);
    grid->addWidget(label("Sample Des :"), row, 3);
    grid->addWidget(txtsampleDes, row, 4, 1, 2);
    ++row;
    grid->addWidget(label("Batch Status :"), row, 0);
    grid->addWidget(cbostatus, row, 1);
    grid->addWidget(label("Sample :"), row, 2);
    grid->addWidget(cbosample, row, 3);
    grid->addWidget(label("Lab Iden :"), row, 4);
    grid->addWidget(txt_lab_iden, row, 5);
    ++row;
    grid->addWidget(label("Group :"), row, 0);
    grid->addWidget(dbo_group_name, row, 1);
    grid->addWidget(label("Invoice :"), row, 2);
    grid->addWidget(txtinv_inf, row, 3);
    grid->addLayout(pair(Optsample1, Optsample2), row, 4, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // The signal carries no criteria; whoever receives it has to ask readCriteria() for them.
    auto* enterSearches = new widgets::EnterAction([this] { emit searchRequested(); }, this);
    for (QWidget* field :
         QList<QWidget*>{msk_batch_no, msk_sample_no, msk_ST_FRec, msk_ST_TRec, msk_ST_FDue, msk_ST_TDue, msk_ST_FApr,
                         msk_ST_TApr, db_section, db_analyst, db_customer, dbcommodity, dbo_group_name, cbojobtype,
                         cbopiority, cbostatus, txt_lab_iden, txtinv_inf, txtsampleDes})
        enterSearches->watch(field);
    auto* selectAll = new widgets::SelectAllOnFocus(this);
    for (QWidget* field : QList<QWidget*>{txt_lab_iden, txtinv_inf, txtsampleDes})
        selectAll->watch(field);

    // clicked comes from the user's action and not from setChecked(), so code that checks one of
    // these buttons must also call the handler, as load() and clear() do with Option3_Click().
    connect(Option1, &QRadioButton::clicked, this, &MonitoringPanel::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &MonitoringPanel::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &MonitoringPanel::Option3_Click);
    connect(Option10, &QRadioButton::clicked, this, &MonitoringPanel::fillCustomers);
    connect(Option11, &QRadioButton::clicked, this, &MonitoringPanel::fillCustomers);
    connect(Option4, &QRadioButton::clicked, this,
            [this] { presetReceived([](const QDateTime& now) { return common::ServerDateAddMonths(now, -2); }); });
    connect(Option5, &QRadioButton::clicked, this,
            [this] { presetReceived([](const QDateTime& now) { return common::ServerDateAddMonths(now, -1); }); });
    connect(Option6, &QRadioButton::clicked, this,
            [this] { presetReceived([](const QDateTime& now) { return common::ServerDateAddWeeks(now, -2); }); });
    // currentTextChanged also fires for typed text and for changes made in code, such as a refill
    // of the list, so the handler must cope with both.
    connect(db_customer, &QComboBox::currentTextChanged, this, &MonitoringPanel::db_customer_Change);
    for (QComboBox* box :
         QList<QComboBox*>{cbojobtype, cbopiority, cbostatus, db_section, db_analyst, dbcommodity, dbo_group_name})
        connect(box, &QComboBox::currentTextChanged, this, &MonitoringPanel::updateTips);
}

// Meant to run once after construction: the priority, status and job type entries are appended
// without clearing the boxes first. The commodity list is left out and is read at its first
// opening.
void MonitoringPanel::load()
{
    fillCustomers();
    fillChoices(dbo_group_name, GroupChoices(m_db));
    fillChoices(db_section, SectionChoices(m_db));
    fillChoices(db_analyst, AnalystChoices(m_db));
    db_section->setCurrentIndex(0);
    db_analyst->setCurrentIndex(0);
    dbo_group_name->setCurrentIndex(0);
    cbopiority->addItems({QString(), QStringLiteral("Regular"), QStringLiteral("Urgent")});
    cbopiority->setCurrentIndex(0);
    presetReceived([](const QDateTime& now) { return common::ServerDateAddMonths(now, -2); });
    cbostatus->addItems(statusWords());
    cbosample->addItems(statusWords());
    // With no current row the text is empty, so the status criteria start out the same as with the
    // blank first entry.
    cbostatus->setCurrentIndex(-1);
    cbosample->setCurrentIndex(-1);
    // Gives Option3_Click() a blank row to select, which keeps the job type empty while it is
    // disabled.
    cbojobtype->addItem(QString());
    Option3->setChecked(true);
    Option3_Click();
}

void MonitoringPanel::presetReceived(const std::function<QString(const QDateTime&)>& from)
{
    // The time is read once and used for both ends, so the range can't straddle a change of day
    // between two reads. On 15 March the two-month preset gives 15 January to 15 March.
    const QDateTime now = m_db.serverNow();
    msk_ST_FRec->setText(from(now));
    msk_ST_TRec->setText(common::ServerDate(now));
}

void MonitoringPanel::Option2_Click()
{
    lbljobtype->setEnabled(true);
    cbojobtype->setEnabled(true);
    // Drops the job types of the kind chosen before, as the two kinds offer different entries.
    cbojobtype->clear();
    cbojobtype->addItems({QString(), QStringLiteral("N/A"), kEveryShipmentType, QStringLiteral("SBS RICE SHIPMENT"),
                          QStringLiteral("SBS RICE PRE-SHIPMENT"), QStringLiteral("MA RICE SHIPMENT"),
                          QStringLiteral("MA RICE PRE-SHIPMENT")});
    cbojobtype->setCurrentIndex(0);
}

void MonitoringPanel::Option1_Click()
{
    lbljobtype->setEnabled(true);
    cbojobtype->setEnabled(true);
    cbojobtype->clear();
    cbojobtype->addItems({QString(), QStringLiteral("N/A"), QStringLiteral("LOADING"), QStringLiteral("PRE-LOADING"),
                          QStringLiteral("SUPERVISE")});
    // No row is current and the edit text is emptied, so the job type reads as blank until one is
    // picked or typed.
    cbojobtype->setCurrentIndex(-1);
    cbojobtype->setEditText(QString());
}

void MonitoringPanel::Option3_Click()
{
    // The entries stay in the box but the selection returns to the first, blank one. Disabling the
    // box matters beyond its look: readCriteria() takes the job type only from an enabled box.
    lbljobtype->setEnabled(false);
    if (cbojobtype->count() > 0)
        cbojobtype->setCurrentIndex(0);
    cbojobtype->setEnabled(false);
}

void MonitoringPanel::fillCustomers()
{
    widgets::RunAction(kTitle, [&] {
        // English names are also used when neither language button is checked, which is the state
        // at the start.
        const CustomerNames names = Option11->isChecked() ? CustomerNames::Thai : CustomerNames::English;
        // The names are read before fillChoices() clears the box, so an exception from the query
        // leaves the old entries usable.
        fillChoices(db_customer, CustomerChoices(m_db, names));
        db_customer->setCurrentIndex(0);
        // Empties the text whatever the first entry holds, so a change of language also drops the
        // customer picked or typed before.
        db_customer->setEditText(QString());
    });
}

void MonitoringPanel::loadCommodities()
{
    if (m_commoditiesLoaded)
        return;
    widgets::RunAction(kTitle, [&] {
        fillChoices(dbcommodity, CommodityChoices(m_db));
        dbcommodity->setCurrentIndex(0);
        // Set last, so that an exception from the query leaves the flag false and the next opening
        // tries again. Once it is true, later openings use the entries already there.
        m_commoditiesLoaded = true;
    });
}

void MonitoringPanel::db_customer_Change(const QString& text)
{
    // Blank text comes from refills and from clear(), and needs no lookup.
    if (text.trimmed().isEmpty())
        return;
    widgets::RunAction(kTitle, [&] {
        // Passes the id when an entry is picked and the text as well, because a typed name has no
        // id.
        if (const std::optional<QString> address = CustomerAddressOf(m_db, chosenId(db_customer, 0), text))
            m_customerAddress = *address;
    });
    db_customer->setToolTip(m_customerAddress);
}

void MonitoringPanel::updateTips()
{
    for (QComboBox* box : QList<QComboBox*>{cbojobtype, cbopiority, cbostatus, dbcommodity, dbo_group_name})
        box->setToolTip(box->currentText());
    // For these two lists the tip changes only while a row is current; with none it keeps its last
    // text.
    for (QComboBox* box : {db_analyst, db_section}) {
        if (box->currentIndex() >= 0)
            box->setToolTip(box->currentText());
    }
}

bool MonitoringPanel::activeOnly() const
{
    return Optsample2->isChecked();
}

std::optional<MonitoringCriteria> MonitoringPanel::readCriteria() const
{
    // One check object covers all six dates, and its verdict is asked once after the last of them.
    // If it didn't pass, the caller gets nothing and never a partly filled set of criteria.
    widgets::FieldCheck check;
    MonitoringCriteria c;
    const QString date = QStringLiteral("Date");
    const QString approved = QStringLiteral("Last Approved Date");
    c.received.from = check.dateOrEmpty(msk_ST_FRec, date);
    c.received.to = check.dateOrEmpty(msk_ST_TRec, date);
    c.due.from = check.dateOrEmpty(msk_ST_FDue, date);
    c.due.to = check.dateOrEmpty(msk_ST_TDue, date);
    c.lastApproved.from = check.dateOrEmpty(msk_ST_FApr, approved);
    c.lastApproved.to = check.dateOrEmpty(msk_ST_TApr, approved);
    if (!check.passed())
        return std::nullopt;
    // "L" goes with Option2 and "I" with Option1; with Option3 the job kind is left empty.
    c.jobKind = Option2->isChecked() ? QStringLiteral("L") : Option1->isChecked() ? QStringLiteral("I") : QString();
    c.jobType = cbojobtype->isEnabled() ? cbojobtype->currentText() : QString();
    c.batchNo = maskedValue(msk_batch_no);
    c.sampleNo = maskedValue(msk_sample_no);
    c.sectionName = db_section->currentText();
    c.sectionCode = db_section->currentData().toString();
    c.priority = cbopiority->currentText();
    c.analystName = db_analyst->currentText();
    // Names and ids are passed side by side. The id is missing for the blank entry, while the name
    // always holds the shown text.
    c.analystId = chosenId(db_analyst, -99);
    c.commodityName = dbcommodity->currentText();
    // Until the commodity list has been opened it has no current row, so the name is empty and
    // there is no id.
    c.commodityId = chosenId(dbcommodity, -99);
    // A typed customer arrives as text without an id; one picked from the list and left unedited
    // brings both.
    c.customerText = db_customer->currentText();
    c.customerId = chosenId(db_customer, 0);
    c.description = txtsampleDes->text();
    c.batchStatus = cbostatus->currentText();
    c.sampleStatus = cbosample->currentText();
    c.labIden = txt_lab_iden->text();
    c.groupName = dbo_group_name->currentText();
    c.groupId = chosenId(dbo_group_name, 0);
    c.invoiceNo = txtinv_inf->text();
    c.activeOnly = activeOnly();
    return c;
}

void MonitoringPanel::clear()
{
    widgets::ClearMaskedBox(msk_batch_no, widgets::kBatchNoMask);
    widgets::ClearMaskedBox(msk_sample_no, widgets::kSampleIdMask);
    // Has to come before the preset below, which fills the two received dates again; the due and
    // approval dates stay blank.
    for (QLineEdit* box : {msk_ST_FRec, msk_ST_TRec, msk_ST_FApr, msk_ST_TApr, msk_ST_FDue, msk_ST_TDue})
        widgets::ClearMaskedBox(box, widgets::kDateMask);
    widgets::RunAction(
        kTitle, [&] { presetReceived([](const QDateTime& now) { return common::ServerDateAddMonths(now, -2); }); });
    txtsampleDes->clear();
    db_section->setCurrentIndex(0);
    db_analyst->setCurrentIndex(0);
    db_customer->setCurrentIndex(0);
    db_customer->setEditText(QString());
    // The commodity list may not have been read yet, in which case there is no row 0 to select.
    dbcommodity->setCurrentIndex(dbcommodity->count() > 0 ? 0 : -1);
    Option3->setChecked(true);
    // Called by hand to disable the job type, since checking the button in code doesn't emit
    // clicked.
    Option3_Click();
    cbostatus->setCurrentIndex(0);
    cbopiority->setCurrentIndex(0);
    cbojobtype->setCurrentIndex(cbojobtype->count() > 0 ? 0 : -1);
    txt_lab_iden->clear();
    dbo_group_name->setCurrentIndex(0);
    // Leaves the cursor in the batch number, ready for the next search.
    msk_batch_no->setFocus();
}

} // namespace pelmora::information::ui
