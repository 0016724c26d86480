/*
 * Operates the price list window as a user would, through named widgets, and checks grids, labels,
 * prompts and stored rows. The constructor seeds one template of the signed-in staff member and
 * one of a colleague, and each test then calls open with a role before it touches a widget. The
 * tests cover button rights, loading, adding and removing rows, deleting, scrolling, printing and
 * saving. Some change the database behind an open window to reach the store's own checks.
 */
#include "PriceListFixture.h"
#include "commerce/ui/MatrixListBox.h"
#include "commerce/ui/frmPriceList.h"
#include "support/ScreenTest.h"
#include "support/ViewerWatch.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pelmora;
using commerce::ui::frmPriceList;

namespace {

// Helpers here look widgets up in the current form, so they work after open(). Rows seeded in the
// constructor are in the database before any window reads it.
class PriceListWindowTest : public test::ScreenTest<frmPriceList> {
protected:
    PriceListWindowTest() : fixture(db())
    {
        const qint64 metals = fixture.addCategory(QStringLiteral("Metals"));
        lead = fixture.addItem(QStringLiteral("PB-01"), QStringLiteral("Lead"), metals, 1234.5);
        arsenic = fixture.addItem(QStringLiteral("AS-01"), QStringLiteral("Arsenic"), metals);
        // The group has no category, so its rows appear under N/A even though its members are
        // items of Metals.
        heavy = fixture.addGroup(QStringLiteral("LT-GRP0001"), QStringLiteral("Heavy metals"), std::nullopt,
                                 QStringLiteral("Y"), {lead, arsenic});
        colleague = fixture.addStaff(QStringLiteral("RC08"), QStringLiteral("Colleague"));
        // Staff member 1, the user of these tests, owns PL001, which is temporary ("N"); PL002
        // belongs to the colleague and keeps the default flag "Y".
        own = fixture.addTemplate(QStringLiteral("PL001"), 1, QStringLiteral("N"));
        theirs = fixture.addTemplate(QStringLiteral("PL002"), colleague);
        fixture.addItemRow(own, lead);
        const qint64 groupRow = fixture.addGroupRow(own, heavy);
        // Arsenic alone is stored as a member although the group also contains Lead, so a loaded
        // template must show its stored rows and not the group's present members.
        fixture.addMemberRow(own, groupRow, heavy, arsenic);
        fixture.addItemRow(theirs, arsenic);
    }
    void chooseTemplate(int row)
    {
        // Making a row current is what loads the template, so no click is needed. Column 1 holds
        // the code.
        auto* list = find<QTreeView>(QStringLiteral("dg_template"));
        list->setCurrentIndex(list->model()->index(row, 1));
    }
    // Packs the enabled state of seven controls and the chosen kind into one text. "0111 001 temp"
    // means New is off, Copy, Save and Delete are on, both kind buttons are locked, the status is
    // open, and Temporary is chosen.
    QString states()
    {
        QString text;
        // The order of these names fixes the position of each digit in the expected texts.
        for (const char* name : {"cmd_template_new", "cmd_template_copy", "cmd_template_save", "cmd_template_delete"})
            text += button(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        text += QLatin1Char(' ');
        for (const char* name : {"opt_default1", "opt_default2", "opt_status1"})
            text += find<QRadioButton>(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        text += find<QRadioButton>(QStringLiteral("opt_default2"))->isChecked() ? QStringLiteral(" temp")
                                                                                : QStringLiteral(" default");
        return text;
    }
    QStringList gridColumn(int column) { return listed(QStringLiteral("FlexGridItems"), column); }
    QStringList templateCodes()
    {
        // Reads the model and not the view, so rows scrolled out of sight are included.
        const QAbstractItemModel* model = find<QTreeView>(QStringLiteral("dg_template"))->model();
        QStringList codes;
        for (int row = 0; row < model->rowCount(); ++row)
            codes << model->index(row, 1).data().toString();
        return codes;
    }

    test::PriceListFixture fixture;
    qint64 lead = 0, arsenic = 0, heavy = 0, colleague = 0, own = 0, theirs = 0;
};

} // namespace

TEST_F(PriceListWindowTest, TheButtonsFollowTheStateAndTheUser)
{
    struct Case {
        const char* name;
        QString role;
        int templateRow; // -1: nothing chosen
        bool copy;
        QString expected; // NEW COPY SAVE DELETE, Default Temporary Active, kind
    };
    // Staff member 1 created PL001 (row 0); a colleague PL002 (row 1).
    const QList<Case> cases{
        {"nothing shown, system support", "SSD", -1, false, "1010 111 default"},
        {"nothing shown, another role", "RC", -1, false, "0000 011 temp"},
        {"own template", "RC", 0, false, "0111 001 temp"},
        {"a colleague's template", "RC", 1, false, "0100 000 default"},
        {"system support on a colleague's template", "SSD", 1, false, "1111 001 default"},
        {"a copy, system support", "SSD", 1, true, "1010 111 default"},
        {"a copy, another role", "RC", 1, true, "0010 011 temp"},
    };
    // Every case opens its own window, so no choice carries over from the one before.
    for (const Case& c : cases) {
        open(c.role);
        if (c.templateRow >= 0)
            chooseTemplate(c.templateRow);
        // Copy acts on the template shown, so it has to follow the choice of a row.
        if (c.copy)
            click(QStringLiteral("cmd_template_copy"));
        EXPECT_EQ(states(), c.expected) << c.name;
        // Destroys the window before the next role opens one.
        form.reset();
    }
}

TEST_F(PriceListWindowTest, ALoadedTemplateShowsItsRows)
{
    open(QStringLiteral("RC"));
    EXPECT_EQ(templateCodes(), (QStringList{"PL001", "PL002"}));
    chooseTemplate(0);
    // A group is followed by its stored members, indented and marked with a bullet. The leading
    // blank belongs to the cell text.
    EXPECT_EQ(gridColumn(commerce::kItemColumn),
              (QStringList{" Lead", " Heavy metals", QStringLiteral("      \u2022   Arsenic")}));
    // 500 and 100 are the fixture's default prices for a group and an item.
    EXPECT_EQ(gridColumn(commerce::kPriceColumn), (QStringList{" 1,234.50", " 500.00", " 100.00"}));
    // Arsenic is an item of Metals, but as a member it takes the category of its group, N/A.
    EXPECT_EQ(gridColumn(commerce::kCategoryColumn), (QStringList{" Metals", " N/A", " N/A"}));
    // The number counts categories, not rows, so the group and its member share 2.
    EXPECT_EQ(gridColumn(commerce::kCatOrderColumn), (QStringList{"1", "2", "2"}));
    // Member rows are counted too: one item, one group and one member make three.
    EXPECT_EQ(find<QLabel>(QStringLiteral("lbl_item_total"))->text(), QStringLiteral("Total : 3 Items"));
    EXPECT_TRUE(button(QStringLiteral("cmd_item_remove"))->isEnabled());
    EXPECT_TRUE(find<QTableView>(QStringLiteral("FlexGridItems"))->isColumnHidden(commerce::kKeyColumn));
    // The date comes from the server's clock at insertion, so its form is checked and not its
    // value.
    const QString updated = find<QTreeView>(QStringLiteral("dg_template"))->model()->index(0, 3).data().toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$")).match(updated).hasMatch())
        << updated.toStdString();

    auto* grid = find<QTableView>(QStringLiteral("FlexGridItems"));
    // The key goes to the widget and its current cell, so both are set first. The current cell is
    // in the item column, which shows that Space ticks the row from outside the tick column.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, commerce::kItemColumn));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->model()->index(1, commerce::kTickColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked))
        << "Space ticks the row";
}

TEST_F(PriceListWindowTest, AddTakesTheTickedNodesAndRemoveEmptiesTheGrid)
{
    open(QStringLiteral("SSD"));
    auto* items = find<QTreeWidget>(QStringLiteral("TreeView2"));
    ASSERT_EQ(items->topLevelItemCount(), 1);
    EXPECT_EQ(items->topLevelItem(0)->text(0), QStringLiteral("Metals"));
    auto* groups = find<QTreeWidget>(QStringLiteral("TreeView1"));
    // The path is category N/A, group Heavy metals, second member; members are in name order, so
    // that is Lead after Arsenic.
    QTreeWidgetItem* member = groups->topLevelItem(0)->child(0)->child(1);
    EXPECT_EQ(member->text(0), QStringLiteral("PB-01 > Lead >   > AOAC-->AOAC 999.10 > 1234.5"));
    // The signal is emitted directly in place of a mouse click. Clicking the member a second time,
    // with no other member ticked, brings up the prompt.
    emit groups->itemClicked(member, 0);
    emit groups->itemClicked(member, 0);
    EXPECT_EQ(prompter.lastText(), QStringLiteral(" Please select at least one item "));
    emit groups->itemClicked(groups->topLevelItem(0)->child(0), 0);
    // This prompt ends in two blanks and the former in one, which tells the refusal for the group
    // from the refusal for the member.
    EXPECT_EQ(prompter.lastText(), QStringLiteral(" Please select at least one item  "));
    click(QStringLiteral("cmd_item_add"));
    // After both refusals Add still takes the group and Lead; Arsenic was not clicked and gets no
    // row. A group row's key is g- and its id, a member's holds both ids: group 3 with item 7
    // gives g-3 and gd3d-7.
    EXPECT_EQ(gridColumn(commerce::kKeyColumn),
              (QStringList{QStringLiteral("g-%1").arg(heavy), QStringLiteral("gd%1d-%2").arg(heavy).arg(lead)}));
    // Add clears the ticks, so a second click would not take the same nodes again.
    EXPECT_EQ(member->checkState(0), Qt::Unchecked);

    find<QCheckBox>(QStringLiteral("chk_all"))->click();
    click(QStringLiteral("cmd_item_remove"));
    // An emptied grid keeps a blank row, so the row count is no measure of the items in it; the
    // label gives the true total.
    EXPECT_EQ(find<QTableView>(QStringLiteral("FlexGridItems"))->model()->rowCount(), 1) << "one blank row";
    EXPECT_EQ(find<QLabel>(QStringLiteral("lbl_item_total"))->text(), QStringLiteral("Total : 0 Items"));
    EXPECT_FALSE(button(QStringLiteral("cmd_item_remove"))->isEnabled());
}

TEST_F(PriceListWindowTest, DeleteAsksAndTheStoreRefusesAColleaguesTemplate)
{
    open(QStringLiteral("RC"));
    chooseTemplate(1);
    // The button is disabled for a colleague's template and is enabled by hand so that the click
    // reaches the handler, which must check the rights itself.
    button(QStringLiteral("cmd_template_delete"))->setEnabled(true);
    click(QStringLiteral("cmd_template_delete"));
    EXPECT_TRUE(prompter.empty()) << "the window asks the rights again";

    open(QStringLiteral("RC"));
    chooseTemplate(0);
    // The owner changes after the template was loaded. The window still takes it for the user's
    // own and asks for confirmation, but the store compares with the current row and refuses.
    db::execute(db(), QStringLiteral("UPDATE price_template SET system_staff = :other WHERE id = :id"),
                {{":other", colleague}, {":id", own}});
    click(QStringLiteral("cmd_template_delete"));
    // The question and the refusal make two boxes; the size is asserted before they are read by
    // index.
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.boxes().at(0).text, QStringLiteral("Are you sure you want to delete ?    "));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("PL001 already changed by another user, please search again"));
    EXPECT_EQ(count("SELECT count(*) FROM price_template"), 2);

