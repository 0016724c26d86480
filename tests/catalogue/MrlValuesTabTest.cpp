/*
 * Works the value grid of the MANAGE MRL screen through mouse and key events, covering search,
 * cell editors, the fill bar, saving, closing and sorting. The fixture inserts its rows, opens the
 * screen and shows the tab, but the grid stays empty until a test calls search(). Typed text first
 * lives in a cell editor and reaches the model on Enter or when another cell is clicked; the save
 * button then writes changed rows to the database. Row numbers hold only until the next search or
 * sort.
 */
#include "MrlRows.h"

#include "catalogue/ui/MrlValueGrid.h"
#include "widgets/MarkedGridModel.h"

#include <QCheckBox>
#include <QTableView>
#include <QToolButton>

namespace Grid = pelmora::catalogue::ui::MrlValueGrid;

namespace pelmora::test {

namespace {

// Rice (THAILAND) holds Lead with a value row and Metals' Lead and Zinc without; Fruit (USA) holds
// Tin without.
class MrlValuesTabTest : public MrlRows {
protected:
    // The units have to exist before open(), so that they can be chosen from the list. Of the four
    // members only Lead on its own gets values, which leaves rows that a save must insert.
    MrlValuesTabTest()
    {
        for (const char* unit : {"mg/kg", "ppm"})
            db::insertReturningId(db(), "unit", {{"code", QString::fromLatin1(unit).left(5)}, {"name", unit}});
        rice = addMatrix("Rice", 1);
        addMember(rice, lead);
        addGroupMember(rice, metals, lead);
        addGroupMember(rice, metals, zinc);
        addValue(rice, lead, 0.5, 3);
        fruit = addMatrix("Fruit", 2);
        addMember(fruit, tin);
        open();
        showTabOf("fg");
    }
    QTableView* grid() { return find<QTableView>("fg"); }
    widgets::MarkedGridModel* model() { return qobject_cast<widgets::MarkedGridModel*>(grid()->model()); }
    QToolButton* tool(const char* name) { return find<QToolButton>(QString::fromLatin1(name)); }
    void search() { tool("cmd_search")->click(); }
    // Scrolls first because visualRect() gives a position relative to the viewport, and a click
    // outside it would miss the cell.
    void clickCell(int row, int column)
    {
        const QModelIndex index = model()->index(row, column);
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
    // One column kind uses one editor: the unit a list, the numbers txtCell2, the flags txtCell3.
    // Null means that no editor is open, which a test also uses as a check.
    QLineEdit* openBox()
    {
        if (auto* list = editor<QComboBox>("txtCell"))
            return list->lineEdit();
        if (auto* number = editor<QLineEdit>("txtCell2"))
            return number;
        return editor<QLineEdit>("txtCell3");
    }
    // Empties the open editor and types into it.
    QString typeInto(const QString& keys)
    {
        // Keys go through the editor's input checks, so the returned text shows what was accepted:
        // "1.2" comes back as "12" for a whole number. Passing an empty string just clears the
        // box.
        QLineEdit* box = openBox();
        if (!box)
            return QStringLiteral("<no editor>");
        box->clear();
        QTest::keyClicks(box, keys);
        return box->text();
    }
    void enter() { QTest::keyClick(openBox(), Qt::Key_Return); }
    QString cell(int row, int column) { return model()->cell(row, column); }
    // Lead occurs twice, so the group id, as text, tells the rows apart; an empty one stands for
    // the single member.
    int rowOf(const QString& item, const QString& group = {})
    {
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (cell(row, Grid::Item).startsWith(item) && cell(row, Grid::GroupId) == group)
                return row;
        }
        ADD_FAILURE() << item.toStdString();
        return -1;
    }

