/*
 * Holds the fixed table that gives each kind of certificate its print type, templates and
 * captions. The table is built on the first call and lives until the program ends, so the
 * references handed out stay valid.
 */
#include "sampledetail/CertificateKind.h"

namespace pelmora::sampledetail {

const QList<CertificateKindInfo>& certificateKinds()
{
    // The files of the fourth kind carry "VI", not "IV".
    static const QList<CertificateKindInfo> kinds = {
        {CertificateKind::Normal, 1, QStringLiteral("CertificateI_1.rpt"), QStringLiteral("SubCertificateI_1.rpt"),
         QStringLiteral("Certificate Normal"), QStringLiteral("Draft Certificate Normal")},
        {CertificateKind::Mdl, 2, QStringLiteral("CertificateII_1.rpt"), QStringLiteral("SubCertificateII_1.rpt"),
         QStringLiteral("Certificate MDL"), QStringLiteral("Draft Certificate MDL")},
        {CertificateKind::WithLoq, 3, QStringLiteral("CertificateIII_1.rpt"), QStringLiteral("SubCertificateIII_1.rpt"),
         QStringLiteral("Certificate With LOQ"), QStringLiteral("Draft Certificate With LOQ")},
        {CertificateKind::WithUValue, 4, QStringLiteral("CertificateVI_1.rpt"),
         QStringLiteral("SubCertificateVI_1.rpt"), QStringLiteral("Certificate With U Value"),
         QStringLiteral("Draft Certificate With U Value")},
    };
    return kinds;
}

const CertificateKindInfo& certificateKindInfo(CertificateKind kind)
{
    // The position in the table is the enum value less one: WithUValue is 4 and reads entry 3.
    // Entries must therefore stay in enum order without gaps.
    return certificateKinds().at(int(kind) - 1);
}

} // namespace pelmora::sampledetail
