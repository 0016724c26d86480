#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmora::registration {

// The header of a job (one sample_regis row) as the registration window shows and saves it, with
// the names of the rows its ids point to. An empty optional means no value (NULL).
struct JobHeader {
    std::optional<qint64> Id;            // sample_regis.id; empty while the job is not stored
    QString RegisFlag;                   // "L" (JBL) or "I" (JBI)
    QString BatchNo;                     // yy/nnnnn
    std::optional<qint64> SystemStaff;   // who registered the job
    std::optional<QDateTime> SystemDate; // when it was registered

    QDate ReceiveDate;
    std::optional<qint64> ReceiveBy; // "Registered by"
    QString ReceiveByName;
    std::optional<QDate> DueDate;
    std::optional<QDate> InvDate;
    QString InvNo;
    std::optional<QDateTime> ExpireDate;

    std::optional<qint64> CustomerId;
    QString CustomerName;
    QString CustomerAddress;             // the row "Invoice Address :"
    std::optional<qint64> CustomerIdCer; // the customer named on the certificate
    QString CustomerCert;                // "Cer. Name :"
    QString CusInvoiceAddress;           // the row "Cer. Address :"

    double Vat = 0;      // percent
    double Discount = 0; // percent
    std::optional<qint64> CurrencyId;
    QString CurrencyCode;
    std::optional<double> ExRate;
    QString TermOfPayment;
    QString FlagUrgent; // "R" regular, "U" urgent
    QString MaSbs;      // the report (shipment) type
    QString PackagingDetail;
    std::optional<qint64> PhysicalCheckBy;
    QString PhysicalCheckByName;
    QString Remarks;
    QString ReceptionNote;
    QString Status; // status code: "SE", "P", "A", ...

    bool operator==(const JobHeader&) const = default;
};

} // namespace pelmora::registration
