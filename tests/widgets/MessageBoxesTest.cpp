#include "widgets/MessageBoxes.h"
#include "db/DbError.h"
#include "support/RecordingPrompter.h"
#include "widgets/DatabaseErrorReport.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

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

namespace {

// A path of 168 characters, of the length that a box of a laptop's screen must show whole.
const QString kLongFolder = QStringLiteral("/srv/laboratory-information-system/quality-control-department-2026/"
                                           "shared-pelmora-site-folders/lab.site-a");
const QString kLongPath =
    kLongFolder + QStringLiteral("/pelmora-quality-control-laboratory-shared-records-2026-0001.db");
// A folder whose one name of 216 characters is wider than the box.
const QString kWideFolder = QStringLiteral("/srv/") + QStringLiteral("quality-control-records-").repeated(9);
const QString kWidePath = kWideFolder + QStringLiteral("/pelmora.db");

constexpr QChar kZeroWidthSpace(0x200B);

// The text of a box as the user reads it: the characters that hold its names together, and those
// that let a name wider than the box wrap, left out.
QString readText(QString text)
{
    return text.remove(QChar(0x2060)).remove(kZeroWidthSpace);
}

// Whether the line of the box breaks at the place inside the name that is wider than the box.
bool insideWideName(const QString& line, qsizetype at)
{
    const QString wideName = kWideFolder.section(QLatin1Char('/'), -1);
    const qsizetype read = readText(line.left(at)).size();
    const qsizetype name = readText(line).indexOf(wideName);
    return line[at - 1] == kZeroWidthSpace && name >= 0 && name < read && read < name + wideName.size();
}

} // namespace

// The box of a database that the program did not open: a first sentence of what it could not do,
// then every line of the reason a paragraph of its own, each wrapped within the box at its blanks
// and after a '/' only: a long path is read whole, and no name is broken but one wider than the box,
// which wraps within it.
TEST(MessageBoxes, ADatabaseNotOpenedWrapsEachLineOfItsReasonAtItsBlanksAndSlashesOnly)
{
    ASSERT_EQ(kLongPath.size(), 168);
    const QStringList reason = {
        "every user of the database must be able to read and write its files and make them in its folder:",
        kLongPath + "-wal (owner ann, group ann, mode 0664) is not writable by bob,",
        kWidePath + " (owner ann, group ann, mode 0640) is not writable by bob;",
        "an administrator must run:",
        "chgrp lab " + kLongPath + "-wal && chmod g+w " + kLongPath + "-wal &&",
        "chmod g+w " + kWidePath + " && chmod g+s " + kLongFolder,
    };
    RecordingPrompter prompter;
    ShowDatabaseNotOpened(pelmora::db::DbError("use database " + kLongPath, reason.join('\n')));
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().title, "Warning");
    EXPECT_EQ(prompter.last().styleValue(), 48);
    QTextDocument shown;
    shown.setHtml(prompter.lastText());
    shown.setTextWidth(1000);               // as wide as a box may grow: the text keeps its own width
    shown.documentLayout()->documentSize(); // lays the text out
    QStringList paragraphs;
    int lines = 0;
    for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        paragraphs << readText(block.text());
        const QTextLayout* layout = block.layout();
        lines += layout->lineCount();
        for (int i = 0; i < layout->lineCount(); ++i) {
            EXPECT_LE(layout->lineAt(i).naturalTextWidth(), 720) << block.text().toStdString();
            const int start = layout->lineAt(i).textStart();
            if (i > 0) {
                const QChar before = block.text()[start - 1];
                EXPECT_TRUE(before == ' ' || before == '/' || insideWideName(block.text(), start))
                    << readText(block.text().left(start)).toStdString();
            }
        }
    }
    QStringList expected = QStringList{"Pelmora could not use database " + kLongPath + "."} + reason;
    expected[1][0] = 'E';
    EXPECT_EQ(paragraphs, expected);
    EXPECT_GT(lines, paragraphs.size() + 3) << "the long lines wrap";
}

// A command of the box, selected and copied, pastes as the one line that it is: neither the box's
// wrapping nor what holds its names together, or lets a name wider than the box wrap, comes with it.
TEST(MessageBoxes, ACommandCopiedFromTheBoxOfADatabaseNotOpenedPastesAsOneLine)
{
    const QString command = "chgrp lab " + kLongPath + "-wal && chmod g+w " + kWidePath + " &&";
    std::optional<QString> copied;
    QTimer copying;
    QObject::connect(&copying, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        copying.stop();
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        // The command's paragraph, found in the label's text as the label holds it.
        QTextDocument shown;
        shown.setHtml(label->text());
        const QTextBlock paragraph = shown.find("chgrp").block();
        label->setSelection(paragraph.position(), paragraph.length() - 1);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        box->buttons().constFirst()->click();
    });
    copying.start(10);
    ShowDatabaseNotOpened(pelmora::db::DbError("use database " + kLongPath, "an administrator must run:\n" + command
                                                                                + "\nchmod g+s " + kLongFolder));
    ASSERT_TRUE(copied) << "the box never opened";
    EXPECT_EQ(copied->toStdString(), command.toStdString());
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
