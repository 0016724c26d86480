/*
 * Checks receipt printing at two levels. The plain test builds requests without a session and
 * compares their selection and formula fields. The fixture test opens viewers from such requests
 * and follows the e-signature flag in the shared state, which decides whether a viewer offers
 * export and must be down again after each receipt.
 */
#include "shell/ReceiptPrint.h"
#include "ReportSessionFixture.h"
#include "reporting/ui/frmReportViewer.h"

#include <QApplication>

namespace pelmora::test {

using namespace pelmora::shell;

namespace {

using Formulas = QList<std::pair<QString, QVariant>>;

class ReceiptPrintTest : public ReportSessionFixture {};

} // namespace

TEST(ReceiptPrint, RequestsNameTheReportTheSampleAndTheFields)
{
    const reporting::BatchDocument receipt = ReceiptPrint::Receipt("58-00012", "USD", true);
    EXPECT_EQ(receipt.description(), "ReceiptOfSample_1.rpt ({view_sample_regis_group_detail.sample_no} = '58-00012')");
    EXPECT_EQ(receipt.formulas, (Formulas{{"cur", "Analysis fee (USD)"}, {"disableExport", "Y"}}));
    // An empty currency keeps its brackets, giving "Analysis fee ()", and the flag is written out
    // as "N" instead of being left out.
    EXPECT_EQ(ReceiptPrint::Receipt("N/A", "", false).formulas,
              (Formulas{{"cur", "Analysis fee ()"}, {"disableExport", "N"}}));

    const reporting::BatchDocument check = ReceiptPrint::PhysicalCheck("58-00012");
    EXPECT_EQ(check.description(), "PackagingDetail.rpt ({sample_regis_group.sample_no} = '58-00012')");
    EXPECT_TRUE(check.formulas.isEmpty());
}

TEST_F(ReceiptPrintTest, WithTheESignatureTheViewerOffersNoExportAndTheFlagIsClearedAfterwards)
{
    reporting::ui::frmReportViewer* signed_ =
        ReceiptPrint::ShowReceipt(state, "58-00012", "THB", true, ReportDestination::Viewer);
    ASSERT_TRUE(signed_) << prompter.lastText().toStdString();
    EXPECT_FALSE(signed_->exportEnabled());
    EXPECT_FALSE(state.PrintWithESignature);

    reporting::ui::frmReportViewer* plain =
        ReceiptPrint::ShowReceipt(state, "58-00012", "THB", false, ReportDestination::Viewer);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->exportEnabled());

    // The flag is raised by hand first, so finding it down afterwards shows that a receipt without
    // the signature resets it too. Otherwise the physical check opened next could lose its export.
    state.PrintWithESignature = true;
    EXPECT_TRUE(ReceiptPrint::ShowReceipt(state, "58-00012", "THB", false, ReportDestination::Viewer));
    EXPECT_FALSE(state.PrintWithESignature);
    reporting::ui::frmReportViewer* check =
        ReceiptPrint::ShowPhysicalCheck(state, "58-00012", ReportDestination::Viewer, "Physical Check");
    ASSERT_TRUE(check);
    EXPECT_EQ(check->windowTitle(), "Physical Check");
    EXPECT_TRUE(check->exportEnabled());
    for (QWidget* viewer : QApplication::topLevelWidgets())
        if (qobject_cast<reporting::ui::frmReportViewer*>(viewer))
            viewer->close();
    // Closed viewers are deleted now, so that the next test meets none of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pelmora::test
