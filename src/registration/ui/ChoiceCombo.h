#pragma once

#include "registration/RegistrationLookups.h"

class QComboBox;

// Combo boxes of the registration window that list rows of the master data: each entry keeps its
// row id, the user may type, and the box shows the chosen text as its tool tip.
namespace pelmora::registration::ui {

// Makes the box editable (typed texts are not added to the list) and lets it show its text as
// its tool tip.
void SetUpChoiceCombo(QComboBox* box);
// Replaces the entries; the text shown is emptied.
void FillChoices(QComboBox* box, const QList<ListChoice>& choices);
void FillChoices(QComboBox* box, const QStringList& texts);
// The id of the entry whose text is exactly the box's text; nothing for a text that no entry has.
std::optional<qint64> ChosenId(const QComboBox* box);
// Shows the text in the box, whether an entry has it or not.
void ShowComboText(QComboBox* box, const QString& text);

} // namespace pelmora::registration::ui
