/*
 * Drives the price date dialog through its mask box and buttons, then checks the stored date
 * separately through PriceEffectiveDate. One test follows a valid date into the table and back
 * onto the label; the other shows that refused dates and Cancel leave the former date in place.
 */
#include "commerce/ui/frmPriceDate.h"
#include "db/Query.h"
#include "support/ScreenTest.h"
#include "widgets/MaskedEdit.h"
#include "workflow/PriceEffectiveDate.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace pelmora;
using commerce::ui::frmPriceDate;

namespace {

class PriceDateWindowTest : public test::ScreenTest<frmPriceDate> {
protected:
    QString shownDate() { return find<QLabel>(QStringLiteral("lbl_price_date"))->text(); }
    // Reads the table on each call, so an assertion on it does not depend on what the form
    // displays.
    std::optional<QDate> stored() { return workflow::PriceEffectiveDate(db()).read(); }
};

} // namespace

TEST_F(PriceDateWindowTest, OkStoresAValidDateAndShowsItNextTime)
{
    open();
    EXPECT_EQ(shownDate(), QString()) << "no date stored yet";
    EXPECT_EQ(box(QStringLiteral("msk_price_date"))->text(),
              db().serverNow().date().toString(QStringLiteral("dd-MM-yyyy")));
    // Just the digits are typed, day first: 05012016 is 5 January 2016.
    type(QStringLiteral("msk_price_date"), QStringLiteral("05012016"));
    click(QStringLiteral("cmd_OK"));
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(stored(), QDate(2016, 1, 5));
    EXPECT_EQ(count("SELECT system_staff FROM price_update WHERE id = 1"), 1);

    open();
    EXPECT_EQ(shownDate(), QStringLiteral("05-01-2016"));
}

TEST_F(PriceDateWindowTest, WrongDatesAndCancelWriteNothing)
{
    // A known earlier date makes an unwanted write visible, which an empty row would not.
    workflow::PriceEffectiveDate(db()).set(QDate(2015, 3, 1), 1);
    // 31 February is complete but impossible, "0501" lacks the year, and the empty string stands
    // for a cleared box, which needs ClearMaskedBox because typing nothing would change nothing.
    for (const QString& typed : {QStringLiteral("31022015"), QStringLiteral("0501"), QString()}) {
        open();
        if (typed.isEmpty())
            widgets::ClearMaskedBox(box(QStringLiteral("msk_price_date")), widgets::kDateMask);
        else
            type(QStringLiteral("msk_price_date"), typed);
        // Dropping earlier prompts ties the message below to this click on OK.
        prompter.clear();
        click(QStringLiteral("cmd_OK"));
        EXPECT_EQ(prompter.lastText(), QStringLiteral("Date is invalid format date ")) << typed.toStdString();
        EXPECT_EQ(focused(), box(QStringLiteral("msk_price_date")));
        EXPECT_TRUE(form->isVisible()) << "the dialog stays open";
    }
    open();
    type(QStringLiteral("msk_price_date"), QStringLiteral("05012016"));
    click(QStringLiteral("cmd_Cancel"));
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(stored(), QDate(2015, 3, 1));
}
