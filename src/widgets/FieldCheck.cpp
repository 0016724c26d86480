/*
 * Reads form fields one after another and stops at the first that fails. Each reader returns the
 * value or nullopt; once m_passed is false the later ones return at once, so the user gets one
 * warning, with the focus put on the field it is about. A blank optional field gives nullopt as
 * well, so only m_passed tells it from a refused one.
 */
#include "widgets/FieldCheck.h"

#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelmora::widgets {

namespace {

// The text of a box as typed: for a masked box, only what the user filled in ("__-__-____" is
// empty).
QString typedText(const QLineEdit* box)
{
    QString text = box->text();
    if (!box->inputMask().isEmpty()) {
        text.remove(QLatin1Char('_'));
        // The separators are removed from a copy, for the test only: "__-__-____" leaves nothing
        // and counts as empty, while "12-__-____" leaves "12" and is returned as "12--".
        if (text.trimmed().remove(QLatin1Char('-')).remove(QLatin1Char('/')).isEmpty())
            return {};
    }
    return text.trimmed();
}

} // namespace

bool FieldCheck::failWith(QWidget* box, void (*warn)(const QString&), const QString& word)
{
    warn(word);
    fail(box);
    return false;
}

// A null focus records the failure and leaves the focus where it is.
void FieldCheck::fail(QWidget* focus)
{
    m_passed = false;
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(focus))
            line->selectAll();
    }
}

std::optional<QString> FieldCheck::required(QLineEdit* box, const QString& word)
{
    if (!m_passed)
        return std::nullopt;
    const QString text = typedText(box);
    if (text.isEmpty()) {
        failWith(box, WarnPleaseEnter, word);
        return std::nullopt;
    }
    return text;
}

std::optional<QDate> FieldCheck::dateOrEmpty(QLineEdit* box, const QString& word)
{
    if (!m_passed || typedText(box).isEmpty())
        return std::nullopt;
    // A partly filled date is not empty, so it is checked here and not passed over as blank.
    const QDate date = common::DateLiteral(box->text());
    if (!common::IsValidDate(date)) {
        failWith(box, WarnInvalidDate, word);
        return std::nullopt;
    }
    return date;
}

std::optional<QDate> FieldCheck::date(QLineEdit* box, const QString& word)
{
    if (!m_passed)
        return std::nullopt;
    if (typedText(box).isEmpty()) {
        failWith(box, WarnPleaseEnter, word);
        return std::nullopt;
    }
    // Blank is ruled out by now, so nullopt from this call means a refused date.
    return dateOrEmpty(box, word);
}

std::optional<double> FieldCheck::numberOrEmpty(QLineEdit* box, const QString& word)
{
    if (!m_passed)
        return std::nullopt;
    const QString text = typedText(box);
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<double> value = common::ParseNumber(text);
    if (!value) {
        failWith(box, WarnInvalidNumber, word);
        return std::nullopt;
    }
    return value;
}

std::optional<double> FieldCheck::number(QLineEdit* box, const QString& word)
{
    if (!m_passed)
        return std::nullopt;
    if (typedText(box).isEmpty()) {
        failWith(box, WarnPleaseEnter, word);
        return std::nullopt;
    }
    return numberOrEmpty(box, word);
}

std::optional<int> FieldCheck::selected(QComboBox* box, const QString& word)
{
    if (!m_passed)
        return std::nullopt;
    const int index = box->currentIndex();
    // An editable box keeps its index while the user types over the entry, so the text must match
    // too: with "Blood" chosen and "Bloo" typed, the index is still valid but the choice is
    // refused.
    const bool matches = index >= 0 && (!box->isEditable() || box->currentText() == box->itemText(index));
    if (!matches) {
        failWith(box, WarnPleaseSelect, word);
        return std::nullopt;
    }
    return index;
}

} // namespace pelmora::widgets
