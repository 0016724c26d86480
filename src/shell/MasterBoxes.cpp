/*
 * Moves values between the input widgets of a page and the records they describe, driven by a list
 * of MasterBox entries. The constructor finds each widget by object name, prepares it for its kind
 * and keeps the pair in m_bound, which the other methods search or walk. Widgets are cast by
 * box.kind without a check, so the kind must match the widget's real class. values() reads the
 * boxes for a search or for saving, load() fills them from a list row and clear() resets them,
 * while show() and shownText() handle one box as text. Choice boxes need their entries from
 * setChoices() before a text can be turned into an id.
 */
#include "shell/MasterBoxes.h"

#include "common/DateTexts.h"
#include "common/StoredFlags.h"
#include "common/ValueChecks.h"
#include "common/ValueText.h"
#include "db/Database.h"
#include "db/Query.h"
#include "widgets/EnterToTab.h"
#include "widgets/KeyFilter.h"
#include "widgets/MaskedEdit.h"
#include "widgets/QueryTableModel.h"
#include "widgets/SelectAllOnFocus.h"
#include "workflow/StatusVocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelmora::shell {

namespace {

// read() compares with this exact text, so it must equal what MaskedText gives for an empty date
// box; otherwise an empty date would be parsed as if it had been typed.
const QString kNoDate = QStringLiteral("__-__-____");
const QString kActive = QStringLiteral("Active");
// The first entry is the one clear() goes back to.
const QStringList kComparisons{QStringLiteral("="), QStringLiteral(">"),  QStringLiteral(">="),
                               QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("<>")};

// A date box is blank (no mask) until it is first entered or filled; then it keeps the mask, which
// shows "__-__-____" while no date is typed.
void setUpBlankDateBox(QLineEdit* box)
{
    widgets::SetUpMaskedBox(box, widgets::kDateMask);
    // Without a mask the box reads as an empty text instead of "__-__-____". read() needs that
    // difference to tell a box never entered from one entered and left empty.
    box->setInputMask(QString());
}

void showDate(QLineEdit* box, const QDate& date)
{
    // Clearing comes before the validity test, so an invalid date empties the box instead of
    // leaving the previous date in it.
    widgets::ClearMaskedBox(box, widgets::kDateMask);
    if (date.isValid())
        box->setText(common::ScreenDate(date));
}

QString shownDate(const QLineEdit* box)
{
    // QLineEdit::text() leaves out the blank characters of a mask, so a masked box has to be read
    // through MaskedText to be comparable with kNoDate.
    return box->inputMask().isEmpty() ? box->text() : widgets::MaskedText(box);
}

void showChoice(QComboBox* box, const QString& text)
{
    // Selecting the entry, not just writing its text, keeps the current index in step with the
    // text. A text that is no entry can be shown only if the combo is editable, since setEditText
    // does nothing otherwise.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
}

// True when the number fits a column of the given precision and scale (no scale given: any).
bool fitsColumn(double value, int digits, int decimals)
{
    // With digits 5 and decimals 2 the number must be below 1000 in size: 999.99 fits, 1000 does
    // not, and 1.234 fails because 123.4 is not whole. The tolerance absorbs binary rounding, as
    // in 1.15 * 100 = 114.99999999999999. Zero or fewer digits switches the whole check off.
    if (digits <= 0)
        return true;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    return std::fabs(value) < std::pow(10.0, digits - decimals) && std::fabs(scaled - std::round(scaled)) < 1e-6;
}

void limitLength(QPlainTextEdit* box, int maxLength)
{
    // setPlainText emits textChanged again; the nested call finds the text short enough and
    // returns, which ends the recursion. The cut is made at the end, so typing in the middle of a
    // full box pushes out its last characters. The cursor is moved because setPlainText puts it
    // back at the start.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() <= maxLength)
            return;
        box->setPlainText(text.left(maxLength));
        box->moveCursor(QTextCursor::End);
    });
}

QRadioButton* optionButton(const QWidget* box, const MasterOption& option)
{
    // Gives null when there is no such button. The constructor tests each option once, which is
    // why the callers below use the result without a test.
    return box->findChild<QRadioButton*>(option.objectName);
}

// Chooses the option of that value, or the last when none has it.
void chooseOption(QWidget* widget, const MasterBox& box, const QString& value)
{
    // last() below needs at least one option.
    if (box.options.isEmpty())
        return;
    const auto found = std::find_if(box.options.cbegin(), box.options.cend(),
                                    [&](const MasterOption& option) { return option.value == value; });
    optionButton(widget, found != box.options.cend() ? *found : box.options.last())->setChecked(true);
}

