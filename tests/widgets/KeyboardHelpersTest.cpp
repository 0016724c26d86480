/*
 * Drives the keyboard and mouse-wheel helpers with simulated Qt events and checks what the fields
 * and windows show afterwards. The keyboard tests share a form of three line edits, which has to
 * be the active window before a test body runs. The wheel tests need no form: they send events
 * straight to a widget that records the calls it receives, in order.
 */
#include "widgets/EnterAction.h"
#include "widgets/EnterToTab.h"
#include "widgets/MouseWheelHook.h"
#include "widgets/MouseWheelReceiver.h"
#include "widgets/SelectAllOnFocus.h"
#include "widgets/SendKeysSafe.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pelmora::widgets;

namespace {

// A small form of three fields in tab order, shown and active.
class FieldsForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&form);
        for (const char* name : {"txt_first", "txt_second", "txt_third"}) {
            auto* field = new QLineEdit(&form);
            field->setObjectName(name);
            layout->addWidget(field);
        }
        form.show();
        form.activateWindow();
        // Qt gives a widget the keyboard focus only in the active window, so without this wait the
        // hasFocus() checks could fail at random. A failed assertion here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QLineEdit* field(const char* name) { return form.findChild<QLineEdit*>(name); }

    QWidget form;
};

struct WheelCall {
    int mouseKeys;
    int rotation;
    int x;
    int y;
};

class WheelWindow : public QWidget, public MouseWheelReceiver {
public:
    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override
    {
        calls.push_back({MouseKeys, Rotation, Xpos, Ypos});
    }
    std::vector<WheelCall> calls;
};