    qint64 rice = 0, fruit = 0;
};

} // namespace

TEST_F(MrlValuesTabTest, TheSearchFillsTheGridOrSaysWhy)
{
    EXPECT_FALSE(tool("cmd_save")->isEnabled());
    combo("db_Matrix")->setEditText("Nothing");
    search();
    EXPECT_EQ(prompter.last().title, "Search Result ");
    EXPECT_EQ(prompter.lastText(), " Search item not found  ");
    EXPECT_FALSE(tool("cmd_fill")->isEnabled());

    combo("db_Matrix")->setEditText("");
    search();
    ASSERT_EQ(model()->rowCount(), 4);
    EXPECT_EQ(model()->columnCount(), 25);
    EXPECT_EQ(listed("fg", Grid::Item),
              QStringList({"Lead --> Total lead", "Lead --> Total lead", "Tin --> ...", "Zinc --> ..."}));
    EXPECT_TRUE(tool("cmd_save")->isEnabled());
    EXPECT_TRUE(grid()->isColumnHidden(Grid::ItemValueId));
    EXPECT_EQ(cell(rowOf("Lead", ""), Grid::Mrl), "0.5");
    EXPECT_EQ(cell(rowOf("Zinc", QString::number(metals)), Grid::ApplyMrl), "N");

    find<QCheckBox>("chk_all")->setChecked(true);
    EXPECT_EQ(model()->markedRows().size(), 4);

    // Adds a second Rice, this time for the USA. The matrix list still holds two names, Fruit and
    // Rice, but searching for Rice now gives three rows of THAILAND and one of the USA.
    addMember(addMatrix("Rice", 2), zinc);
    showTabOf("dgmtx");
    showTabOf("fg");
    EXPECT_EQ(combo("db_Matrix")->count(), 2) << "read again at the tab's choice; a name of two countries once";
    combo("db_Matrix")->setEditText("Rice");
    search();
    EXPECT_EQ(listed("fg", Grid::Country), QStringList({"THAILAND", "THAILAND", "THAILAND", "USA"}));
    showTabOf("dgmtx");
    showTabOf("fg");
    EXPECT_EQ(model()->rowCount(), 0) << "choosing the tab empties the grid";
    EXPECT_TRUE(tool("cmd_save")->isEnabled()) << "the buttons stay";
}

TEST_F(MrlValuesTabTest, EditorsTakeOnlyWhatTheirColumnTakes)
{
    search();
    // A row number that hides the fixture's item id of the same name.
    const int lead = rowOf("Lead", "");
    clickCell(lead, Grid::Mrl);
    EXPECT_EQ(typeInto("1.5./"), "1.5") << "a second point and a slash refused";
    EXPECT_EQ(typeInto("."), ".") << "a lone point passes";
    clickCell(lead, Grid::Detected);
    // The click has already moved to Detected, so the text must go to the cell the editor was
    // opened on. The lone point is accepted at this stage; the store's number check refuses it
    // later.
    EXPECT_EQ(cell(lead, Grid::Mrl), ".") << "left by a click: written to its own cell";
    EXPECT_EQ(typeInto("1.2"), "12");
    clickCell(lead, Grid::ApplyMrl);
    EXPECT_EQ(typeInto("x"), "");
    EXPECT_EQ(typeInto("y"), "y");
    clickCell(lead, Grid::HqLoq);
    EXPECT_EQ(cell(lead, Grid::ApplyMrl), "y");
    typeInto("   ");
    clickCell(lead, Grid::Item);
    EXPECT_EQ(cell(lead, Grid::HqLoq), "") << "blanks left by a click";
}

// Rows 0 and 1 are Lead alone and Lead in Metals, the second without values. Enter walks the
// editable columns from MRL to 1/2 MRL and then on to the next row's MRL.
TEST_F(MrlValuesTabTest, EnterWritesAndOpensTheNextCellsEditor)
{
    search();
    clickCell(0, Grid::HalfMrl);
    typeInto("Y");
    enter();
    EXPECT_EQ(cell(0, Grid::HalfMrl), "Y");
    EXPECT_EQ(grid()->currentIndex(), model()->index(1, Grid::Mrl));
    ASSERT_TRUE(editor<QLineEdit>("txtCell2")) << "the next row's MRL opens its own editor";
    EXPECT_EQ(editor<QLineEdit>("txtCell2")->text(), cell(1, Grid::Mrl));
    typeInto("7");
    enter();
    EXPECT_EQ(cell(1, Grid::Mrl), "7");
    EXPECT_EQ(grid()->currentIndex().column(), Grid::HqLoq);
    // Nothing was typed into HQ/LOQ, and Enter still moves on; an empty number is accepted where
    // an empty unit is not.
    enter();
    ASSERT_TRUE(editor<QComboBox>("txtCell")) << "then the unit list";

    typeInto("kg");
    enter();
    EXPECT_EQ(prompter.lastText(), "Please select unit from list ");
    EXPECT_EQ(cell(1, Grid::Unit), "");
    ASSERT_TRUE(editor<QComboBox>("txtCell")) << "open again on the same cell";
    EXPECT_EQ(grid()->currentIndex().column(), Grid::Unit);
    typeInto("");
    enter();
    EXPECT_EQ(prompter.boxes().size(), 2) << "an empty unit is refused on Enter too";
    // The unit is matched regardless of case, and the cell takes the list's spelling, "ppm".
    typeInto("PPM");
    enter();
    EXPECT_EQ(cell(1, Grid::Unit), "ppm");
    EXPECT_EQ(grid()->currentIndex().column(), Grid::Detected);
    ASSERT_TRUE(editor<QLineEdit>("txtCell2"));

    // Leaving by a click follows other rules than Enter: an unknown unit is reported but the old
    // one stays and the editor does not hold the user, and an empty unit is accepted and clears
    // the cell.
    clickCell(1, Grid::Unit);
    typeInto("kg");
    clickCell(0, Grid::Item);
    EXPECT_EQ(prompter.lastText(), "Please select unit1 from list ");
    EXPECT_EQ(cell(1, Grid::Unit), "ppm") << "leaving keeps the cell";
    prompter.clear();
    clickCell(1, Grid::Unit);
    typeInto("");
    clickCell(0, Grid::Item);
    EXPECT_EQ(cell(1, Grid::Unit), "") << "emptied and left: the cell emptied";
    EXPECT_TRUE(prompter.empty());

    // No row follows the last one, so Enter writes the value, closes the editor and keeps the
    // position.
    const int last = model()->rowCount() - 1;
    clickCell(last, Grid::HalfMrl);
    typeInto("n");
    enter();
    EXPECT_EQ(cell(last, Grid::HalfMrl), "n");
    EXPECT_EQ(grid()->currentIndex(), model()->index(last, Grid::HalfMrl)) << "the last row stays";
    EXPECT_FALSE(openBox());

    grid()->setFocus();
    grid()->setCurrentIndex(model()->index(0, Grid::Item));
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->currentIndex().column(), Grid::Item + 1) << "Enter on a column without an editor moves right";
}

