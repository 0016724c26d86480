#pragma once

#include "workflow/MasterTable.h"

#include <QString>
#include <QVariant>
#include <optional>

class QComboBox;
class QWidget;

namespace pelmora::catalogue::ui {

// Typed list boxes whose entries carry a value (an id, a name): the box's value is that of the
// entry whose text the box shows exactly; a text that is no entry has none.

QComboBox* makeChoiceBox(const QString& name, QWidget* parent);
// Replaces the entries and empties the text.
void setChoices(QComboBox* box, const workflow::MasterChoices& entries);
void setChoices(QComboBox* box, const QStringList& entries);
std::optional<QVariant> chosenValue(const QComboBox* box);
// Shows the entry of that value (the text emptied when none has it).
void showValue(QComboBox* box, const QVariant& value);

} // namespace pelmora::catalogue::ui
