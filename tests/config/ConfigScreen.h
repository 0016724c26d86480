#pragma once

#include "config/ui/frmconfig.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ScreenTest.h"
#include "support/ViewerWatch.h"

#include <QTabBar>

namespace pelmora::test {

// The configuration window on a fresh database (the two fixed currencies THB and USD included).
class ConfigScreen : public ScreenTest<config::ui::frmconfig> {
protected:
    QTabWidget* tabs() { return find<QTabWidget>("tabconfig"); }
    // A click on a tab of the window, as the user's.
    void clickTab(int index)
    {
        QTabBar* bar = tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // A customer that refers to a row of another table (column, id).
    qint64 insertCustomer(const QString& code, const QString& column, qint64 id)
    {
        const QDateTime now = QDateTime::currentDateTime();
        return db::insertReturningId(db(), "customer",
                                     {{"code", code},
                                      {"name", code},
                                      {column, id},
                                      {"active", "A"},
                                      {"system_staff", 1},
                                      {"system_date", now},
                                      {"update_staff", 1},
                                      {"update_date", now}});
    }
    // The text of the report that the last click showed; its viewer is closed.
    QString reportShown()
    {
        QList<reporting::ui::frmReportViewer*> viewers;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* viewer = qobject_cast<reporting::ui::frmReportViewer*>(window))
                viewers << viewer;
        }
        EXPECT_EQ(viewers.size(), 1) << prompter.lastText().toStdString();
        if (!viewers.isEmpty())
            pelmora::test::WaitUntilWhole(*viewers.first());
        const QString text = viewers.isEmpty() ? QString() : viewers.first()->report().text();
        qDeleteAll(viewers);
        return text;
    }
    QString stored(const QString& sql)
    {
        db::Query q(db(), sql);
        return q.scalar().value_or(QVariant()).toString();
    }
};

} // namespace pelmora::test
