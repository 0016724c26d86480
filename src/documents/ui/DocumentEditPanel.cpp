/*
 * Moves sample IDs between two lists, the selection for the loaded document and the holding list,
 * and hands the result to the owner through getters. IDs enter the selection from showDocument(),
 * from the Add box after the checks in cmd_add_Click(), or from the holding list by button or
 * drop, and go back by button or drop. The widgets themselves are the state, so the getters read
 * them directly. A handler that changes a list also refreshes the count labels, because no list
 * signal is connected to them.
 */
#include "documents/ui/DocumentEditPanel.h"

#include "documents/ui/SampleCheckList.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora::documents::ui {

namespace {

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = widgets::named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

// A lead of "Total : " and a count of 3 give "Total : 3 Samples". clear() writes its own text for
// the empty lists instead.
QString countText(const QString& lead, int count)
{
    return lead + QString::number(count) + QStringLiteral(" Samples");
}

} // namespace

DocumentEditPanel::DocumentEditPanel(std::function<bool(const QString&)> sampleKnown, QWidget* parent)
    : QGroupBox(QStringLiteral("Edit Document"), parent), m_sampleKnown(std::move(sampleKnown))
{
    txt_docuent_no = readOnlyBox(this, "txt_docuent_no");
    txt_document_type = readOnlyBox(this, "txt_document_type");
    txt_method = readOnlyBox(this, "txt_method");
    db_newtype = widgets::named(new QComboBox(this), "db_newtype");
    db_newtype->setEditable(true);
    // Typed text is not added as an entry on Enter, so newTypeId() can tell a listed type from
    // free text.
    db_newtype->setInsertPolicy(QComboBox::NoInsert);
    Lstitem = widgets::named(new SampleCheckList(this), "Lstitem");
    Lstitemselect = widgets::named(new SampleCheckList(this), "Lstitemselect");
    Lstitem->setPartner(Lstitemselect);
    Lstitem->setTipShowsCurrent(true);
    Lstitemselect->setPartner(Lstitem);
    lbl_list_count = widgets::named(new QLabel(this), "lbl_list_count");
    lbl_listselect_count = widgets::named(new QLabel(this), "lbl_listselect_count");
    msk_sample_no_add = widgets::named(new QLineEdit(this), "msk_sample_no_add");
    widgets::SetUpMaskedBox(msk_sample_no_add, widgets::kSampleIdMask);
    cmd_add = widgets::named(new QPushButton(QStringLiteral("Add"), this), "cmd_add");
    cmd_list_add = widgets::named(new QPushButton(QStringLiteral(">>"), this), "cmd_list_add");
    cmd_list_rmv = widgets::named(new QPushButton(QStringLiteral("<<"), this), "cmd_list_rmv");
    cmd_change = widgets::named(new QPushButton(QStringLiteral("CHANGE"), this), "cmd_change");
    // This class never enables CHANGE and connects no handler to it; changeButton() hands it out
    // for that.
    cmd_change->setEnabled(false);
    // Inside a dialog, an auto-default button could be pressed by Enter while the user is typing
    // in one of the boxes.
    for (QPushButton* button : {cmd_add, cmd_list_add, cmd_list_rmv, cmd_change})
        button->setAutoDefault(false);

    auto* fields = new QGridLayout;
    const auto row = [&](int at, const QString& label, QWidget* field) {
        fields->addWidget(new QLabel(label, this), at, 0);
        fields->addWidget(field, at, 1);
    };
    row(0, QStringLiteral("Document No :"), txt_docuent_no);
    row(1, QStringLiteral("Old Type :"), txt_document_type);
    row(2, QStringLiteral("Method :"), txt_method);
    row(3, QStringLiteral("New Type :"), db_newtype);

    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmd_list_add);
    moves->addWidget(cmd_list_rmv);
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Sample No List"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Sample No Select"), this), 0, 2);
    lists->addWidget(Lstitem, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(Lstitemselect, 1, 2);
    lists->addWidget(lbl_list_count, 2, 0);
    lists->addWidget(lbl_listselect_count, 2, 2);
    auto* add = new QHBoxLayout;
    add->addWidget(new QLabel(QStringLiteral("Sample No :"), this));
    add->addWidget(msk_sample_no_add);
    add->addWidget(cmd_add);
    add->addStretch(1);
    add->addWidget(cmd_change);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(lists, 1);
    layout->addLayout(add);

    connect(cmd_add, &QPushButton::clicked, this, &DocumentEditPanel::cmd_add_Click);
    connect(cmd_list_add, &QPushButton::clicked, this, &DocumentEditPanel::cmd_list_add_Click);
    connect(cmd_list_rmv, &QPushButton::clicked, this, &DocumentEditPanel::cmd_list_rmv_Click);
    connect(Lstitemselect, &SampleCheckList::droppedFromPartner, this, &DocumentEditPanel::dropOnSelection);
    connect(Lstitem, &SampleCheckList::droppedFromPartner, this, &DocumentEditPanel::dropOnHoldingList);
    // Has to come last, because it touches boxes, lists and labels that must all exist by then. It
    // also gives the count labels their first text.
    clear();
}

void DocumentEditPanel::setNewTypes(const QList<DocumentChoice>& types)
{
    db_newtype->clear();
    for (const DocumentChoice& type : types)
        db_newtype->addItem(type.text, type.id);
    // A combo box selects the first entry added to it while empty. Without this reset
    // newTypeChosen() would be true before the user picked anything.
    db_newtype->setCurrentIndex(-1);
    db_newtype->setEditText(QString());
}

