#include "widgets/MessageBoxes.h"
#include "db/DbError.h"
#include "support/RecordingPrompter.h"
#include "widgets/DatabaseErrorReport.h"

#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace pelmora::widgets;
using pelmora::test::RecordingPrompter;

namespace {

struct BoxCase {
    const char* name;
    std::function<void()> call;
    QString text;
    QString title;
    int style;
};

} // namespace

TEST(MessageBoxes, ShowExactTextsTitlesAndKinds)
{
    const std::vector<BoxCase> cases = {
        {"WarnPleaseEnter", [] { WarnPleaseEnter("name"); }, "Please enter name", "Warning ", 48},
        {"WarnPleaseEnter empty", [] { WarnPleaseEnter(""); }, "Please enter ", "Warning ", 48},
        {"WarnInvalid keeps blanks", [] { WarnInvalid("code  "); }, "Invalid code       ", "Warning ", 48},
        {"WarnAlreadyExisted", [] { WarnAlreadyExisted("Code"); }, "Code already existed    ", "Warning", 48},
        {"WarnPleaseSelect", [] { WarnPleaseSelect("unit"); }, "Please select unit", "Warning ", 48},
        {"ShowWarning", [] { ShowWarning("Careful"); }, "Careful", "Information", 48},
        {"WarnChangedByOthers",
         [] {
             WarnChangedByOthers({"62-00001", "62-00002"});
         },
         "62-00001, 62-00002 already changed by another user, please search again", "Information", 48},
        {"ShowInformation", [] { ShowInformation("Done"); }, "Done", "Information", 64},
        {"WarnSelectRecordForDelete", [] { WarnSelectRecordForDelete(); }, "Select record for delete ,Please",
         "Warning ", 48},
        {"WarnCannotDelete", [] { WarnCannotDelete(); }, "You can not delete this record", "Warning ", 48},
        {"WarnSearchNotFound", [] { WarnSearchNotFound(); }, "Search not found         ", "Warning ", 48},
        {"WarnInvalidDate", [] { WarnInvalidDate("Date"); }, "Date is invalid format date ", "Warning ", 48},
        {"WarnInvalidNumber", [] { WarnInvalidNumber("Price"); }, "Price is invalid format number ", "Warning ", 48},
        {"WarnSelectSample", [] { WarnSelectSample(); }, " Please select sample at least one", "Warning ", 48},
        {"ConfirmDeleteAndRefresh", [] { ConfirmDeleteAndRefresh(); },
         "Are you sure you want to delete and refresh data ?    ", "Confirm Delete", 52},
        {"WarnCannotFillResult", [] { WarnCannotFillResult(); }, "  Cannot fill Result ", "Warning ", 48},
        {"ConfirmDiscardChanges", [] { ConfirmDiscardChanges(); }, "Discard the changes that are not saved?", "Confirm",
         36},
        {"save", [] { ShowActionMessage("save"); }, "Saved Completely     ", "Result ", 64},
        {"delete", [] { ShowActionMessage("delete"); }, "Are you sure you want to delete ?    ", "Confirm Delete", 68},
        {"change", [] { ShowActionMessage("change"); }, "Are you sure you want to change to QC File ?    ",
         "Confirm Change", 68},
    };
    for (const BoxCase& c : cases) {
        RecordingPrompter prompter;
        c.call();
        ASSERT_EQ(prompter.boxes().size(), 1) << c.name;
        EXPECT_EQ(prompter.last().text, c.text) << c.name;
        EXPECT_EQ(prompter.last().title, c.title) << c.name;
        EXPECT_EQ(prompter.last().styleValue(), c.style) << c.name;
    }
}

TEST(MessageBoxes, QuestionsAreTrueOnlyOnYes)
{
    RecordingPrompter prompter;
    prompter.answerNext({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::No});
    EXPECT_TRUE(ShowActionMessage("delete"));
    EXPECT_FALSE(ShowActionMessage("delete"));
    EXPECT_TRUE(ConfirmDeleteAndRefresh());
    EXPECT_FALSE(ConfirmDeleteAndRefresh());
    EXPECT_FALSE(ShowActionMessage("save"));
}

