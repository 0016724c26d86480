#pragma once

#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <ostream>

// Texts in test failures read as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pelmora::test {

// Jobs with item lines and detail lines as the task screens list them: analysts in sections,
// receive and due dates, job types, MRL value rows and filed documents. Every member of staff is
// active; the sections are made on first use by code.
class TaskRows {
public:
    explicit TaskRows(db::Database& db);

    qint64 section(const QString& code);
    qint64 staff(const QString& code, const QString& name, const QString& role, const QString& sectionCode);
    void backup(qint64 managerId, const QString& sectionCode, bool active);

    struct Job {
        Job(QString batchNo, QDateTime received, QString kind = QStringLiteral("L"),
            QString maSbs = QStringLiteral("N/A"), std::optional<QDate> due = {}, QString urgent = QStringLiteral("R"))
            : batchNo(std::move(batchNo)), received(std::move(received)), kind(std::move(kind)),
              maSbs(std::move(maSbs)), due(due), urgent(std::move(urgent))
        {
        }
        QString batchNo;
        QDateTime received;
        QString kind;
        QString maSbs;
        std::optional<QDate> due;
        QString urgent;
    };
    qint64 addJob(const Job& job);

    struct Line {
        Line(QString sampleNo, QString status = QStringLiteral("P"), std::optional<qint64> analyst = {},
             std::optional<qint64> approvedBy = {}, std::optional<qint64> matrix = {}, QString applyMrl = {},
             QString halfMrl = {}, std::optional<int> detectedValue = {})
            : sampleNo(std::move(sampleNo)), status(std::move(status)), analyst(analyst), approvedBy(approvedBy),
              matrix(matrix), applyMrl(std::move(applyMrl)), halfMrl(std::move(halfMrl)), detectedValue(detectedValue)
        {
        }
        QString sampleNo;
        QString status;
        std::optional<qint64> analyst;
        std::optional<qint64> approvedBy; // approve_result_by
        std::optional<qint64> matrix;     // matrix_mrl_id (its value row's counter is tmp_detected_value)
        QString applyMrl, halfMrl;
        std::optional<int> detectedValue;
    };
    qint64 addItemLine(qint64 jobId, const Line& line);
    qint64 addGroupLine(qint64 jobId, const QString& sampleNo);
    qint64 addDetailLine(qint64 groupLineId, const Line& line);

    // An MRL matrix with value rows for the item alone and as member of the group, each with its
    // detection counter.
    qint64 addMatrix(int itemDetected, int memberDetected);
    // An active accreditation mark in the given place among the bodies.
    qint64 addIsoMark(const QString& shortName, int orderNo);
    // A filed document of a sample: live or deleted, linked with or without its own method.
    void addDocument(const QString& sampleNo, qint64 methodId, bool live, bool methodOnLink = true);

    qint64 methodId() const { return m_methodId; }
    qint64 otherMethodId() const { return m_otherMethodId; }
    qint64 itemId() const { return m_itemId; }
    qint64 otherItemId() const { return m_otherItemId; }

private:
    qint64 insert(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values);

    db::Database& m_db;
    qint64 m_methodId = 0;
    qint64 m_otherMethodId = 0;
    qint64 m_itemId = 0;
    qint64 m_otherItemId = 0;
    qint64 m_groupId = 0;
    qint64 m_sampleTypeId = 0;
    qint64 m_commodityId = 0;
    qint64 m_customerId = 0;
};

} // namespace pelmora::test
