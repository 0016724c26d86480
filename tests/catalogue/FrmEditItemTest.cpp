/*
 * Exercises the frmEditItem form from a search through editing to the save, mostly by simulated
 * clicks and keys. The fixture puts two A items and one B item into the database before opening
 * the form, so searches for %, A% and Z% have known results. Edits reach the grid in three ways:
 * the fill fields applied to checked rows, the cell editors, and setCell on the model. They stay
 * in the model until cmd_save, so tests compare the grid with the database through ItemBulkRows.
 * Prompter messages are compared to the letter, trailing spaces included.
 */
#include "catalogue/ui/frmEditItem.h"
#include "ItemBulkRows.h"
#include "catalogue/ui/ItemGrid.h"
#include "support/ScreenTest.h"
#include "widgets/MarkedGridModel.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

using namespace pelmora::catalogue::ui;
namespace Grid = pelmora::catalogue::ui::ItemGrid;

namespace pelmora::test {

namespace {

class FrmEditItemTest : public ScreenTest<frmEditItem> {
protected:
    FrmEditItemTest()
    {
        acetic = rows.item("A001", "Acetic acid");
        arsenic = rows.item("A002", "Arsenic");
        benzoic = rows.item("B001", "Benzoic acid", rows.metals);
        open();
    }
    QTableView* grid() { return find<QTableView>("fg"); }
    widgets::MarkedGridModel* model() { return form->model(); }
    QToolButton* tool(const char* name) { return find<QToolButton>(QString::fromLatin1(name)); }
    void searchCode(const QString& pattern)
    {
        box("txt_item_code")->setText(pattern);
        tool("cmd_search")->click();
    }
    void clickCell(int row, int column)
    {
        const QModelIndex index = model()->index(row, column);
        // visualRect of a row scrolled out of sight lies outside the viewport, and the click would
        // miss it.
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    // The open cell editor of that name (a closed one is hidden until it is deleted).
    template <typename T>
    T* editor(const char* name)
    {
        for (T* found : grid()->findChildren<T*>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }
    // Types into the open editor and presses Enter.
    void enterInEditor(const QString& text)
    {
        // List columns open a combo box named txtCell, whose inner line edit takes the keys;
        // number columns open a plain line edit named txtCell2.
        QLineEdit* box = nullptr;
        if (auto* list = editor<QComboBox>("txtCell"))
            box = list->lineEdit();
        else
            box = editor<QLineEdit>("txtCell2");
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // step.
        ASSERT_TRUE(box) << "no editor open at " << grid()->currentIndex().column();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    int currentColumn() { return grid()->currentIndex().column(); }
    int currentRow() { return grid()->currentIndex().row(); }
    QStringList column(int c) { return listed("fg", c); }

    // Built as a member initialiser, before the constructor body runs, so the items can be added
    // there ahead of open().
    ItemBulkRows rows{db()};
    qint64 acetic = 0, arsenic = 0, benzoic = 0;
};

} // namespace

TEST_F(FrmEditItemTest, SearchFillsTheGridOrSaysWhy)
{
    for (const char* name : {"cmd_fill", "cmd_clear", "cmd_save"})
        EXPECT_FALSE(tool(name)->isEnabled()) << name;
    // No criterion has been entered yet, so the search is refused and the buttons keep their
    // disabled state.
    tool("cmd_search")->click();
    EXPECT_EQ(prompter.lastText(), " Please enter any criteria ");
    EXPECT_EQ(prompter.last().title, "Result ");
    EXPECT_FALSE(tool("cmd_fill")->isEnabled()) << "a refused search leaves the buttons";

    searchCode("%");
    EXPECT_EQ(column(Grid::Code), QStringList({"A001", "A002", "B001"}));
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2", "3"}));
    EXPECT_EQ(column(Grid::Method), QStringList({"Pesticides PES01", "Pesticides PES01", "Metals MET01"}));
    EXPECT_EQ(column(Grid::Lod), QStringList({"1", "1", "1"}));
    EXPECT_EQ(column(Grid::Id),
              QStringList({QString::number(acetic), QString::number(arsenic), QString::number(benzoic)}));
    EXPECT_TRUE(tool("cmd_save")->isEnabled());
    // Hidden in the view, the id is still a column of the model, which is how a row keeps its
    // identity when it is sorted.
    EXPECT_TRUE(grid()->isColumnHidden(Grid::Id));

    searchCode("Z%");
    EXPECT_EQ(prompter.lastText(), " Search items not found  ");
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_FALSE(tool("cmd_save")->isEnabled());

    // A group search empties and disables the item-only lists.
    rows.group("G001", "Acid group");
    // Typed while items are still the choice, so that the empty text further down shows it was
    // cleared.
    combo("db_type")->setEditText("Chemistry");
    find<QRadioButton>("opt_group")->setChecked(true);
    searchCode("G%");
    EXPECT_EQ(column(Grid::Code), QStringList({"G001"}));
    EXPECT_EQ(column(Grid::LodUnit), QStringList({""}));
    EXPECT_EQ(combo("db_type")->currentText(), "");
    EXPECT_FALSE(combo("db_type")->isEnabled());
    EXPECT_FALSE(combo("db_fill_lod_unit")->isEnabled());
}

TEST_F(FrmEditItemTest, FillChecksItsFieldsInOrderThenFillsTheCheckedRows)
{
    searchCode("%");
    const struct {
        const char* field;
        const char* text;
        const char* warning;
    } refusals[] = {
        {"db_fill_type", "Grouping", "Please select item type from list "},
        {"db_fill_method", "Old method OLD01", "Please select method from list "},
        {"db_fill_staff", "Former", "Please select analyst from list "},
        {"db_fill_lod_unit", "kg", "Please select LOD unit from list "},
        {"db_fill_loq_unit", "kg", "Please select LOQ unit from list "},
        {"db_fill_uvalue_unit", "kg", "Please select UValue unit from list "},
        {"txt_fill_lod", "1.2.3", "Please enter valid LOD "},
        {"txt_fill_loq", "..", "Please enter valid LOQ "},
        {"txt_fill_uvalue", "1..", "Please enter valid U Value "},
    };
    // With the rows checked, an unchanged row 0 means the refusal held back the fill, not that
    // there was nothing to fill.
    find<QCheckBox>("chk_all")->setChecked(true);
    for (const auto& refusal : refusals) {
        QWidget* field = find<QWidget>(QString::fromLatin1(refusal.field));
        if (auto* list = qobject_cast<QComboBox*>(field))
            list->setEditText(QString::fromLatin1(refusal.text));
        else
            static_cast<QLineEdit*>(field)->setText(QString::fromLatin1(refusal.text));
        tool("cmd_fill")->click();
        EXPECT_EQ(prompter.lastText(), refusal.warning);
        // The focus of an editable combo box may sit in its inner line edit, a child of field.
        EXPECT_TRUE(focused() == field || (focused() && focused()->parentWidget() == field)) << refusal.field;
        EXPECT_FALSE(model()->isChanged(0)) << "a refused fill fills nothing";
        // Clear empties the bad field along with the check mark; without it the next round could
        // still be stopped by this field's warning.
        tool("cmd_clear")->click();
        EXPECT_FALSE(find<QCheckBox>("chk_all")->isChecked());
        find<QCheckBox>("chk_all")->setChecked(true);
    }

    // Empty fields change nothing and say nothing.
    prompter.clear();
    tool("cmd_fill")->click();
    EXPECT_TRUE(prompter.empty());
    EXPECT_TRUE(model()->changedRows().isEmpty());

    // Gives a known start: the two clicks below then leave rows 0 and 2 marked and row 1 unmarked.
    find<QCheckBox>("chk_all")->setChecked(false);
    clickCell(0, Grid::Mark);
    clickCell(2, Grid::Mark);
    box("txt_fill_lod")->setText("0.5");
    // Matched without regard to case; the cell takes the list's own spelling.
    combo("db_fill_method")->setEditText("metals met01");
    tool("cmd_fill")->click();
    EXPECT_EQ(column(Grid::Lod), QStringList({"0.5", "1", "0.5"}));
    EXPECT_EQ(column(Grid::Method), QStringList({"Metals MET01", "Pesticides PES01", "Metals MET01"}));
    EXPECT_EQ(model()->key(0, Grid::Method).toLongLong(), rows.metals)
        << "the id of the chosen entry goes with the cell";
}

TEST_F(FrmEditItemTest, SaveWritesTheChangedCellsOfTheCheckedRows)
{
    searchCode("%");
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.lastText(), "No record to save ");
    EXPECT_EQ(prompter.last().title, "information");

    // Acetic acid: LOD and unit emptied; Arsenic: its type emptied (not saved, named); Benzoic acid:
    // changed but not checked.
    model()->setCell(0, Grid::Lod, "");
    model()->setCell(0, Grid::LodUnit, "");
    model()->setCell(1, Grid::ItemType, "");
    model()->setCell(2, Grid::Loq, "5");
    clickCell(0, Grid::Mark);
    clickCell(1, Grid::Mark);
    // Of three changed rows one counts: A001 is changed and marked, A002 has lost its type and is
    // named instead, B001 is not marked.
    prompter.answerNext({widgets::MessageAnswer::No});
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.last().title, "Information");
    EXPECT_EQ(prompter.lastText(),
              "Are you sure you want to save  1 items \n\nNot saved, without a method, analyst or item type: A002");
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "mdl", acetic).toDouble(), 1) << "No writes nothing";
    EXPECT_TRUE(model()->isMarked(0));

