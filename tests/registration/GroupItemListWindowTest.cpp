/*
 * Drives the window in which the analyses of a sample are chosen, from opening it to the lines it
 * hands back. A test fills a GroupItemListRequest, open() passes it to the window together with an
 * empty reply, and the test then works the controls by their object names. result() gives null
 * until the window has handed something back. Messages are read from a RecordingPrompter, which
 * can also be given answers in advance. The last test needs no window and checks the cell texts of
 * the grid's model directly.
 */
#include "CatalogueFixture.h"
#include "JobModelFixtures.h"
#include "common/AppState.h"
#include "registration/ui/ChooseSampleAnalyses.h"
#include "registration/ui/RegisterWindows.h"
#include "registration/ui/WorkLinesModel.h"
#include "registration/ui/frmGroupitemList.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"
#include "widgets/GroupCheckTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;
using pelmora::registration::ui::frmGroupitemList;
using pelmora::test::DbTest;
using pelmora::test::RecordingPrompter;

namespace {

class GroupItemListWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        // The window is given no database of its own, only the state inside its context, so the
        // connection has to be set before open().
        state.DbConnection = &db();
        CatalogueFixture& c = catalogue;
        malee = c.addStaff("MALEE", "MALEE somsri");
        icp = c.addMethod("ICP-01", "ICP-OES", std::nullopt);
        lead = c.addItem({.name = "Lead", .price = 300, .methodId = icp, .staffId = malee, .code = "ABC-0001"});
        iron = c.addItem({.name = "Iron", .price = 0, .methodId = icp, .staffId = malee, .code = "ABD-0002"});
        zinc = c.addItem({.name = "Zinc", .price = 1234.5, .methodId = icp, .staffId = malee, .code = "ZN-0003"});
        yeast =
            c.addItem({.name = "Baker's yeast", .price = 80, .methodId = icp, .staffId = malee, .code = "YST-0004"});
        // Arsenic is the one item without a code and uses up TSTI-0001. The groups therefore
        // become LT-GRP0002 and LT-GRP0003.
        arsenic = c.addItem({.name = "Arsenic", .price = 50, .methodId = icp, .staffId = malee, .active = "N"});
        metals = c.addGroup("Metals", 1000, icp, malee, {lead, iron, arsenic});
        minerals = c.addGroup("Minerals", 500, icp, malee, {iron, zinc});
    }
    ~GroupItemListWindowTest() override
    {
        // The window is deleted first and pending events are then handled while the state, the
        // registry and the reply it was given still exist.
        window.reset();
        QApplication::processEvents();
    }

    // Opens a window for the request and waits until it is active, as focus checks and key presses
    // depend on that. A second call builds the new window before it deletes the old one, and
    // references from the earlier call are then no longer valid.
    frmGroupitemList& open(const GroupItemListRequest& request)
    {
        // Without this, the answer of an earlier window could pass for the new one's.
        reply.reset();
        shell::WindowContext context{state, windows, state.handOff, request, &reply};
        window = std::make_unique<frmGroupitemList>(context);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    template <typename T>
    T* control(const char* name) const
    {
        // A wrong object name fails here with the name in the message, which explains a crash that
        // may follow, since the callers use the pointer at once.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    const ui::WorkLinesModel& grid() const
    {
        // The cast works only as long as the table shows a WorkLinesModel directly, with no proxy
        // model in between.
        return *qobject_cast<const ui::WorkLinesModel*>(control<QTableView>("FlexGridItems")->model());
    }

    // The texts of one grid column, row by row.
    QStringList gridColumn(int column) const
    {
        QStringList texts;
        for (int row = 0; row < grid().rowCount(); ++row)
            texts << grid().index(row, column).data().toString();
        return texts;
    }

    QStringList listedItems() const
    {
        const QAbstractItemModel* list = control<QTreeView>("ListView1")->model();
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->index(row, 0).data().toString();
        return names;
    }

    void checkListed(const QString& name)
    {
        QAbstractItemModel* list = control<QTreeView>("ListView1")->model();
        // Stops at the first exact hit, so the size is 0 or 1. On an empty list the start index is
        // invalid and nothing is found.
        const QModelIndexList found = list->match(list->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        // ASSERT leaves only this helper; the calling test carries on after a failure.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setData(found.first(), Qt::Checked, Qt::CheckStateRole);
    }

    // Searches groups and members alike by the code at the start of their text. It suits only
    // items that belong to one group: "ZN-0003" is found once, but "ABD-0002" would be found under
    // both Metals and Minerals and fail.
    QTreeWidgetItem* node(const QString& startOfText) const
    {
        const QList<QTreeWidgetItem*> found = control<widgets::GroupCheckTree>("TreeView1")
                                                  ->findItems(startOfText, Qt::MatchStartsWith | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << startOfText.toStdString();
        return found.value(0);
    }

    // Both boxes are overwritten each time, so no text of an earlier search takes part. Return in
    // the name box starts the search.
    void search(const char* option, const QString& code, const QString& name)
    {
        control<QRadioButton>(option)->setChecked(true);
        control<QLineEdit>("txt_item_code")->setText(code);
        control<QLineEdit>("txt_item_name")->setText(name);
        QTest::keyClick(control<QLineEdit>("txt_item_name"), Qt::Key_Return);
    }

    // The pointer form of any_cast gives null for an empty reply instead of throwing, which lets
    // tests ask whether the window has answered yet.
    const GroupItemListResult* result() const { return std::any_cast<GroupItemListResult>(&reply); }

    RecordingPrompter prompter;
    // Members are destroyed in reverse order, so the state, the registry and the reply are
    // declared before the window that refers to them.
    common::AppState state;
    // An empty registrar is enough because open() constructs the window itself; only the test of
    // opening by form name needs a filled one.
    shell::WindowRegistry windows{state, nullptr, shell::WindowRegistrar{}};
    std::any reply;
    std::unique_ptr<frmGroupitemList> window;
    CatalogueFixture catalogue{db()};
    qint64 malee = 0, icp = 0, lead = 0, iron = 0, zinc = 0, yeast = 0, arsenic = 0, metals = 0, minerals = 0;
};

TEST_F(GroupItemListWindowTest, OpensForANewSampleWithTheHeaderAndOneBlankRow)
{
    // Neither request names a current sample, so both stand for a new one. The only difference
    // expected is that Command5 is enabled once the job has a sample.
    for (const bool jobHasSamples : {false, true}) {
        GroupItemListRequest request;
        if (jobHasSamples)
            request.JobSamples << sample("white rice", {itemLine(lead, "Lead")});
        frmGroupitemList& items = open(request);
        EXPECT_EQ(items.windowTitle(), "Items");
        // The one row is a blank placeholder, not a line; a window closed in this state hands back
        // 0 lines.
        EXPECT_EQ(grid().rowCount(), 1);
        EXPECT_EQ(gridColumn(2), QStringList{""});
        EXPECT_EQ(grid().headerData(1, Qt::Horizontal).toString(), " Item No ");
        EXPECT_EQ(grid().headerData(15, Qt::Horizontal).toString(), " Half MRL");
        EXPECT_EQ(control<QPushButton>("Command5")->isEnabled(), jobHasSamples);
        EXPECT_EQ(control<QPushButton>("Command5")->toolTip(), "Remove Group or item maintance");
        EXPECT_EQ(control<QLabel>("lbl_iso_scope_item")->text(), "In Scope");
        EXPECT_EQ(control<QTabWidget>("SSTab1")->currentIndex(), 1);
        EXPECT_EQ(control<QTabWidget>("SSTab1")->tabText(1), "Analysis Items ");
        // Option2 searches the items tab, which is open at the start. Option1 and Option3 belong
        // to the groups tab and stay disabled until it is shown.
        EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
        EXPECT_FALSE(control<QRadioButton>("Option1")->isEnabled());
        EXPECT_FALSE(control<QRadioButton>("Option3")->isEnabled());
    }
    EXPECT_TRUE(prompter.empty());
}

TEST_F(GroupItemListWindowTest, OpensForASampleWithItsLinesAndTheirMethodsAsCodeAndName)
{
    workflow::TestLineRecord leadLine = itemLine(lead, "Lead");
    leadLine.MethodCode = "ICP-01";
    leadLine.MethodDetail = "ICP-OES";
    workflow::TestLineRecord group = groupLine(minerals, "Minerals", {member(iron, "Iron"), member(zinc, "Zinc")});
    group.Details[1].MethodCode = "ICP-01";
    group.Details[1].MethodDetail = "ICP-OES";
    GroupItemListRequest request;
    request.JobSamples << sample("brown rice", {}) << sample("white rice", {leadLine, group});
    // The index counts from 0, so this is the white rice sample and not the empty brown rice one.
    request.CurrentSampleIndex = 1;
    open(request);

    // The rows are Lead, Minerals, Iron and Zinc. The arrow is written even when a line has no
    // method, which leaves " -->" for the group and for Iron.
    EXPECT_EQ(gridColumn(3), QStringList({" ICP-01-->ICP-OES", " -->", " -->", " ICP-01-->ICP-OES"}));
    control<QPushButton>("Command2")->click();
    ASSERT_NE(result(), nullptr);
    // Members are not counted: four grid rows make two lines, and the members are handed back
    // inside their group's Details.
    EXPECT_EQ(result()->WorkTestLineCount, 2);
    ASSERT_EQ(result()->WorkTestLines.size(), 2);
    EXPECT_EQ(result()->WorkTestLines[0].MethodDetail, "ICP-OES");
    EXPECT_EQ(result()->WorkTestLines[1].Details[1].OrderNo, 3);
    // Zinc is the second member of the second line, hence "2.2".
    EXPECT_EQ(result()->WorkTestLines[1].Details[1].PositionLabel, "2.2");
    EXPECT_FALSE(result()->Cancelled);
}

TEST_F(GroupItemListWindowTest, OkAndTheCloseBoxHandTheLinesBackCancelHandsBackNone)
{
    struct Case {
        const char* name;
        std::function<void(frmGroupitemList&)> close;
        int lines;
        bool cancelled;
    };
    // The close box counts as OK and hands back the line; only Cancel returns none and sets the
    // flag.
    const QList<Case> cases{
        {"OK", [](frmGroupitemList& w) { w.findChild<QPushButton*>("Command2")->click(); }, 1, false},
        {"close box", [](frmGroupitemList& w) { w.close(); }, 1, false},
        {"Cancel", [](frmGroupitemList& w) { w.findChild<QPushButton*>("Command3")->click(); }, 0, true},
    };
    for (const Case& c : cases) {
        GroupItemListRequest request;
        request.JobSamples << sample("white rice", {itemLine(lead, "Lead")});
        request.CurrentSampleIndex = 0;
        frmGroupitemList& items = open(request);
        // A plain QDialog closes on Escape. This window must stay open and must not answer yet.
        QTest::keyClick(&items, Qt::Key_Escape);
        EXPECT_TRUE(items.isVisible()) << c.name;
        EXPECT_EQ(result(), nullptr) << c.name;

        c.close(items);
        EXPECT_FALSE(items.isVisible()) << c.name;
        ASSERT_NE(result(), nullptr) << c.name;
        EXPECT_EQ(result()->WorkTestLineCount, c.lines) << c.name;
        EXPECT_EQ(result()->WorkTestLines.size(), c.lines) << c.name;
        EXPECT_EQ(result()->Cancelled, c.cancelled) << c.name;
        // The flag is set after Cancel too, so a caller has to look at Cancelled to tell the cases
        // apart.
        EXPECT_TRUE(result()->WorkTestLinesDone) << c.name;
        EXPECT_EQ(result()->CurrentMrlMatrixId, std::nullopt) << c.name;
    }
}

TEST_F(GroupItemListWindowTest, OpensThroughTheRegistryByFormName)
{
    shell::WindowRegistrar registrar;
    ui::registerWindows(registrar);
    shell::WindowRegistry registry(state, nullptr, registrar);
    const qint64 matrix = catalogue.addMatrix("Japan rice");
    GroupItemListRequest request;
    request.CurrentMrlMatrixId = matrix;
    // ChooseSampleAnalyses returns only when the window has closed, so the closing must be queued
    // beforehand. The zero timer fires once the event loop of the modal window is running.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    const std::optional<GroupItemListResult> chosen = ui::ChooseSampleAnalyses(registry, request);
    ASSERT_TRUE(chosen.has_value());
    // The matrix from the request comes back unchanged, although nothing was chosen.
    EXPECT_EQ(chosen->CurrentMrlMatrixId, matrix);
    EXPECT_EQ(chosen->WorkTestLineCount, 0);
    EXPECT_FALSE(chosen->Cancelled);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GroupItemListWindowTest, CatalogueSearchesAndTheirEmptyResults)
{
    open({});
    EXPECT_EQ(listedItems(), QStringList({"Baker's yeast", "Iron", "Lead", "Zinc"}));
    const QAbstractItemModel* list = control<QTreeView>("ListView1")->model();
    // The list shows prices as plain numbers, "1234.5" and "300"; the two decimals and the
    // thousands comma appear only in the grid.
    EXPECT_EQ(list->index(3, 5).data().toString(), "1234.5");
    EXPECT_EQ(list->index(2, 5).data().toString(), "300");
    // Stored as "MALEE somsri" and shown with only the first letter of the capitals kept.
    EXPECT_EQ(list->index(2, 4).data().toString(), "Malee somsri");

    search("Option2", "ABC%", "");
    EXPECT_EQ(listedItems(), QStringList{"Lead"});
    search("Option2", "", "Baker's yeast");
    EXPECT_EQ(listedItems(), QStringList{"Baker's yeast"});
    search("Option2", "", "");
    EXPECT_EQ(listedItems().size(), 4);
    EXPECT_TRUE(prompter.empty());

    // The text is a pattern, and without "%" it fits no whole code. The list is emptied, a message
    // appears and the focus stays in the name box.
    search("Option2", "ABC", "");
    EXPECT_TRUE(listedItems().isEmpty());
    EXPECT_EQ(prompter.lastText(), "Search not found         ");
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("txt_item_name"));

    // Changing the tab changes which options can be used: Option1 becomes the chosen one and
    // Option2 is disabled.
    control<QTabWidget>("SSTab1")->setCurrentIndex(0);
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("Option2")->isEnabled());
    auto* tree = control<widgets::GroupCheckTree>("TreeView1");
    tree->toggle(node("ZN-0003"));
    // Unlike the list, the tree keeps its content and its ticks when a search finds nothing.
    search("Option1", "NONE%", "");
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(widgets::GroupCheckTree::isChecked(node("ZN-0003")));
    // This searches by member, and only Minerals contains Zinc, so one group is left.
    search("Option3", "ZN%", "");
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->topLevelItem(0)->text(0).contains("Minerals"));
}

