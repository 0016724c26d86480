#include "shell/WindowRegistry.h"
#include "common/AppState.h"
#include "shell/ModalExchange.h"
#include "shell/OpenedWindows.h"
#include "shell/PlaceholderWindow.h"
#include "shell/SharedWindows.h"
#include "support/RecordingPrompter.h"
#include "support/RefusingWindow.h"
#include "widgets/PickerDialog.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace pelmora::common;
using namespace pelmora::shell;
using pelmora::test::RecordingPrompter;
using pelmora::test::RefusingWindow;

namespace {

// A module of the program as the registry sees it: it registers its forms in registerWindows().
namespace sample_module {

class SubjectWindow : public QLabel {
public:
    explicit SubjectWindow(WindowContext& context) : QLabel(context.handOff.SelectedSampleNo), subject(context.handOff)
    {
    }
    const WindowHandOff subject;
};

void registerWindows(WindowRegistrar& windows)
{
    windows.registerWindow({"frmShowSampleDetail", " ", WindowKind::TopLevel},
                           [](WindowContext& context) { return new SubjectWindow(context); });
    windows.registerWindow({"frmTestDialog", "Test Dialog", WindowKind::TopLevel},
                           [](WindowContext&) { return new QDialog; });
}

// A picker kept after a pick; counts how often it opened.
class KeptPicker : public pelmora::widgets::PickerDialog {
public:
    KeptPicker() : PickerDialog({{.field = "code", .header = "Code"}}, {.keepAfterPick = true}) {}
    int openings = 0;

protected:
    void clearResult() override { ++openings; }
    bool takeRow(int) override { return true; }
};

} // namespace sample_module

class WindowRegistryTest : public ::testing::Test {
protected:
    WindowRegistryTest()
    {
        area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1024, 768);
        frame.show();
    }
    ~WindowRegistryTest() override
    {
        if (registry)
            registry->closeAllWindows();
        QApplication::processEvents();
    }

    WindowRegistry& open(WindowRegistrar registrar)
    {
        registry = std::make_unique<WindowRegistry>(state, area, std::move(registrar));
        return *registry;
    }

    static WindowRegistrar withManagedScreens()
    {
        WindowRegistrar registrar;
        registrar.registerWindow({"frmconfig", "Configuration", WindowKind::Child, true});
        registrar.registerWindow({"frmIso", " ISO", WindowKind::Child, true});
        registrar.registerWindow({"frmagmappreve", "Approval by Assistant GM", WindowKind::TopLevel, true});
        registerSharedWindows(registrar);
        return registrar;
    }

    AppState state;
    QMainWindow frame;
    QMdiArea* area;
    std::unique_ptr<WindowRegistry> registry;
    RecordingPrompter prompter;
};

} // namespace

TEST_F(WindowRegistryTest, AModuleRegisteringItsFormReplacesThePlaceholder)
{
    WindowRegistrar registrar = withManagedScreens();
    {
        WindowRegistry before(state, area, registrar);
        EXPECT_NE(qobject_cast<PlaceholderWindow*>(before.show("frmShowSampleDetail")), nullptr);
        before.closeAllWindows();
    }

    sample_module::registerWindows(registrar);
    WindowRegistry& windows = open(registrar);
    state.handOff.SelectedSampleNo = "62-00001";
    QWidget* detail = windows.show("frmShowSampleDetail");
    ASSERT_NE(dynamic_cast<sample_module::SubjectWindow*>(detail), nullptr);
    EXPECT_EQ(detail->objectName(), "frmShowSampleDetail");
    EXPECT_TRUE(detail->isWindow());
    EXPECT_EQ(windows.show("frmNoSuchForm"), nullptr);
}

