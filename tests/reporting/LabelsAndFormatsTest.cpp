/*
 * Checks where labels land on a sheet, how a report spreads its rows over label sheets, and how
 * values become text. The sheet geometry is tested on its own first, then through a rendered
 * report whose template declares labels. The formatting cases compare numbers, dates, multi-line
 * text and yes/no values with fixed expected strings.
 */
#include "ReportFixture.h"

#include "reporting/LabelSheet.h"
#include "reporting/ReportTextDocument.h"
#include "reporting/ValueFormat.h"

using namespace pelmora::reporting;

namespace pelmora::test {

TEST(LabelSheetTest, PlacesLabelsFromTheFirstFreePosition)
{
    // After the 3 by 2 grid come the label size 60 x 30 and the gaps 5 and 2, so columns are 65
    // apart and rows 32. Position 5 counts from 1: index 0 lies in the second row, middle column,
    // at x = 10 + 65 = 75 and y = 20 + 32 = 52.
    const LabelStock stock{3, 2, 60, 30, 5, 2}; // 3 across, 2 down
    const LabelSheet sheet(stock, QPointF(10, 20), 5);
    const struct {
        int index;
        int page;
        QRectF rect;
    } cases[] = {
        {0, 0, {75, 52, 60, 30}},  // position 5: second row, middle
        {1, 0, {140, 52, 60, 30}}, // position 6: last on the sheet
        {2, 1, {10, 20, 60, 30}},  // next sheet, top left
        {4, 1, {140, 20, 60, 30}}, {5, 1, {10, 52, 60, 30}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet.page(c.index), c.page) << c.index;
        EXPECT_EQ(sheet.rect(c.index), c.rect) << c.index;
    }
    // Starting at position 5 leaves two places on the first sheet, so a third label needs a second
    // one.
    EXPECT_EQ(sheet.pageCount(2), 1);
    EXPECT_EQ(sheet.pageCount(3), 2);
    EXPECT_EQ(LabelSheet(stock, {}, 99).rect(0), QRectF(130, 32, 60, 30)); // beyond the sheet: its last position
}

class LabelReportTest : public ReportFixture {};

TEST_F(LabelReportTest, RowsFillTheSheetAsLabels)
{
    writeTemplate(QStringLiteral("labels.html"),
                  QStringLiteral("<!--report\nsource: view_rep_sample\nsort: id\nmargins: 10\n"
                                 "labels: 2 1 90 40 10 0\n-->\n<!--row-->\n<p>{{sample_no}}</p>"));
    auto report = open(QStringLiteral("labels.rpt"));
    // Must be set before render(). With two labels to a sheet and the first place skipped, the
    // four rows spread as 1, 2 and 1 over three pages.
    report->setFirstLabelPosition(2);
    const RenderedReport rendered = report->render();
    ASSERT_EQ(rendered.pageCount(), 3);
    // Block positions are in layout dots, 25.4 mm to the inch. The second column starts at margin
    // 10 + width 90 + gap 10 = 110 mm.
    const qreal mm = ReportTextDocument::layoutDpi / 25.4;
    EXPECT_EQ(rendered.page(0).blocks.size(), 1);
    EXPECT_NEAR(rendered.page(0).blocks[0].position.x(), 110 * mm, 0.01);
    EXPECT_NEAR(rendered.page(1).blocks[0].position.x(), 10 * mm, 0.01);
    EXPECT_NEAR(rendered.page(1).blocks[1].position.y(), 10 * mm, 0.01);
    EXPECT_EQ(
        rendered.text().toStdString(),
        "=== page 1 of 3 ===\n57-00001\n=== page 2 of 3 ===\n57-00002\n57-00003\n=== page 3 of 3 ===\n57-00004\n");
}

TEST(ValueFormatTest, NumbersAndDatesInTheOldPatterns)
{
    // Zero gives an empty text under "#,###" but "0.00" under "#,##0.00", and a negative value
    // that rounds to zero loses its minus sign.
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } numbers[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {0, "#,##0.00", "0.00"},
        {-1234567.891, "#,##0.00", "-1,234,567.89"},
        {1234, "#,###", "1,234"},
        {0, "#,###", ""},
        {0.5, "0.####", "0.5"},
        {2, "0.####", "2"},
        {0.123456, "0.####", "0.1235"},
        {-0.001, "0.00", "0.00"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(ValueFormat::number(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.text) << c.pattern;

    // Month names and digits must not follow the default locale, so a Thai one is set for these
    // checks. It is process-wide and has to be put back for the tests that run later.
    QLocale::setDefault(QLocale(QLocale::Thai));
    EXPECT_EQ(ValueFormat::date({2015, 1, 5}, QStringLiteral("mmmm dd, yyyy")), QStringLiteral("January 05, 2015"));
    EXPECT_EQ(ValueFormat::date({2015, 1, 5}), QStringLiteral("05-01-2015"));
    EXPECT_EQ(ValueFormat::dateTime({{2015, 6, 17}, {9, 5}}), QStringLiteral("17-06-2015 09:05"));
    QLocale::setDefault(QLocale::c());

    // The marker #NS#, a CRLF pair and a single LF each give one <br>, while the text itself is
    // escaped.
    EXPECT_EQ(ValueFormat::linesHtml(QStringLiteral("a<b#NS#c\r\nd\ne")), QStringLiteral("a&lt;b<br>c<br>d<br>e"));
    for (const QVariant& yes : {QVariant(QStringLiteral(" y")), QVariant(true), QVariant(1)})
        EXPECT_TRUE(ValueFormat::isYes(yes));
    // A missing value counts as no, and so does the whole word "Yes": the text has to be the
    // single letter, blanks aside.
    for (const QVariant& no : {QVariant(QStringLiteral("N")), QVariant(), QVariant(QStringLiteral("Yes")), QVariant(0)})
        EXPECT_FALSE(ValueFormat::isYes(no));
}

} // namespace pelmora::test