TEST(MessageBoxes, UnknownActionKindShowsNothing)
{
    RecordingPrompter prompter;
    for (const char* kind : {"Save", "DELETE", " delete", ""})
        EXPECT_FALSE(ShowActionMessage(kind)) << kind;
    EXPECT_TRUE(prompter.empty());
}

// The box of a database that the program did not open: a first sentence of what it could not do,
// then every line of the reason, none of them wrapped, so that the paths and commands stay whole.
TEST(MessageBoxes, ADatabaseNotOpenedShowsEveryLineOfItsReasonUnbroken)
{
    RecordingPrompter prompter;
    ShowDatabaseNotOpened(pelmora::db::DbError(
        "use database /srv/lab site/lab.db",
        "every user of the database must be able to read and write its files and make them in its folder:\n"
        "/srv/lab site/lab.db-wal (owner ann, group ann, mode 0664) is not writable by bob;\n"
        "an administrator must run:\n"
        "chgrp lab '/srv/lab site/lab.db-wal' &&\n"
        "chgrp lab '/srv/lab site' && chmod g+s '/srv/lab site'"));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().styleValue(), 48);
    QTextDocument shown;
    shown.setHtml(prompter.lastText());
    EXPECT_EQ(shown.toPlainText(),
              "Pelmora could not use database /srv/lab site/lab.db.\n"
              "Every user of the database must be able to read and write its files and make them in its folder:\n"
              "/srv/lab site/lab.db-wal (owner ann, group ann, mode 0664) is not writable by bob;\n"
              "an administrator must run:\n"
              "chgrp lab '/srv/lab site/lab.db-wal' &&\n"
              "chgrp lab '/srv/lab site' && chmod g+s '/srv/lab site'");
    EXPECT_TRUE(shown.lastBlock().blockFormat().nonBreakableLines());
}

// A path too long for one line with the words before it keeps a line of its own, and so does a
// long line of the reason: nothing is broken at a slash or a hyphen.
TEST(MessageBoxes, ADatabaseNotOpenedWrapsItsLongLinesAtTheirBlanksOnly)
{
    const QString path = QStringLiteral("/srv/laboratory-information-system-shared-site-folder/"
                                        "quality-control-department-2026/pelmora-shared-database.db");
    const QString command = QStringLiteral("chgrp lab %1 && chmod g+rw %1 && chmod g+s %2")
                                .arg(path, QStringLiteral("/srv/laboratory-information-system-shared-site-folder"));
    RecordingPrompter prompter;
    ShowDatabaseNotOpened(pelmora::db::DbError("use database " + path, "an administrator must run:\n" + command));
    QTextDocument shown;
    shown.setHtml(prompter.lastText());
    QStringList lines;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        EXPECT_TRUE(block.blockFormat().nonBreakableLines()) << block.text().toStdString();
        lines << block.text();
    }
    EXPECT_EQ(lines.first(), "Pelmora could not use database");
    EXPECT_EQ(lines.at(1), path + ".");
    EXPECT_GT(lines.size(), 4) << "the command wraps";
    EXPECT_EQ(lines.mid(2).join(' '), "An administrator must run: " + command);
    for (const QString& line : lines.mid(2))
        EXPECT_FALSE(line.startsWith(' ') || line.endsWith(' ')) << line.toStdString();
}

TEST(MessageBoxes, ADatabaseErrorShowsTheDriversReason)
{
    RecordingPrompter prompter;
    ReportDatabaseError(pelmora::db::DbError("run statement",
                                             "FATAL:  terminating connection due to administrator command\n(57P01)",
                                             "INSERT INTO probe VALUES (1)"));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.lastText(),
              "The database could not be reached or refused the request. Please contact administrator\n\n"
              "FATAL:  terminating connection due to administrator command");
}
