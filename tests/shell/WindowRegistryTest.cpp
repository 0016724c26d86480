#include "ShellTestWindows.h"
#include "shell/AppState.h"
#include "shell/PlaceholderWindow.h"
#include "shell/WindowCatalog.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace pelmora::shell;
using pelmora::test::RefusingWindow;

namespace {

class WindowRegistryTest : public ::testing::Test {
protected:
    WindowRegistryTest()
    {
        area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.show();
        registry = std::make_unique<WindowRegistry>(state, area);
    }
    ~WindowRegistryTest() override
    {
        registry->closeAllWindows();
        QApplication::processEvents();
    }

    AppState state;
    QMainWindow frame;
    QMdiArea* area;
    std::unique_ptr<WindowRegistry> registry;
};

} // namespace

TEST_F(WindowRegistryTest, EveryManagedWindowOpensUnderItsNameCaptionAndKind)
{
    ASSERT_EQ(managedWindowDefinitions().size(), 27);
    for (const WindowDefinition& definition : managedWindowDefinitions()) {
        QWidget* window = registry->show(definition.formName);
        ASSERT_NE(window, nullptr) << qPrintable(definition.formName);
        EXPECT_EQ(window->objectName(), definition.formName);
        EXPECT_EQ(window->windowTitle(), definition.caption);
        const bool isChild = qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr;
        EXPECT_EQ(isChild, definition.kind == WindowKind::Child) << qPrintable(definition.formName);
        EXPECT_TRUE(registry->isOpen(definition.formName));
    }
    EXPECT_EQ(registry->find("FrmEditMethod")->windowTitle(), "Edit Method");
    EXPECT_TRUE(registry->find("FrmEditMethod")->isWindow());
}

TEST_F(WindowRegistryTest, ShowingAnOpenWindowKeepsIt)
{
    QWidget* first = registry->show("frmconfig");
    first->setProperty("data", 42);
    EXPECT_EQ(registry->show("frmconfig"), first);
    EXPECT_EQ(first->property("data").toInt(), 42);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(WindowRegistryTest, RegisteredFactoryReplacesThePlaceholderAndReceivesTheSession)
{
    state.CurrentStaffName = "Somchai";
    registry->setFactory("frmApprove", [](WindowContext& context) {
        return new QLabel(context.state.CurrentStaffName);
    });
    auto* window = qobject_cast<QLabel*>(registry->show("frmApprove"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(), "Somchai");
    EXPECT_EQ(window->objectName(), "frmApprove");
    EXPECT_EQ(window->windowTitle(), "Approval");
    EXPECT_NE(qobject_cast<PlaceholderWindow*>(registry->show("frmIso")), nullptr);
}

TEST_F(WindowRegistryTest, ProcessWideRegistrationReachesNewRegistriesAndNamesNewForms)
{
    WindowRegistry::registerWindow({"frmTestPicker", "Picker", WindowKind::TopLevel, false},
                                   [](WindowContext&) { return new QLabel("picker"); });
    WindowRegistry fresh(state, area);
    QWidget* picker = fresh.show("frmTestPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isWindow());
    EXPECT_EQ(picker->windowTitle(), "Picker");
    EXPECT_EQ(WindowRegistry::definition("frmTestPicker")->managed, false);
    EXPECT_EQ(fresh.show("frmNoSuchForm"), nullptr);
    picker->close();
}

TEST_F(WindowRegistryTest, ARefusalKeepsTheWindowOpenAndIsReported)
{
    RefusingWindow* refusing = nullptr;
    registry->setFactory("frmSample_regisJBL", [&](WindowContext&) { return refusing = new RefusingWindow; });
    registry->show("frmSample_regisJBL");
    registry->show("frmIso");

    EXPECT_FALSE(registry->close("frmSample_regisJBL"));
    EXPECT_TRUE(registry->isOpen("frmSample_regisJBL"));
    EXPECT_EQ(registry->closeManagedExcept({}), QStringList{"frmSample_regisJBL"});
    EXPECT_FALSE(registry->isOpen("frmIso"));
    EXPECT_FALSE(registry->closeAllWindows());

    refusing->refusing = false;
    EXPECT_TRUE(registry->close("frmSample_regisJBL"));
    EXPECT_FALSE(registry->isOpen("frmSample_regisJBL"));
    EXPECT_TRUE(registry->close("frmSample_regisJBL")); // closing a closed window does nothing
}

TEST_F(WindowRegistryTest, ClosingEverythingAlsoClosesOtherTopLevelWindows)
{
    registry->show("frmconfig");
    registry->show("frmagmappreve");
    auto* viewer = new QWidget;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->show();

    EXPECT_TRUE(registry->closeAllWindows());
    EXPECT_TRUE(viewer->isHidden());
    EXPECT_FALSE(registry->isOpen("frmconfig"));
    EXPECT_FALSE(registry->isOpen("frmagmappreve"));
    EXPECT_TRUE(frame.isVisible());
}
