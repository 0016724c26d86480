/*
 * Opens each main screen definition through a real window registry and checks the window against
 * the definition's form name, caption and kind. The registrar is filled first and then handed to
 * the registry with the MDI area, in which the child screens appear.
 */
#include "frame/MainScreens.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace pelmora::common;
using namespace pelmora::shell;
using namespace pelmora::frame;

TEST(MainScreensTest, EveryMainScreenOpensUnderItsNameCaptionAndKind)
{
    AppState state;
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    WindowRegistrar registrar;
    registerFrameWindows(registrar);
    WindowRegistry registry(state, area, registrar);

    ASSERT_EQ(mainScreenDefinitions().size(), 27);
    EXPECT_EQ(registrar.managedForms().size(), 27);
    for (const WindowDefinition& definition : mainScreenDefinitions()) {
        QWidget* window = registry.show(definition.formName);
        ASSERT_NE(window, nullptr) << qPrintable(definition.formName);
        EXPECT_EQ(window->objectName(), definition.formName);
        EXPECT_EQ(window->windowTitle(), definition.caption);
        // A child screen is wrapped in a QMdiSubWindow, so the type of its parent widget tells its
        // kind; a screen of another kind must not have such a parent.
        const bool isChild = qobject_cast<QMdiSubWindow*>(window->parentWidget()) != nullptr;
        EXPECT_EQ(isChild, definition.kind == WindowKind::Child) << qPrintable(definition.formName);
        EXPECT_TRUE(registry.isOpen(definition.formName));
    }
    EXPECT_EQ(registry.find("FrmEditMethod")->windowTitle(), "Edit Method");
    EXPECT_TRUE(registry.find("FrmEditMethod")->isWindow());
    EXPECT_TRUE(registry.closeAllWindows());
    // Runs what closing left pending while the area and the registry still exist.
    QApplication::processEvents();
}
