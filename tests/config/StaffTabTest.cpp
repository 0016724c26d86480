/*
 * Drives the staff and section panel as a user would, finding its boxes and buttons by object
 * name, and then checks the prompts, the lists and the database rows. SetUp seeds one section with
 * two active members and one inactive one before the form is opened. A test opens the form under a
 * role code, chooses a section row, which fills the member list, and then a member row. The order
 * matters, because chooseMember looks its row up in whatever dgstaff lists at that moment.
 */
#include "ConfigScreen.h"

#include "config/ui/SignatureFrame.h"
#include "db/PasswordHash.h"
#include "support/StaffFixtures.h"
#include "workflow/LoginService.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

namespace pelmora::test {

namespace {

class StaffTabTest : public ConfigScreen {
protected:
    void SetUp() override
    {
        chemistry = db::insertReturningId(db(), "section", {{"code", "CHM"}, {"name", "Chem Lab"}});
        // Each pair is deduced as two const char pointers, so codes of different lengths fit in
        // one initializer list. OLD is the inactive member that the status tests tell apart from
        // the other two.
        for (const auto& [code, active] : {std::pair{"ANNA", "A"}, std::pair{"BORIS", "A"}, std::pair{"OLD", "N"}})
            members[code] = db::insertReturningId(db(), "staff",
                                                  {{"code", code},
                                                   {"name", QString(code) + " Name"},
                                                   {"section_id", chemistry},
                                                   {"active", active},
                                                   {"group_staff", "Chm"}});
    }

    // A picture file of the given size: a small image, padded.
    QString pictureFile(qint64 size)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage image(15, 6, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(&buffer, "PNG");
        // The zeros follow the end of the PNG data, where a PNG reader stops, so the picture keeps
        // its content while the file reaches the exact size. The size must not be below that of
        // the encoded image, or nothing is padded and the file comes out larger than asked.
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        const QString path = folder.filePath(QString("sig%1.jpg").arg(size));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The file object closes on leaving the function, so the bytes are on disk before the
        // caller uses the path.
        file.write(bytes);
        return path;
    }
    void browse(const QString& path)
    {
        // The chooser stands in for the modal dialog, which would block the test. It captures a
        // copy of the path and so does not depend on the argument's lifetime.
        find<config::ui::SignatureFrame>("fra_signature")->setFileChooser([path] { return path; });
        click("cmd_sig_browse");
    }
    // Column 1 holds the codes in row order, so the index of the code is the row to choose. A code
    // that is not listed gives -1.
    void listChemistry() { chooseRow("dgsection", int(listed("dgsection", 1).indexOf("CHM"))); }
    void chooseMember(const QString& code) { chooseRow("dgstaff", int(listed("dgstaff", 1).indexOf(code))); }
    // Gives the number of signature rows as text, "0" for none, and not the picture itself.
    QString signatureOf(qint64 id)
    {
        return stored(QStringLiteral("SELECT count(*) FROM staff_signature WHERE staff_id = %1").arg(id));
    }

    qint64 chemistry = 0;
    // Reading with [] yields 0 for a code that was never seeded, so a misspelt code shows up as id
    // 0 and not as an error.
    QMap<QString, qint64> members;
    // Deletes the picture files together with the fixture, so each test starts with an empty
    // folder.
    QTemporaryDir folder;
};

} // namespace

TEST_F(StaffTabTest, APasswordSavedThroughThePanelIsHashedAndHeldNowhereAfterwards)
{
    open("SSD");
    type("txt_staff_code", "chm9");
    type("txt_staff_name", "New Chemist");
    // The blanks stand in one box only. The save and the login with "secret" succeed only if they
    // are dropped before the boxes are compared and the password is hashed.
    type("txt_staff_passwd", " secret ");
    type("txt_staff_repasswd", "secret");
    combo("cbo_staff_group")->setCurrentText("Section Manager");
    combo("db_section")->setCurrentText("Chem Lab");
    click("cmd_staff_save");
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");

    // The code was typed as "chm9" and is looked up as CHM9, so this also checks that it is stored
    // in upper case.
    const QString hash = stored("SELECT passwd FROM staff WHERE code = 'CHM9'");
    EXPECT_TRUE(db::PasswordHash::isHash(hash));
    EXPECT_TRUE(workflow::LoginService::findUser(db(), "CHM9", "secret").has_value());
    // The four flags are joined in the order of the query: a section manager gets Y for section
    // manager and team leader, N for lab manager and japan manager.
    EXPECT_EQ(
        stored("SELECT section_manager || team_leader || lab_manager || japan_manager FROM staff WHERE code = 'CHM9'"),
        "YYNN");
    for (const char* name : {"txt_staff_passwd", "txt_staff_repasswd"})
        EXPECT_EQ(box(name)->text(), "") << name;
    for (const auto& request : prompter.boxes())
        EXPECT_FALSE(request.text.contains("secret"));
    chooseMember("CHM9");
    EXPECT_EQ(box("txt_staff_passwd")->text(), "") << "a row change loads no password";
    // Goes through each cell's display text, so a password column added to the grid later would be
    // caught here too.
    const QAbstractItemModel* model = find<QTableView>("dgstaff")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            EXPECT_FALSE(model->index(row, column).data().toString().contains("secret"));
    }
    EXPECT_EQ(box("txt_staff_passwd")->echoMode(), QLineEdit::Password);
}