    // Marks and edits survive the No, so the same save can be repeated and this time goes through.
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.lastText(), "Save successful                ");
    EXPECT_EQ(prompter.last().title, "Save Result");
    // An emptied number is stored as NULL, not as zero. The unit below is compared through
    // toString(), which gives an empty string for NULL as well.
    EXPECT_TRUE(rows.value("item_maintance", "mdl", acetic).isNull());
    EXPECT_EQ(rows.value("item_maintance", "mdlunit", acetic).toString(), "");
    EXPECT_EQ(rows.value("item_maintance", "item_type_id", arsenic).toLongLong(), rows.chemistry);
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "loq", benzoic).toDouble(), 2);
    // The search again: fresh and unchecked.
    EXPECT_EQ(column(Grid::Lod), QStringList({"", "1", "1"}));
    EXPECT_TRUE(model()->markedRows().isEmpty());
    // The unsaved edit of Benzoic acid is gone too, because the search reloads the grid from the
    // database.
    EXPECT_TRUE(model()->changedRows().isEmpty());
}

TEST_F(FrmEditItemTest, SaveNamesARowChangedByAnotherUser)
{
    searchCode("A%");
    find<QCheckBox>("chk_all")->setChecked(true);
    box("txt_fill_uvalue")->setText("4");
    tool("cmd_fill")->click();
    // Switching the option after the search does not change what SAVE writes.
    find<QRadioButton>("opt_group")->setChecked(true);
    // The second connection changes A002 after the search has read it, so the grid holds an
    // outdated row when SAVE runs. Acetic acid gets its 4, while Arsenic keeps the other user's 8.
    db::execute(*database().openAnotherConnection(),
                QStringLiteral("UPDATE item_maintance SET u_value = 8 WHERE id = %1").arg(arsenic));
    tool("cmd_save")->click();
    EXPECT_TRUE(std::any_of(prompter.boxes().cbegin(), prompter.boxes().cend(),
                            [](const widgets::MessageBoxRequest& box) { return box.text.contains("A002"); }));
    EXPECT_EQ(prompter.lastText(), "Save successful                ") << "the search again after the save stays quiet";
    // The pattern A% is still in its box but there are no groups, so the grid ends up empty. The
    // usual not-found message would have become the last text.
    EXPECT_EQ(model()->rowCount(), 0) << "the search again looks for groups now";
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "u_value", acetic).toDouble(), 4);
    EXPECT_DOUBLE_EQ(rows.value("item_maintance", "u_value", arsenic).toDouble(), 8);
}

