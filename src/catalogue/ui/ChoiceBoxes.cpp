/*
 * Ties the text of an editable list box to the value stored with its entries, going by the text
 * shown because typing need not move the current index.
 */
#include "catalogue/ui/ChoiceBoxes.h"

#include <QComboBox>
#include <QCompleter>

namespace pelmora::catalogue::ui {

QComboBox* makeChoiceBox(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The completer exists only once the box is editable, so setEditable has to come first.
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    return box;
}

void setChoices(QComboBox* box, const workflow::MasterChoices& entries)
{
    box->clear();
    for (const auto& [value, text] : entries)
        box->addItem(text, value);
    // Adding the first entry to an empty box selects it, so the selection is undone after filling.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void setChoices(QComboBox* box, const QStringList& entries)
{
    workflow::MasterChoices choices;
    for (const QString& entry : entries)
        choices.append({entry, entry});
    setChoices(box, choices);
}

// Case counts: with an entry "Water", typing "water" gives no value. When two entries share a
// text, the first one's value is returned.
std::optional<QVariant> chosenValue(const QComboBox* box)
{
    const QString text = box->currentText();
    if (text.isEmpty())
        return std::nullopt;
    const int entry = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry < 0)
        return std::nullopt;
    return box->itemData(entry);
}

void showValue(QComboBox* box, const QVariant& value)
{
    const int entry = box->findData(value);
    box->setCurrentIndex(entry);
    if (entry < 0)
        box->setEditText(QString());
}

} // namespace pelmora::catalogue::ui
