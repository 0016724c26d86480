#pragma once

#include "commerce/QuotationRecord.h"
#include "commerce/QuotationSaveChecks.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pelmora::commerce::ui {

// The quotation's details beside its customer: the staff (who it is from, the approver chosen
// from the section's approvers, the section), the sample detail, quantity, period of analysis,
// validity and remark, and whether the print shows the MDL. Enter in a box goes on to the next.
class QuotationDetailsPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuotationDetailsPanel(QWidget* parent = nullptr);

    // A new quotation of the staff member: the default quantity and period, the approver given.
    void reset(const QString& staffName, const QString& sectionName, std::optional<qint64> approverId);
    // The approvers to choose from, the given one chosen.
    void showApprovers(const QList<ApproverChoice>& approvers, std::optional<qint64> chosen);
    // The details of a stored quotation (its approvers shown apart).
    void showStored(const StoredQuotation& quotation);
    // The details as typed and chosen, into the draft.
    void writeInto(QuotationDraft& draft) const;
    // The focus to the box of a refused detail (the sample detail, the approver).
    void focusOn(QuotationField field);

signals:
    // The user typed or chose something.
    void edited();

private:
    std::optional<qint64> chosenApprover() const;

    QLabel* txt_quo_staff;
    QComboBox* db_quo_labstaff;
    QLabel* txt_quo_sec;
    QLineEdit* txt_quo_detail;
    QLineEdit* txt_quo_qty;
    QLineEdit* txt_quo_period;
    QLineEdit* txt_quo_vad;
    QLineEdit* txt_quo_mark;
    QCheckBox* Chk_show_mdl;
};

} // namespace pelmora::commerce::ui
