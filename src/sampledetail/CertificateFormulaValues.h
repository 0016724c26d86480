#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// What a certificate's formula values are computed for: a sample, or a split report of one.
struct CertificateSubject {
    enum class Kind { Sample, SplitReport };
    Kind kind = Kind::Sample;
    QString key; // the sample ID, or the split report number

    static CertificateSubject sample(const QString& sampleNo) { return {Kind::Sample, sampleNo}; }
    static CertificateSubject splitReport(const QString& reportNo) { return {Kind::SplitReport, reportNo}; }
};

// The windows compute the values in three ways.
enum class FormulaVariant {
    // The sample detail window: lines from the recent-data bound on ("January 5 ,2015"). For a
    // split report the bound holds for the dates only.
    SampleDetail,
    // The information window: lines of any age ("January 05, 2015"); marks only from lines whose
    // item's name is shown on certificates (item_visible 'Y'), so group lines bring none.
    Information,
    // The split-report draft window: the sample detail window's rules without the bound.
    SplitDraft,
};

// An active accreditation body linked to the subject's lines.
struct AccreditationBody {
    qint64 id = 0;
    QString mark; // specify_mark
    QString name; // iso_name

    bool operator==(const AccreditationBody&) const = default;
};

// The computed values of one certificate.
struct CertificateTexts {
    QString commencedDate;           // the earliest commence date; "" when no line counts
    QString completeDate;            // the latest result date; "" when no counted line has one
    QList<AccreditationBody> bodies; // each once, by the bodies' order number, then id

    // The marks joined by "," without blanks ("" without marks): the formula field isoall.
    QString isoMarks() const;
    // One line per body: its mark, a blank and its name.
    QString legend() const;
};

// Computes the commenced date, the complete date and the accreditation marks of certificates
// with two indexed queries (dates, marks) for each kind of subject, however many subjects. The dates count the item
// lines (order_no <> 0) and detail lines that have a commence date, whatever their status, cancelled lines included; a
// detail line of a split report counts through its group line's membership of the report. The
// marks come from the lines and detail lines of the subject (of a split report: its members, and
// the group line of a detail member) through iso_sample; only active bodies count.
class CertificateFormulaValues {
public:
    explicit CertificateFormulaValues(db::Database& db) : m_db(db) {}

    // An empty key counts no line: both dates and the marks are empty. Throws DbError.
    CertificateTexts compute(const CertificateSubject& subject, FormulaVariant variant) const;

    // The values of every subject, in the order given: what compute() gives for each, read by two
    // queries for the samples among them and two for the split reports. Throws DbError.
    QList<CertificateTexts> computeAll(const QList<CertificateSubject>& subjects, FormulaVariant variant) const;

    // A date as the variant writes it: "March 3 ,2015" (a blank before the comma, none after), or
    // "March 03, 2015" for the information window; "" for no date. Month names are English.
    static QString dateText(const QDate& date, FormulaVariant variant);

private:
    // The values of the keys of one kind of subject, by key.
    QHash<QString, CertificateTexts> read(CertificateSubject::Kind kind, const QStringList& keys,
                                          FormulaVariant variant) const;

    db::Database& m_db;
};

} // namespace pelmora::sampledetail