TEST_F(FrmEditItemTest, EnterWalksTheEditableCellsOntoTheNextRow)
{
    searchCode("A%");
    grid()->setFocus();
    grid()->setCurrentIndex(model()->index(0, Grid::Description));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(currentColumn(), Grid::ItemType);
    EXPECT_FALSE(editor<QComboBox>("txtCell")) << "Enter on Description only moves";
    const struct {
        int column;
        const char* typed;
    } walk[] = {{Grid::ItemType, "microbiology"}, {Grid::Method, "Metals MET01"},
                {Grid::Analyst, "Somchai"},       {Grid::Lod, "0.5"},
                {Grid::LodUnit, "ppm"},           {Grid::Loq, "0.7"},
                {Grid::LoqUnit, "ppm"},           {Grid::UValue, "0.9"},
                {Grid::UValueUnit, "ppm"}};
    for (const auto& step : walk) {
        ASSERT_EQ(currentColumn(), step.column);
        // A cell takes two Enters: this one opens its editor, the one inside enterInEditor commits
        // the text and moves on. The column check above stops the test at the first cell that is
        // skipped.
        QTest::keyClick(grid(), Qt::Key_Return);
        enterInEditor(QString::fromLatin1(step.typed));
    }
    EXPECT_EQ(currentRow(), 1);
    // The next row is entered at Method, not at ItemType where editing began in row 0.
    EXPECT_EQ(currentColumn(), Grid::Method);
    EXPECT_EQ(model()->cell(0, Grid::ItemType), "Microbiology");
    EXPECT_EQ(model()->key(0, Grid::ItemType).toLongLong(), rows.micro);
    EXPECT_EQ(model()->cell(0, Grid::UValue), "0.9");
    EXPECT_EQ(model()->cell(0, Grid::UValueUnit), "ppm");
    EXPECT_TRUE(prompter.empty());

    // On the last row the walk stays.
    grid()->setCurrentIndex(model()->index(1, Grid::UValueUnit));
    // A% finds two rows, so row 1 is the last and there is no cell to go on to.
    QTest::keyClick(grid(), Qt::Key_Return);
    enterInEditor("mg/kg");
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(currentColumn(), Grid::UValueUnit);
}

