#include "catalogue/ui/frmEditItem.h"

#include "catalogue/ui/CatalogueTabLayout.h"
#include "catalogue/ui/ItemGrid.h"
#include "catalogue/ui/ItemGridDelegate.h"
#include "common/AppState.h"
#include "common/ValueChecks.h"
#include "shell/WindowRegistry.h"
#include "widgets/BusyCursor.h"
#include "widgets/KeyFilter.h"
#include "widgets/MarkedGridEditing.h"
#include "widgets/MarkedGridModel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/ScreenRefresh.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Multiple Update Item");

QComboBox* listBox(const char* name)
{
    auto* box = widgets::named(new QComboBox, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* numberBox(const char* name)
{
    auto* box = widgets::named(new QLineEdit, name);
    box->setMaxLength(255);
    new widgets::KeyFilter(box, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
    return box;
}

void setEntries(QComboBox* box, const workflow::MasterChoices& entries)
{
    box->clear();
    for (const auto& [id, text] : entries)
        box->addItem(text, id);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// The entry of a list box that its text names (case ignored), or -1.
int entryOf(const QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    return text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString);
}

} // namespace

frmEditItem::frmEditItem(shell::WindowContext& context) : m_state(context.state), m_store(context.state.db())
{
    setWindowTitle(QStringLiteral("Multiple Update Item"));
    build();
    Form_Load();
}

void frmEditItem::build()
{
    setFixedSize(widgets::sizeOfTwips(12915, 8535, this));

    txt_item_code = widgets::named(new QLineEdit, "txt_item_code");
    txt_item_name = widgets::named(new QLineEdit, "txt_item_name");
    db_type = listBox("db_type");
    db_method = listBox("db_method");
    db_staff = listBox("db_staff");
    opt_group = widgets::named(new QRadioButton(QStringLiteral("Group")), "opt_group");
    opt_item = widgets::named(new QRadioButton(QStringLiteral("Item")), "opt_item");
    opt_item->setChecked(true);
    cmd_search = makePictureButton("cmd_search", QStringLiteral("Search"), QStyle::SP_FileDialogContentsView, this);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Code")), 0, 0);
    search->addWidget(txt_item_code, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("Name")), 0, 2);
    search->addWidget(txt_item_name, 0, 3);
    search->addWidget(new QLabel(QStringLiteral("Type")), 0, 4);
    search->addWidget(db_type, 0, 5);
    search->addWidget(new QLabel(QStringLiteral("Method")), 1, 0);
    search->addWidget(db_method, 1, 1, 1, 3);
    search->addWidget(new QLabel(QStringLiteral("Staff")), 1, 4);
    search->addWidget(db_staff, 1, 5);
    auto* options = new QHBoxLayout;
    options->addWidget(opt_group);
    options->addWidget(opt_item);
    search->addLayout(options, 0, 6);
    search->addWidget(cmd_search, 0, 7, 2, 1);

    fg = widgets::named(new QTableView, "fg");
    m_model = new widgets::MarkedGridModel(ItemGrid::columns(), ItemGrid::Mark, this);
    fg->setModel(m_model);
    m_delegate = new ItemGridDelegate(m_model, this);
    m_editing = new widgets::MarkedGridEditing(
        fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); });

    chk_all = widgets::named(new QCheckBox(QStringLiteral(" Check All")), "chk_all");
    db_fill_type = listBox("db_fill_type");
    db_fill_method = listBox("db_fill_method");
    db_fill_staff = listBox("db_fill_staff");
    txt_fill_lod = numberBox("txt_fill_lod");
    db_fill_lod_unit = listBox("db_fill_lod_unit");
    txt_fill_loq = numberBox("txt_fill_loq");
    db_fill_loq_unit = listBox("db_fill_loq_unit");
    txt_fill_uvalue = numberBox("txt_fill_uvalue");
    db_fill_uvalue_unit = listBox("db_fill_uvalue_unit");
    cmd_fill = makePictureButton("cmd_fill", QStringLiteral("Fill the checked rows"), QStyle::SP_ArrowDown, this);
    cmd_clear = makePictureButton("cmd_clear", QStringLiteral("Clear"), QStyle::SP_DialogResetButton, this);
    cmd_save = makePictureButton("cmd_save", QStringLiteral("Save"), QStyle::SP_DialogSaveButton, this);

    auto* fill = new QGridLayout;
    fill->addWidget(chk_all, 0, 0);
    fill->addWidget(new QLabel(QStringLiteral("Type :")), 0, 1);
    fill->addWidget(db_fill_type, 0, 2);
    fill->addWidget(new QLabel(QStringLiteral("Method :")), 0, 3);
    fill->addWidget(db_fill_method, 0, 4);
    fill->addWidget(new QLabel(QStringLiteral("Staff :")), 0, 5);
    fill->addWidget(db_fill_staff, 0, 6);
    const std::pair<const char*, std::pair<QLineEdit*, QComboBox*>> limits[] = {
        {"LOD :", {txt_fill_lod, db_fill_lod_unit}},
        {"LOQ :", {txt_fill_loq, db_fill_loq_unit}},
        {"U Value :", {txt_fill_uvalue, db_fill_uvalue_unit}}};
    int column = 1;
    for (const auto& [label, boxes] : limits) {
        auto* pair = new QHBoxLayout;
        pair->addWidget(new QLabel(QString::fromLatin1(label)));
        pair->addWidget(boxes.first);
        pair->addWidget(new QLabel(QStringLiteral("Unit :")));
        pair->addWidget(boxes.second);
        fill->addLayout(pair, 1, column, 1, 2);
        column += 2;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmd_fill);
    buttons->addWidget(cmd_clear);
    buttons->addWidget(cmd_save);
    fill->addLayout(buttons, 0, 7, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(fg, 1);
    layout->addLayout(fill);

    connect(cmd_search, &QToolButton::clicked, this, &frmEditItem::cmd_search_Click);
    connect(cmd_fill, &QToolButton::clicked, this, &frmEditItem::cmd_fill_Click);
    connect(cmd_clear, &QToolButton::clicked, this, &frmEditItem::cmd_clear_Click);
    connect(cmd_save, &QToolButton::clicked, this, &frmEditItem::cmd_save_Click);
    connect(chk_all, &QCheckBox::toggled, this, &frmEditItem::chk_all_Toggled);
    // CLEAR is the window's cancel button: Esc presses it while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmd_clear->isEnabled())
            cmd_clear->click();
    });
}

