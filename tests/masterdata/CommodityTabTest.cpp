/*
 * Works the commodity tab through its widgets and then checks the commodity table and the tables
 * that refer to it. SetUp adds a unit and an expired commodity before the screen opens, enter()
 * fills in a record, and stored() and count() read back what the database kept. The tests cover
 * the lists after a load and after NEW, the checks made by a save, expiry, the replacement of one
 * commodity by another, the undoing of a failed save, deletion and the printed listing. Messages
 * are compared to the letter, trailing blanks included.
 */
#include "SampleScreen.h"

#include "db/Query.h"
#include "masterdata/CommodityTable.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"
#include "support/WorkflowJobs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace pelmora::test {

namespace {

// Besides RIC Rice: the unit kg, and OLD, an inactive commodity that expired long ago.
class CommodityTabTest : public SampleScreen {
protected:
    // The rows go in before open(), so the first load sees them. A commodity that a test inserts
    // later shows only after a search, NEW or a second open().
    void SetUp() override
    {
        db::insertReturningId(db(), "unit", {{"code", "KG"}, {"name", "kg"}});
        oldId = db::insertReturningId(db(), "commodity",
                                      {{"bkk_code", "OLD"},
                                       {"jp_code", "J-OLD"},
                                       {"name", "Old rice"},
                                       {"active", "N"},
                                       {"expiration_date", QDate(2015, 1, 31)}});
        open();
    }

    // The combos get their text typed in, so values missing from their lists, such as "ton" or
    // "Activ", can be tried. An empty expiry leaves the date box untouched, and a date typed
    // earlier stays until something like NEW clears it.
    void enter(const QString& bkk, const QString& jp, const QString& name, const QString& unit = {},
               const QString& expiry = {}, const QString& reference = {},
               const QString& status = QStringLiteral("Active"))
    {
        type("txt_com_bkkcode", bkk);
        type("txt_com_jpcode", jp);
        type("txt_com_name", name);
        combo("cbo_com_active")->setEditText(status);
        combo("db_com_unit")->setEditText(unit);
        if (!expiry.isEmpty())
            type("msk_com_exp", expiry);
        combo("db_com_commodity")->setEditText(reference);
    }
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand. The status must be in the list, because findText gives -1 otherwise and the
    // box would lose its choice.
    void pickStatus(const QString& status)
    {
        auto* box = combo("cbo_com_active");
        box->setCurrentIndex(box->findText(status));
        emit box->activated(box->currentIndex());
    }
    // The codes come in the order of the grid, so an index in this list is also the row number for
    // chooseRow.
    QStringList codes() { return listed("dgcommodity", 1); }
    QStringList entries(const QString& name)
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    // Gives jp code, unit, expiry, reference and active at indexes 0 to 4, or an empty list when
    // no row has the code. On an empty list value(4) yields an invalid QVariant, whereas [] needs
    // the size asserted first.
    QVariantList stored(const QString& bkk)
    {
        db::Query q(
            db(),
            "SELECT jp_code, unit_id, expiration_date, ref_commodity_id, active FROM commodity WHERE bkk_code = :bkk");
        q.bind(":bkk", bkk).exec();
        if (!q.next())
            return {};
        return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    }
    // The statement must hold :id and return a single number.
    qint64 count(const QString& sql, qint64 id)
    {
        db::Query q(db(), sql);
        return q.bind(":id", id).scalar()->toLongLong();
    }

    qint64 oldId = 0;
};

} // namespace

