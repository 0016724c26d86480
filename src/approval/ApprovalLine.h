#pragma once

#include "approval/MrlMarks.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace pelmora::approval {

// One row of the team-leader or section-manager list: a leaf line (an item line of
// sample_regis_group or a detail line of sample_regis_detail) with its job, sample and MRL marks,
// as the search read it. The approve, rework, view and PDF actions read these fields, never the
// list's cell texts.
struct ApprovalLine {
    // The line and its job.
    qint64 lineId = 0;        // id in sample_regis_group (isGroupLine) or sample_regis_detail
    bool isGroupLine = false; // the view's flag is 'g'
    QString flag;             // 'g' or 'd', as the view gives it
    qint64 groupLineId = 0;   // the group line of a detail line; 0 for an item line
    qint64 jobId = 0;         // sample_regis.id
    QString regisFlag;        // the job kind, 'L' or 'I'
    QString jobBatchNo;       // yy/nnnnn
    QString jobNo;            // the job reference: "JB" + kind + batch number
    QString sampleNo;
    std::optional<qint64> methodId;
    std::optional<qint64> matrixMrlId; // the MRL matrix whose values the line carries
    std::optional<qint64> leaderId;    // the team leader of the line's method (one row per team)
    QString status;                    // status code
    QString result;                    // as entered
    QString analyst;                   // the analyst's name
    QString iso;                       // the line's ISO marks ("BLAC,FTAC")

    // What the list shows besides.
    QString sampleDescription;
    QString customerReference;
    QString receptionNote;
    QString customer;
    QString testItem;
    QString methodDetail;
    QString remarks;
    QString section;
    QString teamLeader;   // empty when the method has no team
    QString lastApprover; // empty when none
    QString maSbs;        // the job type
    QString recOrder;     // the receive day, yyyy-mm-dd
    QDate receiveDate;
    QDate commenceDate;
    QDate resultDate;
    QDate dueDate;
    bool dueOver = false;     // overdue: shown in red
    qint64 documentCount = 0; // result documents on file for the sample and method
    std::optional<QString> unit;
    std::optional<double> mdl, loq, uValue;
    std::optional<double> mdlDefault, loqDefault, uValueDefault;

    // MRL values of the line and what was recorded when it was approved.
    std::optional<double> mrlValue;
    std::optional<double> hqLoqValue;
    std::optional<QString> unitValue;
    QString applyDetection; // flags trimmed ("Y", "N", or empty for NULL)
    QString applyMrl;
    QString halfMrl;
    std::optional<qint64> detectedValue;
    std::optional<qint64> tmpDetectedValue;
    std::optional<QString> caution; // as stored
    std::optional<qint64> detected; // as stored

    MrlMarks marks;
};

// The lines of a list, in their order.
using ApprovalLines = std::vector<ApprovalLine>;

} // namespace pelmora::approval