void frmEditItem::Form_Load()
{
    setFillEnabled(false);
    widgets::RunAction(kErrorTitle, [&] {
        const ItemBulkLists lists = m_store.lists();
        setEntries(db_staff, lists.searchStaff);
        setEntries(db_fill_staff, lists.activeStaff);
        setEntries(db_method, lists.searchMethods);
        setEntries(db_fill_method, lists.activeMethods);
        setEntries(db_type, lists.types);
        setEntries(db_fill_type, lists.types);
        for (QComboBox* units : {db_fill_lod_unit, db_fill_loq_unit, db_fill_uvalue_unit})
            setEntries(units, lists.units);
        m_delegate->setLists(lists);
    });
}

void frmEditItem::setFillEnabled(bool enabled)
{
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        button->setEnabled(enabled);
}

void frmEditItem::cmd_search_Click()
{
    m_editing->finishEditing();
    cmd_search->setEnabled(false);
    m_searchedGroups = opt_group->isChecked();
    for (QComboBox* itemsOnly : {db_type, db_fill_lod_unit, db_fill_loq_unit, db_fill_uvalue_unit, db_fill_type}) {
        if (m_searchedGroups)
            itemsOnly->setEditText(QString());
        itemsOnly->setEnabled(!m_searchedGroups);
    }
    const ItemBulkCriteria criteria{txt_item_code->text(),    txt_item_name->text(),   db_type->currentText(),
                                    db_method->currentText(), db_staff->currentText(), m_searchedGroups};
    m_model->clear();
    if (criteria.isEmpty()) {
        widgets::tell({QStringLiteral("Result "), QStringLiteral(" Please enter any criteria "),
                       widgets::MessageKind::Information});
    } else {
        widgets::RunAction(kErrorTitle, [&] {
            const widgets::BusyCursor busy;
            QList<QList<widgets::MarkedGridCell>> rows;
            for (const ItemBulkRow& row : m_store.search(criteria))
                rows.append(ItemGrid::cellsOf(row));
            m_model->setRows(std::move(rows));
        });
        if (m_model->rowCount() == 0)
            widgets::TellNotFound({QStringLiteral("Result "), QStringLiteral(" Search items not found  "),
                                   widgets::MessageKind::Information});
        setFillEnabled(m_model->rowCount() > 0);
    }
    cmd_search->setEnabled(true);
    chk_all->setChecked(false);
}

void frmEditItem::chk_all_Toggled(bool on)
{
    m_model->setAllMarked(on);
    if (m_model->rowCount() > 0)
        fg->setCurrentIndex(m_model->index(m_model->rowCount() - 1, ItemGrid::Mark));
}

