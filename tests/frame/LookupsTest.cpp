/*
 * Checks small pieces that need no main window: two lookups on staff and commodity rows, the
 * filling of the shipment type combo, the splash window and the about box. The database cases run
 * on the fixture's db() connection and rely on seeded rows beside those they insert. The window
 * cases call the timer slot or send keys themselves, so none of them waits for real time.
 */
#include "common/DatabaseOpening.h"
#include "db/Query.h"
#include "frame/frmAbout.h"
#include "frame/frmSplash.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"
#include "widgets/ShipmentTypes.h"
#include "workflow/MasterDataLookups.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::common;
using namespace pelmora::workflow;
using namespace pelmora::widgets;
using namespace pelmora::frame;

class LookupsTest : public test::DbTest {};

TEST_F(LookupsTest, StaffNameGivesTheNameAsStoredOrADash)
{
    const qint64 id = test::addStaff(db(), test::StaffRow::make("SP1", "  Spaced  Name "));
    EXPECT_EQ(StaffName(db(), id), "  Spaced  Name ");
    // No row is added for staff 1, so this relies on one that the test database already holds. An
    // id without a row gives the dash.
    EXPECT_EQ(StaffName(db(), 1), "ADMINISTRATOR");
    EXPECT_EQ(StaffName(db(), 987654), "-");
}

TEST_F(LookupsTest, ExpireCommoditiesOnlyTouchesActiveCommoditiesPastTheirDate)
{
    db::Query(db(), "INSERT INTO commodity (bkk_code, name, active, expiration_date) VALUES "
                    "('A1', 'past', 'A', '2000-05-01'), ('A2', 'future', 'A', '2999-05-01'), "
                    "('A3', 'no date', 'A', NULL), ('N1', 'already off', 'N', '2000-05-01')")
        .exec();
    // Only A1 is both active and past its date. The result is the number of rows this call
    // changed, so the second call, which finds A1 already off, gives 0.
    EXPECT_EQ(ExpireCommodities(db()), 1);
    EXPECT_EQ(ExpireCommodities(db()), 0);
    db::Query q(db(), "SELECT count(*) FROM commodity WHERE active = 'A'");
    EXPECT_EQ(q.exec().scalar()->toInt(), 3); // the seed's N/A entry, A2 and A3
}

TEST(ShipmentTypes, BothSeriesWithAllSelected)
{
    QComboBox combo;
    combo.addItems({"old", "entries"});
    FillShipmentTypes(&combo, 0);
    QStringList jbl;
    for (int i = 0; i < combo.count(); ++i)
        jbl << combo.itemText(i);
    EXPECT_EQ(jbl, (QStringList{"ALL", "N/A", "MA/SBS", "MA RICE SHIPMENT", "SBS RICE SHIPMENT", "MA RICE PRE-SHIPMENT",
                                "SBS RICE PRE-SHIPMENT"}));
    EXPECT_EQ(combo.currentText(), "ALL");
    // Kinds other than 0 give the second series, the negative one included. Reusing the combo
    // shows that each filling replaces the former list and selects ALL again.
    for (int kind : {1, 7, -1}) {
        FillShipmentTypes(&combo, kind);
        QStringList jbi;
        for (int i = 0; i < combo.count(); ++i)
            jbi << combo.itemText(i);
        EXPECT_EQ(jbi, (QStringList{"ALL", "N/A", "LOADING", "PRE-LOADING", "SUPERVISE"})) << kind;
        EXPECT_EQ(combo.currentIndex(), 0);
    }
}

TEST(Splash, BarFillsInTenTicksAndTheLoginIsDueOnThe101st)
{
    auto* splash = new frmSplash;
    // The splash deletes itself, so it lives on the heap and this guarded pointer shows when it is
    // gone.
    QPointer<frmSplash> alive(splash);
    splash->show();
    QSignalSpy due(splash, &frmSplash::loginDue);
    QProgressBar* bar = splash->findChild<QProgressBar*>("progressbar1");
    EXPECT_EQ(splash->timer()->interval(), 10);
    EXPECT_FALSE(splash->timer()->isActive()); // it runs from start(); ticked by hand here
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10);
    EXPECT_EQ(bar->palette().color(QPalette::Highlight), QColor(0, 159, 191));

    for (int tick = 1; tick <= 10; ++tick)
        splash->Timer1_Timer();
    EXPECT_EQ(bar->value(), 10);
    // At 10 ms a tick, the bar is full after 100 ms but the login is due only after 101 ticks,
    // about one second.
    for (int tick = 11; tick <= 100; ++tick)
        splash->Timer1_Timer();
    EXPECT_EQ(due.count(), 0);
    EXPECT_TRUE(splash->isVisible());
    splash->Timer1_Timer();
    EXPECT_EQ(due.count(), 1);
    EXPECT_FALSE(splash->timer()->isActive());
    EXPECT_TRUE(splash->isHidden());
    splash->Timer1_Timer();
    EXPECT_EQ(due.count(), 1); // a late tick asks for nothing more
    // No event loop runs here, so a deferred deletion happens only when its event is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    frmSplash started;
    started.start();
    EXPECT_TRUE(started.isVisible());
    EXPECT_TRUE(started.timer()->isActive());
    // This splash is on the stack, so its timer must stop before the tick on which it would
    // schedule its own deletion.
    started.timer()->stop();
}

TEST(About, ShowsItsLineAndClosesOnOkOrEsc)
{
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        frmAbout about;
        about.show();
        EXPECT_EQ(about.findChild<QLabel*>("lblPurpose")->text(),
                  "This program general -purpose for   Brisvane Co.,Ltd");
        QTest::keyClick(&about, Qt::Key(key));
        EXPECT_TRUE(about.isHidden()) << key;
    }
}