TEST_F(WindowRegistryTest, AWindowKeepsTheSubjectItWasOpenedWith)
{
    WindowRegistrar registrar = withManagedScreens();
    sample_module::registerWindows(registrar);
    WindowRegistry& windows = open(registrar);

    state.handOff.SelectedSampleNo = "62-00001";
    state.handOff.SelectedLineId = 41;
    auto* detail = static_cast<sample_module::SubjectWindow*>(windows.show("frmShowSampleDetail"));
    state.handOff.SelectedSampleNo = "62-00999";
    state.handOff.SelectedLineId = 7;

    EXPECT_EQ(detail->subject.SelectedSampleNo, "62-00001");
    EXPECT_EQ(detail->subject.SelectedLineId, 41);
    EXPECT_EQ(windows.show("frmShowSampleDetail"), detail); // shown again as it stands
    EXPECT_EQ(detail->text(), "62-00001");
}

TEST_F(WindowRegistryTest, ShowModalReturnsWhetherTheDialogWasAccepted)
{
    WindowRegistrar registrar = withManagedScreens();
    sample_module::registerWindows(registrar);
    WindowRegistry& windows = open(registrar);

    for (const bool accept : {true, false}) {
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), "frmTestDialog");
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(windows.showModal("frmTestDialog"), accept);
        EXPECT_EQ(state.handOff.DialogAccepted, accept);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowRegistryTest, AModalWindowTakesATypedRequestAndGivesATypedResult)
{
    // A dialog that doubles the number it is asked about.
    class Doubler : public QDialog {
    public:
        explicit Doubler(WindowContext& context) : number(requestOf<int>(context)), reply(context.reply) {}
        void answer()
        {
            giveReply(reply, QString::number(number * 2));
            accept();
        }
        const int number;
        std::any* reply;
    };
    WindowRegistrar registrar = withManagedScreens();
    registrar.registerWindow({"frmDoubler", "Doubler", WindowKind::TopLevel},
                             [](WindowContext& c) { return new Doubler(c); });
    WindowRegistry& windows = open(registrar);

    QTimer::singleShot(0, [] { static_cast<Doubler*>(QApplication::activeModalWidget())->answer(); });
    EXPECT_EQ(askModal<QString>(windows, "frmDoubler", 21), QStringLiteral("42"));

    // Opened without its request, or with one of another type, it cannot be made.
    EXPECT_EQ(askModal<QString>(windows, "frmDoubler", QStringLiteral("21")), std::nullopt);
    EXPECT_EQ(windows.show("frmDoubler"), nullptr);
    EXPECT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WindowRegistryTest, AFactoryThatFailsOpensNothingAndIsReported)
{
    struct Case {
        const char* name;
        WindowFactory factory;
    };
    const QList<Case> cases = {
        {"throws", [](WindowContext&) -> QWidget* { throw std::runtime_error("no such template"); }},
        {"returns null", [](WindowContext&) -> QWidget* { return nullptr; }},
    };
    for (const Case& c : cases) {
        WindowRegistrar registrar = withManagedScreens();
        registrar.registerWindow({"frmBroken", "Broken", WindowKind::Child, true}, c.factory);
        WindowRegistry& windows = open(registrar);
        prompter.clear();

        EXPECT_EQ(windows.show("frmBroken"), nullptr) << c.name;
        EXPECT_FALSE(windows.showModal("frmBroken")) << c.name;
        EXPECT_FALSE(windows.isOpen("frmBroken")) << c.name;
        EXPECT_TRUE(area->subWindowList().isEmpty()) << c.name;
        ASSERT_EQ(prompter.boxes().size(), 2) << c.name;
        EXPECT_EQ(prompter.last().title, QStringLiteral("Broken")) << c.name;
    }
}

TEST_F(WindowRegistryTest, APlaceholderOpensAtAUsableSizeWithItsCaption)
{
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
        frame.resize(screen);
        WindowRegistry& windows = open(withManagedScreens());
        QWidget* child = windows.show("frmIso");
        QWidget* topLevel = windows.show("frmremarks");
        QApplication::processEvents();
        for (QWidget* window : {child, topLevel}) {
            ASSERT_NE(window, nullptr);
            EXPECT_GE(window->width(), 600) << screen.width() << " " << qPrintable(window->objectName());
            EXPECT_GE(window->height(), 400) << screen.width();
            EXPECT_EQ(window->findChild<QLabel*>("lblNotAvailable")->text(), "This screen is not available yet.");
        }
        EXPECT_EQ(child->windowTitle(), " ISO");
        EXPECT_EQ(topLevel->windowTitle(), "Remark (Reworked)");
        registry->closeAllWindows();
    }
}

