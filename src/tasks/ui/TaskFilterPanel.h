#pragma once

#include "common/Roles.h"
#include "tasks/TaskFilter.h"
#include "tasks/TaskLookups.h"
#include "tasks/TaskRights.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace pelmora::widgets {
class FieldCheck;
}

namespace pelmora::tasks::ui {

// The filter rows of a task window: analyst, receive dates, status, batch number and job kind,
// item, sample ID, job type and method, with the search button. The controls carry the names that
// the task windows share (objectName and member name alike); the window that holds the panel
// runs the search and decides what a search reads:
//
//     panel->load(lookups, state.CurrentStaffName, state.CurrentRoleCode, statusChoices, db.serverNow());
//     widgets::FieldCheck check;
//     const auto dates = panel->receiveDates(check);            // "Date" warnings, focus
//     const auto filter = panel->filter(*dates, check);         // item, method, analyst must match
//
// A data-combo box (analyst, item, method) takes a typed text when it names one of its entries,
// whatever the letter case; a text that names none is refused by filter() with "Please select ..."
// for "analyst", "item" or "method", before anything is asked of the database.
class TaskFilterPanel : public QWidget {
    Q_OBJECT
public:
    explicit TaskFilterPanel(QWidget* parent = nullptr);

    // Fills the lists and presets the boxes: the user's own name as analyst, the receive dates
    // from one month back to today by the server's clock, the JBL job types, the status choices
    // with "Processing & Reworked" chosen; AssistantGeneralManager starts on the job type "MA/SBS".
    void load(TaskLookups& lookups, const QString& staffName, common::Role role, const QStringList& statusChoices,
              const QDateTime& serverNow);

    // The receive dates as typed: an untouched box gives no date; a box that holds no real date
    // fails the check with "Date is invalid format date " and takes the focus.
    struct ReceiveDates {
        std::optional<QDate> from;
        std::optional<QDate> to;
    };
    std::optional<QDate> fromDate(widgets::FieldCheck& check) const;
    std::optional<QDate> toDate(widgets::FieldCheck& check) const;

    // The whole filter with the given dates; nothing when a box names no entry (the check shows
    // why). The job type applies when it is not "ALL".
    std::optional<TaskFilter> filter(const ReceiveDates& dates, widgets::FieldCheck& check) const;
    // The same without item and method, which the job assignment print does not read.
    std::optional<TaskFilter> printFilter(const ReceiveDates& dates, widgets::FieldCheck& check) const;
    // The filter with the analyst, item and method boxes read as LIKE patterns, as typed.
    TaskFilter patternFilter(const ReceiveDates& dates) const;
    // What the rights see of the boxes as they stand: the analyst (or that the text names nobody)
    // and the status codes.
    TaskSearchScope searchScope() const;

    QString analystText() const;
    QString jobTypeText() const;
    QString statusText() const;

    QComboBox* db_ST_staff;
    QLineEdit* msk_ST_FRec;
    QLineEdit* msk_ST_TRec;
    QComboBox* cbo_task_status;
    QToolButton* cmd_st_search;
    QLineEdit* msk_batch_no;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QComboBox* db_item_maintance;
    QLineEdit* msk_sample_no;
    QComboBox* cbojobtype;
    QComboBox* db_Method;

private:
    void build();
    // The entry that a data combo's text names (-1: none); the empty text names the first entry.
    static int namedEntry(const QComboBox* box);
    std::optional<TaskAnalyst> namedAnalyst(bool* matched) const;
    // The filter's fields but item and method; nothing when the analyst box names nobody.
    std::optional<TaskFilter> readFilter(const ReceiveDates& dates, widgets::FieldCheck& check) const;
    // The dates, job kind, batch, sample, job type and statuses.
    TaskFilter jobFilter(const ReceiveDates& dates) const;

    QList<TaskAnalyst> m_analysts; // entry i + 1 of db_ST_staff ("ALL" is entry 0)
};

} // namespace pelmora::tasks::ui
