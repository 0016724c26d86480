// Every screen of the program opened as a user opens it, in a main window of a laptop's and of a
// desktop's display: it can be reached, it is not far larger than its content, and its list
// columns are at least as wide as their headings. The main screens (those of the toolbars) fit a
// laptop's work area.

#include "ProgramWindows.h"
#include "common/AppState.h"
#include "frame/ToolbarCommands.h"
#include "frame/mdiMain.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "widgets/ColumnFit.h"
#include "widgets/WindowMemory.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pelmora;
using frame::ToolbarCommands;

namespace {

struct Display {
    const char* name;
    QSize size;
};

// The height of a laptop's work area: the MDI area of the main window maximised on a 1366x768
// display under a window manager, below the toolbar and above the status bar.
constexpr int kLaptopWorkAreaHeight = 665;

// How the user opens a window: a toolbar button or drop-down entry by its key, or (for the windows
// that screens open) the form itself.
enum class Opener { Toolbar1, Toolbar2, Toolbar2Menu, Screen };

struct Window {
    Opener opener;
    const char* key;
    const char* form;
};

const std::vector<Window> kWindows = {
    {Opener::Toolbar1, "section", "frmconfig"},
    {Opener::Toolbar1, "product", "frmMaster"},
    {Opener::Toolbar1, "item", "frmitem"},
    {Opener::Toolbar1, "quotation", "frmQuotation"},
    {Opener::Toolbar1, "jbl", "frmSample_regisJBL"},
    {Opener::Toolbar1, "information", "frmInformation"},
    {Opener::Toolbar1, "ScheduledTasks", "frmScheduledTasks"},
    {Opener::Toolbar1, "Approve", "frmApprove"},
    {Opener::Toolbar2, "date_entry", "frmDateEntry"},
    {Opener::Toolbar2, "iso", "frmIso"},
    {Opener::Toolbar2, "price_list", "frmPriceList"},
    {Opener::Toolbar2, "manage_mrl", "frmItemMRL"},
    {Opener::Toolbar2Menu, "reserve", "frmMenuBatchReserve"},
    {Opener::Toolbar2Menu, "sample edit", "FrmMenuEdit"},
    {Opener::Toolbar2Menu, "update item", "frmEditItem"},
    {Opener::Toolbar2Menu, "update task", "frmEditChemist"},
    {Opener::Screen, "", "FrmEditMethod"},
    {Opener::Screen, "", "FrmeditResult"},
    {Opener::Screen, "", "Frmmethodshow"},
    {Opener::Screen, "", "frmAbout"},
    {Opener::Screen, "", "frmCustomerList"},
    {Opener::Screen, "", "frmPriceDate"},
    {Opener::Screen, "", "frmRefQuotation"},
    {Opener::Screen, "", "frmReserveBatchno"},
    {Opener::Screen, "", "frmReserveSample"},
    {Opener::Screen, "", "frmResultshow"},
    {Opener::Screen, "", "frmSample"},
    {Opener::Screen, "", "frmSample_BatchNo"},
    {Opener::Screen, "", "frmShowSampleDetail"},
    {Opener::Screen, "", "frmShowreport"},
    {Opener::Screen, "", "frmViewPDF"},
    {Opener::Screen, "", "frmitemreworks"},
    {Opener::Screen, "", "frmmuti_task"},
    {Opener::Screen, "", "FrmChang"},
    {Opener::Screen, "", "FrmApprovedRull"},
    {Opener::Screen, "", "frmApproveMethod"},
    {Opener::Screen, "", "frmagmappreve"},
    {Opener::Screen, "", "FrmAstatus"},
    {Opener::Screen, "", "frmReserveJBL"},
    {Opener::Screen, "", "frmReserveJBI"},
    {Opener::Screen, "", "frmReserveList"},
};

class ScreenFitTest : public test::DbTest, public ::testing::WithParamInterface<Display> {
protected:
    ScreenFitTest()
    {
        QFile::remove(widgets::WindowMemory::storeFile()); // each display starts as a first start
        state.DbConnection = &db();
        state.CurrentStaffId = 1;
        state.CurrentRoleCode = pelmora::common::Role::fromStored(QStringLiteral("SSD")); // every command
        state.ReportFolder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        main = new frame::mdiMain(state, programWindows());
        main->resize(GetParam().size);
        main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(main));
    }
    ~ScreenFitTest() override
    {
        main->windows().closeAllWindows();
        delete main;
        QApplication::processEvents();
    }

    QWidget* open(const Window& window)
    {
        ToolbarCommands& run = main->commands();
        const QString key = QString::fromLatin1(window.key);
        switch (window.opener) {
        case Opener::Toolbar1:
            run.Toolbar1_ButtonClick(key);
            break;
        case Opener::Toolbar2:
            run.Toolbar2_ButtonClick(key);
            break;
        case Opener::Toolbar2Menu:
            run.Toolbar2_ButtonMenuClick(key);
            break;
        case Opener::Screen:
            main->windows().show(QString::fromLatin1(window.form));
            break;
        }
        // The column fit is posted once the window's first fill is done: deliver it, then what it posts.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return main->windows().find(QString::fromLatin1(window.form));
    }

    QMdiArea& area() { return *main->mdiArea(); }

