/*
 * Tests the document sub-type and matrix tabs against the database, through the same widgets a
 * user would work. Sub-types are split into two document types by a pair of radio buttons, and
 * matrices into active and inactive by a status box; those choices steer the uniqueness checks,
 * the searches and the lists after a save. Further tests hold rows by references from other tables
 * to see the delete refused, and read the printed listings from the report viewer.
 */
#include "SampleScreen.h"

#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/ViewerWatch.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace pelmora::test {

namespace {

// The document sub-type and matrix tabs, with the item one and a normal sub-type RAW in stock.
class SubTypeMatrixTabTest : public SampleScreen {
protected:
    void SetUp() override
    {
        // Stored before the form opens. RAW belongs to the Normal type, NM, and its id is kept so
        // that a document can refer to it.
        rawId = db::insertReturningId(
            db(), "sdms_type",
            {{"type", "NM"}, {"sub_type_code", "RAW"}, {"sub_type_desc", "Raw data"}, {"status", "A"}});
        open();
    }

    void enterSubType(const QString& code, bool qc, const QString& description = {})
    {
        type("txt_sdms_code", code);
        type("txt_sdms_desc", description);
        // Option2 stands for QC and Option1 for Normal. Checking one is enough, since the two
        // exclude each other.
        find<QRadioButton>(qc ? "Option2" : "Option1")->setChecked(true);
    }
    void enterMatrix(const QString& code, const QString& name, const QString& status = QStringLiteral("Active"))
    {
        type("txt_mtx_code", code);
        type("txt_mtx_name", name);
        combo("cbo_mtx_status")->setCurrentText(status);
    }
    qint64 matrixNamed(const QString& code)
    {
        db::Query q(db(), "SELECT id FROM matrix WHERE code = :code");
        // A missing row yields 0, which is how the delete test recognises that a matrix is gone.
        return q.bind(":code", code).scalar().value_or(QVariant(0)).toLongLong();
    }
    // The text of the report that REPORT of the button shows.
    QString reportOf(const QString& button)
    {
        click(button);
        reporting::ui::frmReportViewer* viewer = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<reporting::ui::frmReportViewer*>(window))
                viewer = candidate;
        }
        // A fatal assertion returns without a value and cannot be used in a function that returns
        // one, so the failure is recorded here and an empty text returned below.
        EXPECT_NE(viewer, nullptr) << prompter.lastText().toStdString();
        if (!viewer)
            return {};
        pelmora::test::WaitUntilWhole(*viewer);
        const QString text = viewer->report().text();
        // The text is already copied. Destroying the viewer keeps later scans of the top-level
        // windows from finding it again.
        delete viewer;
        return text;
    }

    qint64 rawId = 0;
};

} // namespace

TEST_F(SubTypeMatrixTabTest, ASubTypeCodeIsUniqueWithinItsDocumentTypeAndKeepsItsCase)
{
    EXPECT_TRUE(find<QRadioButton>("Option1")->isChecked()) << "Normal at the load";
    struct Case {
        const char* code;
        bool qc;
        const char* message;
    };
    // The same code is accepted once under each document type. The third case is trimmed to abc
    // and collides with the first, as both are Normal; the last one has no code at all.
    for (const Case& c :
         {Case{"abc", false, "Saved Completely     "}, Case{"abc", true, "Saved Completely     "},
          Case{" abc ", false, "Sub-Type Code already existed    "}, Case{"", true, "Please enter Sub-Type Code"}}) {
        click("cmd_sdms_new");
        enterSubType(c.code, c.qc);
        // NEW and the typing are over, so the message read below can only come from SAVE.
        prompter.clear();
        click("cmd_sdms_save");
        EXPECT_EQ(prompter.lastText(), c.message) << c.code << ' ' << c.qc;
        EXPECT_EQ(focused(), box("txt_sdms_code"));
        // Only a successful save puts the choice back to Normal, so the refused cases are left
        // out.
        if (prompter.lastText().startsWith("Saved")) {
            EXPECT_TRUE(find<QRadioButton>("Option1")->isChecked()) << "SAVE chooses Normal again";
        }
    }
    // Sorted by type, so NM comes before QC in the rows compared below.
    db::Query stored(db(), "SELECT type, sub_type_desc FROM sdms_type WHERE sub_type_code = 'abc' ORDER BY type");
    stored.exec();
    QStringList rows;
    while (stored.next())
        rows << stored.text(0) + '/' + stored.text(1);
    EXPECT_EQ(rows, QStringList({"NM/", "QC/"})) << "lower case kept, an empty description stored as ''";
    // The list spans both document types, and the capitals sort before the lower-case codes.
    EXPECT_EQ(listed("dgSDMS", 1), QStringList({"N/A", "RAW", "abc", "abc"})) << "SAVE lists every row";
}

