/*
 * Checks the helpers that cut, format and judge text holding numbers, names and e-mail addresses,
 * and the count of ticked rows in a model. The text helpers run over tables of inputs and expected
 * results, and a failure prints the input concerned. Empty input has its own row in nearly every
 * table, because the helpers differ in what they make of it.
 */
#include "common/ValueText.h"
#include "common/ValueChecks.h"
#include "widgets/CountChecked.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace pelmora::common;
using namespace pelmora::widgets;

namespace {

struct TextCase {
    QString input;
    QString expected;
};

// An empty optional stands for "no value", which is not the same as an empty text: CutDecimals
// gives the former for empty input, FormatTrimZeros the latter.
struct OptionalTextCase {
    QString input;
    std::optional<QString> expected;
};

struct CheckCase {
    QString input;
    bool expected;
};

} // namespace

TEST(ValueText, CutDecimalsTruncatesWithoutRounding)
{
    // Digits past the second decimal are dropped, so 12.999 stays below 13 and -0.125 moves
    // towards zero.
    const std::vector<OptionalTextCase> twoDecimals = {
        {"12.3456", "12.34"}, {"12.999", "12.99"}, {"12.3", "12.3"},
        {"12", "12"},         {"-0.125", "-0.12"}, {"", std::nullopt},
    };
    for (const OptionalTextCase& c : twoDecimals)
        EXPECT_EQ(CutDecimals(c.input, 2), c.expected) << c.input.toStdString();
    // With no decimals kept the point itself remains, so a caller gets "12." and not "12".
    EXPECT_EQ(CutDecimals("12.34", 0), QString("12."));
}

TEST(ValueText, FormatTrimZerosRoundsAtEightDecimalsAndDropsTrailingZeros)
{
    // The ninth decimal of 1.123456789 lifts the eighth from 8 to 9. A tiny negative number rounds
    // to zero and loses its sign, zeros before the point stay, and text that is no number comes
    // back unchanged.
    const std::vector<TextCase> cases = {
        {"0.0100", "0.01"}, {"12.000", "12"},
        {"5", "5"},         {".5", "0.5"},
        {"-3.50", "-3.5"},  {"1.123456789", "1.12345679"},
        {"0", "0"},         {"100", "100"},
        {"", ""},           {"1234567.5", "1234567.5"},
        {"n.d.", "n.d."},   {"-0.000000001", "0"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatTrimZeros(c.input), c.expected) << c.input.toStdString();
}

TEST(ValueText, ProperCaseKeepsTheFirstCharacterAndLowersTheRest)
{
    // The first character is left as typed, not raised: "lead" stays "lead".
    const std::vector<TextCase> cases = {
        {"PESTICIDE Residue", "Pesticide residue"}, {"lead", "lead"}, {"X", "X"}, {"", ""}, {"ÄPFEL", "Äpfel"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ProperCase(c.input), c.expected) << c.input.toStdString();
}

TEST(ValueChecks, IsNumberReadsStrictCLocaleNumbers)
{
    const std::vector<CheckCase> cases = {
        {"12.5", true},  {"-3", true},     {"+4", true},   {"1e3", true},     {".5", true},   {"", false},
        {"12,5", false}, {"1,000", false}, {"abc", false}, {"12.5.1", false}, {"inf", false}, {"nan", false},
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(IsNumber(c.input), c.expected) << c.input.toStdString();
}

TEST(ValueChecks, CheckIntegerDigitsFlagsTooLongIntegerParts)
{
    // True means too long. Ten digits with two decimals leave eight places before the point, and a
    // minus sign takes one of them: "-12345678" fills nine and is flagged.
    const std::vector<CheckCase> tenAndTwo = {
        {"12345678.12", false}, {"12345678", false},   {"123456789", true},
        {"-12345678", true},    {"123456789.5", true}, {"", false},
    };
    for (const CheckCase& c : tenAndTwo)
        EXPECT_EQ(CheckIntegerDigits(c.input, 10, 2), c.expected) << c.input.toStdString();
}

TEST(ValueChecks, IsValidEmailAppliesItsNineTestsInOrder)
{
    // The result is a plain bool and cannot tell which test refused an address, so the number
    // beside a row names the test it is meant for.
    const std::vector<CheckCase> cases = {
        {"lab@example.com", true},
        {"example.com", false},           // 1: no "@"
        {"lab@examplecom", false},        // 2: no "." at all
        {"a@b.c", false},                 // 3: five characters
        {"lab@exa@mple.com", false},      // 4: a second "@" after the first
        {"lab@exa mple.com", false},      // 5: a blank after the "@"
        {"first.last@examplecom", false}, // 6: the only point stands before the "@"
        {"\"lab\"@example.com", false},   // 7: double quote
        {"lab,x@example.com", false},     // 8: comma
        {"lab x@example.com", false},     // 8: blank before the "@"
        {"lab#1@example.com", false},     // 8: number sign
        {"lab\\1@example.com", false},    // 8: backslash
        {"lab@example..com", false},      // 9: two points in a row
        {"@ab.cd", true},                 // nothing before the "@" passes
        {".lab@example.com.", true},      // a point at either end passes
        {"Lab-Ä_9@example.com", true},    // any case, script, digits, "-" and "_"
    };
    for (const CheckCase& c : cases)
        EXPECT_EQ(IsValidEmail(c.input), c.expected) << c.input.toStdString();
}

TEST(CountCheckedTest, CountsTickedRowsOnly)
{
    QStandardItemModel model;
    // A partly ticked row does not count, which leaves two of these four.
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked}) {
        auto* item = new QStandardItem("line");
        item->setCheckable(true);
        item->setCheckState(state);
        // The model takes ownership of the item, so nothing is deleted here.
        model.appendRow(item);
    }
    EXPECT_EQ(CountChecked(model), 2);
    EXPECT_EQ(CountChecked(QStandardItemModel()), 0);
}
