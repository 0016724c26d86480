/*
 * Checks the method tab from its entry boxes down to the method table and on to the report
 * viewers. SetUp opens the screen first; a test then adds rows or fills the boxes, presses a
 * button and looks at the message, the focus, the list and the stored row. Rows added behind the
 * open screen are brought into the list by a search before one is chosen. The texts in the boxes,
 * the last search and the enabled state of the buttons carry over from one click to the next, so
 * the order of steps matters and many of them begin with NEW.
 */
#include "CatalogueScreen.h"

#include "support/ViewerWatch.h"
#include "support/WorkflowJobs.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace pelmora::test {

namespace {

class MethodTabTest : public CatalogueScreen {
protected:
    void SetUp() override { open(); }

    // The instrument is put in as text without choosing an entry, so the screen has to find its id
    // by the name. Left out, it empties the combo's text.
    void enter(const QString& code, const QString& name, const QString& shortName, const QString& instrument = {})
    {
        type("txt_met_code", code);
        type("txt_met_name", name);
        type("txt_met_short", shortName);
        combo("db_met_instrument")->setEditText(instrument);
    }
    void setLines(const QString& name, const QString& text) { find<QPlainTextEdit>(name)->setPlainText(text); }
    // NEW comes first so that texts left in the other boxes do not narrow the search. The code is
    // passed on as typed: empty sets no limit, and a pattern needs its own %.
    void search(const QString& code = {}, const QString& status = QStringLiteral("Active"))
    {
        click("cmd_met_new");
        type("txt_met_code", code);
        combo("cbo_met_active")->setCurrentText(status);
        click("cmd_met_search");
    }
    QStringList codes() { return listed("dgmethod", 1); }
    // next() puts the query on its row before it is returned, so a caller can read columns at
    // once. A missing row is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the test then goes on.
    db::Query stored(const QString& code)
    {
        db::Query q(db(),
                    "SELECT name, short_name, detail, denote, instrument_id, active FROM method WHERE code = :code");
        q.bind(":code", code).exec();
        EXPECT_TRUE(q.next()) << code.toStdString();
        return q;
    }
};

} // namespace

TEST_F(MethodTabTest, ACodeIsStoredInUpperCaseAndTheSameCodeInAnotherCaseIsRefused)
{
    // The code is trimmed and put in upper case, so " abc " is stored as ABC, while the name is
    // trimmed and keeps its case. The instrument's name ends up as its id.
    enter(" abc ", " O'Brien extraction ", "O'Brien", "Gas chromatograph");
    click("cmd_met_save");
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Result ");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    db::Query row = stored("ABC");
    EXPECT_EQ(row.text("name"), "O'Brien extraction");
    EXPECT_EQ(row.int64("instrument_id"), gcmsId);
    EXPECT_EQ(row.text("active"), "A");
    EXPECT_EQ(codes(), QStringList({"ABC"})) << "after a save without a search: every method";
    EXPECT_EQ(find<QLabel>("lbl_met_count")->text(), " Total : 1");
    EXPECT_EQ(box("txt_met_code")->text(), "");
    EXPECT_EQ(focused(), box("txt_met_code"));

    // Abc counts as the stored ABC, so the save is refused. The box keeps the text as it was
    // typed, selected and ready to be overwritten.
    enter("Abc", "Other", "Other");
    click("cmd_met_save");
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.lastText(), "Code already existed    ");
    EXPECT_EQ(focused(), box("txt_met_code"));
    EXPECT_EQ(box("txt_met_code")->selectedText(), "Abc");
    EXPECT_EQ(rows("method", "code", "ABC"), 1);

    // The name pattern alone would find the row, but the boxes still hold Abc and Other from the
    // refused save and limit the search too. After search() has emptied them the same pattern
    // finds ABC.
    type("txt_met_name", "O'Brien%");
    click("cmd_met_search");
    EXPECT_EQ(codes(), QStringList()) << "the typed code still takes part";
    search();
    type("txt_met_name", "O'Brien%");
    click("cmd_met_search");
    EXPECT_EQ(codes(), QStringList({"ABC"}));
}

