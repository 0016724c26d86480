#pragma once

#include "changes/ChangeCriteria.h"
#include "tasks/TaskLookups.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace pelmora::changes::ui {

// The search criteria of the change-request screens: analyst, receive dates, item, batch number,
// sample ID, job kind and job type, with the search button. The controls carry their form names
// (objectName and member name alike); the window that holds the panel runs the search.
//
//     panel->load(lookups, state.CurrentStaffName, serverToday);
//     const std::optional<ChangeCriteria> criteria = panel->criteria();   // nothing: a date was refused
//
// The analyst list starts with "ALL", the item list with an empty entry; a typed item text that
// names no entry adds no item condition.
class ChangeSearchPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChangeSearchPanel(QWidget* parent = nullptr);

    // Fills the lists and presets the boxes: the user's own name as analyst, both receive dates
    // the server's today, "JBL" with its job types ("ALL" chosen).
    void load(tasks::TaskLookups& lookups, const QString& staffName, const QDate& serverToday);
    // The same for the request screens: analyst "ALL", both receive dates empty.
    void load(tasks::TaskLookups& lookups);

    // The panel's criteria as the boxes stand, or nothing when a filled receive date is no real
    // date: "Date is invalid format date ", the focus on it (From is checked first).
    std::optional<RequestSearch> search() const;

    // The criteria as the boxes stand (tab and request kind left at their defaults), or nothing
    // when a filled receive date is no real date: "Date is invalid format date ", the focus on it.
    std::optional<ChangeCriteria> criteria() const;

    QString analystText() const;
    static const QString kAllAnalysts;

    QComboBox* db_ST_staff;
    QLineEdit* msk_ST_FRec;
    QLineEdit* msk_ST_TRec;
    QComboBox* db_item_maintance;
    QLineEdit* msk_batch_no;
    QLineEdit* msk_sample_no;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QComboBox* cbojobtype;
    QToolButton* cmd_st_search;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    std::optional<qint64> chosenItem() const;

    QList<tasks::LookupEntry> m_items; // entry i + 1 of db_item_maintance (entry 0 is empty)
};

} // namespace pelmora::changes::ui