TEST_F(GroupItemListWindowTest, TheItemListHasSixteenColumnsWithTheHiddenEmptyIsoEighth)
{
    const qint64 matrix = catalogue.addMatrix("Japan rice");
    // The flags are not given, so the fixture's defaults Y, N and N are what the last three
    // columns must show.
    catalogue.addItemValues(matrix, lead, {.mrl = 0.2, .hqLoq = 0.01, .unit = "mg/kg", .detected = 7});
    GroupItemListRequest request;
    request.CurrentMrlMatrixId = matrix;
    open(request);
    QTreeView* view = control<QTreeView>("ListView1");
    const QAbstractItemModel* list = view->model();
    const QStringList headers{
        "Item",          "Code ", "Description", "Method", "Analysts", "Price",           "id",        "ISO",
        "matrix_mrl_id", "MRL",   "HQ LOQ",      "Unit",   "Detected", "Apply Detection", "Apply MRL", "Half MRL"};
    ASSERT_EQ(list->columnCount(), headers.size());
    QStringList hidden;
    // Collects the headings of the hidden columns, so that one comparison covers both which are
    // hidden and which are not.
    for (int column = 0; column < headers.size(); ++column) {
        EXPECT_EQ(list->headerData(column, Qt::Horizontal).toString(), headers[column]) << column;
        if (view->header()->isSectionHidden(column))
            hidden << headers[column];
    }
    EXPECT_EQ(hidden, QStringList({"id", "ISO", "matrix_mrl_id", "Detected", "Half MRL"}));
    // Finds the row by name, so the check does not depend on how the list is sorted.
    const int leadRow = int(listedItems().indexOf("Lead"));
    ASSERT_GE(leadRow, 0);
    QStringList row;
    // Starts at the id column. The empty text after it is the ISO column, which stays empty even
    // though the item has matrix values.
    for (int column = 6; column < headers.size(); ++column)
        row << list->index(leadRow, column).data().toString();
    EXPECT_EQ(row, QStringList({QString::number(lead), "", QString::number(matrix), "0.2", "0.01", "mg/kg", "7", "Y",
                                "N", "N"}));
}

