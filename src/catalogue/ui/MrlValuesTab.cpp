#include "catalogue/ui/MrlValuesTab.h"

#include "catalogue/MrlLists.h"
#include "catalogue/ui/CatalogueTabLayout.h"
#include "catalogue/ui/ChoiceBoxes.h"
#include "catalogue/ui/MrlValueDelegate.h"
#include "catalogue/ui/MrlValueGrid.h"
#include "common/AppState.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterToTab.h"
#include "widgets/KeyFilter.h"
#include "widgets/MarkedGridEditing.h"
#include "widgets/MarkedGridModel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora::catalogue::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Error");
const QString kDefaultUnit = QStringLiteral("[default]");
constexpr int kFillLength = 15;

QLineEdit* fillBox(const char* name, const QString& keys, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(kFillLength);
    new widgets::KeyFilter(box, keys, widgets::KeyFilter::KeepTab);
    return box;
}

QCheckBox* checkBox(const char* name, const QString& caption, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QString flag(const QCheckBox* box)
{
    return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

MrlValuesTab::MrlValuesTab(common::AppState& state, QWidget* parent)
    : QWidget(parent), m_state(state), m_store(state.db(), state.CurrentStaffId)
{
    build();
}

void MrlValuesTab::build()
{
    db_Item = makeChoiceBox(QStringLiteral("db_Item"), this);
    db_Method = makeChoiceBox(QStringLiteral("db_Method"), this);
    db_Country2 = makeChoiceBox(QStringLiteral("db_Country2"), this);
    db_Matrix = makeChoiceBox(QStringLiteral("db_Matrix"), this);
    cmd_search = makePictureButton("cmd_search", QStringLiteral("Search"), QStyle::SP_FileDialogContentsView, this);
    auto* search = new QGridLayout;
    const std::pair<const char*, QComboBox*> criteria[] = {{"Item --> Code", db_Item},
                                                           {"Method Code --> Name", db_Method},
                                                           {"Country", db_Country2},
                                                           {"Matrix", db_Matrix}};
    int column = 0;
    for (const auto& [label, box] : criteria) {
        search->addWidget(new QLabel(QString::fromLatin1(label), this), 0, column);
        search->addWidget(box, 1, column++);
    }
    search->setColumnStretch(0, 3);
    search->setColumnStretch(1, 3);
    search->setColumnStretch(2, 2);
    search->setColumnStretch(3, 2);
    search->addWidget(cmd_search, 0, column, 2, 1);

    fg = new QTableView(this);
    fg->setObjectName(QStringLiteral("fg"));
    m_model = new widgets::MarkedGridModel(MrlValueGrid::columns(), MrlValueGrid::Mark, this);
    fg->setModel(m_model);
    m_delegate = new MrlValueDelegate(
        m_model, [this] { return m_store.units(); }, this);
    m_editing = new widgets::MarkedGridEditing(
        fg, m_delegate, [this](const QModelIndex& cell, bool byClick) { actOnCell(cell, byClick); });

    chk_all = checkBox("chk_all", QStringLiteral(" Check All"), this);
    txt_mrl = fillBox("txt_mrl", QStringLiteral("0123456789."), this);
    db_unit = makeChoiceBox(QStringLiteral("db_unit"), this);
    txt_hqloq = fillBox("txt_hqloq", QStringLiteral("0123456789."), this);
    txt_detected = fillBox("txt_detected", QStringLiteral("0123456789"), this);
    chk_detection = checkBox("chk_detection", QStringLiteral(" Apply Detection"), this);
    chk_mrl = checkBox("chk_mrl", QStringLiteral(" Apply MRL"), this);
    chk_half_mrl_item = checkBox("chk_half_mrl_item", QStringLiteral("1/2 MRL"), this);
    cmd_fill = makePictureButton("cmd_fill", QStringLiteral("Fill the checked rows"), QStyle::SP_ArrowDown, this);
    cmd_clear = makePictureButton("cmd_clear", QStringLiteral("Clear"), QStyle::SP_DialogResetButton, this);
    cmd_save = makePictureButton("cmd_save", QStringLiteral("Save"), QStyle::SP_DialogSaveButton, this);
    auto* fill = new QHBoxLayout;
    fill->addWidget(chk_all);
    const std::pair<const char*, QWidget*> boxes[] = {
        {"MRL :", txt_mrl}, {"Unit :", db_unit}, {"HP LOQ :", txt_hqloq}, {"Detected :", txt_detected}};
    for (const auto& [label, box] : boxes) {
        fill->addWidget(new QLabel(QString::fromLatin1(label), this));
        fill->addWidget(box);
    }
    for (QWidget* box : {static_cast<QWidget*>(chk_detection), static_cast<QWidget*>(chk_mrl),
                         static_cast<QWidget*>(chk_half_mrl_item), static_cast<QWidget*>(cmd_fill),
                         static_cast<QWidget*>(cmd_clear), static_cast<QWidget*>(cmd_save)})
        fill->addWidget(box);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(fg, 1);
    layout->addLayout(fill);

    // Enter in the unit box of the fill bar moves on.
    (new widgets::EnterToTab(this))->watch(db_unit->lineEdit());
    connect(cmd_search, &QToolButton::clicked, this, &MrlValuesTab::cmd_search_Click);
    connect(cmd_fill, &QToolButton::clicked, this, &MrlValuesTab::cmd_fill_Click);
    connect(cmd_clear, &QToolButton::clicked, this, &MrlValuesTab::cmd_clear_Click);
    connect(cmd_save, &QToolButton::clicked, this, &MrlValuesTab::cmd_save_Click);
    connect(chk_all, &QCheckBox::toggled, this, &MrlValuesTab::chk_all_Toggled);
    // CLEAR is the tab's cancel button: Esc presses it while it is enabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmd_clear->isEnabled())
            cmd_clear->click();
    });
}

