#pragma once

#include "information/InformationLists.h"
#include "information/SummaryCriteria.h"

#include <QList>
#include <optional>

class QComboBox;
class QWidget;

namespace pelmora::db {
class Database;
}

// The criteria lists of the two report tabs of the information window, filled alike on both.
// Item 0 of every list (the empty text, or " All") means no restriction; the year, fiscal-year
// and job-kind items carry one leading blank.
namespace pelmora::information::ui {

// " All", " JBI", " JBL"; the first chosen.
void FillJobKindCombo(QComboBox* box);
// "" then "January" to "December"; the first chosen.
void FillMonthCombo(QComboBox* box);
// "" then " 2002" up to the server's year; the first chosen.
void FillYearCombo(QComboBox* box, int serverYear);
// "" then " 51" up to the current fiscal-year code; the first chosen.
void FillFiscalYearCombo(QComboBox* box, int currentCode);
// The staff but the administrator, after the empty entry -99; no entry chosen (empty text).
void FillAnalystCombo(QComboBox* box, db::Database& db);
// "" then the names of the sections but the administrator's, in id order; the first chosen.
void FillSectionCombo(QComboBox* box, db::Database& db);
// Any list of choices with their values; the first chosen.
void FillChoiceCombo(QComboBox* box, const QList<CriteriaChoice>& choices);

// What the lists stand for as they are chosen now.
JobKind ChosenJobKind(const QComboBox* box);
std::optional<int> ChosenMonth(const QComboBox* box);
std::optional<int> ChosenYear(const QComboBox* box);
// The value of the chosen entry; nothing for no entry or the empty entry (blankValue).
std::optional<qint64> ChosenId(const QComboBox* box, qint64 blankValue);

// Enables a criterion with the window-background colour, or greys it out (disabled, with the
// button-face colour).
void SetCriterionLive(QWidget* control, bool live);

} // namespace pelmora::information::ui
