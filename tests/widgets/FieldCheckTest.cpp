/*
 * Runs field checks over a small form and compares the values, the recorded warnings and the
 * focus. One FieldCheck object covers one pass over the form: its first failure shows a warning,
 * and the later checks then give no value and no further box. The optional variants accept an
 * empty field but still refuse a wrong one.
 */
#include "widgets/FieldCheck.h"
#include "support/RecordingPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pelmora::widgets;
using pelmora::test::RecordingPrompter;

namespace {

// A small form: a name, a masked date, a price and a unit list, in that order.
class FieldCheckTest : public ::testing::Test {
protected:
    // Adding the fields to the layout makes the form their parent, so they are deleted with it.
    FieldCheckTest()
    {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{name, date, price, unit})
            layout->addWidget(w);
        // With this mask an empty date reads as "--" and not as an empty text, so the check for a
        // missing date has to allow for the separators.
        date->setInputMask("99-99-9999");
        unit->addItems({"mg/kg", "ppm"});
        // Editable, so that the box can hold a text that is not in its list.
        unit->setEditable(true);
        form.show();
        // A widget reports focus only in the active window, which the focus checks below rely on.
        QApplication::setActiveWindow(&form);
    }

    QWidget form;
    QLineEdit* name = new QLineEdit;
    QLineEdit* date = new QLineEdit;
    QLineEdit* price = new QLineEdit;
    QComboBox* unit = new QComboBox;
    RecordingPrompter prompter;
};

// One row of input with its expected outcome; focused is -1 when no field fails and is then not
// used as an index.
struct Case {
    const char* name;
    const char* date;
    const char* price;
    const char* unit;
    QString warning; // "" when every field holds
    int focused;     // which box gets the focus: 0 name, 1 date, 2 price, 3 unit
};

} // namespace

TEST_F(FieldCheckTest, TheFirstBadFieldWarnsTakesTheFocusAndStopsTheRest)
{
    // April has 30 days, so 31-04 is refused, while 29-02-2016 is a real leap day. 1e400 is beyond
    // the range of a double, and 1,250 is refused for its comma.
    const Case cases[] = {
        {"Rice  ", "05-03-2015", "1250.50", "ppm", "", -1},
        {"   ", "05-03-2015", "1", "ppm", "Please enter name", 0},
        {"Rice", "", "1", "ppm", "Please enter receive date", 1},
        {"Rice", "31-04-2015", "1", "ppm", "receive date is invalid format date ", 1},
        {"Rice", "29-02-2016", "1,250", "ppm", "price is invalid format number ", 2},
        {"Rice", "29-02-2016", "1e400", "ppm", "price is invalid format number ", 2},
        {"Rice", "29-02-2016", "", "ppm", "Please enter price", 2},
        {"Rice", "29-02-2016", "7", "kg", "Please select unit", 3},
    };
    for (const Case& c : cases) {
        prompter.clear();
        name->setText(c.name);
        date->setText(c.date);
        price->setText(c.price);
        // setEditText() leaves the current index alone, so with "kg" the index still says 1. The
        // unit must therefore be judged by its text.
        unit->setCurrentIndex(1);
        unit->setEditText(c.unit);

        // A new object for each row, since a failure stays with the check that met it.
        FieldCheck check;
        const auto nameValue = check.required(name, "name");
        const auto dateValue = check.date(date, "receive date");
        const auto priceValue = check.number(price, "price");
        const auto unitValue = check.selected(unit, "unit");

        EXPECT_EQ(check.passed(), c.warning.isEmpty()) << c.name << c.date << c.price;
        EXPECT_EQ(prompter.boxes().size(), c.warning.isEmpty() ? 0 : 1) << c.price;
        EXPECT_EQ(prompter.lastText(), c.warning) << c.price;
        if (c.warning.isEmpty()) {
            EXPECT_EQ(*nameValue, "Rice");
            EXPECT_EQ(*dateValue, QDate(2015, 3, 5));
            EXPECT_DOUBLE_EQ(*priceValue, 1250.5);
            EXPECT_EQ(*unitValue, 1);
        } else {
            EXPECT_EQ(prompter.last().title, "Warning ");
            // The order must match the numbers used in Case::focused.
            const QList<QWidget*> boxes = {name, date, price, unit};
            EXPECT_TRUE(boxes[c.focused]->hasFocus()) << c.price << " focus on " << c.focused;
            // In all failing rows but the last the unit is valid, so the missing value shows that
            // the earlier failure stopped this check.
            EXPECT_FALSE(unitValue.has_value());
        }
    }
}

// An empty and a wrong field both return no value; only passed() and the warning tell them apart.
// "2.5x" is refused although it begins with a number.
TEST_F(FieldCheckTest, OptionalFieldsMayStayEmptyButNotBeWrong)
{
    FieldCheck check;
    date->setText("");
    price->setText("");
    EXPECT_FALSE(check.dateOrEmpty(date, "due date").has_value());
    EXPECT_FALSE(check.numberOrEmpty(price, "discount").has_value());
    EXPECT_TRUE(check.passed());
    EXPECT_TRUE(prompter.empty());

    price->setText("2.5x");
    EXPECT_FALSE(check.numberOrEmpty(price, "discount").has_value());
    EXPECT_FALSE(check.passed());
    EXPECT_EQ(prompter.lastText(), "discount is invalid format number ");
}