    // The title bar and top-left corner of a child lie in the area (the rest scrolls into view); a
    // window of its own fits on the display.
    void expectReachable(QWidget* frame, QWidget* content)
    {
        if (frame == content) {
            EXPECT_LE(content->minimumSizeHint().width(), GetParam().size.width());
            EXPECT_LE(content->minimumSizeHint().height(), GetParam().size.height());
            return;
        }
        // The sub-window is its content and a frame: no band of nothing around a form of fixed size.
        EXPECT_EQ(content->geometry(), frame->contentsRect());
        const QRect room = area().viewport()->rect();
        EXPECT_TRUE(room.contains(frame->geometry().topLeft() + QPoint(10, 10)))
            << "at " << frame->x() << "," << frame->y();
        const bool scrolls = area().horizontalScrollBar()->maximum() > 0 || area().verticalScrollBar()->maximum() > 0;
        if (!scrolls) {
            EXPECT_TRUE(room.contains(frame->geometry())) << frame->width() << "x" << frame->height();
        }
    }

    // Every enabled button is inside the window, or in a part of it that scrolls.
    static void expectButtonsInside(QWidget* content)
    {
        for (QAbstractButton* button : content->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || !button->isEnabled() || qobject_cast<QTabBar*>(button->parentWidget())
                || inScrolledArea(button, content))
                continue;
            const QRect place(button->mapTo(content, QPoint(0, 0)), button->size());
            EXPECT_TRUE(content->rect().contains(place))
                << qPrintable(button->objectName() + " " + button->text()) << " at " << place.x() << "," << place.y();
        }
    }

    static bool inScrolledArea(QWidget* widget, QWidget* content)
    {
        for (QWidget* parent = widget->parentWidget(); parent && parent != content; parent = parent->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(parent))
                return true;
        }
        return false;
    }

    // What the window shows: the controls and lists, not the frames and panels around them.
    static QRect shownControls(QWidget* frame, QWidget* content)
    {
        QRect shown;
        for (QWidget* child : content->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(content) || inScrolledArea(child, content))
                continue;
            const bool panel = !qobject_cast<QAbstractScrollArea*>(child) && !child->findChildren<QWidget*>().isEmpty()
                               && std::ranges::any_of(child->findChildren<QWidget*>(), [content](QWidget* inner) {
                                      return inner->isVisibleTo(content);
                                  });
            if (!panel)
                shown |= QRect(child->mapTo(frame, QPoint(0, 0)), child->size());
        }
        return shown;
    }

    // No band of nothing wider than a third of the window on its right, nor taller than a third at
    // its foot.
    static void expectNoEmptyBand(QWidget* frame, QWidget* content)
    {
        const QRect shown = shownControls(frame, content);
        EXPECT_LE(frame->width() - shown.right(), frame->width() / 3)
            << "controls end at x " << shown.right() << " of " << frame->width();
        EXPECT_LE(frame->height() - shown.bottom(), frame->height() / 3)
            << "controls end at y " << shown.bottom() << " of " << frame->height();
    }

    // A main screen is no taller than a laptop's work area: all of it is seen without the area's
    // scroll bar.
    static void expectFitsLaptop(QWidget* frame)
    {
        const int least = frame->minimumSizeHint().expandedTo(frame->minimumSize()).height();
        EXPECT_LE(least, kLaptopWorkAreaHeight) << "needs " << least << " pixels";
    }

    static void expectHeadingsShown(QWidget* content)
    {
        for (QAbstractItemView* view : content->findChildren<QAbstractItemView*>()) {
            QHeaderView* header = nullptr;
            if (auto* tree = qobject_cast<QTreeView*>(view))
                header = tree->header();
            else if (auto* table = qobject_cast<QTableView*>(view))
                header = table->horizontalHeader();
            if (!header || !header->isVisibleTo(content))
                continue;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                    continue;
                EXPECT_GE(header->sectionSize(column), widgets::ColumnFit::headingWidth(header, column))
                    << qPrintable(view->objectName()) << " column " << column << " \""
                    << qPrintable(header->model()->headerData(column, Qt::Horizontal).toString()) << "\"";
            }
        }
    }

    common::AppState state;
    QPointer<frame::mdiMain> main;
    test::RecordingPrompter prompter;
};

TEST_P(ScreenFitTest, EveryWindowOpensReachableFittedAndReadable)
{
    for (const Window& window : kWindows) {
        SCOPED_TRACE(std::string(window.form) + " at " + GetParam().name);
        QWidget* content = open(window);
        ASSERT_NE(content, nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(content->parentWidget());
        QWidget* frame = sub ? static_cast<QWidget*>(sub) : content;
        expectReachable(frame, content);
        expectButtonsInside(content);
        expectNoEmptyBand(frame, content);
        expectHeadingsShown(content);
        if (window.opener != Opener::Screen)
            expectFitsLaptop(frame);
        main->windows().closeAllWindows();
        QApplication::processEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenFitTest,
                         ::testing::Values(Display{"laptop", QSize(1366, 768)}, Display{"desktop", QSize(1920, 1080)}),
                         [](const ::testing::TestParamInfo<Display>& info) { return std::string(info.param.name); });

} // namespace