QString chosenOption(const QWidget* widget, const MasterBox& box)
{
    for (const MasterOption& option : box.options) {
        if (optionButton(widget, option)->isChecked())
            return option.value;
    }
    // Nothing is checked; read() turns this empty text into an invalid value.
    return {};
}

} // namespace

// Binds the boxes in the order of the list, which widgets() returns and firstIsEmpty() depends on.
// A missing widget, a missing option or an empty list throws std::logic_error, so a mismatch
// between list and page shows as soon as the page is built.
MasterBoxes::MasterBoxes(QWidget* page, const QList<MasterBox>& boxes)
{
    // One helper of each sort serves all watched boxes; as children of the page they live as long
    // as it does.
    auto* enterToTab = new widgets::EnterToTab(page);
    auto* selectAll = new widgets::SelectAllOnFocus(page);
    for (const MasterBox& box : boxes) {
        QWidget* widget = page->findChild<QWidget*>(box.objectName);
        if (!widget)
            throw std::logic_error("master tab: no box named " + box.objectName.toStdString());
        m_bound.append({box, widget});
        switch (box.kind) {
        case MasterBoxKind::Text:
        case MasterBoxKind::Number:
            if (box.maxLength > 0)
                static_cast<QLineEdit*>(widget)->setMaxLength(box.maxLength);
            // Changes only the display; read() and shownText() still get the characters typed.
            if (box.secret)
                static_cast<QLineEdit*>(widget)->setEchoMode(QLineEdit::Password);
            // Before Enter to Tab, which then sees Enter first.
            if (box.onlyDigits)
                new widgets::KeyFilter(widget, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
            if (box.keys) {
                selectAll->watch(widget);
                enterToTab->watch(widget);
            }
            break;
        case MasterBoxKind::Date:
            // Entering the box gives it the mask and selects its whole text.
            setUpBlankDateBox(static_cast<QLineEdit*>(widget));
            if (box.keys)
                enterToTab->watch(widget);
            break;
        case MasterBoxKind::Lines:
            // Tab moves on to the next box instead of being typed into the text. These boxes are
            // not given to enterToTab, whatever box.keys says, so Enter still starts a new line.
            static_cast<QPlainTextEdit*>(widget)->setTabChangesFocus(true);
            if (box.maxLength > 0)
                limitLength(static_cast<QPlainTextEdit*>(widget), box.maxLength);
            break;
        case MasterBoxKind::Status: {
            auto* combo = static_cast<QComboBox*>(widget);
            // Only an editable combo can show a status other than the two entries, which load()
            // may need for statusWords.
            if (box.statusWords || box.typable) {
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
            }
            combo->addItems({kActive, QStringLiteral("Inactive")});
            combo->setCurrentIndex(0);
            if (box.keys)
                enterToTab->watch(widget);
            break;
        }
        case MasterBoxKind::Choice: {
            auto* combo = static_cast<QComboBox*>(widget);
            // Editable so that the box can be blank or hold a text that is no entry. NoInsert
            // keeps typed text from joining the list on Enter, where it would have no id.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The tooltip shows the whole text of the chosen entry, which the box may be too narrow
            // for; a text that is no entry leaves it as it was.
            if (box.tip) {
                QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo](const QString& text) {
                    if (combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                        combo->setToolTip(text);
                });
            }
            if (box.keys)
                enterToTab->watch(widget);
            break;
        }
        case MasterBoxKind::Check:
            break;
        case MasterBoxKind::Comparison: {
            auto* combo = static_cast<QComboBox*>(widget);
            combo->addItems(kComparisons);
            if (box.keys)
                enterToTab->watch(widget);
            break;
        }
        case MasterBoxKind::Options:
            for (const MasterOption& option : box.options) {
                // Tested here because chooseOption and chosenOption use the button without a null
                // test.
                if (!optionButton(widget, option))
                    throw std::logic_error("master tab: no option named " + option.objectName.toStdString());
            }
            chooseOption(widget, box, box.options.isEmpty() ? QString() : box.options.first().value);
            break;
        }
    }
    // firstIsEmpty() takes the first element without asking whether there is one.
    if (m_bound.isEmpty())
        throw std::logic_error("master tab: no boxes");
}

