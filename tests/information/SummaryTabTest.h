/*
 * Opens the information window on one report tab, so that a test can work with that tab's widgets.
 * The constructor prepares the application state; open() then builds the window registry and the
 * window, and finds the tab by its type. A test adds its rows before open(), and may use form and
 * tab only after it, since both are null until then.
 */
#pragma once

#include "SummaryRows.h"

#include "common/AppState.h"
#include "information/ui/RegisterWindows.h"
#include "information/ui/frmInformation.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace pelmora::information::test {

// The information window of a laboratory manager, opened on one of its report tabs (Tab, at
// tabIndex) over the summary rows' database.
template <typename Tab>
class SummaryTabTest : public SummaryTest {
protected:
    explicit SummaryTabTest(int tabIndex) : m_tabIndex(tabIndex)
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("LM"));
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    }

    void open()
    {
        shell::WindowRegistrar registrar;
        information::ui::registerWindows(registrar);
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, std::move(registrar));
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<information::ui::frmInformation>(context);
        form->resize(1100, 760);
        form->show();
        form->activateWindow();
        // QApplication::focusWidget() gives a widget only while a window of the application is
        // active, and tests check the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->SSTab1->setCurrentIndex(m_tabIndex);
        tab = form->template findChild<Tab*>();
        ASSERT_NE(tab, nullptr);
    }

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    // Declared after state and before form, so the window, whose context was made from both, is
    // destroyed first.
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<information::ui::frmInformation> form;
    Tab* tab = nullptr;

private:
    int m_tabIndex;
};

} // namespace pelmora::information::test
