/*
 * Fills the criteria lists and reads the choices back. The two halves depend on each other: the
 * Chosen functions rely on the blank or " All" entry at index 0 and on the item order and text set
 * by the Fill functions, so a change to one side needs the other.
 */
#include "information/ui/ReportCriteriaCombos.h"

#include "information/SalesSummaries.h"

#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QWidget>

namespace pelmora::information::ui {

namespace {

void fillTexts(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(0);
}

} // namespace

void FillJobKindCombo(QComboBox* box)
{
    fillTexts(box, {QStringLiteral(" All"), QStringLiteral(" JBI"), QStringLiteral(" JBL")});
}

void FillMonthCombo(QComboBox* box)
{
    QStringList items{QString()};
    // With the blank at index 0, each month's index is its number: March is 3, which ChosenMonth()
    // returns unchanged.
    for (int month = 1; month <= 12; ++month)
        items << MonthName(month);
    fillTexts(box, items);
}

void FillYearCombo(QComboBox* box, int serverYear)
{
    fillTexts(box, YearItems(serverYear));
}

void FillFiscalYearCombo(QComboBox* box, int currentCode)
{
    fillTexts(box, FiscalYearItems(currentCode));
}

void FillAnalystCombo(QComboBox* box, db::Database& db)
{
    FillChoiceCombo(box, AnalystChoices(db));
    // Undoes the preselection of FillChoiceCombo(); ChosenId() then gives nothing because the
    // index is below 0.
    box->setCurrentIndex(-1);
}

void FillSectionCombo(QComboBox* box, db::Database& db)
{
    fillTexts(box, QStringList{QString()} + SalesSectionNames(db));
}

void FillChoiceCombo(QComboBox* box, const QList<CriteriaChoice>& choices)
{
    box->clear();
    for (const CriteriaChoice& choice : choices)
        box->addItem(choice.text, choice.value);
    box->setCurrentIndex(0);
}

JobKind ChosenJobKind(const QComboBox* box)
{
    const QString text = box->currentText().trimmed();
    // Covers both " All" at 0 and no entry at -1.
    if (box->currentIndex() <= 0)
        return JobKind::All;
    return text == QLatin1String("JBI") ? JobKind::JBI : JobKind::JBL;
}

std::optional<int> ChosenMonth(const QComboBox* box)
{
    return box->currentIndex() > 0 ? std::optional<int>(box->currentIndex()) : std::nullopt;
}

std::optional<int> ChosenYear(const QComboBox* box)
{
    // The year comes from the text, not the index: " 2002" is trimmed and read as 2002.
    return box->currentIndex() > 0 ? std::optional<int>(box->currentText().trimmed().toInt()) : std::nullopt;
}

std::optional<qint64> ChosenId(const QComboBox* box, qint64 blankValue)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    const qint64 id = box->currentData().toLongLong();
    return id == blankValue ? std::nullopt : std::optional<qint64>(id);
}

void SetCriterionLive(QWidget* control, bool live)
{
    control->setEnabled(live);
    QPalette palette = control->palette();
    const QPalette standard = QApplication::palette(control);
    palette.setColor(QPalette::Base, standard.color(live ? QPalette::Base : QPalette::Button));
    control->setPalette(palette);
}

} // namespace pelmora::information::ui