    // Ownership is given back and the window opened again, so the last deletion starts from what
    // is now stored.
    db::execute(db(), QStringLiteral("UPDATE price_template SET system_staff = 1 WHERE id = :id"), {{":id", own}});
    open(QStringLiteral("RC"));
    chooseTemplate(0);
    click(QStringLiteral("cmd_template_delete"));
    EXPECT_EQ(count("SELECT count(*) FROM price_template"), 1);
    EXPECT_EQ(templateCodes(), QStringList{"PL002"});
    // After a deletion nothing is shown and the grid has no row at all, unlike the blank row left
    // by Remove.
    EXPECT_EQ(find<QTableView>(QStringLiteral("FlexGridItems"))->model()->rowCount(), 0);
}

TEST_F(PriceListWindowTest, TheWheelScrollsTheRowGridByAPage)
{
    const qint64 type = fixture.addCategory(QStringLiteral("Bulk"));
    // Forty more rows make the grid taller than its viewport, so there is something to scroll.
    // Padding gives codes from B-00 to B-39.
    for (int i = 0; i < 40; ++i)
        fixture.addItemRow(own, fixture.addItem(QStringLiteral("B-%1").arg(i, 2, 10, QLatin1Char('0')),
                                                QStringLiteral("Bulk %1").arg(i, 2, 10, QLatin1Char('0')), type));
    open(QStringLiteral("RC"));
    chooseTemplate(0);
    auto* grid = find<QTableView>(QStringLiteral("FlexGridItems"));
    QApplication::processEvents(); // the grid lays its rows out
    // A page is the number of rows that fit, but at least ten: a viewport of 600 with rows of 30
    // gives 20, one of 200 gives 6 and so 10.
    const int step = std::max(10, grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize());
    // A negative turn moves down the list.
    form->MouseWheel(0, -120, 0, 0);
    EXPECT_EQ(grid->rowAt(0), step);
    // One page down and two up would end above the first row, so the position has to stop at 0.
    form->MouseWheel(0, 120, 0, 0);
    form->MouseWheel(0, 120, 0, 0);
    EXPECT_EQ(grid->rowAt(0), 0) << "never above the first row";
}

