/*
 * Checks the certificate rules as plain functions, with no database or window: the heading of a
 * print, the job kind read from its stored flag, the e-signature rule and the table of certificate
 * kinds. Most cases stand in tables whose rows pair the inputs with the expected result, and a
 * failing row prints its inputs.
 */
#include "sampledetail/CertificateRules.h"
#include "sampledetail/CertificateKind.h"

#include <gtest/gtest.h>

using namespace pelmora::sampledetail;

TEST(CertificateRules, HeadingByPrintJobKindAndWindow)
{
    constexpr auto Draft = CertificatePrint::Draft;
    constexpr auto Final = CertificatePrint::Final;
    constexpr auto Detail = CertificateOrigin::SampleDetailWindow;
    constexpr auto Information = CertificateOrigin::InformationWindow;
    constexpr auto SplitDraft = CertificateOrigin::SplitDraftWindow;
    const struct {
        CertificatePrint print;
        JobKind kind;
        CertificateOrigin origin;
        const char* heading;
    } cases[] = {
        {Draft, JobKind::L, Detail, "TEST REPORT(DRAFT)"},
        {Draft, JobKind::I, Detail, "INTERNAL TEST REPORT"},
        {Draft, JobKind::L, Information, "TEST REPORT(DRAFT)"},
        {Draft, JobKind::I, Information, "INTERNAL TEST REPORT"},
        {Draft, JobKind::L, SplitDraft, "TEST REPORT(DRAFT)"},
        {Draft, JobKind::I, SplitDraft, "INTERNAL TEST REPORT"},
        {Final, JobKind::L, Detail, "TEST REPORT"},
        {Final, JobKind::I, Detail, "TEST REPORT"},
        {Final, JobKind::L, Information, "TEST REPORT"},
        {Final, JobKind::I, Information, "INTERNAL TEST REPORT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(certificateHeading(c.print, c.kind, c.origin).toStdString(), c.heading)
            << int(c.print) << " " << int(c.kind) << " " << int(c.origin);
}

// The comparison is exact: a lower-case l, an unknown letter and an empty flag all give I, so no
// input is rejected.
TEST(CertificateRules, JobKindIsLOnlyForTheLetterL)
{
    EXPECT_EQ(jobKindFromFlag(QStringLiteral("L")), JobKind::L);
    for (const char* flag : {"I", "", "l", "X"})
        EXPECT_EQ(jobKindFromFlag(QString::fromLatin1(flag)), JobKind::I) << flag;
}

// A final print holds PrintWithESignature at its box and locks export with e-signature; a draft
// leaves the flag alone and never locks export.
TEST(CertificateRules, ESignatureRule)
{
    const struct {
        CertificatePrint print;
        bool ticked;
        // Without a value the caller leaves PrintWithESignature as it is, which differs from
        // setting it to false.
        std::optional<bool> flag;
        const char* disableExport;
    } cases[] = {
        {CertificatePrint::Final, true, true, "Y"},
        {CertificatePrint::Final, false, false, "N"},
        {CertificatePrint::Draft, true, std::nullopt, "N"},
        {CertificatePrint::Draft, false, std::nullopt, "N"},
    };
    // The flag is compared as an optional, so a draft that returned false instead of no value
    // would fail.
    for (const auto& c : cases) {
        const ESignatureRule rule = eSignatureRule(c.print, c.ticked);
        EXPECT_EQ(rule.printWithESignature, c.flag) << int(c.print) << c.ticked;
        EXPECT_EQ(rule.disableExport.toStdString(), c.disableExport) << int(c.print) << c.ticked;
    }
}

TEST(CertificateKinds, OneTableOfTemplatesPrintTypesAndCaptions)
{
    const QList<CertificateKindInfo>& kinds = certificateKinds();
    ASSERT_EQ(kinds.size(), 4);
    const CertificateKindInfo& uValue = certificateKindInfo(CertificateKind::WithUValue);
    EXPECT_EQ(uValue.printType, 4);
    EXPECT_EQ(uValue.wholeSampleReport, QStringLiteral("CertificateVI_1.rpt"));
    EXPECT_EQ(uValue.splitReport, QStringLiteral("SubCertificateVI_1.rpt"));
    EXPECT_EQ(uValue.finalCaption, QStringLiteral("Certificate With U Value"));
    EXPECT_EQ(uValue.draftCaption, QStringLiteral("Draft Certificate With U Value"));
    EXPECT_EQ(certificateKindInfo(CertificateKind::Normal).draftCaption, QStringLiteral("Draft Certificate Normal"));
    // Print types run from 1 in table order, so position and stored type convert by adding or
    // subtracting one. Reordering the table would break that.
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(kinds[i].printType, i + 1);
}
