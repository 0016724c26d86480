/*
 * Drives the ISO window as a user would and checks what its widgets show, which messages it raises
 * and what reaches the database. A test inserts its rows first, opens the window under a role,
 * then works the widgets by object name. The prompter collects the message boxes, so it is cleared
 * wherever a check looks at the first box, their number or their absence. The last test leaves the
 * window aside and runs the program itself to render the two report templates.
 */
#include "db/Query.h"
#include "documents/IsoBodyTable.h"
#include "documents/ui/IsoItemPage.h"
#include "documents/ui/frmIso.h"
#include "support/InsertedId.h"
#include "support/ProgramRun.h"
#include "support/ScreenTest.h"
#include "support/WorkflowJobs.h"
#include "widgets/PictureFrame.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>

using namespace pelmora;
using documents::ui::frmIso;
using pelmora::test::insertedId;

namespace {

// Adds access to the check boxes of the tree views, which are model data in column 0 and not
// widgets that could be clicked by name.
class IsoWindowTest : public test::ScreenTest<frmIso> {
protected:
    qint64 addBody(const QString& name, const QString& shortName, const QString& status = QStringLiteral("Active"))
    {
        // Each body added here gets order number 0, so the tests count on the order of insertion:
        // the first body added is row 0, the second row 1.
        return insertedId(
            db(),
            "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES (:n, :s, :m, :st, 0) RETURNING id",
            {{":n", name}, {":s", shortName}, {":m", shortName.left(2)}, {":st", status}});
    }
    QTreeView* tree(const QString& name) { return find<QTreeView>(name); }
    QList<bool> ticks(const QString& name)
    {
        const QAbstractItemModel* model = tree(name)->model();
        QList<bool> ticked;
        // A row without a check state gives an invalid value, which toInt turns into 0, the value
        // of Qt::Unchecked.
        for (int row = 0; row < model->rowCount(); ++row)
            ticked << (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return ticked;
    }
    void tick(const QString& name, int row)
    {
        QAbstractItemModel* model = tree(name)->model();
        // Setting model data emits no clicked signal, so the signal is sent by hand, and only
        // after the tick is in the model, so that whatever listens reads the new state.
        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        emit tree(name)->clicked(model->index(row, 0));
    }
};

TEST_F(IsoWindowTest, TheLabManagerFindsEverySaveAndDeleteDisabled)
{
    addBody("Alpha", "AAAA");
    open("LM");
    EXPECT_EQ(find<QTabWidget>("iso_active")->currentIndex(), 1);
    showTabOf("txt_iso_name");
    click("cmd_com_search");
    // A body is put on show before the buttons are checked, since it gives a save or delete
    // something to act on; the role must keep them disabled all the same.
    chooseRow("dgiso", 0);
    EXPECT_EQ(box("txt_iso_name")->text(), "Alpha");
    for (const char* name : {"cmd_com_save", "cmd_com_delete", "cmd_iso_save", "cmd_cus_delete", "cmd_save"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    for (const char* name : {"cmd_com_new", "cmd_com_search", "cmd_iso_m_report", "cmd_browse", "cmd_search",
                             "cmd_iso_search", "cmd_iso_report"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
}

TEST_F(IsoWindowTest, AChosenLogoBelongsToTheBodyShownWhenItWasChosen)
{
    const qint64 alpha = addBody("Alpha", "AAAA");
    const qint64 beta = addBody("Beta", "BBBB");
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.bmp");
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "BMP"));
    open("SSD");
    // The chooser hands back the prepared path at once, so cmd_browse needs no user to pick a
    // file.
    find<widgets::PictureFrame>("fra_logo")->setFileChooser([path] { return path; });
    showTabOf("txt_iso_name");
    click("cmd_com_search");
    chooseRow("dgiso", 0);
    click("cmd_browse");
    // The logo was chosen while Alpha was shown. Moving to Beta must drop it: the save below
    // reports success but stores no logo for either body.
    chooseRow("dgiso", 1);
    EXPECT_EQ(box("txt_iso_name")->text(), "Beta");
    click("cmd_com_save");
    // The trailing spaces are part of the message and count in the comparison.
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_FALSE(documents::storedLogo(db(), alpha));
    EXPECT_FALSE(documents::storedLogo(db(), beta));

    // The same steps without a change of row in between store the picture under Alpha.
    click("cmd_com_search");
    chooseRow("dgiso", 0);
    click("cmd_browse");
    click("cmd_com_save");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stored logo must equal the file byte for byte, so the picture may not be encoded anew on
    // its way to the database.
    EXPECT_EQ(documents::storedLogo(db(), alpha), file.readAll());
}

TEST_F(IsoWindowTest, ItemMarksFollowTheTicksAndAChangeOfTabKeepsTheBodyFilter)
{
    const qint64 alpha = addBody("Alpha", "AAAA");
    const qint64 beta = addBody("Beta", "BBBB");
    addBody("Retired", "RRRR", "Inactive");
    const qint64 item = test::addWorkflowCatalogue(db()).itemId;
    open("RC");
    // Two entries, not three: the inactive body is not offered.
    EXPECT_EQ(ticks("lst_lab_manager1"), QList<bool>({false, false}));

    // With neither list ticked, the missing body is named first; once a body is ticked, the
    // missing item is.
    click("cmd_iso_save");
    EXPECT_EQ(prompter.lastText(), "Please select ISO  ");
    tick("lst_lab_manager1", 1);
    click("cmd_iso_save");
    EXPECT_EQ(prompter.lastText(), "Please select Item  ");

    // The item's code narrows the search to one row, so row 0 below is this item.
    combo("combo_item_code")
        ->setEditText(db::Query(db(), QStringLiteral("SELECT code FROM item_maintance WHERE id = %1").arg(item))
                          .scalar()
                          ->toString());
    click("cmd_search");
    ASSERT_EQ(ticks("lst_lab_manager").size(), 1);
    tick("lst_lab_manager", 0);
    // The two refusals above are dropped so that first() reads the answer to this save.
    prompter.clear();
    click("cmd_iso_save");
    EXPECT_EQ(prompter.boxes().first().text, "Saved Completely     ");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM iso_item WHERE item_maintance_id = %1 AND iso_master_id = %2")
                        .arg(item)
                        .arg(beta)),
              1);
    // The save clears the ticks, so those found after the click on the marked item come from that
    // click alone.
    EXPECT_EQ(ticks("lst_lab_manager1"), QList<bool>({false, false}));

    // A click on a marked item shows it ticked above and ticks exactly its bodies.
    const QAbstractItemModel* marked = tree("ListView_item")->model();
    ASSERT_GE(marked->rowCount(), 1);
    const QString itemName =
        db::Query(db(), QStringLiteral("SELECT name FROM item_maintance WHERE id = %1").arg(item)).scalar()->toString();
    int row = 0;
    // The loop stops at the last row even when no name in column 4 matches, so row stays a valid
    // index; the row count check above rules out an empty list.
    while (row < marked->rowCount() - 1 && marked->index(row, 4).data().toString() != itemName)
        ++row;
    emit tree("ListView_item")->clicked(marked->index(row, 1));
    EXPECT_EQ(ticks("lst_lab_manager"), QList<bool>{true});
    EXPECT_EQ(ticks("lst_lab_manager1"), QList<bool>({false, true}));

    // The ticks go with a change of tab; the bodies ticked at the last click still filter.
    tick("lst_lab_manager1", 0);
    auto* page = form->findChild<documents::ui::IsoItemPage*>();
    find<QTabWidget>("iso_active")->setCurrentIndex(2);
    find<QTabWidget>("iso_active")->setCurrentIndex(1);
    EXPECT_EQ(ticks("lst_lab_manager1"), QList<bool>({false, false}));
    // Beta was ticked by the click on the marked item and Alpha by hand, so both are in the filter
    // although the list itself comes back unticked.
    EXPECT_EQ(page->tickedBodyFilter(), (QList<qint64>{alpha, beta}));
    // "Check All" alone changes no filter.
    find<QCheckBox>("Check1")->click();
    EXPECT_EQ(ticks("lst_lab_manager1"), QList<bool>({true, true}));
    EXPECT_EQ(page->tickedBodyFilter(), (QList<qint64>{alpha, beta}));

    // DELETE without a ticked item says so and refreshes quietly.
    click("Command1");
    // Cleared after Command1, so the single box counted below belongs to cmd_cus_delete.
    prompter.clear();
    click("cmd_cus_delete");
    EXPECT_EQ(prompter.lastText(), "Please select Item  ");
    EXPECT_EQ(prompter.boxes().size(), 1);
}

TEST_F(IsoWindowTest, TheScopeOpensAsTheNewestRowAndRefusesAnUnchangedSave)
{
    // The row must be there before the window opens, because the radio button is set from the
    // newest row at opening.
    db::execute(db(),
                "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('Out Scope', CURRENT_TIMESTAMP, 1)");
    open("RC");
    EXPECT_TRUE(find<QRadioButton>("ISO_outscope")->isChecked());
    click("cmd_save");
    EXPECT_EQ(prompter.lastText(), "Duplicate with last record");
    EXPECT_EQ(prompter.last().title, "Warning ");
    find<QRadioButton>("ISO_inscope")->setChecked(true);
    // A successful save of the scope shows no message, unlike the saves of bodies and marks, so
    // the emptied prompter must stay empty.
    prompter.clear();
    click("cmd_save");
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(listed("dtg_active", 1).first(), "In Scope");
    EXPECT_EQ(listed("dtg_active", 3).first(), "ADMINISTRATOR");
}

TEST(IsoTemplatesTest, TheListingsRenderWithTheirPeriods)
{
    QTemporaryDir dir;
    const QString path = test::initialisedSqliteDatabase(dir.path());
    {
        // The inner block destroys the Database object before the program is started on the same
        // file.
        db::ConnectionSettings settings;
        settings.sqlitePath = path;
        db::Database database(settings);
        database.open();
        db::execute(
            database,
            "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES ('Bureau', 'BLAC', '*', 'Active', 1)");
    }
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(test::sourceReportFolder()).toUtf8());
    // Closing writes out the buffered text; without it the program could read an incomplete
    // settings file.
    file.close();
    for (const char* report : {"Master\\iso_master.rpt", "Master\\iso_item.rpt"}) {
        // The periods text is the one isoBodyListing produces for the status "Active", here passed
        // in from outside. The rendered report comes back as text in run.out.
        const test::ProgramRun run = test::runPelmora({"--config", config, "--db", "sqlite:" + path, "--report", report,
                                                       "--field", "periods= Status = Active; ", "--text", "-"});
        // ASSERT leaves the test at the first template that does not run, with the program's error
        // output in the message.
        ASSERT_EQ(run.exitCode, 0) << report << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("Status = Active;")) << run.out.toStdString();
    }
}

} // namespace