TEST_F(CommodityTabTest, TheLoadListsActiveCommoditiesAndOffersExpiredOnesAsReferences)
{
    // OLD is missing here because it is inactive, yet it is offered as a reference below because
    // its expiry has passed. RIC is the other way round.
    EXPECT_EQ(codes(), QStringList({"N/A", "RIC"}));
    EXPECT_EQ(find<QLabel>("lbl_com_count")->text(), " Total : 2");
    EXPECT_EQ(entries("db_com_unit"), QStringList({"", "kg"}));
    EXPECT_EQ(entries("db_com_commodity"), QStringList({"", "OLD Old rice"})) << "expired or expiring within a month";
    EXPECT_EQ(box("msk_com_exp")->displayText(), "__-__-____");

    chooseRow("dgcommodity", 1);
    EXPECT_EQ(box("txt_com_bkkcode")->text(), "") << "rows fill nothing until a handler switches the lists on";
}

TEST_F(CommodityTabTest, SavesAreCheckedInTheScreensOrderAndStoreNullsForEmptyChoices)
{
    struct Case {
        const char* bkk;
        const char* jp;
        const char* name;
        const char* unit;
        const char* expiry;
        const char* reference;
        const char* status;
        const char* message;
    };
    // The first ten cases break one rule each and are refused. The eleventh is saved, and only
    // that makes the twelfth a duplicate, so these two must stay in this order. The cases "ric",
    // "j-old" and "Bkk-1" show that codes are compared without regard to capitals.
    const Case cases[] = {
        {" ", "J1", "Rice one", "", "", "", "Active", "Please enter bkk code"},
        {"ric", "J1", "Rice one", "", "", "", "Active", "Bkk code already existed    "},
        {"bkk-1", "", "Rice one", "", "", "", "Active", "Please enter jp code"},
        {"bkk-1", "j-old", "Rice one", "", "", "", "Active", "Jp code already existed    "},
        {"bkk-1", "J1", "", "", "", "", "Active", "Please enter name"},
        {"bkk-1", "J1", "Rice one", "ton", "", "", "Active", "Invalid unit     "},
        {"bkk-1", "J1", "Rice one", "", "", "RIC Rice", "Active", "Invalid reference     "},
        {"bkk-1", "J1", "Rice one", "", "", "", "Activ", "Please select active"},
        {"bkk-1", "J1", "Rice one", "", "31022016", "", "Active", "31-02-2016 is invalid format date "},
        {"bkk-1", "J1", "Rice one", "", "12", "", "Active", "12-__-____ is invalid format date "},
        {"bkk-1", "j1", "Rice one", "", "", "", "Active", "Saved Completely     "},
        {"Bkk-1", "J2", "Rice one", "", "", "", "Active", "Bkk code already existed    "},
    };
    for (const Case& c : cases) {
        click("cmd_com_new");
        enter(c.bkk, c.jp, c.name, c.unit, c.expiry, c.reference, c.status);
        // Cleared right before SAVE, so that lastText() can only be the answer to this case.
        prompter.clear();
        click("cmd_com_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.message;
    }
    // Typed as bkk-1 and j1, the codes are stored in capitals.
    const QVariantList row = stored("BKK-1");
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0].toString(), "J1");
    EXPECT_TRUE(row[1].isNull() && row[2].isNull() && row[3].isNull()) << "no unit, expiry or reference";
    // The row with id 0 is left out, so RIC, OLD and BKK-1 make three; a refused case that had
    // stored something would raise the number.
    EXPECT_EQ(count("SELECT count(*) FROM commodity WHERE id <> :id", 0), 3) << "one commodity saved";

    // Saved unchanged, the commodity keeps its NULL expiry; the focus stays where it was.
    click("cmd_com_new");
    // After NEW a chosen row fills the boxes. The save that follows succeeds although BKK-1 is in
    // the table already, so a record does not count as its own duplicate.
    chooseRow("dgcommodity", codes().indexOf("BKK-1"));
    EXPECT_EQ(box("msk_com_exp")->displayText(), "__-__-____");
    button("cmd_com_save")->setFocus();
    click("cmd_com_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_TRUE(stored("BKK-1").value(2).isNull());
    EXPECT_EQ(focused(), button("cmd_com_save"));
}

