/*
 * A window is laid out, closed and built again under the same name, and the second one must come
 * up with the size, column widths and column order of the first. The two share nothing but what
 * WindowMemory kept, so the first has to be closed before the second is built.
 */
#include "widgets/WindowMemory.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using pelmora::widgets::WindowMemory;

namespace {

// A window with one named list of three columns, as a form would build it.
struct ListWindow {
    ListWindow()
    {
        // Closing also deletes the window and with it the list and model, its children, so these
        // pointers must not be used afterwards.
        window->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(window);
        list->setObjectName("lstJobs");
        layout->addWidget(list);
        model->setHorizontalHeaderLabels({"Batch No.", "Customer", "Status"});
        list->setModel(model);
        // After the move below, column 1 stands last; stretching would replace its width of 57.
        list->header()->setStretchLastSection(false);
        WindowMemory::attach(window, window, "frmMemoryTest");
    }

    QWidget* window = new QWidget;
    QTreeView* list = new QTreeView(window);
    QStandardItemModel* model = new QStandardItemModel(0, 3, window);
};

} // namespace

TEST(WindowMemoryTest, GeometryAndColumnWidthsComeBackAtTheNextOpening)
{
    {
        ListWindow first;
        first.window->show();
        first.window->setGeometry(120, 140, 700, 480);
        first.list->header()->resizeSection(0, 210);
        first.list->header()->resizeSection(1, 57);
        // The arguments are visual positions: the third column goes to the front, giving the order
        // 2, 0, 1.
        first.list->header()->moveSection(2, 0);
        first.window->close();
        QApplication::processEvents();
    }

    ListWindow second;
    second.window->show();
    QApplication::processEvents();
    EXPECT_EQ(second.window->size(), QSize(700, 480));
    EXPECT_EQ(second.list->header()->sectionSize(0), 210);
    EXPECT_EQ(second.list->header()->sectionSize(1), 57);
    EXPECT_EQ(second.list->header()->visualIndex(2), 0);
    second.window->close();
    QApplication::processEvents();
}