TEST_F(MethodTabTest, AMethodSavedUnchangedOrUnderAnotherMethodsNameIsAccepted)
{
    addMethod("PES-GC01", "Pesticides");
    search();
    chooseRow("dgmethod", 0);
    EXPECT_EQ(box("txt_met_name")->text(), "Pesticides");
    // The row being edited already has this code, so the duplicate check must leave the method
    // itself out.
    click("cmd_met_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");

    // Only the code has to be unique: a second method may take the same name and short name.
    enter("PES-LC01", "Pesticides", "Pesticides");
    click("cmd_met_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(rows("method", "name", "Pesticides"), 2);
}

TEST_F(MethodTabTest, ChecksRefuseInTheScreensOrder)
{
    addMethod("PES-GC01", "Pesticides");
    struct Case {
        const char* code;
        const char* denote;
        const char* name;
        const char* shortName;
        const char* instrument;
        const char* title;
        const char* message;
        const char* focus; // "": unchanged
    };
    // Rows with several faults show which check speaks first: code, run of five spaces, duplicate
    // code, name, short name, instrument. The first row has a blank code, five spaces in the
    // denote and no name, yet only the code is reported. The gaps in the second row's denote are
    // 2, 3 and 5 spaces long, and the last one is refused.
    const Case cases[] = {
        {" ", "a     b", "", "", "Mass", "Warning ", "Please enter code", "txt_met_code"},
        {"M1", "Use  the   dilution     twice", "", "", "Mass", "Information", "You cannot enter spacebar 5 times", ""},
        {"pes-gc01", "", "", "", "Mass", "Warning", "Code already existed    ", "txt_met_code"},
        {"M1", "", "", "", "Mass", "Warning ", "Please enter name", "txt_met_name"},
        {"M1", "", "Moisture", " ", "Mass", "Warning ", "Please enter short name", "txt_met_short"},
        {"M1", "", "Moisture", "Moisture", "Mass spectrometer", "Warning ", "Invalid instrument     ",
         "db_met_instrument"},
    };
    for (const Case& c : cases) {
        click("cmd_met_new");
        enter(c.code, c.name, c.shortName, c.instrument);
        setLines("txt_met_denote", c.denote);
        // Focus is placed on SAVE beforehand so that the row with an empty focus entry can show
        // that its check moved nothing.
        button("cmd_met_save")->setFocus();
        click("cmd_met_save");
        EXPECT_EQ(prompter.last().title, c.title) << c.message;
        EXPECT_EQ(prompter.lastText(), c.message);
        QWidget* expected = QString(c.focus).isEmpty() ? button("cmd_met_save") : find<QWidget>(c.focus);
        // In an editable combo the focus may sit in the line edit inside it, so the parent widget
        // is accepted as well.
        EXPECT_TRUE(focused() == expected || focused()->parentWidget() == expected) << c.message;
    }
    EXPECT_EQ(rows("method", "code", "M1"), 0);
}

TEST_F(MethodTabTest, TextsAreStoredTrimmedAndAnEmptyInstrumentAsNull)
{
    struct Case {
        const char* code;
        const char* instrument;
        bool chooseBlankEntry;
        QVariant instrumentId;
    };
    // M1 leaves the instrument's text empty and M3 chooses the blank entry of the list; both ways
    // must end in null, while M2 must end in an id.
    const Case cases[] = {
        {"M1", "", false, QVariant()}, {"M2", "Liquid chromatograph", false, lcmsId}, {"M3", "", true, QVariant()}};
    for (const Case& c : cases) {
        click("cmd_met_new");
        enter(c.code, "Moisture", "Moist.", c.instrument);
        if (c.chooseBlankEntry)
            combo("db_met_instrument")->setCurrentIndex(0);
        // The three spaces at each end are cut off and the two in the middle are kept. The run
        // stays below the five that a save refuses.
        setLines("txt_met_denote", "   See the note:  dry first   ");
        setLines("txt_met_detail", "\n Oven at 105 C \n");
        click("cmd_met_save");
        ASSERT_EQ(prompter.lastText(), "Saved Completely     ") << c.code;
        db::Query row = stored(c.code);
        EXPECT_EQ(row.text("denote"), "See the note:  dry first");
        EXPECT_EQ(row.text("detail"), "Oven at 105 C");
        // A null column becomes an empty QVariant and any other value goes through int64, so both
        // sides of the comparison have the same form as the table above.
        EXPECT_EQ(row.value("instrument_id").isNull() ? QVariant() : QVariant(row.int64("instrument_id")),
                  c.instrumentId)
            << c.code;
    }
}

TEST_F(MethodTabTest, AMethodThatAnythingNamesIsKeptAndAFreeOneDeleted)
{
    WorkflowJobs jobs(db());
    // These rows exist before the loop so that a case needs one statement to make them name a
    // method. The group line serves as the parent of the detail line.
    const qint64 jobId = jobs.addJob("57-00001");
    const qint64 itemLine = jobs.addItemLine(jobId, "57-00001", "SE");
    const qint64 groupLine = jobs.addGroupLine(jobId, "57-00002", "SE");
    const qint64 detailLine = jobs.addDetailLine(groupLine, "SE");
    const qint64 teamId = db::insertReturningId(db(), "team_leader",
                                                {{"leader_id", 1},
                                                 {"sdms", "N"},
                                                 {"system_staff", 1},
                                                 {"system_date", db().serverNow()},
                                                 {"update_staff", 1},
                                                 {"update_date", db().serverNow()}});
    const qint64 category = addCategory("PES", "Pesticides");
    // use() makes one place name the method. The lambdas hold the row ids by reference, so they
    // may run only while this test's locals exist.
    struct Case {
        const char* what;
        std::function<void(qint64 method)> use;
    };
    const Case cases[] = {
        {"an item", [&](qint64 method) { addItem("PES-0001", method, category); }},
        {"a group", [&](qint64 method) { addGroup("LT-GRP0001", method); }},
        {"a job line",
         [&](qint64 method) {
             db::execute(db(), "UPDATE sample_regis_group SET method_id = :m WHERE id = :id",
                         {{":m", method}, {":id", itemLine}});
         }},
        {"a detail line",
         [&](qint64 method) {
             db::execute(db(), "UPDATE sample_regis_detail SET method_id = :m WHERE id = :id",
                         {{":m", method}, {":id", detailLine}});
         }},
        {"a team",
         [&](qint64 method) {
             db::insertReturningId(db(), "team_method",
                                   {{"team_id", teamId},
                                    {"team_leader_id", 1},
                                    {"method_id", method},
                                    {"system_staff", 1},
                                    {"system_date", db().serverNow()}});
         }},
        {"a filed document",
         [&](qint64 method) {
             db::insertReturningId(db(), "sdms", {{"method_id", method}, {"file_name", "a.pdf"}, {"status", "Y"}});
         }},
    };
    for (const Case& c : cases) {
        // A new method for each case means that a single reference stands behind each refusal;
        // links left by earlier cases point to other ids.
        const qint64 method = addMethod("KEEP", "Kept");
        c.use(method);
        search("KEEP");
        chooseRow("dgmethod", 0);
        // Without this the count below would include earlier messages. Exactly one box means that
        // the refusal came and the question was never put.
        prompter.clear();
        click("cmd_met_delete");
        ASSERT_EQ(prompter.boxes().size(), 1) << c.what << ": refused before the question";
        EXPECT_EQ(prompter.lastText(), "You can not delete this record") << c.what;
        EXPECT_EQ(rows("method", "id", method), 1) << c.what;
        // Frees the code KEEP for the next round, where addMethod() uses it again and row 0 of the
        // search must be the new method. The id keeps the new codes apart, such as USED-12 for id
        // 12.
        db::execute(db(), "UPDATE method SET code = :code WHERE id = :id",
                    {{":code", QStringLiteral("USED-%1").arg(method)}, {":id", method}});
    }

    const qint64 free = addMethod("FREE", "Free");
    search("FREE");
    chooseRow("dgmethod", 0);
    prompter.clear();
    click("cmd_met_delete");
    // The question is the last message, so no refusal followed it, and the missing row shows that
    // the deletion went ahead.
    EXPECT_EQ(prompter.lastText(), "Are you sure you want to delete ?    ");
    EXPECT_EQ(rows("method", "id", free), 0);
}

TEST_F(MethodTabTest, TheNotApplicableMethodIsReadOnly)
{
    addMethod("N/A", "N/A");
    addMethod("PES-GC01", "Pesticides");
    // The list is in code order, so N/A comes before PES-GC01 and is row 0.
    search("%");
    chooseRow("dgmethod", 0);
    EXPECT_EQ(box("txt_met_code")->text(), "N/A");
    EXPECT_FALSE(button("cmd_met_save")->isEnabled());
    EXPECT_FALSE(button("cmd_met_delete")->isEnabled());
    // NEW empties the boxes without enabling SAVE again; that takes the choice of another method.
    click("cmd_met_new");
    EXPECT_FALSE(button("cmd_met_save")->isEnabled()) << "NEW leaves SAVE as it was";
    chooseRow("dgmethod", 1);
    EXPECT_TRUE(button("cmd_met_save")->isEnabled());
    EXPECT_TRUE(button("cmd_met_delete")->isEnabled());
}

TEST_F(MethodTabTest, SaveListsTheLastSearchAgainAtTheSamePlaceThenForgetsIt)
{
    for (const char* code : {"A1", "A2", "A3", "A4", "B1"})
        addMethod(code, QStringLiteral("Method ") + code);
    // A% lists four of the five methods and row 2 is A3. After the save the list must still leave
    // out B1, which shows that the old search was repeated, and the current row must be 2 again.
    search("A%");
    chooseRow("dgmethod", 2);
    type("txt_met_name", "Renamed");
    click("cmd_met_save");
    EXPECT_EQ(prompter.lastText(), "Saved Completely     ");
    EXPECT_EQ(rows("method", "name", "Renamed"), 1);
    EXPECT_EQ(codes(), QStringList({"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(find<QTableView>("dgmethod")->currentIndex().row(), 2);
    EXPECT_EQ(box("txt_met_code")->text(), "") << "the reload fills no box";
    EXPECT_EQ(box("txt_met_name")->text(), "");

    // No search has been made since the last save, so this one lists all six methods, B1 among
    // them.
    enter("C1", "Method C1", "C1");
    click("cmd_met_save");
    EXPECT_EQ(codes(), QStringList({"A1", "A2", "A3", "A4", "B1", "C1"})) << "the save forgot the search";
}

TEST_F(MethodTabTest, SearchTermsAreBoundAsTyped)
{
    const qint64 gc = addMethod("PES-GC01", "Pesticides by GC");
    addMethod("PES-LC01", "Pesticides by LC");
    addMethod("PES-OLD", "Pesticides, old", "N");
    db::execute(db(), "UPDATE method SET instrument_id = :gc, denote = 'Rice only' WHERE id = :id",
                {{":gc", gcmsId}, {":id", gc}});
    struct Case {
        const char* name;
        std::function<void()> fill;
        QStringList codes;
    };
    // Each fill() runs between NEW and the search click, so one box at a time differs from the
    // defaults; the search() helper would empty it again. The quote case would match rows if the
    // text became part of the SQL, but as a bound value it matches none.
    const Case cases[] = {
        {"nothing typed: the active methods", [] {}, {"PES-GC01", "PES-LC01"}},
        {"no wildcard added", [&] { type("txt_met_code", "PES"); }, {}},
        {"the user's wildcard", [&] { type("txt_met_code", "%LC%"); }, {"PES-LC01"}},
        {"inactive", [&] { combo("cbo_met_active")->setCurrentText("Inactive"); }, {"PES-OLD"}},
        {"the instrument by name", [&] { combo("db_met_instrument")->setEditText("Gas chromatograph"); }, {"PES-GC01"}},
        {"the denote", [&] { setLines("txt_met_denote", "Rice%"); }, {"PES-GC01"}},
        {"a quote stays a value", [&] { type("txt_met_short", "' OR 1=1 --"); }, {}},
    };
    for (const Case& c : cases) {
        click("cmd_met_new");
        c.fill();
        // With the old messages gone, a search that finds rows must leave lastText() empty.
        prompter.clear();
        click("cmd_met_search");
        EXPECT_EQ(codes(), c.codes) << c.name;
        EXPECT_EQ(prompter.lastText(), c.codes.isEmpty() ? "Search not found         " : "") << c.name;
        EXPECT_EQ(focused(), box("txt_met_code")) << c.name;
    }
}

TEST_F(MethodTabTest, EachReportSearchesFirstAndOpensAViewerOfItsOwn)
{
    addMethod("PES-GC01", "Pesticides by GC");
    addMethod("MET-ICP01", "Metals by ICP");
    // The report button is pressed without a search click, so the list can only have been narrowed
    // by the report itself. The second report finds nothing and says so, yet still opens its
    // viewer.
    type("txt_met_code", "PES%");
    click("cmd_met_report");
    EXPECT_EQ(codes(), QStringList({"PES-GC01"})) << "the list shows what the listing prints";
    type("txt_met_code", "XYZ");
    click("cmd_met_report");
    EXPECT_EQ(prompter.lastText(), "Search not found         ");

    QList<reporting::ui::frmReportViewer*> shown = viewers();
    ASSERT_EQ(shown.size(), 2) << "two clicks, two viewers";
    QStringList texts;
    for (reporting::ui::frmReportViewer* viewer : shown) {
        // The text is read once the report is complete. Each viewer is then deleted here so that
        // it does not stay open after the test.
        pelmora::test::WaitUntilWhole(*viewer);
        texts << viewer->report().text();
        delete viewer;
    }
    // No order of the viewers is relied on: each expectation counts how many of the two texts
    // contain a phrase. The one without rows is known by the search terms it prints.
    texts.sort();
    EXPECT_TRUE(texts.filter("PES-GC01").size() == 1) << texts.join("\n---\n").toStdString();
    EXPECT_TRUE(texts.filter("code : XYZ; Status : Active;").size() == 1) << texts.join("\n---\n").toStdString();
    EXPECT_TRUE(texts.filter("MET-ICP01").isEmpty());
}

} // namespace pelmora::test