workflow::MasterValues MasterBoxes::values(Purpose purpose) const
{
    workflow::MasterValues values;
    for (const Bound& bound : m_bound) {
        QString unreadable;
        const QVariant value = read(bound, purpose, &unreadable);
        // An invalid value alone means an empty box and is stored as such; with a text in
        // unreadable it means input that could not be converted. A number box left blank is
        // therefore set without a value, while "abc" is recorded as unreadable. The test is
        // isNull, not isEmpty, because a date box never entered reports an empty text that must
        // count as unreadable when saving.
        if (value.isValid() || unreadable.isNull())
            values.set(bound.box.field, value);
        else
            values.setUnreadable(bound.box.field, unreadable);
    }
    return values;
}

// Converts one box to the value the purpose needs. The caller must pass a null string in
// unreadable, which is written only when the input cannot be converted.
QVariant MasterBoxes::read(const Bound& bound, Purpose purpose, QString* unreadable) const
{
    const bool search = purpose == Purpose::Search;
    switch (bound.box.kind) {
    case MasterBoxKind::Text: {
        const QString text = static_cast<QLineEdit*>(bound.widget)->text();
        // A search ignores spaces around the text; saving keeps them as typed.
        return search ? text.trimmed() : text;
    }
    case MasterBoxKind::Lines: {
        const QString text = static_cast<QPlainTextEdit*>(bound.widget)->toPlainText();
        return search ? text.trimmed() : text;
    }
    case MasterBoxKind::Status: {
        const QString text = static_cast<QComboBox*>(bound.widget)->currentText();
        return bound.box.statusWords ? text : workflow::StatusTextToCode(text);
    }
    case MasterBoxKind::Choice: {
        const auto* combo = static_cast<QComboBox*>(bound.widget);
        const QString text = combo->currentText();
        // Looked up by text, because typing into an editable combo can leave the current index on
        // the entry chosen before, whose id would then be returned.
        const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A search accepts text that is no entry and passes it on as typed. The id is used only
        // for a showsById box whose text matches an entry.
        if (search)
            return bound.box.showsById && index >= 0 ? combo->itemData(index) : QVariant(text);
        if (index >= 0)
            return combo->itemData(index);
        // When saving, a text that is no entry has no id and is reported; an empty box is simply
        // no value.
        if (!text.isEmpty())
            *unreadable = text;
        return {};
    }
    case MasterBoxKind::Date: {
        const QString shown = shownDate(static_cast<QLineEdit*>(bound.widget));
        // A box never entered is no date for a search, but SAVE refuses it as an empty text.
        if (shown == kNoDate || (search && shown.isEmpty()))
            return {};
        // If the text is no valid date it is reported as unreadable. A null text is first replaced
        // by an empty one, since values() takes null to mean that nothing was wrong.
        const QDate date = common::DateLiteral(shown);
        if (common::IsValidDate(date))
            return date;
        *unreadable = shown.isNull() ? QStringLiteral("") : shown;
        return {};
    }
    case MasterBoxKind::Check:
        return static_cast<QCheckBox*>(bound.widget)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    case MasterBoxKind::Options: {
        const QString chosen = chosenOption(bound.widget, bound.box);
        return chosen.isEmpty() ? QVariant() : QVariant(chosen);
    }
    case MasterBoxKind::Comparison:
        // The operator matters to a search only; for saving the field gets an invalid value.
        return search ? QVariant(static_cast<QComboBox*>(bound.widget)->currentText()) : QVariant();
    case MasterBoxKind::Number: {
        const QString typed = static_cast<QLineEdit*>(bound.widget)->text();
        if (typed.trimmed().isEmpty())
            return {};
        // When CutDecimals gives no result, ParseNumber receives an empty text.
        const QString text = bound.box.cutDecimals
                                 ? common::CutDecimals(typed.trimmed(), bound.box.decimals).value_or(QString())
                                 : typed.trimmed();
        const std::optional<double> number = common::ParseNumber(text);
        // A number too large or too fine for its column is reported like a text that is no number,
        // in both cases as typed, neither trimmed nor cut.
        if (number && fitsColumn(*number, bound.box.digits, bound.box.decimals))
            return *number;
        *unreadable = typed;
        return {};
    }
    }
    return {};
}