void DocumentEditPanel::showDocument(const QString& number, const QString& type, const QString& method,
                                     const QStringList& samples)
{
    txt_docuent_no->setText(number);
    txt_document_type->setText(type);
    txt_method->setText(method);
    // Just the selection is replaced. The holding list, its count and a new type already entered
    // stay, so they carry over to the document shown next.
    Lstitemselect->clear();
    for (const QString& sample : samples)
        Lstitemselect->append(sample);
    lbl_listselect_count->setText(countText(QStringLiteral("Total : "), Lstitemselect->count()));
}

void DocumentEditPanel::clear()
{
    for (QLineEdit* box : {txt_docuent_no, txt_document_type, txt_method})
        box->clear();
    db_newtype->setCurrentIndex(-1);
    db_newtype->setEditText(QString());
    widgets::ClearMaskedBox(msk_sample_no_add, widgets::kSampleIdMask);
    Lstitem->clear();
    Lstitemselect->clear();
    lbl_list_count->setText(QStringLiteral("Total : 0 Sample"));
    lbl_listselect_count->setText(QStringLiteral("Total : 0 Sample"));
}

bool DocumentEditPanel::newTypeChosen() const
{
    return !db_newtype->currentText().isEmpty();
}

std::optional<qint64> DocumentEditPanel::newTypeId() const
{
    // The text is looked up rather than the current index, so a type typed out in full counts like
    // a picked one. Free text gives nullopt although newTypeChosen() is true, which lets the
    // caller tell "nothing entered" from "not a listed type".
    const int index = db_newtype->findText(db_newtype->currentText(), Qt::MatchExactly);
    return index < 0 ? std::nullopt : std::optional<qint64>(db_newtype->itemData(index).toLongLong());
}

QStringList DocumentEditPanel::selectedSamples() const
{
    return Lstitemselect->samples();
}

QString DocumentEditPanel::documentNumber() const
{
    return txt_docuent_no->text();
}

void DocumentEditPanel::updateCounts()
{
    lbl_list_count->setText(countText(QStringLiteral(" Total : "), Lstitem->count()));
    lbl_listselect_count->setText(countText(QStringLiteral("Total : "), Lstitemselect->count()));
}

// The checks run from cheap to costly: empty box, underscore, leading number, already selected,
// and last the m_sampleKnown callback. An empty box and an ID already selected end quietly; the
// other failures go through refuse().
void DocumentEditPanel::cmd_add_Click()
{
    if (widgets::IsMaskedEmpty(msk_sample_no_add))
        return;
    const QString sampleNo = widgets::MaskedText(msk_sample_no_add);
    // Selects the first selectionLength characters after the warning, so that the next keystroke
    // replaces the part that was refused.
    const auto refuse = [&](int selectionLength) {
        widgets::WarnInvalid(QStringLiteral("Sample no"));
        msk_sample_no_add->setFocus();
        msk_sample_no_add->setSelection(0, selectionLength);
    };
    // Refused as a whole, so the later checks see no text with an underscore in it.
    if (sampleNo.contains(QLatin1Char('_'))) {
        refuse(int(sampleNo.size()));
        return;
    }
    // toInt() gives 0 for text that is not a number, so letters are refused here as well. "54" at
    // the start is refused with those two characters selected, while "55" passes.
    if (sampleNo.left(2).toInt() < 55) {
        refuse(2);
        return;
    }
    // The holding list is not consulted, so an ID can stand in both lists; cmd_list_add_Click()
    // allows for that.
    if (Lstitemselect->holds(sampleNo))
        return;
    if (!m_sampleKnown(sampleNo)) {
        refuse(int(sampleNo.size()));
        return;
    }
    Lstitemselect->append(sampleNo);
    lbl_listselect_count->setText(countText(QStringLiteral("Total : "), Lstitemselect->count()));
}

void DocumentEditPanel::cmd_list_add_Click()
{
    // An ID the selection already holds is not appended again, but its row still leaves the
    // holding list below. With A and B checked and B already selected, A is appended and both rows
    // go.
    for (const QString& sample : Lstitem->checkedSamples())
        if (!Lstitemselect->holds(sample))
            Lstitemselect->append(sample);
    // Must follow the loop, which reads the same check marks that this call uses up.
    Lstitem->removeChecked();
    updateCounts();
}

void DocumentEditPanel::cmd_list_rmv_Click()
{
    // Copied before removeChecked() takes the rows away; in the other order the IDs would be lost.
    for (const QString& sample : Lstitemselect->checkedSamples())
        Lstitem->append(sample);
    Lstitemselect->removeChecked();
    updateCounts();
}

void DocumentEditPanel::dropOnSelection()
{
    // A drop moves the current entry and ignores check marks. If the selection already holds the
    // ID nothing happens and the entry stays in the holding list, whereas the >> button would
    // remove it.
    const QListWidgetItem* current = Lstitem->currentItem();
    if (!current || Lstitemselect->holds(current->text()))
        return;
    Lstitemselect->append(current->text());
    // takeItem() passes ownership to the caller, hence the delete. The text has to be copied
    // first, since current points to the deleted item afterwards.
    delete Lstitem->takeItem(Lstitem->row(current));
    updateCounts();
}

void DocumentEditPanel::dropOnHoldingList()
{
    const QListWidgetItem* current = Lstitemselect->currentItem();
    if (!current)
        return;
    Lstitem->append(current->text());
    // The same order as in dropOnSelection(): append the text, then take the item out and delete
    // it.
    delete Lstitemselect->takeItem(Lstitemselect->row(current));
    updateCounts();
}

} // namespace pelmora::documents::ui