void frmEditItem::cmd_fill_Click()
{
    m_editing->finishEditing();
    static const std::pair<QComboBox * frmEditItem::*, const char*> lists[] = {
        {&frmEditItem::db_fill_type, "Please select item type from list "},
        {&frmEditItem::db_fill_method, "Please select method from list "},
        {&frmEditItem::db_fill_staff, "Please select analyst from list "},
        {&frmEditItem::db_fill_lod_unit, "Please select LOD unit from list "},
        {&frmEditItem::db_fill_loq_unit, "Please select LOQ unit from list "},
        {&frmEditItem::db_fill_uvalue_unit, "Please select UValue unit from list "}};
    for (const auto& [box, warning] : lists) {
        if (!(this->*box)->currentText().trimmed().isEmpty() && entryOf(this->*box) < 0) {
            widgets::ShowWarning(QString::fromLatin1(warning));
            (this->*box)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    static const std::pair<QLineEdit * frmEditItem::*, const char*> numbers[] = {
        {&frmEditItem::txt_fill_lod, "Please enter valid LOD "},
        {&frmEditItem::txt_fill_loq, "Please enter valid LOQ "},
        {&frmEditItem::txt_fill_uvalue, "Please enter valid U Value "}};
    for (const auto& [box, warning] : numbers) {
        const QString text = (this->*box)->text().trimmed();
        if (!text.isEmpty() && !common::IsNumber(text)) {
            widgets::ShowWarning(QString::fromLatin1(warning));
            (this->*box)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    struct Fill {
        int column;
        QString text;
        QVariant key;
    };
    QList<Fill> fills;
    const auto fromList = [&fills](QComboBox* box, int column, bool keyed) {
        const int entry = entryOf(box);
        if (entry >= 0)
            fills.append(
                {column, box->itemText(entry), keyed ? QVariant(box->itemData(entry).toLongLong()) : QVariant()});
    };
    const auto fromBox = [&fills](QLineEdit* box, int column) {
        if (!box->text().isEmpty())
            fills.append({column, box->text().trimmed(), {}});
    };
    fromList(db_fill_type, ItemGrid::ItemType, true);
    fromList(db_fill_method, ItemGrid::Method, true);
    fromList(db_fill_staff, ItemGrid::Analyst, true);
    fromBox(txt_fill_lod, ItemGrid::Lod);
    fromBox(txt_fill_loq, ItemGrid::Loq);
    fromBox(txt_fill_uvalue, ItemGrid::UValue);
    fromList(db_fill_lod_unit, ItemGrid::LodUnit, false);
    fromList(db_fill_loq_unit, ItemGrid::LoqUnit, false);
    fromList(db_fill_uvalue_unit, ItemGrid::UValueUnit, false);
    for (const int row : m_model->markedRows()) {
        for (const Fill& fill : fills)
            m_model->setCell(row, fill.column, fill.text, fill.key);
    }
}

void frmEditItem::cmd_clear_Click()
{
    m_editing->finishEditing();
    for (QComboBox* box :
         {db_fill_type, db_fill_method, db_fill_staff, db_fill_lod_unit, db_fill_loq_unit, db_fill_uvalue_unit}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (QLineEdit* box : {txt_fill_lod, txt_fill_loq, txt_fill_uvalue})
        box->clear();
    chk_all->setChecked(false);
}

void frmEditItem::cmd_save_Click()
{
    m_editing->finishEditing();
    QList<ItemBulkChange> rows;
    QStringList incomplete;
    for (const int row : m_model->markedRows()) {
        int badNumber = -1;
        ItemBulkChange change{m_model->cell(row, ItemGrid::Id).toLongLong(), m_model->cell(row, ItemGrid::Code),
                              ItemGrid::valuesOf(*m_model, row, false),
                              ItemGrid::valuesOf(*m_model, row, true, &badNumber)};
        if (badNumber >= 0) {
            widgets::ShowWarning(QStringLiteral("Invalid number "));
            m_editing->showCell(row, badNumber);
            return;
        }
        if (!change.changes(m_searchedGroups))
            continue;
        const ItemBulkValues& v = change.edited;
        if (!v.methodId || !v.staffId || (!m_searchedGroups && !v.typeId))
            incomplete << change.code;
        else
            rows.append(change);
    }
    if (rows.isEmpty()) {
        widgets::tell(
            {QStringLiteral("information"), QStringLiteral("No record to save "), widgets::MessageKind::Warning});
        return;
    }
    QString question = QStringLiteral("Are you sure you want to save  %1 items ").arg(rows.size());
    if (!incomplete.isEmpty())
        question += QStringLiteral("\n\nNot saved, without a method, analyst or item type: ")
                    + incomplete.join(QStringLiteral(", "));
    if (!widgets::ask({QStringLiteral("Information"), question, widgets::MessageKind::InformationQuestion}))
        return;
    ItemBulkOutcome outcome;
    // An error leaves every row as it was and the grid as edited.
    if (!widgets::RunAction(kErrorTitle, [&] { outcome = m_store.save(rows, m_searchedGroups); }))
        return;
    if (!outcome.changedByOthers.isEmpty())
        widgets::WarnChangedByOthers(outcome.changedByOthers);
    widgets::tell({QStringLiteral("Save Result"), QStringLiteral("Save successful                "),
                   widgets::MessageKind::Information});
    const widgets::ScreenRefresh refresh;
    cmd_search_Click();
}

void frmEditItem::actOnCell(const QModelIndex& index, bool byClick)
{
    if (!index.isValid())
        return;
    const int column = index.column();
    if (column == ItemGrid::Mark) {
        if (byClick)
            m_model->toggleMark(index.row());
        return;
    }
    if (!byClick && column == ItemGrid::Description) {
        m_editing->showCell(index.row(), ItemGrid::ItemType);
        return;
    }
    if (m_delegate->kindOf(column) != widgets::MarkedGridDelegate::EditorKind::None)
        m_editing->editCell(index.row(), column);
}

} // namespace pelmora::catalogue::ui
