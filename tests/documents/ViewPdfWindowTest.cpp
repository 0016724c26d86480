/*
 * Drives the PDF view window as a user would and checks its search, viewing, change and delete. A
 * test first adds documents and fills state.handOff, then calls open(), because the window takes
 * its presets and runs its first search while opening. After that the helpers type, click and
 * choose rows by control name, and results are read back from the grid, the recorded message
 * boxes, the document row and the file on disk. Opening a file and asking whether it is held open
 * go through two replaced platform functions, so no reader program is started.
 */
#include "DocumentFixture.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "documents/ui/frmViewPDF.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/ScreenTest.h" // readable texts in failed expectations

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace pelmora;
using namespace pelmora::documents;
using documents::ui::frmViewPDF;

namespace {

class ViewPdfWindowTest : public documents::test::DocumentTest {
protected:
    // The signed-in user is a chemist of section chem, which limits the creators offered. A test
    // that needs another role changes state.CurrentRoleCode before open().
    ViewPdfWindowTest()
    {
        state.DbConnection = &db();
        state.CurrentStaffId = me;
        state.CurrentStaffName = "Malee O'Neill";
        state.CurrentSectionId = chem;
        state.CurrentRoleCode = pelmora::common::Role::fromStored("Chm");
        state.DocumentFolder = folders.documents;
        registry = std::make_unique<shell::WindowRegistry>(state, nullptr, shell::WindowRegistrar{});
        // Notes the path instead of starting a program. The answer is read from readerInstalled at
        // each call, so a test can switch it while the window is already open.
        platform.openFile = [this](const QString& path) {
            opened << path;
            return readerInstalled;
        };
        // Compares the bare file name, so heldOpen must list names without their folder.
        platform.isFileOpen = [this](const QString& path) { return heldOpen.contains(QFileInfo(path).fileName()); };
    }

