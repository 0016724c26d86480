/*
 * Copies one set of typed values into the ticked rows of the change grid. setLists loads the
 * choices, and fillInto later checks what was entered against those same lists, so the lists must
 * be set before a unit or method can pass. All checks run before the first write, so a refusal
 * leaves the grid as it was. An empty field means "leave this column alone", and a completed fill
 * ends by clearing the ticks.
 */
#include "changes/ui/ChangeFillPanel.h"

#include "changes/ChangeLookups.h"
#include "changes/ui/ChangeGridModel.h"
#include "common/DateTexts.h"
#include "widgets/BusyCursor.h"
#include "widgets/EnterToTab.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pelmora::changes::ui {

namespace {

// The box takes typed text, but NoInsert keeps that text out of the entries. Otherwise pressing
// Enter on an unknown unit would add it to the list, and the list check in fillInto would then
// accept it.
QComboBox* listBox(const char* name)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* limitBox(const char* name)
{
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    new widgets::KeyFilter(box, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
    // Room for a limit such as 0.0025 with its margins.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00000.000")));
    return box;
}

} // namespace

ChangeFillPanel::ChangeFillPanel(QWidget* parent) : QWidget(parent)
{
    db_result = listBox("db_result");
    db_unit = listBox("db_unit");
    txt_lod = limitBox("txt_lod");
    txt_loq = limitBox("txt_loq");
    msk_com_date = new QLineEdit;
    msk_com_date->setObjectName(QStringLiteral("msk_com_date"));
    widgets::SetUpMaskedBox(msk_com_date, widgets::kDateMask);
    db_method = listBox("db_method");
    txt_note = new QPlainTextEdit;
    txt_note->setObjectName(QStringLiteral("txt_note"));
    // Without this, Tab would put a tab character into the note instead of moving on.
    txt_note->setTabChangesFocus(true);
    txt_note->setFixedHeight(48);
    txt_note->setMinimumWidth(txt_note->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('n'))));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The position in this list is the grid column: Result is 0 and Method is 5. The stretch set
    // for column 5 below depends on that order.
    const QList<std::pair<const char*, QWidget*>> fields{
        {"Result", db_result}, {"Unit", db_unit}, {"LOD", txt_lod}, {"LOQ", txt_loq}, {"Commenced Date", msk_com_date},
        {"Method", db_method}};
    int column = 0;
    for (const auto& [label, field] : fields) {
        grid->addWidget(new QLabel(QString::fromLatin1(label)), 0, column);
        grid->addWidget(field, 1, column);
        ++column;
    }
    grid->addWidget(new QLabel(QStringLiteral("Note")), 0, column);
    // The column is 6 after the loop. The note spans two rows so that its height does not fall on
    // the row of one-line boxes alone.
    grid->addWidget(txt_note, 1, column, 2, 1);
    // Spare width is shared two to one between the Note and the Method; the other columns have no
    // stretch.
    grid->setColumnStretch(column, 2);
    grid->setColumnStretch(5, 1);

    auto* enterToTab = new widgets::EnterToTab(this);
    enterToTab->watch(msk_com_date);
}

// Adding entries to an empty combo box selects the first one. Each index is therefore set back to
// -1, or the first result word or "[default]" would be filled into rows without anyone having
// chosen it.
void ChangeFillPanel::setLists(const QStringList& resultWords, const QStringList& unitNames,
                               const QStringList& methodEntries)
{
    db_result->clear();
    db_result->addItems(resultWords);
    db_result->setCurrentIndex(-1);
    db_unit->clear();
    db_unit->addItem(QStringLiteral("[default]"));
    db_unit->addItems(unitNames);
    db_unit->setCurrentIndex(-1);
    db_method->clear();
    // Lets the user go back to no method; fillInto then skips the column and does not clear it.
    db_method->addItem(QString());
    db_method->addItems(methodEntries);
    db_method->setCurrentIndex(-1);
}

bool ChangeFillPanel::fillInto(ChangeGridModel& grid, ChangeLookups& lookups, const QDate& serverToday)
{
    // Compares the whole text including its case, so "MG/KG" does not match an entry "mg/kg".
    const auto inList = [](const QComboBox* box, const QString& text) {
        return box->findText(text, Qt::MatchExactly) >= 0;
    };
    const QString unit = db_unit->currentText().trimmed();
    if (!unit.isEmpty() && !inList(db_unit, unit)) {
        widgets::ShowWarning(QStringLiteral("Please select unit from list "));
        db_unit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The text of a masked box keeps the mask's separators even when nothing is typed, so a plain
    // isEmpty would not do.
    const bool dateGiven = !widgets::IsMaskedEmpty(msk_com_date);
    const QDate date = common::DateLiteral(msk_com_date->text());
    // Calendar years are compared, not days: with a server date in 2025, 1 January 2024 and 31
    // December 2026 both pass, while 31 December 2023 is refused.
    if (dateGiven && (!common::IsValidDate(date) || std::abs(date.year() - serverToday.year()) > 1)) {
        widgets::WarnInvalidDate(QStringLiteral("Commenced date"));
        msk_com_date->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString method = db_method->currentText().trimmed();
    if (!method.isEmpty() && !inList(db_method, method)) {
        widgets::ShowWarning(QStringLiteral("Please select method from list "));
        db_method->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString result = db_result->currentText().trimmed();
    const QString lod = txt_lod->text().trimmed();
    const QString loq = txt_loq->text().trimmed();
    const QString note = txt_note->toPlainText();
    const widgets::BusyCursor busy;
    // Asking for the ticked rows can first read the lines not loaded yet, which is why the busy
    // cursor is already up.
    for (const int row : grid.tickedRows()) {
        // Skipping empty values means that a fill can overwrite a cell but never blank it.
        const auto put = [&](int column, const QString& value) {
            if (!value.isEmpty())
                grid.setData(grid.index(row, column), value);
        };
        put(ChangeGridModel::EditedResult, result);
        // Looked up for each row, because the lines may be of different items. A line without a
        // default unit yields an empty text, which put skips, so its cell keeps what it had.
        if (unit == QLatin1String("[default]"))
            put(ChangeGridModel::EditedUnit, lookups.defaultUnit(grid.line(row)).value_or(QString()));
        else
            put(ChangeGridModel::EditedUnit, unit);
        put(ChangeGridModel::EditedLod, lod);
        put(ChangeGridModel::EditedLoq, loq);
        if (dateGiven)
            put(ChangeGridModel::EditedCommenceDate, common::ScreenDate(date));
        put(ChangeGridModel::EditedMethod, method);
        // A note of blanks counts as empty; any other note is written with its spaces and line
        // breaks untrimmed.
        put(ChangeGridModel::Note, note.trimmed().isEmpty() ? QString() : note);
    }
    // Each filled row is unticked, and so is Check All after a fill: no row stays ticked. The ticks
    // change once for all the rows, so that the Check All box, which looks at every row whenever
    // they change, does so once.
    grid.setAllTicked(false);
    // Also true when no row was ticked; only a failed check gives false.
    return true;
}

} // namespace pelmora::changes::ui