TEST_F(FrmEditItemTest, EditorsRefuseWhatIsNotInTheirListOrNoNumber)
{
    searchCode("A%");
    // Enter on a method that is not in the list: the cell emptied, the current cell stays.
    clickCell(0, Grid::Method);
    enterInEditor("No such method");
    EXPECT_EQ(prompter.lastText(), "Please select item from list ");
    EXPECT_EQ(model()->cell(0, Grid::Method), "");
    // The id has to go with the text, or the cell would still carry a method it no longer shows.
    EXPECT_TRUE(model()->key(0, Grid::Method).isNull());
    EXPECT_EQ(currentColumn(), Grid::Method);

    // A unit not in the list: said when the editor is left, and that cell emptied.
    clickCell(0, Grid::LodUnit);
    enterInEditor("kg");
    EXPECT_EQ(prompter.lastText(), "Please select unit from list ");
    EXPECT_EQ(model()->cell(0, Grid::LodUnit), "");
    // Unlike the refused method, a refused unit does not hold the current cell: it has moved on
    // from LodUnit to Loq.
    EXPECT_EQ(currentColumn(), Grid::Loq);

    // A number editor left with no number.
    clickCell(0, Grid::Loq);
    QTest::keyClicks(editor<QLineEdit>("txtCell2"), "1.2.3");
    // A click on another cell takes the place of Enter here; leaving the editor is enough to
    // trigger the check.
    clickCell(1, Grid::Code);
    EXPECT_EQ(prompter.lastText(), "Invalid number ");
    EXPECT_EQ(model()->cell(0, Grid::Loq), "");

    // An inactive method left unchanged is not in the list either.
    db::execute(db(), "UPDATE item_maintance SET method_id = :m WHERE id = :id",
                {{":m", rows.oldMethod}, {":id", arsenic}});
    searchCode("A%");
    clickCell(1, Grid::Method);
    // Nothing is typed: opening the editor on the inactive method and leaving it is enough to
    // empty the cell.
    clickCell(0, Grid::Code);
    EXPECT_EQ(model()->cell(1, Grid::Method), "");
}