TEST_F(PriceListWindowTest, ThePrintTabGathersMatricesAndPrints)
{
    // Inserted out of name order, so the list below shows that it sorts them.
    fixture.addMatrix(QStringLiteral("W01"), QStringLiteral("Wheat"));
    fixture.addMatrix(QStringLiteral("R01"), QStringLiteral("Rice"));
    fixture.addMatrix(QStringLiteral("B01"), QStringLiteral("Barley"));
    open(QStringLiteral("RC"));
    find<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    auto* matrices = find<QListWidget>(QStringLiteral("LstMatrix"));
    auto* selected = find<QListWidget>(QStringLiteral("LstSelected"));
    const auto entries = [](QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    // Captures by reference to reach find through the test object; the text is read at each call,
    // after the latest click.
    const auto label = [&](const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(entries(matrices), (QStringList{"Barley B01", "Rice R01", "Wheat W01"}));
    EXPECT_EQ(label("lbl_matrix"), QStringLiteral(" Total : 3 Matrixs "));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame8"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("cmd_mtx_print"))->isEnabled());

    // The matrix frame needs both this option and a chosen template. Setting the option first
    // shows that it is not enough alone.
    find<QRadioButton>(QStringLiteral("opt_std_matrix"))->click();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("Frame8"))->isEnabled()) << "no template chosen yet";
    auto* templates = find<QTreeView>(QStringLiteral("dg_template2"));
    templates->setCurrentIndex(templates->model()->index(0, 0));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("Frame8"))->isEnabled());

    // Wheat is ticked before Barley, yet they arrive as Barley and Wheat: Add goes through the
    // list from the top and not in the order of ticking.
    matrices->item(2)->setCheckState(Qt::Checked);
    matrices->item(0)->setCheckState(Qt::Checked);
    click(QStringLiteral("cmd_matrix_add"));
    EXPECT_EQ(entries(selected), (QStringList{"Barley B01", "Wheat W01"}));
    EXPECT_EQ(label("lbl_selected"), QStringLiteral("Total : 2 Matrixs"));
    EXPECT_EQ(label("lbl_matrix"), QStringLiteral(" Total : 1 Matrixs "));

    // Rice is the entry left and becomes the current one, which is what a drop moves; it needs no
    // tick.
    matrices->setCurrentRow(0);
    EXPECT_FALSE(static_cast<commerce::ui::MatrixListBox*>(matrices)->dropFrom(
        static_cast<commerce::ui::MatrixListBox*>(matrices)))
        << "a drop on its own list does nothing";
    // A drop puts the entry at the end of the target, so Rice follows Wheat here.
    EXPECT_TRUE(static_cast<commerce::ui::MatrixListBox*>(selected)->dropFrom(
        static_cast<commerce::ui::MatrixListBox*>(matrices)));
    EXPECT_EQ(entries(selected), (QStringList{"Barley B01", "Wheat W01", "Rice R01"}));
    EXPECT_EQ(label("lbl_matrix"), QStringLiteral(" Total : 0 Matrixs "));

    // Positions 0 and 2 are Barley and Rice, so Wheat alone stays selected.
    selected->item(0)->setCheckState(Qt::Checked);
    selected->item(2)->setCheckState(Qt::Checked);
    click(QStringLiteral("cmd_matrix_move"));
    EXPECT_EQ(entries(selected), QStringList{"Wheat W01"});
    // The blank at the end appears after a removal; after Add the label had none.
    EXPECT_EQ(label("lbl_selected"), QStringLiteral("Total : 1 Matrixs "));
    EXPECT_EQ(entries(matrices), (QStringList{"Barley B01", "Rice R01"})) << "entries come back in name order";

    // The watch must exist before the first print, or that viewer would be missed.
    test::ViewerWatch viewers(state);
    click(QStringLiteral("cmd_mtx_print"));
    find<QRadioButton>(QStringLiteral("opt_std"))->click();
    click(QStringLiteral("cmd_mtx_print"));
    // Waits while events are processed, since the viewers need not be there when click returns.
    QTRY_COMPARE(viewers.shown.size(), 2);
    EXPECT_EQ(viewers.shown.at(0).reportName, QStringLiteral("pricelist_matrix.rpt"));
    EXPECT_EQ(viewers.shown.at(1).reportName, QStringLiteral("pricelist_standard.rpt"));
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();

    // Back to the matrix list with an emptied selection, which must be refused and not printed
    // without a matrix.
    find<QRadioButton>(QStringLiteral("opt_std_matrix"))->click();
    selected->item(0)->setCheckState(Qt::Checked);
    click(QStringLiteral("cmd_matrix_move"));
    click(QStringLiteral("cmd_mtx_print"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral(" Please select matrix "));
    EXPECT_EQ(prompter.last().title, QStringLiteral("Warning "));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<reporting::ui::frmReportViewer*>(window))
            window->deleteLater(); // the viewers are the user's to close; the test closes them for them
    // deleteLater takes effect when events are processed, so the check below repeats this search
    // until no viewer is left.
    const auto viewerLeft = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(),
                           [](QWidget* w) { return qobject_cast<reporting::ui::frmReportViewer*>(w) != nullptr; });
    };
    QTRY_VERIFY(!viewerLeft());
}