TEST_F(StaffTabTest, ASignatureFileUpToFiftyKilobytesIsTakenAndStoredOnlyForItsMember)
{
    open("SSD");
    listChemistry();
    chooseMember("ANNA");
    // The limit is 50 * 1024 = 51200 bytes inclusive, so 51201 is the smallest size refused.
    browse(pictureFile(51201));
    EXPECT_EQ(prompter.lastText(), "File size cannot greater than 50Kb");
    browse(pictureFile(51200));
    // The one box is the refusal of the larger file; a second would mean that this one was refused
    // too.
    EXPECT_EQ(prompter.boxes().size(), 1) << "51200 bytes are taken";
    chooseMember("BORIS"); // the chosen picture was Anna's
    click("cmd_staff_save");
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");
    // The pending picture is dropped on the row change: it must reach neither the member saved now
    // nor the one it was chosen for.
    EXPECT_EQ(signatureOf(members["BORIS"]), "0");
    EXPECT_EQ(signatureOf(members["ANNA"]), "0");

    click("cmd_staff_new");
    type("txt_staff_code", "NEW");
    type("txt_staff_name", "New Member");
    type("txt_staff_passwd", "pw");
    type("txt_staff_repasswd", "pw");
    combo("cbo_staff_group")->setCurrentText("Chemist");
    combo("db_section")->setCurrentText("Chem Lab");
    // The member has no id yet, so the picture has to wait for the save and be stored under the id
    // of the new staff row.
    browse(pictureFile(51200));
    click("cmd_staff_save");
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");
    // The length equals the file size, padding included, so the bytes are stored as read and not
    // encoded again.
    EXPECT_EQ(
        stored(
            "SELECT length(signature) FROM staff_signature s JOIN staff st ON st.id = s.staff_id WHERE st.code = 'NEW'"),
        "51200");
}

TEST_F(StaffTabTest, ASectionRowListsItsMembersOfTheChosenStatus)
{
    open("SSD");
    EXPECT_FALSE(listed("dgsection", 1).contains("AD"));
    EXPECT_FALSE(listed("dgsection", 1).contains("N/A"));
    // Set before the section row is chosen, because choosing the row lists the members of the
    // status shown.
    combo("cbo_staff_active")->setCurrentText("Inactive");
    listChemistry();
    EXPECT_EQ(listed("dgstaff", 1), QStringList({"OLD"}));
    EXPECT_EQ(combo("db_section")->currentText(), "Chem Lab");
    combo("cbo_staff_active")->setCurrentText("Active");
    click("cmd_sec_search");
    listChemistry();
    EXPECT_EQ(listed("dgstaff", 1), QStringList({"ANNA", "BORIS"}));
}

TEST_F(StaffTabTest, OnlyTheAdministratorFindsAndPrintsTheSystemAccounts)
{
    for (const auto& [user, admin] : {std::pair{"ADMINISTRATOR", true}, std::pair{"Anna Name", false}}) {
        // The role is SSD in both rounds and only the name differs, so it is the name that
        // decides. It is set before the form opens.
        state.CurrentStaffName = user;
        open("SSD");
        // As a pattern, "%" matches any code, so a missing ADMIN row is due to the user and not to
        // the criteria.
        type("txt_staff_code", "%");
        click("cmd_staff_search");
        EXPECT_EQ(listed("dgstaff", 1).contains("ADMIN"), admin) << user;
        EXPECT_TRUE(listed("dgstaff", 1).contains("ANNA")) << user;
        click("cmd_staff_report");
        const QString report = reportShown();
        EXPECT_EQ(report.contains("ADMINISTRATOR"), admin) << user;
        EXPECT_TRUE(report.contains("ANNA Name")) << user;
    }
}

TEST_F(StaffTabTest, ThePasswordBoxesTakeTheSameLengthAndALongerPasswordIsRefusedByItsLimit)
{
    open("SSD");
    EXPECT_EQ(box("txt_staff_passwd")->maxLength(), box("txt_staff_repasswd")->maxLength());
    type("txt_staff_code", "LONG");
    type("txt_staff_name", "Long Password");
    // Thirty characters must fit in the boxes: QLineEdit silently cuts text at its maximum length,
    // and a cut password would be saved as something other than what was typed.
    const QString thirty = QString(30, 'p');
    type("txt_staff_passwd", thirty);
    type("txt_staff_repasswd", thirty);
    combo("cbo_staff_group")->setCurrentText("Chemist");
    combo("db_section")->setCurrentText("Chem Lab");
    click("cmd_staff_save");
    EXPECT_EQ(prompter.lastText(), "The password can have at most 25 characters");
    EXPECT_EQ(stored("SELECT count(*) FROM staff WHERE code = 'LONG'"), "0");
}

