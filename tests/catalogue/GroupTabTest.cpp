/*
 * Works the Grouping tab through its widgets, with three items and the group Metals (Lead and
 * Zinc) stored before the form opens. Items move between the candidate list and the member list by
 * button or by drop. These moves change only the screen until cmd_gim_save writes the members to
 * the grouping table. The tests compare the lists, their count labels and the prompts with what
 * the database holds afterwards.
 */
#include "CatalogueRows.h"
#include "support/ViewerWatch.h"

#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>

namespace pelmora::test {

namespace {

class GroupTabTest : public CatalogueRows {
protected:
    // The rows must be saved before open(), since the load fills the lists from them. The order of
    // saving also fixes the codes the tests expect: Lead 0001, Zinc 0003 and Tin 0005.
    GroupTabTest()
    {
        lead = savedItem(item("Lead", chemId));
        zinc = savedItem(item("Zinc", chemId));
        tin = savedItem(item("Tin", chemId));
        metals = savedGroup(group("Metals", {lead, zinc}, "500"));
        open();
        showTabOf("dggi_mantance");
    }

    QListWidget* candidates() { return find<QListWidget>("Lstitem"); }
    QListWidget* members() { return find<QListWidget>("Lstitemgroup"); }
    // Keeps the order of the rows, so comparing the result also checks how a list is sorted.
    QStringList entries(QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    void choose(QListWidget* list, const QString& entry)
    {
        // Whatever was selected earlier would otherwise move along with the entry.
        list->clearSelection();
        QListWidgetItem* found = list->findItems(entry, Qt::MatchExactly).value(0);
        // Ends only this helper when the entry is missing; the calling test goes on and is marked
        // as failed.
        ASSERT_NE(found, nullptr) << entry.toStdString();
        list->setCurrentItem(found);
        found->setSelected(true);
    }
    // A drag of the current entry of the list named by from that enters a list and is dropped there.
    void drop(QListWidget* on, const QString& from)
    {
        QMimeData mime;
        // The data names the list the drag came from, which lets the receiving list tell its own
        // entries from those of the other.
        mime.setData("application/x-pelmora-member-list", from.toUtf8());
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Item views take drag events on their viewport, so both events go there and not to the
        // list itself. The enter event comes first, as in a real drag.
        QApplication::sendEvent(on->viewport(), &enter);
        QDropEvent event(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on->viewport(), &event);
    }
    QString label(const QString& name) { return find<QLabel>(name)->text(); }

    qint64 lead = 0;
    qint64 zinc = 0;
    qint64 tin = 0;
    qint64 metals = 0;
};

} // namespace

TEST_F(GroupTabTest, TheOpeningListsTheActiveGroupsAndEveryActiveItem)
{
    EXPECT_EQ(listed("dggi_mantance", 1), QStringList({"Metals"}));
    EXPECT_EQ(label("lbl_gim_groupcount"), " Total : 1");
    // Sorted by name, not by code or time of saving: Tin stands before Zinc although its code is
    // higher.
    EXPECT_EQ(entries(candidates()), QStringList({"Lead CHEM01-0001", "Tin CHEM01-0005", "Zinc CHEM01-0003"}));
    EXPECT_EQ(label("lbl_item_count"), " Total : 3 Items ");
    EXPECT_TRUE(members()->count() == 0);
    EXPECT_TRUE(prompter.empty());
}

TEST_F(GroupTabTest, ARowShowsTheGroupItsMembersAndTheOtherItems)
{
    // Changed behind the form's back, so that a stored member is no longer active when its group
    // is shown. It must stay in the member list, marked with ###, and not vanish from the group.
    db::execute(db(), "UPDATE item_maintance SET active = 'N' WHERE id = :id", {{":id", zinc}});
    db::execute(db(), "UPDATE group_item_maintance SET mdl = 0.5, loq = 2, u_value = 0.5 WHERE id = :id",
                {{":id", metals}});
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    EXPECT_EQ(box("txt_gim_name")->text(), "Metals");
    EXPECT_EQ(find<QLabel>("lbl_gim_code")->text(), "LT-GRP0001");
    // LOD and LOQ drop a leading zero and keep a bare point, so 0.5 reads ".5" and 2 reads "2.",
    // while the U value 0.5 keeps its zero.
    EXPECT_EQ(box("txt_gim_mdl")->text(), ".5");
    EXPECT_EQ(box("txt_gim_loq")->text(), "2.");
    EXPECT_EQ(box("txt_gim_Uvalue")->text(), "0.5");
    EXPECT_EQ(entries(members()), QStringList({"Lead CHEM01-0001", "### Zinc CHEM01-0003 ###"}));
    EXPECT_EQ(label("lblitemgroup"), "Total : 2 Items");
    EXPECT_EQ(entries(candidates()), QStringList({"Tin CHEM01-0005"}));

    // The item detail of a member; of a candidate also the method box's tooltip.
    QListWidgetItem* zincEntry = members()->item(1);
    members()->setCurrentItem(zincEntry);
    // Making an entry current is not a click, so the signal is sent by hand.
    emit members()->itemClicked(zincEntry);
    EXPECT_EQ(box("txt_gitem_name")->text(), "Zinc");
    EXPECT_EQ(box("txt_gitem_uvalue")->text(), "PES01");
    EXPECT_EQ(box("txt_gitem_method")->toolTip(), "");
    EXPECT_EQ(members()->toolTip(), "### Zinc CHEM01-0003 ###");
    // The candidate is clicked after the member because it fills the tooltip, which the check
    // above expects to be empty.
    emit candidates()->itemClicked(candidates()->item(0));
    EXPECT_EQ(box("txt_gitem_code")->text(), "CHEM01-0005");
    EXPECT_EQ(box("txt_gitem_method")->toolTip(), "Pesticides");

    // An inactive member is stored like an active one.
    click("cmd_gim_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // Lead and the inactive Zinc: saving the group unchanged loses neither.
    EXPECT_EQ(count("SELECT count(*) FROM grouping"), 2);
}

TEST_F(GroupTabTest, MovesKeepCountsAndTheNetChangeWhichDecidesTheStamp)
{
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    choose(candidates(), "Tin CHEM01-0005");
    click("cmd_group_add");
    // An entry that is moved in goes to the end of the list and is not sorted in.
    EXPECT_EQ(entries(members()), QStringList({"Lead CHEM01-0001", "Zinc CHEM01-0003", "Tin CHEM01-0005"}));
    EXPECT_EQ(label("lblitemgroup"), "Total : 3 Items");
    EXPECT_EQ(label("lbl_item_count"), " Total : 0 Items ");

    choose(members(), "Tin CHEM01-0005");
    click("cmd_group_move");
    EXPECT_EQ(entries(candidates()), QStringList({"Tin CHEM01-0005"}));
    // Storing Metals in the constructor stamped the date, so it is cleared before the save under
    // test.
    clearPriceDate();
    click("cmd_gim_save");
    EXPECT_FALSE(priceDateStamped()) << "moved in and out again: no change";

    // Sends all the members back to the candidates at once, where they are sorted in by name.
    click("Command1");
    EXPECT_EQ(label("lblitemgroup"), "Total : 0 Items");
    EXPECT_EQ(entries(candidates()), QStringList({"Lead CHEM01-0001", "Tin CHEM01-0005", "Zinc CHEM01-0003"}));
    // A group without members is refused. The candidates stay listed and receive the focus, so the
    // user can choose from them directly.
    click("cmd_gim_save");
    EXPECT_EQ(entries(candidates()), QStringList({"Lead CHEM01-0001", "Tin CHEM01-0005", "Zinc CHEM01-0003"}));
    EXPECT_EQ(prompter.last().title, "Warning ");
    EXPECT_EQ(prompter.lastText(), " Please select item ");
    EXPECT_EQ(focused(), candidates());

    choose(candidates(), "Zinc CHEM01-0003");
    drop(members(), "Lstitem");
    choose(members(), "Zinc CHEM01-0003");
    // The drag names the member list as its own source, so the entry must be neither doubled nor
    // moved.
    drop(members(), "Lstitemgroup");
    EXPECT_EQ(entries(members()), QStringList({"Zinc CHEM01-0003"})) << "a drop on its own list does nothing";
    EXPECT_EQ(label("lblitemgroup"), "Total : 1 Items");
    click("cmd_gim_save");
    // The date was last cleared before the save that changed nothing, and the save without members
    // was refused, so this stamp comes from the latest save.
    EXPECT_TRUE(priceDateStamped()) << "Lead left the group";
    EXPECT_EQ(count("SELECT count(*) FROM grouping"), 1);
}

TEST_F(GroupTabTest, CopyNeedsANewNameAndThenMakesASecondGroupWithTheSameMembers)
{
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    click("cmd_gim_copy");
    EXPECT_EQ(prompter.last().title, "information");
    EXPECT_EQ(prompter.lastText(), "Copy  Completed    ");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    EXPECT_EQ(focused()->objectName(), "txt_gim_name");
    // The empty code shows that the boxes no longer stand for the stored group. The next save
    // therefore makes a new group and fails as long as the name is still "Metals".
    EXPECT_EQ(find<QLabel>("lbl_gim_code")->text(), "");

    click("cmd_gim_save");
    EXPECT_EQ(prompter.lastText(), "name already existed    ");
    type("txt_gim_name", "Metals II");
    click("cmd_gim_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(find<QLabel>("lbl_gim_code")->text(), "LT-GRP0002");
    // Two groups with two members each: the copy has its own rows and takes none from the first
    // group.
    EXPECT_EQ(count("SELECT count(*) FROM grouping"), 4);
    EXPECT_EQ(box("txt_gim_name")->text(), "Metals II") << "the boxes keep what was saved";
}

TEST_F(GroupTabTest, NewKeepsTheMembersAndTheMemberSearchLeavesThemOut)
{
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    type("txt_gserach_code", "CHEM01%");
    click("cmd_gim_new");
    EXPECT_EQ(box("txt_gserach_code")->text(), "");
    EXPECT_EQ(entries(members()), QStringList({"Lead CHEM01-0001", "Zinc CHEM01-0003"}));
    EXPECT_FALSE(button("cmd_gim_delete")->isEnabled());

    // The code is matched without regard to case, and % stands for any rest. Lead and Zinc match
    // too but are already members, so only Tin is left.
    type("txt_gserach_code", "chem01%");
    QTest::keyClick(box("txt_gserach_code"), Qt::Key_Return);
    EXPECT_EQ(entries(candidates()), QStringList({"Tin CHEM01-0005"}));
    // Without % the whole code has to match, and no item has the code "CHEM01".
    type("txt_gserach_code", "CHEM01");
    QTest::keyClick(box("txt_gserach_code"), Qt::Key_Return);
    EXPECT_EQ(label("lbl_item_count"), " Total : 0 Items ");
}

TEST_F(GroupTabTest, DeleteOfTheOnlyRowClearsTheTabAndListsEveryGroup)
{
    // A quotation line that names the group is enough to block its deletion.
    refer(Reference::QuotationLine, lead, metals);
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    click("cmd_gim_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");

    const qint64 spare = savedGroup(group("Spare", {tin}));
    db::execute(db(), "UPDATE group_item_maintance SET active = 'N' WHERE id = :id", {{":id", spare}});
    // Empties the boxes first, so that the search below goes by the status Inactive alone and
    // finds just Spare.
    click("cmd_gim_new");
    combo("cbo_gim_active")->setCurrentText("Inactive");
    click("cmd_gim_search");
    chooseRow("dggi_mantance", 0);
    click("cmd_gim_delete");
    // After the only listed row is gone the status no longer filters, since Metals is active and
    // still appears.
    EXPECT_EQ(listed("dggi_mantance", 1), QStringList({"Metals"})) << "every group";
    EXPECT_EQ(box("txt_gim_name")->text(), "");
    EXPECT_FALSE(button("cmd_gim_delete")->isEnabled());
}

TEST_F(GroupTabTest, ReportSearchesFirstAndPrintsTheListedGroups)
{
    savedGroup(group("Spare", {tin}));
    type("txt_gim_name", "Spare");
    // The name was typed but not searched, so the report has to run the search itself before it
    // prints.
    click("cmd_gim_report");
    EXPECT_EQ(listed("dggi_mantance", 1), QStringList({"Spare"}));
    QList<reporting::ui::frmReportViewer*> shown = viewers();
    ASSERT_EQ(shown.size(), 1);
    // The text is read only once the report is complete; read earlier, it could lack rows.
    pelmora::test::WaitUntilWhole(*shown.first());
    const QString printed = shown.first()->report().text();
    // The text was taken out before this, because the report goes away with its viewer.
    delete shown.first();
    EXPECT_TRUE(printed.contains("Spare") && !printed.contains("Metals")) << printed.toStdString();
}

} // namespace pelmora::test