void MasterBoxes::load(const widgets::QueryTableModel& list, int row)
{
    // std::as_const keeps the loop from detaching the implicitly shared list.
    for (const Bound& bound : std::as_const(m_bound)) {
        // The list may show a field under another column name; without a listColumn the field's
        // own name is used.
        const QVariant value =
            list.valueAt(row, bound.box.listColumn.isEmpty() ? bound.box.field : bound.box.listColumn);
        switch (bound.box.kind) {
        case MasterBoxKind::Text:
            static_cast<QLineEdit*>(bound.widget)->setText(value.toString());
            break;
        case MasterBoxKind::Lines:
            static_cast<QPlainTextEdit*>(bound.widget)->setPlainText(value.toString());
            break;
        case MasterBoxKind::Status: {
            auto* combo = static_cast<QComboBox*>(bound.widget);
            // With statusWords the column holds the word itself. Otherwise it holds a code, and
            // anything but the active flag, a null included, shows as Inactive.
            if (bound.box.statusWords)
                showChoice(combo, value.toString());
            else
                combo->setCurrentIndex(combo->findText(
                    value.toString().trimmed() == common::activeFlag::Active ? kActive : QStringLiteral("Inactive")));
            break;
        }
        case MasterBoxKind::Choice: {
            auto* combo = static_cast<QComboBox*>(bound.widget);
            // For a showsById box the column holds an id, and an id with no entry leaves the box
            // blank. For the others it holds the text, which is shown even if it is no entry;
            // saving then reports it as unreadable.
            const int index = bound.box.showsById ? combo->findData(value.toString().trimmed()) : -1;
            if (index >= 0)
                combo->setCurrentIndex(index);
            else
                showChoice(combo, bound.box.showsById ? QString() : value.toString());
            break;
        }
        case MasterBoxKind::Date:
            showDate(static_cast<QLineEdit*>(bound.widget), db::Query::toDate(value));
            break;
        case MasterBoxKind::Check:
            static_cast<QCheckBox*>(bound.widget)->setChecked(value.toString().trimmed() == QLatin1String("Y"));
            break;
        case MasterBoxKind::Options:
            chooseOption(bound.widget, bound.box, value.toString().trimmed());
            break;
        // A list row has no operator to show, so the box keeps its current one.
        case MasterBoxKind::Comparison:
            break;
        case MasterBoxKind::Number: {
            QString shown;
            if (!value.isNull())
                shown = bound.box.cutDecimals ? QString::number(value.toDouble(), 'f', bound.box.decimals)
                                              : common::FormatTrimZeros(value.toString());
            static_cast<QLineEdit*>(bound.widget)->setText(shown);
            break;
        }
        }
    }
}

void MasterBoxes::clear(db::Database& db)
{
    // Filled by the first box that needs it, so the server is asked for its clock at most once per
    // call, and not at all when no box clears to today.
    std::optional<QDate> today;
    for (const Bound& bound : std::as_const(m_bound)) {
        switch (bound.box.kind) {
        case MasterBoxKind::Text:
        case MasterBoxKind::Number:
            static_cast<QLineEdit*>(bound.widget)->clear();
            break;
        case MasterBoxKind::Lines:
            static_cast<QPlainTextEdit*>(bound.widget)->clear();
            break;
        case MasterBoxKind::Status: {
            auto* combo = static_cast<QComboBox*>(bound.widget);
            combo->setCurrentIndex(combo->findText(kActive));
            break;
        }
        case MasterBoxKind::Choice:
            showChoice(static_cast<QComboBox*>(bound.widget), QString());
            break;
        case MasterBoxKind::Check:
            static_cast<QCheckBox*>(bound.widget)->setChecked(false);
            break;
        case MasterBoxKind::Options:
            // The first value is passed explicitly because an unknown value would choose the last
            // option.
            chooseOption(bound.widget, bound.box,
                         bound.box.options.isEmpty() ? QString() : bound.box.options.first().value);
            break;
        case MasterBoxKind::Comparison:
            static_cast<QComboBox*>(bound.widget)->setCurrentIndex(0);
            break;
        case MasterBoxKind::Date:
            if (bound.box.clearsToToday && !today)
                today = db.serverNow().date();
            showDate(static_cast<QLineEdit*>(bound.widget), bound.box.clearsToToday ? *today : QDate());
            break;
        }
    }
}

