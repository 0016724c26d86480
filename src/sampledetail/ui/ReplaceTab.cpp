/*
 * Builds the controls of the Replace tab and lays them out, with no behaviour beyond their
 * starting state. The constructor stacks the grid, the search frame and the replace frame, and the
 * two frame methods fill the public control pointers. ReplacePanel connects to these pointers, so
 * it can only be created once this constructor is done.
 */
#include "sampledetail/ui/ReplaceTab.h"

#include "widgets/NamedControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

using widgets::named;

namespace {

// An editable box that offers entries and also takes typed text. NoInsert keeps Enter from adding
// the typed text to the list, where it would be an entry without an id.
QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

ReplaceTab::ReplaceTab(QWidget* parent) : QWidget(parent)
{
    DataGrid1 = named(new QTableView(this), "DataGrid1");
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows follow the font: a height of 16 pixels gives rows of 22.
    DataGrid1->verticalHeader()->setDefaultSectionSize(DataGrid1->fontMetrics().height() + 6);

    auto* layout = new QVBoxLayout(this);
    // Only the grid has a stretch factor, so it takes the spare height when the window grows.
    layout->addWidget(DataGrid1, 1);
    layout->addWidget(searchFrame());
    layout->addWidget(replaceFrame());
}

QWidget* ReplaceTab::searchFrame()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Search"), this), "Frame7");
    msksamplefrom = named(new QLineEdit(frame), "msksamplefrom");
    msksampleto = named(new QLineEdit(frame), "msksampleto");
    msk_ST_FRec = named(new QLineEdit(frame), "msk_ST_FRec");
    msk_ST_TRec = named(new QLineEdit(frame), "msk_ST_TRec");
    Option1 = named(new QRadioButton(QStringLiteral("Items"), frame), "Option1");
    dboitem_maintance = choiceBox(frame, "dboitem_maintance");
    Option2 = named(new QRadioButton(QStringLiteral("Group"), frame), "Option2");
    dbogroupitem = choiceBox(frame, "dbogroupitem");
    // Starts disabled because the search begins with items; clicking Group swaps the two boxes.
    dbogroupitem->setEnabled(false);
    cmdSearch = named(new QPushButton(QStringLiteral("Search"), frame), "cmdSearch");
    cmdSearch->setToolTip(QStringLiteral("View Job"));
    // In a dialog an auto-default button can be pressed by Enter, which the panel already handles
    // for the range boxes.
    cmdSearch->setAutoDefault(false);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Sample ID :"), frame), 0, 0);
    grid->addWidget(msksamplefrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), frame), 0, 2);
    grid->addWidget(msksampleto, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Received Date :"), frame), 1, 0);
    grid->addWidget(msk_ST_FRec, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), frame), 1, 2);
    grid->addWidget(msk_ST_TRec, 1, 3);
    grid->addWidget(Option1, 2, 0);
    grid->addWidget(dboitem_maintance, 2, 1, 1, 3);
    grid->addWidget(Option2, 3, 0);
    grid->addWidget(dbogroupitem, 3, 1, 1, 3);
    grid->addWidget(cmdSearch, 3, 4);
    // The empty last column takes the spare width and keeps the fields together on the left.
    grid->setColumnStretch(5, 1);
    return frame;
}

QWidget* ReplaceTab::replaceFrame()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Replace"), this), "Frame8");
    // Each field is created just before its check box, and Qt's default tab order follows
    // creation, so Tab goes from a field to its own box.
    db_customer = choiceBox(frame, "db_customer");
    chk1 = named(new QCheckBox(frame), "chk1");
    dbomethod_name = choiceBox(frame, "dbomethod_name");
    chk2 = named(new QCheckBox(frame), "chk2");
    dbosample_desc = choiceBox(frame, "dbosample_desc");
    chk3 = named(new QCheckBox(frame), "chk3");
    db_jbl_con = choiceBox(frame, "db_jbl_con");
    chk4 = named(new QCheckBox(frame), "chk4");
    txt_sample_note1 = named(new QPlainTextEdit(frame), "txt_sample_note1");
    // Tab moves on to the next control instead of putting a tab character into the note.
    txt_sample_note1->setTabChangesFocus(true);
    txt_sample_note1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Room for about three lines: a line spacing of 16 gives 16 * 3 + 12 = 60 pixels.
    txt_sample_note1->setMaximumHeight(txt_sample_note1->fontMetrics().lineSpacing() * 3 + 12);
    chk5 = named(new QCheckBox(frame), "chk5");
    // The fields start disabled to match the unticked boxes. The casts give the list one common
    // type, which the loop needs.
    for (QWidget* field : {static_cast<QWidget*>(db_customer), static_cast<QWidget*>(dbomethod_name),
                           static_cast<QWidget*>(dbosample_desc), static_cast<QWidget*>(db_jbl_con),
                           static_cast<QWidget*>(txt_sample_note1)})
        field->setEnabled(false);

    // A pair of its own, read by nothing, apart from the search's Items/Group pair.
    Option3 = named(new QRadioButton(QStringLiteral("ENG"), frame), "Option3");
    Option4 = named(new QRadioButton(QStringLiteral("THA"), frame), "Option4");
    auto* language = new QButtonGroup(frame);
    language->addButton(Option3);
    language->addButton(Option4);
    Option3->setChecked(true);

    cmdreplace = named(new QPushButton(QStringLiteral("Replace"), frame), "cmdreplace");
    cmdreplace->setAutoDefault(false);
    Command6 = named(new QPushButton(QStringLiteral("Clear"), frame), "Command6");
    Command6->setAutoDefault(false);

    auto* grid = new QGridLayout(frame);
    // Caption and check box are aligned to the top, so they stay beside the first line of the tall
    // note field.
    const auto row = [&](int r, const char* caption, QWidget* field, QCheckBox* box) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frame), r, 0, Qt::AlignTop);
        grid->addWidget(field, r, 1);
        grid->addWidget(box, r, 2, Qt::AlignTop);
    };
    row(0, "Customer :", db_customer, chk1);
    row(1, "Method :", dbomethod_name, chk2);
    row(2, "Sample Des. :", dbosample_desc, chk3);
    row(3, "Packaging :", db_jbl_con, chk4);
    row(4, "Note :", txt_sample_note1, chk5);
    auto* side = new QVBoxLayout;
    side->addWidget(Option3);
    side->addWidget(Option4);
    // The stretch pushes Replace and Clear to the bottom, away from the language pair.
    side->addStretch();
    side->addWidget(cmdreplace);
    side->addWidget(Command6);
    // The side column spans the five field rows 0 to 4; a further row needs a larger span.
    grid->addLayout(side, 0, 3, 5, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

} // namespace pelmora::sampledetail::ui
