#pragma once

#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

namespace pelmora::test {

// A screen opened off screen on a fresh database, shown and active, for a user of the given role
// (staff member 1, the administrator); message boxes are recorded and questions answered Yes
// unless scripted. Controls are found by objectName and driven as a user would.
template <typename Form>
class ScreenTest : public DbTest {
protected:
    ScreenTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
    }

    // registrar: the windows the screen may open by name.
    void open(const QString& role = QStringLiteral("RC"), shell::WindowRegistrar registrar = {})
    {
        form.reset();
        state.CurrentRoleCode = pelmora::common::Role::fromStored(role);
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, std::move(registrar));
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<Form>(context);
        form->resize(1000, 700);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T = QWidget>
    T* find(const QString& name)
    {
        T* found = form->template findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* box(const QString& name) { return find<QLineEdit>(name); }
    QPushButton* button(const QString& name) { return find<QPushButton>(name); }
    QComboBox* combo(const QString& name) { return find<QComboBox>(name); }

    // Shows the tab whose page holds the control, as a user's click on the tab would.
    void showTabOf(const QString& name)
    {
        for (QWidget* page = find<QWidget>(name); page && page->parentWidget(); page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
                tabs->setCurrentWidget(page);
        }
    }
    void click(const QString& name)
    {
        showTabOf(name);
        button(name)->click();
    }
    void type(const QString& name, const QString& text)
    {
        showTabOf(name);
        box(name)->setFocus();
        box(name)->selectAll();
        QTest::keyClicks(box(name), text);
    }
    // Chooses a row of a list as a click on it does.
    void chooseRow(const QString& list, int row)
    {
        auto* view = find<QTableView>(list);
        view->setCurrentIndex(view->model()->index(row, 0));
    }
    // The texts of a list's column, from the top.
    QStringList listed(const QString& list, int column)
    {
        const QAbstractItemModel* model = find<QTableView>(list)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    common::AppState state;
    RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<Form> form;
};

} // namespace pelmora::test

// Readable values in the messages of failed expectations.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}