TEST_F(SubTypeMatrixTabTest, ASubTypeSearchKeepsToTheChosenTypeAndAnUsedSubTypeIsKept)
{
    // The first row gives the QC search something to find, and the second makes a document refer
    // to RAW, which must block its delete.
    db::insertReturningId(db(), "sdms_type", {{"type", "QC"}, {"sub_type_code", "SPIKE"}, {"status", "A"}});
    db::insertReturningId(db(), "sdms", {{"type_id", rawId}, {"file_name", "raw.pdf"}, {"status", "A"}});
    // With the code left blank, the document type is the only thing that narrows the search.
    enterSubType("", true);
    click("cmd_sdms_search");
    EXPECT_EQ(listed("dgSDMS", 1), QStringList({"SPIKE"}));
    EXPECT_EQ(listed("dgSDMS", 3), QStringList({"Active"}));
    EXPECT_TRUE(find<QRadioButton>("Option2")->isChecked()) << "the type stays chosen";

    enterSubType("", false);
    click("cmd_sdms_search");
    // The Normal list starts with the N/A placeholder, so RAW is row 1.
    chooseRow("dgSDMS", 1);
    EXPECT_EQ(box("txt_sdms_code")->text(), "RAW");
    prompter.clear();
    click("cmd_sdms_delete");
    EXPECT_EQ(prompter.lastText(), "You can not delete this record");

    // NEW lets go of the loaded record but does not disable DELETE. The click is therefore
    // possible and has to be answered by a request to select a record.
    click("cmd_sdms_new");
    EXPECT_TRUE(button("cmd_sdms_delete")->isEnabled()) << "NEW leaves DELETE as it was";
    click("cmd_sdms_delete");
    EXPECT_EQ(prompter.lastText(), "Select record for delete ,Please");

    chooseRow("dgSDMS", 0);
    EXPECT_FALSE(button("cmd_sdms_save")->isEnabled()) << "the placeholder is never changed";
    EXPECT_FALSE(button("cmd_sdms_delete")->isEnabled());
}