TEST_F(StaffTabTest, TheSignatureBrowseDialogOpensInTheHomeFolder)
{
    open("SSD");
    QString folderShown;
    QTimer watch;
    // The click below does not return while the modal dialog is open, so the timer must already
    // run; it fires inside the dialog's own event loop, notes the folder and closes the dialog. If
    // no QFileDialog appears, folderShown stays empty and the check fails.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folderShown = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    watch.start(10);
    click("cmd_sig_browse");
    EXPECT_EQ(folderShown, QDir(QDir::homePath()).absolutePath());
}

TEST_F(StaffTabTest, ASavedSectionListsAllItsMembersActiveAndInactive)
{
    open("SSD");
    listChemistry();
    EXPECT_EQ(listed("dgstaff", 1), QStringList({"ANNA", "BORIS"}));
    type("txt_sec_name", "Chemistry");
    click("cmd_sec_save");
    ASSERT_EQ(prompter.lastText(), "Saved Completely     ");
    // The save lists the section again without the status filter, so OLD joins the two active
    // members.
    EXPECT_EQ(listed("dgstaff", 1), QStringList({"ANNA", "BORIS", "OLD"}));
}

TEST_F(StaffTabTest, DeletingTheLastMemberListedListsTheSectionShownBefore)
{
    open("SSD");
    combo("cbo_staff_active")->setCurrentText("Inactive");
    listChemistry();
    chooseMember("OLD");
    click("cmd_staff_delete");
    EXPECT_EQ(stored("SELECT count(*) FROM staff WHERE code = 'OLD'"), "0");
    // OLD was the only inactive member, so the list falls back to the section's active ones
    // although "Inactive" had been chosen.
    EXPECT_EQ(listed("dgstaff", 1), QStringList({"ANNA", "BORIS"})) << "the section's members, never the whole staff";
    EXPECT_EQ(combo("db_section")->currentText(), "Chem Lab");
    EXPECT_FALSE(button("cmd_staff_delete")->isEnabled());
}

// The panel refuses what the store refuses, and says why: a receptionist hands out no account of
// system support.
TEST_F(StaffTabTest, AReceptionistCannotMakeASystemSupportAccount)
{
    state.CurrentStaffId = members["ANNA"];
    open("RC");
    type("txt_staff_code", "ROOT");
    type("txt_staff_name", "Root");
    type("txt_staff_passwd", "pw");
    type("txt_staff_repasswd", "pw");
    combo("cbo_staff_group")->setCurrentText("System Support Division");
    combo("db_section")->setCurrentText("Chem Lab");
    click("cmd_staff_save");
    EXPECT_EQ(prompter.lastText(), "Only System Support Division can manage the accounts of System Support Division");
    EXPECT_EQ(stored("SELECT count(*) FROM staff WHERE code = 'ROOT'"), "0");
}

TEST_F(StaffTabTest, AGroupChangeRefusedForATeamLeaderPutsTheGroupBack)
{
    db::execute(db(), "UPDATE staff SET group_staff = 'TL', team_leader = 'Y' WHERE code = 'ANNA'");
    const QDateTime now = QDateTime::currentDateTime();
    // The team gets no team_method row: being the leader of a team is enough for the group change
    // to be refused.
    db::insertReturningId(db(), "team_leader",
                          {{"leader_id", members["ANNA"]},
                           {"sdms", "N"},
                           {"system_staff", 1},
                           {"system_date", now},
                           {"update_staff", 1},
                           {"update_date", now}});
    open("SSD");
    listChemistry();
    chooseMember("ANNA");
    EXPECT_EQ(combo("cbo_staff_group")->currentText(), "Team Leader");
    combo("cbo_staff_group")->setCurrentText("Chemist");
    click("cmd_staff_save");
    EXPECT_EQ(prompter.lastText(), "Can not change group, methods were assigned to team leader ");
    EXPECT_EQ(combo("cbo_staff_group")->currentText(), "Team Leader");
    EXPECT_EQ(stored("SELECT group_staff FROM staff WHERE code = 'ANNA'"), "TL");
    type("txt_staff_code", "anna");
    // "Boss" is no group, and the check of the group answers before the one for team leaders.
    combo("cbo_staff_group")->setCurrentText("Boss");
    click("cmd_staff_save");
    EXPECT_EQ(prompter.lastText(), "Please select Group");
}

} // namespace pelmora::test
