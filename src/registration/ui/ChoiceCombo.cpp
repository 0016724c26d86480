/*
 * Fills, reads and sets combo boxes whose entries carry an optional row id as item data. A choice
 * is read back by looking the box's text up among the entries, so the text shown, not the current
 * index, decides which id counts.
 */
#include "registration/ui/ChoiceCombo.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::registration::ui {

void SetUpChoiceCombo(QComboBox* box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(box, &QComboBox::currentTextChanged, box, [box](const QString& text) { box->setToolTip(text); });
}

void FillChoices(QComboBox* box, const QList<ListChoice>& choices)
{
    // Blocked until the function returns, so clearing and refilling send listeners none of the
    // box's own change signals.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const ListChoice& choice : choices)
        box->addItem(choice.text, choice.id ? QVariant(*choice.id) : QVariant());
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

void FillChoices(QComboBox* box, const QStringList& texts)
{
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

std::optional<qint64> ChosenId(const QComboBox* box)
{
    const int index = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return std::nullopt;
    const QVariant id = box->itemData(index);
    // An entry filled in without an id holds an invalid QVariant and counts as no choice, not as
    // id 0.
    if (!id.isValid())
        return std::nullopt;
    return id.toLongLong();
}

void ShowComboText(QComboBox* box, const QString& text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

} // namespace pelmora::registration::ui
