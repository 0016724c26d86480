#include "support/LeftBehindCheck.h"

#include "support/OpenTransactions.h"

#include <QApplication>

namespace pelmora::test {

namespace {

QString describe(const QWidget* widget)
{
    return QStringLiteral("%1 \"%2\" (%3, %4)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), widget->windowTitle(),
             widget->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

} // namespace

void LeftBehindCheck::OnTestStart(const ::testing::TestInfo&)
{
    m_before.clear();
    for (QWidget* widget : QApplication::topLevelWidgets())
        m_before.append(widget);
}

void LeftBehindCheck::OnTestEnd(const ::testing::TestInfo&)
{
    // Windows closed with WA_DeleteOnClose or deleteLater() go now, as the event loop would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList left;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A pop-up or dialog with a parent goes with its parent; only parentless windows are the test's.
        if (widget->parentWidget() || m_before.contains(widget))
            continue;
        left << describe(widget);
    }
    EXPECT_TRUE(left.isEmpty()) << "The test left top-level widgets behind: "
                                << left.join(QStringLiteral("; ")).toStdString();
    const QStringList transactions = connectionsInTransaction();
    EXPECT_TRUE(transactions.isEmpty()) << "The test left a transaction open on the connections "
                                        << transactions.join(QStringLiteral(", ")).toStdString();
    m_before.clear();
}

} // namespace pelmora::test