TEST_F(PriceListWindowTest, SaveRefusesInOrderThenStoresACopyAndLoadsTheFormerPosition)
{
    open(QStringLiteral("SSD"));
    // A temporary template needs a source, and none has been chosen. This is refused before the
    // empty grid is mentioned, and the focus goes to the option that caused it.
    find<QRadioButton>(QStringLiteral("opt_default2"))->click();
    click(QStringLiteral("cmd_template_save"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select template to create temporay template"));
    EXPECT_EQ(focused(), find<QWidget>(QStringLiteral("opt_default2")));
    // As a default template no source is needed, so the next check, for rows, is the one that
    // refuses.
    find<QRadioButton>(QStringLiteral("opt_default1"))->click();
    click(QStringLiteral("cmd_template_save"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Please select item into price list template"));
    EXPECT_EQ(count("SELECT count(*) FROM price_template"), 2);

    open(QStringLiteral("RC"));
    // PL002 belongs to the colleague; another role may copy it and becomes the owner of the copy.
    chooseTemplate(1);
    click(QStringLiteral("cmd_template_copy"));
    find<QPlainTextEdit>(QStringLiteral("txt_template_note"))->setPlainText(QStringLiteral("For export lots"));
    prompter.clear();
    click(QStringLiteral("cmd_template_save"));
    EXPECT_EQ(prompter.lastText(), QStringLiteral("Saved Completely     "));
    // The copy's code is that of its source with a four-digit number, PL002-0001 for the first.
    EXPECT_EQ(templateCodes(), (QStringList{"PL001", "PL002", "PL002-0001"}));
    db::Query copy(
        db(), QStringLiteral("SELECT system_staff, default_flag, note FROM price_template WHERE code = 'PL002-0001'"));
    copy.exec();
    // The query has to stand on a row before its columns are read.
    ASSERT_TRUE(copy.next());
    EXPECT_EQ(copy.int64(0), 1);
    // The source is a default template, but the copy made under this role is stored as temporary.
    EXPECT_EQ(copy.text(1), QStringLiteral("N"));
    EXPECT_EQ(copy.text(2), QStringLiteral("For export lots"));
    // PL002 has one item row, so the copy must have exactly one as well.
    EXPECT_EQ(
        count(
            "SELECT count(*) FROM price_group p JOIN price_template t ON t.id = p.template_id WHERE t.code = 'PL002-0001'"),
        1);
    // The note just typed went into the copy. An empty note with Arsenic in the grid shows PL002
    // loaded again and not the new template.
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("txt_template_note"))->toPlainText(), QString())
        << "the former position, PL002, is shown again";
    EXPECT_EQ(gridColumn(commerce::kItemColumn), QStringList{" Arsenic"});
    EXPECT_EQ(focused(), find<QWidget>(QStringLiteral("dg_template")));
}