TEST_F(FrmEditItemTest, AnEditorCommitsToItsOwnCell)
{
    // Sixty more rows, C000 to C059, make the grid long enough to scroll row 1 out of view.
    for (int i = 0; i < 60; ++i)
        rows.item(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                  QStringLiteral("Copper %1").arg(i, 3, 10, QLatin1Char('0')));
    searchCode("%");
    // An edit, then a click elsewhere: the value lands in the edited cell.
    clickCell(0, Grid::Lod);
    // Typed without selecting first: the result 0.25 shows that the new text replaces the 1 that
    // was there.
    QTest::keyClicks(editor<QLineEdit>("txtCell2"), "0.25");
    clickCell(1, Grid::UValue);
    EXPECT_EQ(model()->cell(0, Grid::Lod), "0.25");
    EXPECT_EQ(model()->cell(1, Grid::UValue), "3");

    // Scrolling closes the editor into its own cell.
    auto* open = editor<QLineEdit>("txtCell2");
    ASSERT_TRUE(open);
    open->selectAll();
    QTest::keyClicks(open, "6");
    // Row 40 becomes current while the editor still belongs to row 1, so a commit to the current
    // cell would put the 6 into row 40.
    grid()->setCurrentIndex(model()->index(40, Grid::UValue));
    grid()->verticalScrollBar()->setValue(grid()->verticalScrollBar()->maximum());
    // The editor may close only after pending events have run, so the test waits for it before
    // reading the cells.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor<QLineEdit>("txtCell2"); }));
    EXPECT_EQ(model()->cell(1, Grid::UValue), "6");
    EXPECT_EQ(model()->cell(40, Grid::UValue), "3");
}

TEST_F(FrmEditItemTest, DoubleClicksSortUpThenDownWithMarksAndIds)
{
    // With Arsenic left at 1, the values 10, 1 and 9 tell the two orders apart: as text they would
    // sort 1, 10, 9.
    db::execute(db(), "UPDATE item_maintance SET mdl = 10 WHERE id = :id", {{":id", acetic}});
    db::execute(db(), "UPDATE item_maintance SET mdl = 9 WHERE id = :id", {{":id", benzoic}});
    searchCode("%");
    clickCell(0, Grid::Mark); // Acetic acid
    const auto sortOn = [&](int c) {
        const QModelIndex index = model()->index(0, c);
        // The single click comes first, as in a user's double click; on an editable column such as
        // Lod it opens an editor before the sort.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    };
    sortOn(Grid::Lod);
    EXPECT_EQ(column(Grid::Lod), QStringList({"1", "9", "10"})) << "numbers by value";
    EXPECT_EQ(column(Grid::Number), QStringList({"1", "2", "3"}));
    // Acetic acid was marked in row 0; with the largest value it now stands in row 2 and has taken
    // its mark and id along, while Number still runs from 1 to 3.
    EXPECT_EQ(model()->markedRows(), QList<int>({2}));
    EXPECT_EQ(model()->cell(2, Grid::Id), QString::number(acetic));
    prompter.clear();
    // The second sort turns the direction even though it is on another column, so the names come
    // out descending.
    sortOn(Grid::ItemName);
    EXPECT_EQ(column(Grid::ItemName), QStringList({"Benzoic acid", "Arsenic", "Acetic acid"}));
    EXPECT_EQ(model()->markedRows(), QList<int>({2}));
}

} // namespace pelmora::test