TEST_F(WindowRegistryTest, ShowingAnOpenWindowKeepsIt)
{
    WindowRegistry& windows = open(withManagedScreens());
    QWidget* first = windows.show("frmconfig");
    first->setProperty("data", 42);
    EXPECT_EQ(windows.show("frmconfig"), first);
    EXPECT_EQ(first->property("data").toInt(), 42);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(WindowRegistryTest, ARefusalKeepsTheWindowOpenAndIsReported)
{
    WindowRegistrar registrar = withManagedScreens();
    RefusingWindow* refusing = nullptr;
    registrar.registerWindow({"frmSample_regisJBL", "JBL", WindowKind::Child, true},
                             [&](WindowContext&) { return refusing = new RefusingWindow; });
    WindowRegistry& windows = open(registrar);
    windows.show("frmSample_regisJBL");
    windows.show("frmIso");

    EXPECT_FALSE(windows.close("frmSample_regisJBL"));
    EXPECT_TRUE(windows.isOpen("frmSample_regisJBL"));
    EXPECT_EQ(windows.closeManagedExcept({}), QStringList{"frmSample_regisJBL"});
    EXPECT_FALSE(windows.isOpen("frmIso"));
    EXPECT_FALSE(windows.closeAllWindows());

    refusing->refusing = false;
    EXPECT_TRUE(windows.close("frmSample_regisJBL"));
    EXPECT_FALSE(windows.isOpen("frmSample_regisJBL"));
    EXPECT_TRUE(windows.close("frmSample_regisJBL")); // closing a closed window does nothing
}

TEST_F(WindowRegistryTest, ClosingEverythingClosesTheWindowsOfTheProgramAndNoOtherWidget)
{
    WindowRegistry& windows = open(withManagedScreens());
    windows.show("frmconfig");
    windows.show("frmagmappreve");
    auto* viewer = new QWidget; // a report viewer, say
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    OpenedWindows::add(viewer);
    viewer->show();
    QPointer<QWidget> guardedViewer(viewer);
    QWidget stranger; // a widget of the process that the program did not open
    stranger.show();

    EXPECT_TRUE(windows.closeAllWindows());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guardedViewer || guardedViewer->isHidden());
    EXPECT_FALSE(windows.isOpen("frmconfig"));
    EXPECT_FALSE(windows.isOpen("frmagmappreve"));
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(stranger.isVisible());
}

TEST_F(WindowRegistryTest, APickerKeptAfterAPickOpensAgainAsItWasUntilItIsClosedWithoutAPick)
{
    WindowRegistrar registrar = withManagedScreens();
    int made = 0;
    registrar.registerWindow({"frmKept", "Kept", WindowKind::TopLevel}, [&made](WindowContext&) {
        ++made;
        return new sample_module::KeptPicker;
    });
    WindowRegistry& windows = open(registrar);
    QList<QPointer<sample_module::KeptPicker>> opened;
    const auto openAndAnswer = [&](bool pick) {
        QTimer::singleShot(0, [&opened, pick] {
            auto* picker = dynamic_cast<sample_module::KeptPicker*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            opened << picker;
            pick ? picker->accept() : picker->reject();
        });
        return windows.showModal("frmKept");
    };

    EXPECT_TRUE(openAndAnswer(true));
    EXPECT_TRUE(openAndAnswer(true));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(opened[1], opened[0]) << "the same picker shows again";
    EXPECT_EQ(opened[1]->openings, 2);

    EXPECT_FALSE(openAndAnswer(false));
    EXPECT_TRUE(opened[2].isNull()) << "closed without a pick, it is gone";
    EXPECT_TRUE(openAndAnswer(true));
    EXPECT_EQ(made, 2);

    EXPECT_TRUE(windows.closeAllWindows());
    EXPECT_TRUE(opened[3].isNull()) << "kept pickers go with every other window";
}