    // Data, role and hand-off values have to be in place before this call, since the presets are
    // searched at once. The wait for an active window matters because type() and the focus
    // handling rely on keyboard focus.
    void open()
    {
        shell::WindowContext context{state, *registry, state.handOff};
        form = std::make_unique<frmViewPDF>(context, platform);
        form->show();
        form->activateWindow();
        // ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // A missing control is reported by its name, yet null is still returned, so a caller that uses
    // the result at once will crash right after that message.
    template <typename T = QWidget>
    T* find(const char* name)
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    QComboBox* combo(const char* name) { return find<QComboBox>(name); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    QListWidget* list(const char* name) { return find<QListWidget>(name); }
    // Sends real key presses, so that an input mask or key handler of the box takes part as it
    // does for a user. An empty text just clears the box.
    void type(const char* name, const QString& text)
    {
        box(name)->setFocus();
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }
    // Reads one column from the model, top row first, so the expected lists also fix the sort
    // order.
    QStringList column(int at)
    {
        const QAbstractItemModel* model = find<QTableView>("dgHistory")->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, at).data().toString();
        return texts;
    }
    // Moving the current index is what makes the window load a document; no mouse click is needed.
    void chooseRow(int row)
    {
        auto* view = find<QTableView>("dgHistory");
        view->setCurrentIndex(view->model()->index(row, 1));
    }
    QStringList entries(const char* name)
    {
        QStringList texts;
        for (int row = 0; row < list(name)->count(); ++row)
            texts << list(name)->item(row)->text();
        return texts;
    }

    // Declared before registry and form, which are built on it, so that it is destroyed after both
    // of them.
    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    std::unique_ptr<shell::WindowRegistry> registry;
    std::unique_ptr<frmViewPDF> form;
    DocumentPlatform platform;
    QStringList opened;
    bool readerInstalled = true;
    QStringList heldOpen;
    // The second part of the name is the document type: 03 here turns into 07 when a test changes
    // the type to 7.
    const QString name = QStringLiteral("M01_03_A_18062015.pdf");
};

// Of the three documents only the first meets all the presets: the second has another creator and
// the third another sample.
TEST_F(ViewPdfWindowTest, PresetsSearchAtOnceWithTheAnalystAsCreator)
{
    const qint64 colleague = addPerson("col", "Colleague", "Chm", chem);
    addDocument(name, {"58-00001"}, me);
    addDocument("M01_03_B_19062015.pdf", {"58-00001"}, colleague);
    addDocument("M01_03_C_20062015.pdf", {"58-00002"}, me);
    state.handOff.PdfSearchBatchNo = "58/00001";
    state.handOff.SelectedSampleNo = "58-00001";
    // The method is handed over as its id in text form, and the window has to turn it into the
    // entry with code and name.
    state.handOff.PdfSearchMethod = QString::number(methodId);
    state.handOff.PdfSearchAnalyst = "Malee O'Neill";
    open();
    EXPECT_TRUE(prompter.empty());
    EXPECT_EQ(combo("db_method_code")->currentText(), "M01-->Moisture");
    EXPECT_EQ(combo("db_method_code")->lineEdit()->cursorPosition(), 0) << "the box shows the start of the preset";
    EXPECT_EQ(combo("db_ST_staff")->currentText(), "Malee O'Neill");
    EXPECT_EQ(column(5), QStringList{name});
    EXPECT_FALSE(button("cmd_view")->isEnabled());

    // A chemist sees the chemists of the section and no ALL entry.
    QStringList creators;
    for (int i = 0; i < combo("db_ST_staff")->count(); ++i)
        creators << combo("db_ST_staff")->itemText(i);
    EXPECT_EQ(creators, (QStringList{"Analyst", "Colleague", "Malee O'Neill"}));

    // A creator text that is not in the list adds no condition instead of finding nothing. The
    // colleague's document therefore joins the result, while the third stays out because the
    // sample filter still holds. The document added later is listed first.
    combo("db_ST_staff")->setEditText("nobody of that name");
    button("cmd_file_search")->click();
    EXPECT_EQ(column(5), (QStringList{"M01_03_B_19062015.pdf", name}));
}

// The checks run in the order batch, sample, method, and the first failure ends the search with a
// single message. The texts are compared exactly, including their trailing blanks, which differ
// between the two method messages.
TEST_F(ViewPdfWindowTest, SearchRefusesFiltersInOrder)
{
    addDocument(name, {"58-00001"}, me);
    // Gives sample 58-00009 a job line in another batch, so the second case fails because the
    // sample does not belong to 58/00001 and not because it is unknown.
    jobs.addItemLine(jobs.addJob("58/00002"), "58-00009", "P");
    struct Case {
        const char* batch;
        const char* sample;
        const char* method;
        const char* message;
        const char* methodAfter;
    };
    // With a batch given, a wrong method is cleared from the box; with only a sample given, M99
    // stays there. The last case must therefore set the method to empty itself to reach the
    // message about missing filters.
    const Case cases[] = {
        {"58/00099", "", "", "Invalid batch number     ", ""},
        {"58/00001", "58-00009", "", "Invalid sample number in this batch     ", ""},
        {"58/00001", "58-00001", "M99", "Invalid method code               ", ""},
        {"", "58-00077", "", "Invalid sample number     ", ""},
        {"", "58-00001", "M99", "Invalid method code            ", "M99"},
        {"", "", "", "Please enter batch number, sample number or method code", ""},
    };
    open();
    for (const Case& c : cases) {
        type("Msk_batch_no", c.batch);
        type("Msk_Sample_No", c.sample);
        combo("db_method_code")->setEditText(c.method);
        prompter.clear();
        button("cmd_file_search")->click();
        ASSERT_EQ(prompter.boxes().size(), 1) << c.message;
        EXPECT_EQ(prompter.lastText(), c.message);
        EXPECT_EQ(combo("db_method_code")->currentText(), c.methodAfter) << c.message;
        EXPECT_FALSE(find<QPushButton>("cmd_change")->isEnabled());
    }
    // A method text alone is searched without the list check, adding no method condition.
    type("Msk_batch_no", "");
    type("Msk_Sample_No", "");
    combo("db_method_code")->setEditText("M99");
    prompter.clear();
    button("cmd_file_search")->click();
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(column(5), QStringList{name});
}

// The two dates lie one minute apart on either side of a month end: 30 June 23:59 belongs to
// 06/2015 and 1 July 00:00 to 07/2015. An upper limit at the start of 30 June, or one that
// includes 1 July, would fail here.
TEST_F(ViewPdfWindowTest, ConditionsNarrowTheResult)
{
    const qint64 colleague = addPerson("col", "Colleague", "Chm", chem);
    addDocument(name, {"58-00001"}, me, true, QDateTime(QDate(2015, 6, 30), QTime(23, 59)), "Y");
    addDocument("M01_03_B_19062015.pdf", {"58-00002"}, colleague, true, QDateTime(QDate(2015, 7, 1), QTime(0, 0)), "N");
    addDocument("M01_03_C_20062015.pdf", {"58-00077"}, me);          // no job line carries the sample
    state.CurrentRoleCode = pelmora::common::Role::fromStored("RC"); // sees everybody
    open();
    EXPECT_EQ(combo("db_ST_staff")->currentText(), "ALL");
    combo("db_method_code")->setCurrentIndex(1);
    struct Case {
        const char* month;
        const char* option;
        const char* batch;
        QStringList found;
    };
    // Option4 keeps the document stored with Y, Option5 the one stored with N, and Option3 both.
    // The document with sample 58-00077 is missing from every result, even without month or batch.
    const Case cases[] = {
        {"", "Option3", "", {"M01_03_B_19062015.pdf", name}},
        {"06/2015", "Option3", "", {name}},
        {"07/2015", "Option3", "", {"M01_03_B_19062015.pdf"}},
        {"", "Option4", "", {name}},
        {"", "Option5", "", {"M01_03_B_19062015.pdf"}},
        {"", "Option3", "58/00001", {"M01_03_B_19062015.pdf", name}},
    };
    for (const Case& c : cases) {
        type("msk_search_date", c.month);
        type("Msk_batch_no", c.batch);
        find<QRadioButton>(c.option)->setChecked(true);
        button("cmd_file_search")->click();
        EXPECT_EQ(column(5), c.found) << c.month << c.option;
    }
    // The last search listed the N document first and the Y document second, so the mark # stands
    // for Y.
    EXPECT_EQ(column(0), QStringList({"", "#"}));
    prompter.clear();
    type("msk_search_date", "05/2015");
    button("cmd_file_search")->click();
    EXPECT_EQ(prompter.lastText(), "Search not found      ");
}

// Choosing the row fills the file name, the number, the sample list and its count, and only then
// is the view button enabled. The number is the row id padded to five digits, so id 7 reads 00007.
TEST_F(ViewPdfWindowTest, ARowLoadsTheDocumentAndViewOpensItsFile)
{
    const qint64 id = addDocument(name, {"58-00001", "58-00002", "58-00003"}, me);
    state.handOff.SelectedSampleNo = "58-00001";
    open();
    // A double click before any row was loaded finds no file name.
    form->cmd_view_Click();
    EXPECT_EQ(prompter.lastText(), "File not found    ");
    chooseRow(0);
    EXPECT_EQ(box("txt_file_name")->text(), name);
    EXPECT_EQ(box("txt_docuent_no")->text(), QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0')));
    EXPECT_EQ(entries("Lstitemselect"), (QStringList{"58-00001", "58-00002", "58-00003"}));
    EXPECT_EQ(find<QLabel>("lbl_listselect_count")->text(), "Total : 3 Samples");
    ASSERT_TRUE(button("cmd_view")->isEnabled());
    prompter.clear();
    button("cmd_view")->click();
    EXPECT_EQ(opened, QStringList{pathOf(name)});
    EXPECT_TRUE(prompter.empty()) << "opening says nothing";

    // From here the platform function reports failure, which the window has to turn into a warning
    // that names the file.
    readerInstalled = false;
    button("cmd_view")->click();
    EXPECT_EQ(prompter.lastText(), "No program on this computer can open the file " + name);
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Warning);
}

// Follows one change through all its refusals to the end. Each refusal leaves the document loaded,
// so the next attempt can go on from the same state.
TEST_F(ViewPdfWindowTest, ChangeToANewTypeRenamesAndRelinks)
{
    const qint64 id = addDocument(name, {"58-00003"}, me);
    state.handOff.SelectedSampleNo = "58-00003";
    open();
    button("cmd_explain")->click();
    EXPECT_EQ(button("cmd_explain")->text(), "<<");
    chooseRow(0);
    // Take 58-00003 out, add two samples.
    list("Lstitemselect")->item(0)->setCheckState(Qt::Checked);
    button("cmd_list_rmv")->click();
    // The only sample has just left the selection, so this label counts the samples taken out, not
    // those still selected.
    EXPECT_EQ(find<QLabel>("lbl_list_count")->text(), " Total : 1 Samples");
    // Five entries leave two samples: 54-00001 and 58-00077 are refused, and the second 58-00002
    // is a duplicate that is not listed again.
    for (const char* sample : {"54-00001", "58-00077", "58-00001", "58-00002", "58-00002"}) {
        prompter.clear();
        type("msk_sample_no_add", sample);
        button("cmd_add")->click();
    }
    EXPECT_EQ(entries("Lstitemselect"), (QStringList{"58-00001", "58-00002"}));

    // Free text in the type box does not count as a choice; the type must be an entry of the list.
    // The next step finds that entry by its data value 7, not by its text.
    combo("db_newtype")->setEditText("no such type");
    prompter.clear();
    button("cmd_change")->click();
    EXPECT_EQ(prompter.lastText(), "Please select New Type");
    combo("db_newtype")->setCurrentIndex(combo("db_newtype")->findData(7));

    // A file held open could not be renamed, so the change has to stop before it touches the row
    // or the folder.
    heldOpen = QStringList{name};
    prompter.clear();
    button("cmd_change")->click();
    EXPECT_EQ(prompter.lastText(), "Cannot Edit, file already open");
    heldOpen.clear();

    prompter.clear();
    button("cmd_change")->click();
    // The fields are the active flag, type, file name, the sample text joined with slashes and the
    // linked samples joined with commas. Row, links and file have to change together.
    EXPECT_EQ(documentRow(id), "Y|7|M01_07_A_18062015.pdf|58-00001/58-00002|58-00001,58-00002");
    EXPECT_TRUE(QFileInfo::exists(pathOf("M01_07_A_18062015.pdf")));
    EXPECT_FALSE(QFileInfo::exists(pathOf(name)));
    // Searched again with the filters as they stand: the document left sample 58-00003.
    EXPECT_EQ(prompter.lastText(), "Search not found      ");
    EXPECT_FALSE(button("cmd_change")->isEnabled());
}

// All three entries get the same message but differ in what is selected for retyping: two
// characters for 54-00001, eight for the others. For 58-001 six characters are typed and eight
// selected, so the box holds more than was typed.
TEST_F(ViewPdfWindowTest, AddRefusesSampleIdsThatNoJobCarries)
{
    addDocument(name, {"58-00001"}, me);
    state.handOff.SelectedSampleNo = "58-00001";
    open();
    button("cmd_explain")->click();
    chooseRow(0);
    struct Case {
        const char* typed;
        int selected;
    };
    for (const Case& c : {Case{"54-00001", 2}, Case{"58-00077", 8}, Case{"58-001", 8}}) {
        prompter.clear();
        type("msk_sample_no_add", c.typed);
        button("cmd_add")->click();
        EXPECT_EQ(prompter.lastText(), "Invalid Sample no     ") << c.typed;
        EXPECT_EQ(box("msk_sample_no_add")->selectedText().size(), c.selected) << c.typed;
    }
}

// The question comes first and the permission check after it, which is why the colleague's
// document produces two boxes. With no answer queued the question counts as agreed.
TEST_F(ViewPdfWindowTest, DeleteAsksChecksAndRefreshes)
{
    const qint64 colleague = addPerson("col", "Colleague", "Chm", chem);
    const qint64 theirs = addDocument("M01_03_B_19062015.pdf", {"58-00001"}, colleague);
    const qint64 mine = addDocument(name, {"58-00001"}, me);
    state.handOff.SelectedSampleNo = "58-00001";
    open();

    chooseRow(1); // the colleague's, filed earlier
    prompter.clear();
    button("cmd_file_delete")->click();
    EXPECT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.lastText(), "Cannot delete, permission deny");
    EXPECT_EQ(documentRow(theirs).left(1), "Y");