TEST_F(MrlValuesTabTest, FillAndClearChangeTheTickedRowsOnly)
{
    // Must happen before the search, which reads the item's own unit into the grid.
    db::execute(db(), "UPDATE item_maintance SET mdlunit = NULL WHERE id = :id", {{":id", zinc}});
    search();
    const int lead = rowOf("Lead", ""), zincRow = rowOf("Zinc", QString::number(metals)), tinRow = rowOf("Tin");
    // No row is ticked yet, but the unit is checked first, so the message is about the unit.
    combo("db_unit")->setEditText("kg");
    tool("cmd_fill")->click();
    EXPECT_EQ(prompter.lastText(), "Please select unit from list ");
    EXPECT_TRUE(combo("db_unit")->hasFocus());

    clickCell(lead, Grid::Mark);
    clickCell(zincRow, Grid::Mark);
    // "[default]" takes the unit of each item: mg/kg for Lead and nothing for Zinc. In txt_mrl the
    // letter is refused while both points pass, giving "2..5".
    combo("db_unit")->setEditText("[default]");
    QTest::keyClicks(find<QLineEdit>("txt_mrl"), "2..5x");
    find<QCheckBox>("chk_mrl")->setChecked(true);
    tool("cmd_fill")->click();
    EXPECT_EQ(cell(lead, Grid::Mrl), "2..5") << "the fill bar takes several points";
    EXPECT_EQ(cell(lead, Grid::Unit), "mg/kg") << "the item's own unit";
    EXPECT_EQ(cell(zincRow, Grid::Unit), "") << "an item without one";
    EXPECT_EQ(cell(lead, Grid::HqLoq), "0.01") << "an empty box fills nothing";
    EXPECT_EQ(cell(zincRow, Grid::ApplyMrl), "Y");
    EXPECT_EQ(cell(zincRow, Grid::ApplyDetection), "N");
    EXPECT_EQ(cell(tinRow, Grid::Mrl), "") << "unticked rows stay";
    EXPECT_TRUE(model()->markedRows().isEmpty());

    // The fill has removed the ticks, so Lead must be ticked again before clearing; Zinc is
    // unticked now and keeps its filled values.
    clickCell(lead, Grid::Mark);
    tool("cmd_clear")->click();
    EXPECT_EQ(cell(lead, Grid::Mrl), "");
    EXPECT_EQ(cell(lead, Grid::Unit), "");
    EXPECT_EQ(cell(lead, Grid::ApplyMrl), "N");
    EXPECT_EQ(cell(zincRow, Grid::ApplyMrl), "Y");

    // Clearing has emptied Lead's bad number, so Zinc's "2..5" is the one that stops the save. The
    // grid moves to that cell and no value row is written.
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.lastText(), "2..5 is invalid format number ");
    EXPECT_EQ(grid()->currentIndex(), model()->index(zincRow, Grid::Mrl));
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_group_values"), 0);
}

