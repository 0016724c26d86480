#pragma once

#include <QList>
#include <QString>

namespace pelmora::sampledetail {

// The four kinds of certificate; the value is the print type under which a final print is logged.
enum class CertificateKind { Normal = 1, Mdl = 2, WithLoq = 3, WithUValue = 4 };

// What a kind prints with: its templates and the captions of the sample detail window's viewers.
struct CertificateKindInfo {
    CertificateKind kind;
    int printType;
    QString wholeSampleReport; // "CertificateI_1.rpt"
    QString splitReport;       // "SubCertificateI_1.rpt"
    QString finalCaption;      // "Certificate Normal"
    QString draftCaption;      // "Draft Certificate Normal"
};

// The kinds in print-type order.
const QList<CertificateKindInfo>& certificateKinds();
const CertificateKindInfo& certificateKindInfo(CertificateKind kind);

} // namespace pelmora::sampledetail