// Replaces the entries of a combo and leaves it blank, so a caller that wants to keep the earlier
// choice must show it again afterwards. The kind of the named box is not checked.
void MasterBoxes::setChoices(const QString& objectName, const workflow::MasterChoices& entries)
{
    const Bound& choice = bound(objectName);
    auto* combo = static_cast<QComboBox*>(choice.widget);
    combo->clear();
    for (const auto& [id, text] : entries)
        combo->addItem(text, id);
    // Adding the first item to an empty combo selects it; without this step that entry would look
    // chosen.
    showChoice(combo, QString());
}

// Gives an invalid value both for a blank box and for a text that is no entry, so the caller
// cannot tell the two apart here.
QVariant MasterBoxes::chosenId(const QString& objectName) const
{
    const auto* combo = static_cast<const QComboBox*>(bound(objectName).widget);
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? combo->itemData(index) : QVariant();
}

// Takes the text as a user would see it: a Status box wants the word, not the stored code. A text
// that gives no valid date empties a date box, and an unknown option value chooses the last
// option.
void MasterBoxes::show(const QString& objectName, const QString& text)
{
    const Bound& shown = bound(objectName);
    switch (shown.box.kind) {
    case MasterBoxKind::Text:
    case MasterBoxKind::Number:
        static_cast<QLineEdit*>(shown.widget)->setText(text);
        break;
    case MasterBoxKind::Date:
        showDate(static_cast<QLineEdit*>(shown.widget), common::DateLiteral(text));
        break;
    case MasterBoxKind::Lines:
        static_cast<QPlainTextEdit*>(shown.widget)->setPlainText(text);
        break;
    case MasterBoxKind::Status:
    case MasterBoxKind::Choice:
    case MasterBoxKind::Comparison:
        showChoice(static_cast<QComboBox*>(shown.widget), text);
        break;
    case MasterBoxKind::Check:
        // Compared without trimming, unlike in load().
        static_cast<QCheckBox*>(shown.widget)->setChecked(text == QLatin1String("Y"));
        break;
    case MasterBoxKind::Options:
        chooseOption(shown.widget, shown.box, text);
        break;
    }
}

QWidget* MasterBoxes::widget(const QString& objectName) const
{
    return bound(objectName).widget;
}

QList<QWidget*> MasterBoxes::widgets() const
{
    QList<QWidget*> all;
    for (const Bound& each : m_bound)
        all << each.widget;
    return all;
}

// Asks without risk of an exception, where bound() throws for an unknown name.
bool MasterBoxes::hasBox(const QString& objectName) const
{
    return std::any_of(m_bound.cbegin(), m_bound.cend(),
                       [&](const Bound& bound) { return bound.box.objectName == objectName; });
}

bool MasterBoxes::firstIsEmpty() const
{
    // The constructor guarantees a first box. Spaces alone count as empty.
    return shownText(m_bound.first().box.objectName).trimmed().isEmpty();
}

// Searches by field instead of object name. The first match wins if boxes share a field, and null
// is returned when none has it, so callers must test the result.
QWidget* MasterBoxes::boxOf(const QString& field) const
{
    for (const Bound& bound : m_bound) {
        if (bound.box.field == field)
            return bound.widget;
    }
    return nullptr;
}

// Returns the text as it stands on the screen, neither trimmed nor converted; an empty masked date
// box gives "__-__-____".
QString MasterBoxes::shownText(const QString& objectName) const
{
    const Bound& shown = bound(objectName);
    switch (shown.box.kind) {
    case MasterBoxKind::Text:
    case MasterBoxKind::Number:
        return static_cast<QLineEdit*>(shown.widget)->text();
    case MasterBoxKind::Date:
        return shownDate(static_cast<QLineEdit*>(shown.widget));
    case MasterBoxKind::Lines:
        return static_cast<QPlainTextEdit*>(shown.widget)->toPlainText();
    case MasterBoxKind::Status:
    case MasterBoxKind::Choice:
    case MasterBoxKind::Comparison:
        return static_cast<QComboBox*>(shown.widget)->currentText();
    case MasterBoxKind::Check:
        return static_cast<QCheckBox*>(shown.widget)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    case MasterBoxKind::Options:
        return chosenOption(shown.widget, shown.box);
    }
    return {};
}

// Throws for an unknown name, so callers need no null test. The reference points into m_bound,
// which is filled in the constructor and not changed by the methods here.
const MasterBoxes::Bound& MasterBoxes::bound(const QString& objectName) const
{
    for (const Bound& bound : m_bound) {
        if (bound.box.objectName == objectName)
            return bound;
    }
    throw std::logic_error("master tab: no box named " + objectName.toStdString());
}

} // namespace pelmora::shell