TEST_F(SubTypeMatrixTabTest, AMatrixIsStampedAndASaveListsTheMatricesOfItsStatus)
{
    // The matrix code is trimmed and stored in upper case, unlike a sub-type code, which keeps its
    // case.
    enterMatrix(" cer ", "Cereals");
    click("cmd_mtx_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    // There is no condition on the code, so this relies on the new matrix being the first row
    // returned.
    db::Query stored(db(), "SELECT code, description, remark, system_staff, system_date, update_staff FROM matrix");
    ASSERT_TRUE(stored.exec().next());
    EXPECT_EQ(stored.text(0), "CER");
    EXPECT_EQ(stored.text(1), "");
    EXPECT_EQ(stored.text(2), "");
    // A new row gets the staff id and time of its creation, while update_staff stays NULL until
    // the row is edited.
    EXPECT_EQ(stored.int64(3), 1);
    EXPECT_FALSE(stored.isNull(4));
    EXPECT_TRUE(stored.isNull(5));
    EXPECT_EQ(focused(), box("txt_mtx_code"));

    // The save lists the status it has just stored, so CER, which is active, drops out and the
    // count is 1.
    enterMatrix("OIL", "Oils", "Inactive");
    click("cmd_mtx_save");
    EXPECT_EQ(listed("dgmtx", 0), QStringList({"OIL"})) << "the inactive matrices";
    EXPECT_EQ(find<QLabel>("lbl_mtx_count")->text(), " Total : 1");
    // Loading the row first turns the next save into an update of OIL; it changes the name and
    // fills update_staff.
    chooseRow("dgmtx", 0);
    EXPECT_EQ(box("txt_mtx_code")->text(), "OIL") << "the save switched the row change on";
    type("txt_mtx_name", "Oils and fats");
    click("cmd_mtx_save");
    db::Query updated(db(), "SELECT name, update_staff FROM matrix WHERE code = 'OIL'");
    ASSERT_TRUE(updated.exec().next());
    EXPECT_EQ(updated.text(0), "Oils and fats");
    EXPECT_EQ(updated.int64(1), 1);

    // All three are refused: cer becomes CER, which is taken, cereals equals Cereals when case is
    // ignored, and the last has no name.
    for (const auto& [code, name, message] :
         {std::tuple{"cer", "Other", "Code already existed    "},
          std::tuple{"NEW", "cereals", "Name already existed    "}, std::tuple{"NEW", "", "Please enter name"}}) {
        // NEW drops the record loaded before, so each save is checked as a new matrix.
        click("cmd_mtx_new");
        enterMatrix(code, name);
        click("cmd_mtx_save");
        EXPECT_EQ(prompter.lastText(), message);
    }
}

TEST_F(SubTypeMatrixTabTest, AMatrixNamedByAnItemAGroupOrAPriceRowIsKept)
{
    // M1, M2 and M3 will each be held by a different table. Their codes also fix the order of the
    // grid, which the loop below relies on.
    const qint64 itemMatrix = db::insertReturningId(db(), "matrix",
                                                    {{"code", "M1"},
                                                     {"name", "One"},
                                                     {"status", "A"},
                                                     {"system_staff", 1},
                                                     {"system_date", QDateTime::currentDateTime()}});
    const qint64 priceMatrix = db::insertReturningId(db(), "matrix",
                                                     {{"code", "M2"},
                                                      {"name", "Two"},
                                                      {"status", "A"},
                                                      {"system_staff", 1},
                                                      {"system_date", QDateTime::currentDateTime()}});
    const qint64 groupMatrix = db::insertReturningId(db(), "matrix",
                                                     {{"code", "M3"},
                                                      {"name", "Three"},
                                                      {"status", "A"},
                                                      {"system_staff", 1},
                                                      {"system_date", QDateTime::currentDateTime()}});
    // Nothing refers to M4, so its delete shows that the refusals come from the references and not
    // from the button.
    db::insertReturningId(db(), "matrix",
                          {{"code", "M4"},
                           {"name", "Four"},
                           {"status", "A"},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});
    // The method, the item and the group are there only so that the linking rows have something to
    // point at.
    const qint64 method = db::insertReturningId(db(), "method", {{"code", "MT"}, {"name", "Method"}, {"active", "A"}});
    const qint64 item = db::insertReturningId(db(), "item_maintance",
                                              {{"code", "I1"},
                                               {"name", "Item"},
                                               {"method_id", method},
                                               {"staff_id", 1},
                                               {"item_type_id", 1},
                                               {"active", "A"},
                                               {"system_staff", 1},
                                               {"system_date", QDateTime::currentDateTime()}});
    const qint64 group = db::insertReturningId(db(), "group_item_maintance",
                                               {{"code", "G1"},
                                                {"name", "Group"},
                                                {"price", 0},
                                                {"method_id", method},
                                                {"staff_id", 1},
                                                {"item_type_id", 1},
                                                {"active", "A"},
                                                {"system_staff", 1},
                                                {"system_date", QDateTime::currentDateTime()}});
    // From here on each insert ties one matrix to one table: M1 to an item, M2 to a price row and
    // M3 to a group.
    db::insertReturningId(db(), "matrix_item_individual",
                          {{"matrix_id", itemMatrix},
                           {"item_id", item},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});
    db::insertReturningId(db(), "price_matrix", {{"matrix_id", priceMatrix}});
    db::insertReturningId(db(), "matrix_item_group",
                          {{"matrix_id", groupMatrix},
                           {"group_item_id", group},
                           {"item_id", item},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});

    click("cmd_mtx_search");
    // Rows 0 to 2 are M1 to M3. A single message for each shows that the refusal comes before any
    // question.
    for (int row = 0; row < 3; ++row) {
        chooseRow("dgmtx", row);
        prompter.clear();
        click("cmd_mtx_delete");
        ASSERT_EQ(prompter.boxes().size(), 1) << row;
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << row;
    }
    // No row has been removed so far, so M4 is still row 3.
    chooseRow("dgmtx", 3);
    click("cmd_mtx_delete");
    EXPECT_EQ(prompter.last().title, "Confirm Delete");
    EXPECT_EQ(matrixNamed("M4"), 0);
    EXPECT_EQ(listed("dgmtx", 0), QStringList({"M1", "M2", "M3"}));
}

TEST_F(SubTypeMatrixTabTest, ListingsPrintByTheStatusShownOrTheWholeTable)
{
    db::insertReturningId(db(), "matrix",
                          {{"code", "OIL"},
                           {"name", "Oils"},
                           {"status", "N"},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});
    db::insertReturningId(db(), "matrix",
                          {{"code", "CER"},
                           {"name", "Cereals"},
                           {"status", "A"},
                           {"system_staff", 1},
                           {"system_date", QDateTime::currentDateTime()}});
    // The status box alone picks the rows: the inactive OIL is printed and the active CER is not.
    combo("cbo_mtx_status")->setCurrentText("Inactive");
    const QString matrices = reportOf("cmd_mtx_print");
    EXPECT_TRUE(matrices.contains("Status : Inactive;")) << matrices.toStdString();
    EXPECT_TRUE(matrices.contains("OIL | Oils")) << matrices.toStdString();
    EXPECT_FALSE(matrices.contains("CER")) << matrices.toStdString();

    // Both the code and the QC choice would exclude RAW. Its line is printed all the same, since
    // the sub-type listing takes the whole table.
    type("txt_sdms_code", "XYZ");
    find<QRadioButton>("Option2")->setChecked(true);
    const QString subTypes = reportOf("Command5");
    EXPECT_TRUE(subTypes.contains("NM | RAW | Raw data | Active")) << subTypes.toStdString();

    // Each REPORT shows the report just asked for, in a viewer of its own.
    click("cmd_mtx_print");
    combo("cbo_mtx_status")->setCurrentText("Active");
    click("cmd_mtx_print");
    QList<reporting::ui::frmReportViewer*> viewers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* viewer = qobject_cast<reporting::ui::frmReportViewer*>(window))
            viewers << viewer;
    }
    QStringList shown;
    for (reporting::ui::frmReportViewer* viewer : std::as_const(viewers)) {
        // Both viewers are read only once their reports are complete; a half-built text could lack
        // CER and distort the comparison.
        pelmora::test::WaitUntilWhole(*viewer);
        shown << viewer->report().text();
    }
    // Frees the viewers before the assertion, which leaves the test when it fails.
    qDeleteAll(viewers);
    ASSERT_EQ(shown.size(), 2);
    // The order of the top-level windows is not fixed, so the check does not say which viewer is
    // which. Only the active listing holds CER, so exactly one of the two texts may contain it;
    // the same report shown twice would fail.
    EXPECT_NE(shown[0].contains("CER"), shown[1].contains("CER"));
}

} // namespace pelmora::test