void MrlValuesTab::load()
{
    setFillEnabled(false);
    const MrlValueLists lists = m_store.lists();
    setChoices(db_Item, lists.items);
    setChoices(db_Method, lists.methods);
    setChoices(db_Country2, lists.countries);
    setChoices(db_unit, QStringList{kDefaultUnit} + lists.units);
    LoadSearchMatrixNames();
}

void MrlValuesTab::LoadSearchMatrixNames()
{
    setChoices(db_Matrix, mrlMatrixNames(m_state.db()));
}

void MrlValuesTab::tabChosen()
{
    m_editing->finishEditing();
    widgets::RunAction(kErrorTitle, [&] { LoadSearchMatrixNames(); });
    m_model->clear();
}

bool MrlValuesTab::hasUnsavedChanges() const
{
    return !m_model->changedRows().isEmpty();
}

void MrlValuesTab::setFillEnabled(bool enabled)
{
    for (QToolButton* button : {cmd_fill, cmd_clear, cmd_save})
        button->setEnabled(enabled);
}

void MrlValuesTab::cmd_search_Click()
{
    m_editing->finishEditing();
    cmd_search->setEnabled(false);
    const MrlValueCriteria criteria{db_Item->currentText(), db_Method->currentText(), db_Country2->currentText(),
                                    db_Matrix->currentText()};
    m_model->clear();
    widgets::RunAction(QStringLiteral("Error FillGrid"), [&] {
        const widgets::BusyCursor busy;
        QList<QList<widgets::MarkedGridCell>> rows;
        for (const MrlValueRow& row : m_store.search(criteria))
            rows.append(MrlValueGrid::cellsOf(row));
        m_model->setRows(std::move(rows));
    });
    if (m_model->rowCount() == 0) {
        m_state.handOff.SelectedLineId.reset();
        widgets::tell({QStringLiteral("Search Result "), QStringLiteral(" Search item not found  "),
                       widgets::MessageKind::Information});
    }
    setFillEnabled(m_model->rowCount() > 0);
    cmd_search->setEnabled(true);
    chk_all->setChecked(false);
}

void MrlValuesTab::chk_all_Toggled(bool on)
{
    m_model->setAllMarked(on);
    if (m_model->rowCount() > 0)
        fg->setCurrentIndex(m_model->index(m_model->rowCount() - 1, MrlValueGrid::Mark));
}

