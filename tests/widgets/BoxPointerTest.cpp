#include "db/DbError.h"
#include "widgets/BusyCursor.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace pelmora;
using namespace pelmora::widgets;

namespace {

// The pointer as the user sees it: the top override cursor, else the arrow.
Qt::CursorShape pointer()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Shows a box through show() with the real Qt message box; once it is open, runs whileOpen and
// answers it with its first button. Returns the pointer over the open box.
Qt::CursorShape pointerOverTheBox(const std::function<void()>& show, const std::function<void()>& whileOpen = {})
{
    std::optional<Qt::CursorShape> overTheBox;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        answering.stop();
        overTheBox = pointer();
        if (whileOpen)
            whileOpen();
        box->buttons().constFirst()->click();
    });
    answering.start(10);
    show();
    EXPECT_TRUE(overTheBox) << "the box never opened";
    return overTheBox.value_or(Qt::BlankCursor);
}

// Every kind of box of the kit waits under the arrow while work keeps its hourglass, and the
// hourglass is back once the box is answered, for the work that goes on.
TEST(BoxPointerTest, EveryKindOfBoxWaitsUnderTheArrowAndTheHourglassComesBackAfter)
{
    const std::vector<std::pair<const char*, std::function<void()>>> boxes = {
        {"information", [] { ShowInformation(QStringLiteral(" Search not found ")); }},
        {"warning", [] { WarnSearchNotFound(); }},
        {"question", [] { ConfirmDiscardChanges(); }},
        {"database error report",
         [] {
             ReportDatabaseError(db::DbError(QStringLiteral("read the samples"), QStringLiteral("server closed")),
                                 QStringLiteral("Warning "));
         }},
    };
    for (const auto& [kind, show] : boxes) {
        {
            const BusyCursor searching;
            const BusyCursor reading; // nested within the search
            EXPECT_EQ(pointerOverTheBox(show), Qt::ArrowCursor) << kind;
            EXPECT_EQ(pointer(), Qt::WaitCursor) << kind << ": back after the box";
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << kind << ": gone with the work";
    }
}

// Work whose hourglass ends or begins while a box waits (a timer's, a signal's) leaves the pointer
// as that work stands when the box is answered.
TEST(BoxPointerTest, AnHourglassThatEndsOrBeginsWhileABoxWaitsStandsAsItsWorkDoesAfter)
{
    std::optional<BusyCursor> ending;
    ending.emplace();
    EXPECT_EQ(pointerOverTheBox([] { ShowInformation(QStringLiteral("Done")); }, [&] { ending.reset(); }),
              Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the work ended while the box waited";

    std::optional<BusyCursor> beginning;
    EXPECT_EQ(pointerOverTheBox([] { ShowInformation(QStringLiteral("Done")); }, [&] { beginning.emplace(); }),
              Qt::ArrowCursor);
    EXPECT_EQ(pointer(), Qt::WaitCursor) << "the work begun while the box waited goes on";
    beginning.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