TEST_F(GroupItemListWindowTest, TreeNodesAndTheListsFirstSort)
{
    open({});
    auto* tree = control<widgets::GroupCheckTree>("TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* metalsNode = tree->topLevelItem(0);
    EXPECT_TRUE(metalsNode->text(0).startsWith("LT-GRP"));
    EXPECT_TRUE(metalsNode->text(0).endsWith(" > Metals > ... > ICP-01-->ICP-OES > Malee somsri > 1000"));
    // Red marks a group with an inactive member, here Arsenic in Metals. Minerals has none and
    // keeps the normal text colour.
    EXPECT_EQ(metalsNode->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(tree->topLevelItem(1)->foreground(0).color(), tree->palette().color(QPalette::Text));
    ASSERT_EQ(metalsNode->childCount(), 2); // Arsenic is inactive
    EXPECT_EQ(metalsNode->child(0)->text(0), "ABD-0002 > Iron > ...  > ICP-01-->ICP-OES > Malee somsri > 0");
    EXPECT_EQ(metalsNode->child(0)->toolTip(0), metalsNode->child(0)->text(0));

    // Ticks Iron and takes the tick away again, which leaves the group with no ticked member; the
    // message is expected at that point.
    tree->toggle(metalsNode->child(0));
    tree->toggle(metalsNode->child(0));
    EXPECT_EQ(prompter.lastText(), " Please select  one less than item maintance  ");

    QTreeView* list = control<QTreeView>("ListView1");
    QHeaderView* header = list->header();
    // Clicks five pixels inside the Code heading; sectionViewportPosition gives the left edge of
    // the section.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(listedItems(), QStringList({"Zinc", "Baker's yeast", "Iron", "Lead"})); // by code, descending
    // The second click sorts upwards although it is on another column, so the columns share one
    // direction that turns with each click.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(listedItems(), QStringList({"Baker's yeast", "Iron", "Lead", "Zinc"})); // by name, ascending
}

TEST_F(GroupItemListWindowTest, AddFillsTheGridAndClearsEveryCheck)
{
    open({});
    checkListed("Lead");
    checkListed("Zinc");
    auto* tree = control<widgets::GroupCheckTree>("TreeView1");
    // Toggling a group's node ticks its members with it, so this adds the group line and two
    // member rows.
    tree->toggle(tree->topLevelItem(1)); // Minerals: Iron and Zinc
    control<QPushButton>("cmd_selItems")->click();

    // Only lines are numbered. Members have an empty number, and the count goes on as if they were
    // not there.
    EXPECT_EQ(gridColumn(1), QStringList({"001", "002", "003", "", ""}));
    EXPECT_EQ(gridColumn(2), QStringList({" Lead", " Zinc", " Minerals", QString("      ") + QChar(0x2022) + "   Iron",
                                          QString("      ") + QChar(0x2022) + "   Zinc"}));
    // Zinc costs 1234.5. As a line of its own it shows 1,234.50, but as a member it is expected as
    // 1,234.00. Iron's price of 0 shows as .00 in a member row.
    EXPECT_EQ(gridColumn(5), QStringList({" 300.00", " 1,234.50", " 500.00", " .00", " 1,234.00"}));
    EXPECT_EQ(gridColumn(6), QStringList(5, " Sample Entered"));
    EXPECT_TRUE(tree->checkedGroups().isEmpty());
    // The window opened without any sample, where this button is disabled; adding lines enables
    // it.
    EXPECT_TRUE(control<QPushButton>("Command5")->isEnabled());
    EXPECT_TRUE(prompter.empty());

    control<QPushButton>("Command2")->click();
    EXPECT_EQ(result()->WorkTestLineCount, 3);
    EXPECT_EQ(result()->CurrentJobStatusText, "Sample Entered");
}

TEST_F(GroupItemListWindowTest, DuplicateSamplesRefuseAdd)
{
    GroupItemListRequest request;
    // Two samples with the same name are enough for Add to be refused. The grid keeps its blank
    // row, and nothing of the ticked Lead is added.
    request.JobSamples << sample("white rice", {}) << sample("white rice", {});
    open(request);
    checkListed("Lead");
    control<QPushButton>("cmd_selItems")->click();
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.lastText(), "Sample already existed    ");
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(gridColumn(2), QStringList{""});
}

TEST_F(GroupItemListWindowTest, SelectingARowLoadsTheOrderAndPriceControls)
{
    workflow::TestLineRecord group = groupLine(minerals, "Minerals", {member(iron, "Iron"), member(zinc, "Zinc")});
    // The amounts are chosen to differ: 900 stored on the line, 500 as the group price, and 100 +
    // 700 = 800 as the sum of the members. The text in the price box thus shows where it came
    // from.
    group.PirceGroupType = "N";
    group.Amount = 900;
    group.PriceGroup = 500;
    group.Details[0].Amount = 100;
    group.Details[1].Amount = 700;
    GroupItemListRequest request;
    request.JobSamples << sample("white rice", {itemLine(lead, "Lead"), group});
    request.CurrentSampleIndex = 0;
    open(request);
    QTableView* view = control<QTableView>("FlexGridItems");
    auto* price = control<QLineEdit>("txt_price");

    view->setCurrentIndex(view->model()->index(1, 2));
    EXPECT_TRUE(control<QRadioButton>("Optitem")->isChecked());
    EXPECT_EQ(price->text(), "900.00");
    EXPECT_TRUE(control<QComboBox>("cbo_group_ONGroup")->isVisible());
    EXPECT_EQ(control<QComboBox>("cbo_group_ONGroup")->currentText(), "2");
    control<QRadioButton>("Optgroup")->click();
    EXPECT_EQ(price->text(), "500.00");
    control<QRadioButton>("Optitem")->click();
    // Going back to the item price adds up the members again, 100 + 700, and does not return to
    // the stored 900.
    EXPECT_EQ(price->text(), "800.00");

    // Row 3 is Zinc, after Lead, Minerals and Iron. A member is moved within its group, so the
    // other combo box appears with the places 2.1 and 2.2, and the price cannot be edited.
    view->setCurrentIndex(view->model()->index(3, 2));
    auto* places = control<QComboBox>("cbo_group_ONItem");
    EXPECT_TRUE(places->isVisible());
    EXPECT_FALSE(control<QComboBox>("cbo_group_ONGroup")->isVisible());
    EXPECT_EQ(places->count(), 2);
    EXPECT_EQ(places->itemText(0), "2.1");
    EXPECT_EQ(places->currentText(), "2.2");
    EXPECT_EQ(price->text(), "");
    EXPECT_FALSE(price->isEnabled());

    // A single item has no group price to choose, so the price box is locked for it as well.
    view->setCurrentIndex(view->model()->index(0, 2));
    EXPECT_FALSE(price->isEnabled());
}

TEST_F(GroupItemListWindowTest, ChangeExchangesTheSelectedLineOrRefusesAPositionOutsideTheList)
{
    GroupItemListRequest request;
    request.JobSamples << sample("white rice", {itemLine(lead, "Lead"), itemLine(iron, "Iron"), itemLine(zinc, "Zinc"),
                                                itemLine(yeast, "Baker's yeast"), itemLine(arsenic, "Arsenic")});
    request.CurrentSampleIndex = 0;
    open(request);
    QTableView* view = control<QTableView>("FlexGridItems");
    auto* place = control<QComboBox>("cbo_group_ONGroup");
    auto* change = control<QPushButton>("cmd_group_edit");

    // With no row selected the button does nothing and shows no message.
    change->click();
    EXPECT_TRUE(prompter.empty());

    view->setCurrentIndex(view->model()->index(1, 2));
    // Five lines allow the positions 1 to 5, so 6 is refused and the order stays as it was.
    place->setEditText("6");
    change->click();
    EXPECT_EQ(prompter.lastText(), "Order Item is invalid format number ");
    EXPECT_EQ(gridColumn(2), QStringList({" Lead", " Iron", " Zinc", " Baker's yeast", " Arsenic"}));

    // Iron at position 2 and Baker's yeast at position 4 trade places. Zinc between them does not
    // move, so this is an exchange and not an insertion.
    place->setEditText("4");
    change->click();
    EXPECT_EQ(prompter.last().title, "Result");
    EXPECT_EQ(prompter.lastText(), "Change success");
    EXPECT_EQ(gridColumn(2), QStringList({" Lead", " Baker's yeast", " Zinc", " Iron", " Arsenic"}));
    EXPECT_FALSE(view->selectionModel()->hasSelection());

    prompter.clear();
    view->setCurrentIndex(view->model()->index(2, 2));
    change->click();
    EXPECT_TRUE(prompter.empty()) << "the position left as it was changes nothing";
}

TEST_F(GroupItemListWindowTest, FlagButtonsChangeTheTickedRowsAndClearEveryTick)
{
    const qint64 tis = catalogue.addIsoMark("TIS", "*", 1);
    catalogue.addIsoMark("GMP", "#", 2);
    const qint64 hal = catalogue.addIsoMark("HAL", "**", 3);
    workflow::TestLineRecord leadLine = itemLine(lead, "Lead");
    // Only Lead belongs to a matrix. Iron is ticked as well, but its flags must stay empty because
    // it has none.
    leadLine.MatrixMrlId = 3;
    GroupItemListRequest request;
    request.JobSamples << sample("white rice", {leadLine, itemLine(iron, "Iron")});
    request.CurrentSampleIndex = 0;
    open(request);
    // grid() gives read access only, while ticking a row needs setData. The model itself is not
    // const, so the cast is allowed.
    auto& lines = const_cast<ui::WorkLinesModel&>(grid());
    lines.setData(lines.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    lines.setData(lines.index(1, 0), Qt::Checked, Qt::CheckStateRole);

    // Only the MRL box is checked. Saving writes both flags, N for detection and Y for MRL, which
    // is the "NY" expected below.
    control<QCheckBox>("chk_apply_mrl")->setChecked(true);
    control<QPushButton>("cmd_mrl_save")->click();
    EXPECT_FALSE(grid().isTicked(0));
    // Saving has cleared the ticks, so Lead is ticked again. Iron is not, and therefore gets no
    // marks.
    lines.setData(lines.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QAbstractItemModel* marks = control<QTreeView>("lst_lab_manager1")->model();
    for (int row = 0; row < marks->rowCount(); ++row) {
        // Goes by the shown text in column 2 and not by row number, so TIS and HAL are ticked
        // wherever they stand.
        if (!marks->index(row, 2).data().toString().startsWith("GMP"))
            marks->setData(marks->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
    control<QPushButton>("cmd_iso_save")->click();
    EXPECT_EQ(marks->index(0, 0).data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_FALSE(grid().isTicked(0));
    EXPECT_TRUE(prompter.empty());

    control<QPushButton>("Command2")->click();
    const QList<workflow::TestLineRecord>& handed = result()->WorkTestLines;
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].ApplyDetection + handed[0].ApplyMrl, "NY");
    EXPECT_EQ(handed[1].ApplyDetection + handed[1].ApplyMrl, "") << "no matrix";
    // HAL comes before TIS although its order number is 3 against 1. The ids are handed back in
    // the same order as the names.
    EXPECT_EQ(handed[0].Iso, "HAL,TIS");
    EXPECT_EQ(handed[0].IdIso, (QList<qint64>{hal, tis}));
    EXPECT_EQ(handed[1].Iso, "");
}

TEST_F(GroupItemListWindowTest, EscDoesNothing)
{
    workflow::TestLineRecord leadLine = itemLine(lead, "Lead");
    leadLine.MatrixMrlId = 3;
    leadLine.ApplyDetection = leadLine.ApplyMrl = QStringLiteral("N");
    GroupItemListRequest request;
    request.JobSamples << sample("white rice", {leadLine});
    request.CurrentSampleIndex = 0;
    frmGroupitemList& items = open(request);
    auto& lines = const_cast<ui::WorkLinesModel&>(grid());
    lines.setData(lines.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // Checked but not saved. Escape must neither apply it nor clear the tick, so the line is
    // handed back with both flags still N.
    control<QCheckBox>("chk_apply_detection")->setChecked(true);
    QTest::keyClick(&items, Qt::Key_Escape);
    EXPECT_TRUE(items.isVisible());
    EXPECT_EQ(result(), nullptr);
    EXPECT_TRUE(grid().isTicked(0));

    control<QPushButton>("Command2")->click();
    ASSERT_EQ(result()->WorkTestLines.size(), 1);
    EXPECT_EQ(result()->WorkTestLines[0].ApplyDetection + result()->WorkTestLines[0].ApplyMrl, "NN");
    EXPECT_FALSE(result()->LinesRemoved);
}

TEST_F(GroupItemListWindowTest, RemoveKeepsOneItemAsksAndThenNoLongerLetsTheWindowBeCancelled)
{
    GroupItemListRequest request;
    request.JobSamples << sample("white rice", {itemLine(lead, "Lead"), itemLine(iron, "Iron")});
    request.CurrentSampleIndex = 0;
    frmGroupitemList& items = open(request);
    QTableView* view = control<QTableView>("FlexGridItems");
    auto* remove = control<QPushButton>("Command5");

    view->setCurrentIndex(view->model()->index(0, 2));
    // The question is asked while click() is running, so the answer has to be queued before it.
    prompter.answerNext({widgets::MessageAnswer::No});
    remove->click();
    EXPECT_EQ(prompter.last().title, "Warnning");
    EXPECT_EQ(prompter.lastText(), "Are you sure you want to delete ");
    EXPECT_EQ(grid().rowCount(), 2);
    EXPECT_TRUE(control<QPushButton>("Command3")->isEnabled());

    prompter.answerNext({widgets::MessageAnswer::Yes});
    remove->click();
    EXPECT_EQ(gridColumn(2), QStringList{" Iron"});
    // Once a line is gone the window cannot be cancelled any more.
    EXPECT_FALSE(control<QPushButton>("Command3")->isEnabled());
    // Reads the answer while the window is still open, without closing it first.
    EXPECT_TRUE(items.handedBack().LinesRemoved) << "the caller takes the lines back whatever it decides";

    // Iron is the only item left. The refusal comes without a question, so no answer is queued.
    view->setCurrentIndex(view->model()->index(0, 2));
    remove->click();
    EXPECT_EQ(prompter.lastText(), "Sample must contain at least 1 item ");
    EXPECT_EQ(grid().rowCount(), 1);
}

TEST(WorkLinesModel, CellTextsOfLinesAndMembers)
{
    QList<workflow::TestLineRecord> lines;
    // A thousand lines reach past the three digits to which the numbers are padded.
    for (int i = 0; i < 1000; ++i)
        lines << itemLine(i, "Item");
    lines[0].Amount = 0;
    lines[0].AnalystName = "N/A";
    lines[1].Amount = 1234.5;
    lines[1].AnalystName = "MALEE somsri";
    // The group's one member takes row 3 and moves the later lines down by one. Row 10 is
    // therefore line index 9 with number 010, and row 1000 is index 999 with number 1000.
    lines[2] = groupLine(7, "Group", {member(1, "Free")});
    lines[2].Details[0].AnalystName = "N/A";
    lines[2].Details[0].Status = "XX";
    ui::WorkLinesModel model(lines);
    const auto text = [&](int row, int column) { return model.index(row, column).data().toString(); };
    // Lines and members differ here: a line with amount 0 or analyst "N/A" shows a blank, whereas
    // the member in row 3 shows " .00" and " N/a".
    EXPECT_EQ(text(0, 5), " ");
    EXPECT_EQ(text(0, 4), " ");
    EXPECT_EQ(text(1, 5), " 1,234.50");
    EXPECT_EQ(text(1, 4), " Malee somsri");
    EXPECT_EQ(text(3, 5), " .00");
    EXPECT_EQ(text(3, 4), " N/a");
    // The status "XX" yields no text, so the cell holds only the leading blank.
    EXPECT_EQ(text(3, 6), " ");
    EXPECT_EQ(text(1000, 1), "1000");
    EXPECT_EQ(text(10, 1), "010");
}

} // namespace