    chooseRow(0);
    // Queues a refusal for the next question; the row must then stay active.
    prompter.answerNext({widgets::MessageAnswer::No});
    button("cmd_file_delete")->click();
    EXPECT_EQ(documentRow(mine).left(1), "Y");

    prompter.clear();
    button("cmd_file_delete")->click();
    EXPECT_EQ(prompter.boxes().first().text, "Are you sure you want to delete ?    ");
    // The row is kept with flag N and its sample text, while the link to the sample is removed, as
    // the empty last field shows, and the file leaves the folder.
    EXPECT_EQ(documentRow(mine), "N|3|M01_03_A_18062015.pdf|58-00001|");
    EXPECT_FALSE(QFileInfo::exists(pathOf(name)));
    EXPECT_EQ(column(5), QStringList{"M01_03_B_19062015.pdf"});
    EXPECT_FALSE(button("cmd_file_delete")->isEnabled());
    EXPECT_TRUE(box("txt_file_name")->text().isEmpty());
}

// Taking out the last sample turns a change into a delete, with the same question. Even when the
// user answers No, the loaded document is cleared and the list is searched again.
TEST_F(ViewPdfWindowTest, ChangeWithNoSampleLeftDeletesAndSearchesAgain)
{
    // The false leaves the file out of the folder; only the row is stored.
    const qint64 id = addDocument(name, {"58-00001"}, me, false);
    state.handOff.SelectedSampleNo = "58-00001";
    open();
    chooseRow(0);
    list("Lstitemselect")->item(0)->setCheckState(Qt::Checked);
    button("cmd_list_rmv")->click();
    // The file is missing: CHANGE refuses before the delete.
    prompter.clear();
    button("cmd_change")->click();
    EXPECT_EQ(prompter.lastText(), "File not found    ");
    writeFile(pathOf(name));
    prompter.answerNext({widgets::MessageAnswer::No});
    button("cmd_change")->click();
    EXPECT_EQ(documentRow(id).left(1), "Y");
    EXPECT_TRUE(box("txt_file_name")->text().isEmpty());
    EXPECT_EQ(column(5), QStringList{name});
}

} // namespace