void MrlValuesTab::cmd_fill_Click()
{
    m_editing->finishEditing();
    const QString unitText = db_unit->currentText();
    const std::optional<QVariant> unit = chosenValue(db_unit);
    if (!unitText.trimmed().isEmpty() && !unit) {
        widgets::ShowWarning(QStringLiteral("Please select unit from list "));
        db_unit->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<int> rows = m_model->markedRows();
    QHash<qint64, QString> itemUnits;
    if (unit && unit->toString() == kDefaultUnit) {
        QList<qint64> items;
        for (const int row : rows)
            items << m_model->cell(row, MrlValueGrid::ItemId).toLongLong();
        if (!widgets::RunAction(kErrorTitle, [&] { itemUnits = m_store.itemUnits(items); }))
            return;
    }
    for (const int row : rows) {
        if (!txt_mrl->text().isEmpty())
            m_model->setCell(row, MrlValueGrid::Mrl, txt_mrl->text());
        if (unit) {
            const qint64 item = m_model->cell(row, MrlValueGrid::ItemId).toLongLong();
            if (unit->toString() != kDefaultUnit)
                m_model->setCell(row, MrlValueGrid::Unit, unit->toString());
            else if (itemUnits.contains(item))
                m_model->setCell(row, MrlValueGrid::Unit, itemUnits.value(item));
        }
        if (!txt_hqloq->text().isEmpty())
            m_model->setCell(row, MrlValueGrid::HqLoq, txt_hqloq->text());
        if (!txt_detected->text().isEmpty())
            m_model->setCell(row, MrlValueGrid::Detected, txt_detected->text());
        m_model->setCell(row, MrlValueGrid::ApplyDetection, flag(chk_detection));
        m_model->setCell(row, MrlValueGrid::ApplyMrl, flag(chk_mrl));
        m_model->setCell(row, MrlValueGrid::HalfMrl, flag(chk_half_mrl_item));
        m_model->setMarked(row, false);
    }
    chk_all->setChecked(false);
}

void MrlValuesTab::cmd_clear_Click()
{
    m_editing->finishEditing();
    for (const int row : m_model->markedRows()) {
        for (const int column : {MrlValueGrid::Mrl, MrlValueGrid::HqLoq, MrlValueGrid::Unit, MrlValueGrid::Detected})
            m_model->setCell(row, column, QString());
        for (const int column : {MrlValueGrid::ApplyDetection, MrlValueGrid::ApplyMrl, MrlValueGrid::HalfMrl})
            m_model->setCell(row, column, QStringLiteral("N"));
        m_model->setMarked(row, false);
    }
}

void MrlValuesTab::cmd_save_Click()
{
    m_editing->finishEditing();
    QList<MrlValueChange> changes;
    for (const int row : m_model->changedRows()) {
        const MrlValueTexts edited = MrlValueGrid::editedOf(*m_model, row);
        if (const std::optional<MrlValueField> bad = MrlValueStore::invalidValue(edited)) {
            const int column = *bad == MrlValueField::Mrl     ? MrlValueGrid::Mrl
                               : *bad == MrlValueField::HqLoq ? MrlValueGrid::HqLoq
                                                              : MrlValueGrid::Detected;
            widgets::WarnInvalidNumber(m_model->cell(row, column));
            m_editing->showCell(row, column);
            return;
        }
        const MrlValueRow member = MrlValueGrid::memberOf(*m_model, row);
        changes.append({member, edited,
                        member.item + QStringLiteral(" (") + member.matrix + QStringLiteral(", ") + member.country
                            + QLatin1Char(')')});
    }
    if (changes.isEmpty()) {
        widgets::tell(
            {QStringLiteral("information"), QStringLiteral("No record to save "), widgets::MessageKind::Warning});
        return;
    }
    MrlValueSaveOutcome outcome;
    // An error leaves every row as it was and the grid as edited.
    if (!widgets::RunAction(kErrorTitle, [&] {
            const widgets::BusyCursor busy;
            outcome = m_store.save(changes);
        }))
        return;
    if (!outcome.changedByOthers.isEmpty())
        widgets::WarnChangedByOthers(outcome.changedByOthers);
    if (outcome.saved > 0)
        widgets::tell({QStringLiteral("Save Result"), QStringLiteral("Save successful                "),
                       widgets::MessageKind::Information});
    cmd_search_Click();
}

void MrlValuesTab::actOnCell(const QModelIndex& index, bool byClick)
{
    if (!index.isValid())
        return;
    const int column = index.column();
    if (column == MrlValueGrid::Mark) {
        if (byClick)
            m_model->toggleMark(index.row());
        return;
    }
    if (m_delegate->kindOf(column) != widgets::MarkedGridDelegate::EditorKind::None) {
        m_editing->editCell(index.row(), column);
        return;
    }
    if (!byClick && column + 1 < MrlValueGrid::ColumnCount)
        m_editing->showCell(index.row(), column + 1);
}

} // namespace pelmora::catalogue::ui