TEST_F(CommodityTabTest, ACommoditySavedWithAPastExpiryEndsInactiveAndLeavesTheList)
{
    // The date is typed as digits only, day first, as 31022016 becomes 31-02-2016 in the cases
    // above. The status goes in as Active, the default of enter(), so the N found below is the
    // work of the save.
    enter("PAST", "JP-PAST", "Past rice", "kg", "01012020");
    click("cmd_com_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    const QVariantList row = stored("PAST");
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[4].toString(), "N") << "expired by the save";
    EXPECT_FALSE(row[1].isNull());
    // PAST is gone without a new search, so the save itself has refreshed the grid.
    EXPECT_EQ(codes(), QStringList({"N/A", "RIC"}));
}

TEST_F(CommodityTabTest, ACommodityThatReplacesAnotherTakesOverItsUsesAndLeavesItsRow)
{
    WorkflowJobs jobs(db());
    const qint64 line = jobs.addItemLine(jobs.addJob("57-00001"), "57-00001", "SE");
    // Each row of these three tables, and one job line after them, is pointed at OLD, so that
    // every table has something to move. The table name goes in through %1 because names cannot be
    // bound.
    for (const char* table : {"group_item_maintance", "item_maintance", "sample"})
        db::execute(db(), QStringLiteral("UPDATE %1 SET commodity_id = :old").arg(table), {{":old", oldId}});
    db::execute(db(), "UPDATE sample_regis_group SET commodity_id = :old WHERE id = :line",
                {{":old", oldId}, {":line", line}});

    // Naming OLD as the reference is what makes the new commodity its replacement.
    enter("NEW", "JP-NEW", "New rice", "", "", "OLD Old rice");
    click("cmd_com_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    const qint64 newId = db::Query(db(), "SELECT id FROM commodity WHERE bkk_code = 'NEW'").scalar()->toLongLong();
    // No row left under the old id and at least one under the new id means that the uses were
    // moved, not copied or dropped.
    for (const char* table : {"group_item_maintance", "sample_regis_group", "item_maintance", "sample"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE commodity_id = :id").arg(table), oldId), 0)
            << table;
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM %1 WHERE commodity_id = :id").arg(table), newId), 0)
            << table;
    }
    EXPECT_EQ(stored("OLD").value(4).toString(), "N") << "the replaced row is left as it was";
    EXPECT_EQ(stored("NEW").value(3).toLongLong(), oldId);
}

TEST_F(CommodityTabTest, AFailingMoveLeavesTheSaveTheEarlierMovesAndTheExpiryUndone)
{
    WorkflowJobs jobs(db());
    const qint64 line = jobs.addItemLine(jobs.addJob("57-00001"), "57-00001", "SE");
    db::execute(db(), "UPDATE group_item_maintance SET commodity_id = :old", {{":old", oldId}});
    db::execute(db(), "UPDATE item_maintance SET commodity_id = :old", {{":old", oldId}});
    db::execute(db(), "UPDATE sample_regis_group SET commodity_id = :old WHERE id = :line",
                {{":old", oldId}, {":line", line}});
    // RIC is still active but now past its expiry, so a save that went through would turn it to N.
    // Finding A afterwards shows that this change was undone as well.
    db::execute(db(), "UPDATE commodity SET expiration_date = :past WHERE id = :id",
                {{":past", QDate(2020, 1, 1)}, {":id", ricId}});
    // Comes after the updates above, because one of them changes item_maintance itself and would
    // be refused.
    RefuseUpdatesOf(db(), "item_maintance");

    enter("NEW", "JP-NEW", "New rice", "", "", "OLD Old rice");
    click("cmd_com_save");
    EXPECT_NE(prompter.lastText(), "Saved Completely     ");
    EXPECT_TRUE(stored("NEW").isEmpty());
    // The group items and the job lines are moved before the items, so both moves had been made
    // when the third was refused. Finding both on OLD again shows that they were rolled back.
    EXPECT_EQ(count("SELECT count(*) FROM group_item_maintance WHERE commodity_id = :id", oldId), 1)
        << "the first move undone";
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE commodity_id = :id", oldId), 1)
        << "the second move undone";
    EXPECT_EQ(stored("RIC").value(4).toString(), "A") << "the expiry ran in the same transaction";
    EXPECT_EQ(box("txt_com_bkkcode")->text(), "NEW") << "the typed record stays on screen";
}

TEST_F(CommodityTabTest, ACommodityInUseAnywhereIsKept)
{
    // Active, so that the grid lists it and its row can be chosen for deletion.
    const qint64 freeId = db::insertReturningId(
        db(), "commodity", {{"bkk_code", "FRE"}, {"jp_code", "J-FRE"}, {"name", "Free"}, {"active", "A"}});
    WorkflowJobs jobs(db());
    const qint64 line = jobs.addItemLine(jobs.addJob("57-00001"), "57-00001", "SE");
    const qint64 typeId = db::insertReturningId(
        db(), "sample", {{"code", "TYP"}, {"name", "Type"}, {"active", "A"}, {"commodity_id", 0}});
    // uses[i] and others[i] belong together: others[i] is the row that is made to refer to FRE,
    // and 0 stands beside the statements that update a whole table. With i = 1 the job line uses
    // FRE; with i = 4 RIC has it as its reference.
    const QString uses[] = {
        "UPDATE sample SET commodity_id = :c WHERE id = :other",
        "UPDATE sample_regis_group SET commodity_id = :c WHERE id = :other",
        "UPDATE item_maintance SET commodity_id = :c",
        "UPDATE group_item_maintance SET commodity_id = :c",
        "UPDATE commodity SET ref_commodity_id = :c WHERE id = :other",
    };
    const qint64 others[] = {typeId, line, 0, 0, ricId};
    for (int i = 0; i < 5; ++i) {
        // The references are cleared in each round, so the refusal can come only from use i and
        // not from one that an earlier round left behind.
        db::execute(db(), "UPDATE sample SET commodity_id = 0 WHERE id = :t", {{":t", typeId}});
        db::execute(db(), "UPDATE sample_regis_group SET commodity_id = 0 WHERE id = :l", {{":l", line}});
        db::execute(db(), "UPDATE item_maintance SET commodity_id = NULL");
        db::execute(db(), "UPDATE group_item_maintance SET commodity_id = NULL");
        db::execute(db(), "UPDATE commodity SET ref_commodity_id = NULL");
        db::Query use(db(), uses[i]);
        use.bind(":c", freeId);
        if (uses[i].contains(":other"))
            use.bind(":other", others[i]);
        use.exec();

        // FRE was inserted after the screen had loaded, so without this search the grid would not
        // hold it and indexOf would give -1.
        click("cmd_com_search");
        chooseRow("dgcommodity", codes().indexOf("FRE"));
        prompter.clear();
        click("cmd_com_delete");
        // Exactly one box: the refusal comes at once, without a question to confirm before it.
        ASSERT_EQ(prompter.boxes().size(), 1) << uses[i].toStdString();
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << uses[i].toStdString();
    }
    // The last round left RIC referring to FRE. With that gone nothing uses FRE and the deletion
    // can go through.
    db::execute(db(), "UPDATE commodity SET ref_commodity_id = NULL");
    // FRE is put into the sample-type combo first, so that the end of the test can see both the
    // entry and the shown text disappear.
    combo("db_sam_commodity")->setEditText("FRE Free");
    click("cmd_com_search");
    chooseRow("dgcommodity", codes().indexOf("FRE"));
    click("cmd_com_delete");
    EXPECT_EQ(prompter.last().title, "Confirm Delete");
    EXPECT_EQ(count("SELECT count(*) FROM commodity WHERE id = :id", freeId), 0);
    EXPECT_FALSE(entries("db_sam_commodity").contains("FRE Free")) << "the sample-type list is read again";
    EXPECT_EQ(combo("db_sam_commodity")->currentText(), "");
}

TEST_F(CommodityTabTest, AStatusOtherThanActiveEmptiesAndDisablesTheReference)
{
    // A reference is entered first, since otherwise the box would be empty anyway and the check
    // would show nothing.
    combo("db_com_commodity")->setEditText("OLD Old rice");
    pickStatus("Inactive");
    EXPECT_EQ(combo("db_com_commodity")->currentText(), "");
    EXPECT_FALSE(combo("db_com_commodity")->isEnabled());
    pickStatus("Active");
    EXPECT_TRUE(combo("db_com_commodity")->isEnabled());

    // Disables the box once more, so that NEW has something to undo.
    pickStatus("Inactive");
    click("cmd_com_new");
    EXPECT_TRUE(combo("db_com_commodity")->isEnabled()) << "NEW enables the reference";
}

TEST_F(CommodityTabTest, AfterNewTheReferenceOffersOnlyInactiveCommoditiesAndRowsFillTheBoxes)
{
    // SOON is active and expires in ten days, counted from the server's date so that the test
    // holds on any day; RET is inactive and has no expiry. The load picks references by expiry and
    // so offers SOON but not RET, NEW picks them by status and so offers RET but not SOON, and OLD
    // meets both conditions.
    db::insertReturningId(db(), "commodity",
                          {{"bkk_code", "SOON"},
                           {"jp_code", "J-SOON"},
                           {"name", "Soon"},
                           {"active", "A"},
                           {"expiration_date", db().serverNow().date().addDays(10)}});
    db::insertReturningId(db(), "commodity",
                          {{"bkk_code", "RET"}, {"jp_code", "J-RET"}, {"name", "Retired"}, {"active", "N"}});
    // The screen is closed and opened again, so that the reference list checked next comes from a
    // load that sees both new rows, not from NEW.
    form.reset();
    open();
    EXPECT_EQ(entries("db_com_commodity"), QStringList({"", "OLD Old rice", "SOON Soon"}));

    click("cmd_com_new");
    EXPECT_EQ(entries("db_com_commodity"), QStringList({"", "OLD Old rice", "RET Retired"}));
    EXPECT_EQ(codes(), QStringList({"N/A", "RIC", "SOON"}));
    chooseRow("dgcommodity", 0);
    EXPECT_EQ(box("txt_com_bkkcode")->text(), "N/A") << "NEW switched the row change on";
    EXPECT_FALSE(button("cmd_com_save")->isEnabled()) << "the placeholder is never saved";
    click("cmd_com_new");
    EXPECT_TRUE(button("cmd_com_save")->isEnabled()) << "NEW enables SAVE again";
}

TEST_F(CommodityTabTest, TheListingPrintsTheCommoditiesOfTheStatusShown)
{
    // OLD is the only inactive commodity here, so its line must be in the listing and RIC must
    // not.
    combo("cbo_com_active")->setCurrentText("Inactive");
    click("Command1");
    reporting::ui::frmReportViewer* viewer = nullptr;
    // The viewer is a window of its own and not a child of the form, so it is looked for among the
    // application's top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<reporting::ui::frmReportViewer*>(window))
            viewer = candidate;
    }
    ASSERT_NE(viewer, nullptr) << prompter.lastText().toStdString();
    // Waited for before the text is read, so that the checks do not run on part of a report.
    pelmora::test::WaitUntilWhole(*viewer);
    const QString text = viewer->report().text();
    // The text has been taken already, so the viewer can go before the checks and no window is
    // left for the next test.
    delete viewer;
    EXPECT_TRUE(text.contains("Status : Inactive;")) << text.toStdString();
    // The expiry is printed day first: 31 January 2015 becomes 31-01-2015.
    EXPECT_TRUE(text.contains("OLD | J-OLD | Old rice |  | 31-01-2015")) << text.toStdString();
    EXPECT_FALSE(text.contains("RIC")) << text.toStdString();
}

} // namespace pelmora::test
