#pragma once

#include "commerce/QuotationRecord.h"
#include "db/Database.h"

using pelmora::commerce::QuotationDraft;
using pelmora::workflow::TestDetailRecord;
using pelmora::workflow::TestLineRecord;

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::test {

// Catalogue, staff and customer rows for the quotation tests, and the lines and drafts built on
// them. Every insert returns the new row's id.
class QuotationFixture {
public:
    explicit QuotationFixture(db::Database& db);

    qint64 addSection(const QString& code, const QString& name);
    qint64 addManager(const QString& code, const QString& name, qint64 sectionId,
                      const QString& active = QStringLiteral("A"));
    qint64 addCustomer(const QString& code, const QString& name, const QString& active = QStringLiteral("A"),
                       const QString& name2 = {}, std::optional<double> specialDiscount = std::nullopt);
    qint64 addMethod(const QString& name);
    qint64 addItem(const QString& name, std::optional<double> price, const QString& active = QStringLiteral("A"));
    qint64 addGroup(const QString& name, double price, const QList<qint64>& members,
                    const QString& active = QStringLiteral("A"));
    void setItemPrice(qint64 itemId, std::optional<double> price);

    // A single item line and a group line of the given members, as the picker hands them back.
    workflow::TestLineRecord itemLine(qint64 itemId, const QString& name, double amount) const;
    workflow::TestLineRecord groupLine(qint64 groupId, const QString& name, double amount, const QString& priceType,
                                       const QList<std::pair<qint64, QString>>& members) const;

    // A draft that passes every check: customer, approver and one line of item.
    QuotationDraft draft(const QList<workflow::TestLineRecord>& lines,
                         const QString& date = QStringLiteral("01-04-2015"));

    qint64 methodId() const { return m_methodId; }
    qint64 customerId() const { return m_customerId; }
    qint64 approverId() const { return m_approverId; }
    qint64 sectionId() const { return m_sectionId; }

private:
    db::Database& m_db;
    qint64 m_sectionId = 0;
    qint64 m_methodId = 0;
    qint64 m_customerId = 0;
    qint64 m_approverId = 0;
    int m_codes = 0;
};

} // namespace pelmora::test
