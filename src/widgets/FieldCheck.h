#pragma once

#include <QDate>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace pelmora::widgets {

// Reads the fields of a form into typed values, checking each as it goes. The first field that
// fails shows its warning (the matching Warn* box, with the word given), takes the focus, and
// makes every later check return nothing without a box; passed() then says whether all held.
//
//     FieldCheck check;
//     const auto name = check.required(txtName, "name");
//     const auto received = check.date(mskReceive, "receive date");
//     const auto price = check.numberOrEmpty(txtPrice, "price");
//     if (!check.passed())
//         return;
//     store.save({*name, *received, price});
//
// Texts are trimmed. Numbers are read strictly in the C locale; dates as dd-mm-yyyy against the
// real calendar (years 1753 to 9999). Nothing here writes or asks the database.
class FieldCheck {
public:
    // A text that must not be empty: "Please enter <word>".
    std::optional<QString> required(QLineEdit* box, const QString& word);
    // A date that must be given: "Please enter <word>" when empty, "<word> is invalid format date "
    // when it is no real date.
    std::optional<QDate> date(QLineEdit* box, const QString& word);
    // A date that may be left empty (an empty or untouched mask gives nothing, without a box).
    std::optional<QDate> dateOrEmpty(QLineEdit* box, const QString& word);
    // A number that must be given: "Please enter <word>", or "<word> is invalid format number ".
    std::optional<double> number(QLineEdit* box, const QString& word);
    // A number that may be left empty.
    std::optional<double> numberOrEmpty(QLineEdit* box, const QString& word);
    // The index of the chosen item of a list; a typed text that matches no item, or no choice,
    // gives "Please select <word>".
    std::optional<int> selected(QComboBox* box, const QString& word);

    // Fails the check for a rule of the form itself (the box is shown by the caller), and puts the
    // focus into the given field.
    void fail(QWidget* focus);

    bool passed() const { return m_passed; }

private:
    bool failWith(QWidget* box, void (*warn)(const QString&), const QString& word);

    bool m_passed = true;
};

} // namespace pelmora::widgets