// sendEvent delivers at once, so a hooked window has recorded its call by the time this returns.
// The local position is fixed; only screenPos, the global one, varies.
void turnWheel(QWidget& target, QPoint screenPos, int rotation, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QWheelEvent event(QPointF(5, 5), QPointF(screenPos), QPoint(), QPoint(0, rotation), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

TEST_F(FieldsForm, EnterMovesToTheNextFieldAndIsSwallowed)
{
    auto* enterToTab = new EnterToTab(&form);
    enterToTab->watch(field("txt_first"));
    enterToTab->watch(field("txt_second"));
    // The spy shows whether the key got through to the line edit: a count of 0 means that Enter
    // was taken before the field handled it.
    QSignalSpy firstReturn(field("txt_first"), &QLineEdit::returnPressed);

    field("txt_first")->setFocus();
    QTest::keyClicks(field("txt_first"), "ab");
    QTest::keyClick(field("txt_first"), Qt::Key_Return);
    EXPECT_EQ(field("txt_first")->text(), "ab");
    EXPECT_EQ(firstReturn.count(), 0);
    EXPECT_TRUE(field("txt_second")->hasFocus());

    // Enter on the number pad is a key code of its own, so it is tested apart from Key_Return.
    QTest::keyClick(field("txt_second"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(field("txt_third")->hasFocus());
}

TEST_F(FieldsForm, UnwatchedFieldsStillReceiveEnter)
{
    EnterToTab enterToTab;
    enterToTab.watch(field("txt_first"));
    QSignalSpy thirdReturn(field("txt_third"), &QLineEdit::returnPressed);
    field("txt_third")->setFocus();
    QTest::keyClick(field("txt_third"), Qt::Key_Return);
    EXPECT_EQ(thirdReturn.count(), 1);
    EXPECT_TRUE(field("txt_third")->hasFocus());
}

TEST_F(FieldsForm, EnterInASearchFieldRunsTheSearchAndStays)
{
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->addItems({"Lead", "Zinc"});
    form.layout()->addWidget(combo);
    int searches = 0;
    auto* enterSearches = new EnterAction([&searches] { ++searches; }, &form);
    enterSearches->watch(field("txt_first"));
    enterSearches->watch(combo);
    QSignalSpy firstReturn(field("txt_first"), &QLineEdit::returnPressed);

    field("txt_first")->setFocus();
    QTest::keyClicks(field("txt_first"), "58/1");
    QTest::keyClick(field("txt_first"), Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(firstReturn.count(), 0);
    EXPECT_TRUE(field("txt_first")->hasFocus());
    EXPECT_EQ(field("txt_first")->text(), "58/1");

    combo->setFocus();
    // The key goes to whatever holds the focus, so the test does not depend on which part of an
    // editable combo box takes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(searches, 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z);
    EXPECT_EQ(searches, 2);
}

TEST_F(FieldsForm, HomeShiftEndSelectsTheWholeTextOfTheFocusedField)
{
    field("txt_second")->setText("12-34567");
    field("txt_second")->setFocus();
    // From position 3, Shift+End alone would select just "34567"; the whole text is selected only
    // if Home moves the cursor first.
    field("txt_second")->setCursorPosition(3);
    SendKeysSafe("{Home}+{End}");
    EXPECT_EQ(field("txt_second")->selectedText(), "12-34567");

    SendKeysSafe("{Tab}");
    EXPECT_TRUE(field("txt_third")->hasFocus());
    EXPECT_THROW(SendKeysSafe("{F5}"), std::invalid_argument);
}

TEST_F(FieldsForm, WatchedFieldsSelectTheirWholeTextWhenTheyGetTheFocusByMouseOrKey)
{
    auto* selectAll = new SelectAllOnFocus(&form);
    selectAll->watch(field("txt_second"));
    field("txt_second")->setText("RIC");
    field("txt_third")->setText("TEA");

    QTest::mouseClick(field("txt_second"), Qt::LeftButton, {}, QPoint(2, 5));
    // Waiting, rather than checking at once, allows the selection to be made after the click has
    // placed the cursor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field("txt_second")->selectedText() == "RIC"; }));

    QTest::keyClick(field("txt_second"), Qt::Key_Tab);
    // Tab has already moved the focus here, and Qt selects a line edit's text on Tab. The click
    // then places the cursor and drops that selection.
    QTest::mouseClick(field("txt_third"), Qt::LeftButton, {}, QPoint(2, 5));
    QCoreApplication::processEvents();
    EXPECT_EQ(field("txt_third")->selectedText(), "") << "an unwatched field keeps Qt's own behaviour";
}

TEST(MouseWheelHookTest, HandsWheelTurnsToTheWindowAndLetsThemGoOn)
{
    WheelWindow window;
    window.resize(200, 100);
    HookMouseWheel(&window, window);

    turnWheel(window, QPoint(300, 40), 120);
    // A screen left of the primary one has negative coordinates, so the sign of x has to survive.
    turnWheel(window, QPoint(-250, 40), -120, Qt::ControlModifier);
    turnWheel(window, QPoint(10, 20), 240, Qt::ShiftModifier, Qt::LeftButton | Qt::MiddleButton);

    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls[0].rotation, 120);
    EXPECT_EQ(window.calls[0].mouseKeys, 0);
    EXPECT_EQ(window.calls[0].x, 300);
    EXPECT_EQ(window.calls[0].y, 40);
    EXPECT_EQ(window.calls[1].rotation, -120);
    EXPECT_EQ(window.calls[1].mouseKeys, 8);
    EXPECT_EQ(window.calls[1].x, -250);
    // The left button, Shift and the middle button together give 1 + 4 + 16 = 21, one bit for
    // each.
    EXPECT_EQ(window.calls[2].mouseKeys, 1 | 4 | 16);

    UnhookMouseWheel(&window);
    // Unhooking a window that is no longer hooked must do no harm.
    UnhookMouseWheel(&window);
    turnWheel(window, QPoint(0, 0), 120);
    EXPECT_EQ(window.calls.size(), 3u);
}

TEST(MouseWheelHookTest, HookingAgainKeepsOneHook)
{
    WheelWindow window;
    HookMouseWheel(&window, window);
    HookMouseWheel(&window, window);
    turnWheel(window, QPoint(0, 0), 120);
    EXPECT_EQ(window.calls.size(), 1u);
}