TEST_F(MrlValuesTabTest, SaveWritesTheChangedRowsAndSearchesAgain)
{
    search();
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.last().title, "information");
    EXPECT_EQ(prompter.lastText(), "No record to save ");

    const int zincRow = rowOf("Zinc", QString::number(metals));
    clickCell(zincRow, Grid::Mrl);
    typeInto("0.3");
    // Closes the editor, so that 0.3 is in the model before the save looks for changes.
    clickCell(zincRow, Grid::Item);
    tool("cmd_save")->click();
    EXPECT_EQ(prompter.last().title, "Save Result");
    EXPECT_EQ(prompter.lastText(), "Save successful                ");
    EXPECT_EQ(count("SELECT count(*) FROM matrix_mrl_item_group_values"), 1);
    // The row is looked up afresh because the save has refilled the grid. Its value id, empty
    // before, now shows the inserted row.
    EXPECT_FALSE(cell(rowOf("Zinc", QString::number(metals)), Grid::GroupValueId).isEmpty()) << "searched again";
    EXPECT_TRUE(form->close()) << "nothing unsaved: closes without a question";
    EXPECT_EQ(prompter.lastText(), "Save successful                ");
}

TEST_F(MrlValuesTabTest, ClosingWithUnsavedValuesAsks)
{
    search();
    clickCell(0, Grid::Mrl);
    typeInto("4");
    // Moves the typed value into the grid, which is what makes it unsaved. Answering No keeps the
    // form open.
    clickCell(0, Grid::Item);
    prompter.answerNext({widgets::MessageAnswer::No});
    EXPECT_FALSE(form->close());
    EXPECT_EQ(prompter.last().title, "Confirm");
}

TEST_F(MrlValuesTabTest, DoubleClicksSortUpThenDown)
{
    search();
    // The single click comes first because Qt's item views accept a double click only on the index
    // pressed before it. Row 0 is looked up at each call, since sorting changes what it holds.
    const auto sortOn = [&](int c) {
        const QModelIndex index = model()->index(0, c);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    };
    sortOn(Grid::Matrix);
    EXPECT_EQ(listed("fg", Grid::Matrix), QStringList({"Fruit", "Rice", "Rice", "Rice"}));
    sortOn(Grid::Matrix);
    EXPECT_EQ(listed("fg", Grid::Matrix), QStringList({"Rice", "Rice", "Rice", "Fruit"}));
    EXPECT_EQ(listed("fg", Grid::Number), QStringList({"1", "2", "3", "4"}));
    // The third sort is on a new column and still goes up, since the direction alternates from one
    // double click to the next: up, down, up.
    sortOn(Grid::Item);
    EXPECT_EQ(listed("fg", Grid::Item).first(), "Lead --> Total lead")
        << "ascending, then in turn, whatever the column";
}

} // namespace pelmora::test
