/*
 * Drives the boxes of a data-entry tab through a real, active window. The fixture builds plain
 * line edits and combo boxes, then describes them to the object under test by object name. The
 * tests type into the widgets and read back either the widget itself or the values and ids derived
 * from its text. The widgets must exist before the descriptions are handed over, and the window
 * must be active before focus and key events mean anything.
 */
#include "shell/MasterBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pelmora;
using shell::MasterBox;
using shell::MasterBoxKind;

namespace {

// A tab's boxes in tab order, shown and active: two number boxes (one that takes only digits and
// the point), a text box and two list boxes (one without a tooltip).
class MasterBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&page);
        for (const char* name : {"txt_lod", "txt_price", "txt_name"}) {
            auto* box = new QLineEdit(&page);
            box->setObjectName(name);
            layout->addWidget(box);
        }
        for (const char* name : {"db_method", "db_unit"}) {
            auto* box = new QComboBox(&page);
            box->setObjectName(name);
            layout->addWidget(box);
        }
        boxes.emplace(&page,
                      QList<MasterBox>{
                          {.field = "mdl",
                           .objectName = "txt_lod",
                           .kind = MasterBoxKind::Number,
                           .onlyDigits = true,
                           .digits = 20,
                           .decimals = 10},
                          {.field = "price",
                           .objectName = "txt_price",
                           .kind = MasterBoxKind::Number,
                           .digits = 12,
                           .decimals = 2},
                          {.field = "name", .objectName = "txt_name"},
                          {.field = "method_id", .objectName = "db_method", .kind = MasterBoxKind::Choice},
                          {.field = "unit_id", .objectName = "db_unit", .kind = MasterBoxKind::Choice, .tip = false},
                      });
        // The first entry pairs an empty text with a null id, so an empty box stands for no
        // choice.
        const workflow::MasterChoices methods{
            {QVariant(), ""}, {qint64(4), "Pesticides by GC M1"}, {qint64(7), "Moisture M2"}};
        boxes->setChoices("db_method", methods);
        boxes->setChoices("db_unit", {{QVariant(), ""}, {qint64(2), "mg/kg"}});
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }

    template <typename T>
    T* box(const char* name)
    {
        return page.findChild<T*>(name);
    }

    QWidget page;
    // Optional because it can be built only after the page has its widgets. Declared after the
    // page, it is destroyed first, while those widgets still exist.
    std::optional<shell::MasterBoxes> boxes;
};

} // namespace

TEST_F(MasterBoxesTest, ANumberBoxForDigitsTakesOnlyDigitsAndPointsAndEnterMovesOn)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // The last case shows that the filter works per character and not on the number as a whole:
    // both points of "1.2.3" stay. That text is left in the box for the Backspace below, which
    // makes it "1.2.".
    for (const Case& c : {Case{"1a2", "12"}, Case{"-5", "5"}, Case{"1,5/2", "152"}, Case{"1.2.3", "1.2.3"}}) {
        box<QLineEdit>("txt_lod")->clear();
        box<QLineEdit>("txt_lod")->setFocus();
        QTest::keyClicks(box<QLineEdit>("txt_lod"), c.typed);
        EXPECT_EQ(box<QLineEdit>("txt_lod")->text(), c.shown) << c.typed;
    }
    QTest::keyClick(box<QLineEdit>("txt_lod"), Qt::Key_Backspace);
    EXPECT_EQ(box<QLineEdit>("txt_lod")->text(), "1.2.");
    QTest::keyClick(box<QLineEdit>("txt_lod"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box<QLineEdit>("txt_price"));

    QTest::keyClicks(box<QLineEdit>("txt_price"), "-1a");
    EXPECT_EQ(box<QLineEdit>("txt_price")->text(), "-1a") << "other number boxes take what is typed";
    // The value is asked for by its field, "mdl", not by the box's object name "txt_lod".
    EXPECT_EQ(boxes->values(shell::MasterBoxes::Purpose::Save).unreadable("mdl"), "1.2.") << "SAVE's check refuses it";
}

TEST_F(MasterBoxesTest, AListBoxShowsTheChosenEntryAsItsTooltipWhereTheTabWantsOne)
{
    auto* method = box<QComboBox>("db_method");
    // Qt ignores setEditText on a combo box that is not editable, and the fixture creates plain
    // ones, so this also relies on the boxes having been made editable.
    method->setEditText("Moisture M2");
    EXPECT_EQ(method->toolTip(), "Moisture M2");
    EXPECT_EQ(boxes->chosenId("db_method"), QVariant(qint64(7)));
    method->setEditText("Moist");
    EXPECT_EQ(method->toolTip(), "Moisture M2") << "a text that is no entry leaves it";
    EXPECT_FALSE(boxes->chosenId("db_method").isValid());

    // The text is a listed entry, so only the description's tip = false keeps the tooltip empty.
    box<QComboBox>("db_unit")->setEditText("mg/kg");
    EXPECT_EQ(box<QComboBox>("db_unit")->toolTip(), "");
    EXPECT_TRUE(boxes->hasBox("db_unit"));
    EXPECT_FALSE(boxes->hasBox("db_staff"));
}
