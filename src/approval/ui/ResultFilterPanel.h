#pragma once

#include "approval/ApprovalLookups.h"
#include "approval/CautionReport.h"
#include "approval/ItemSearch.h"
#include "approval/ui/ResultTabNames.h"

#include <QDateTime>
#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora::approval::ui {

// The filters of the team-leader or section-manager tab: received period, sample ID, batch number,
// job type, job kind, method, team leader, analyst, the mark boxes and the section and team
// options, with the Search button. Enter in the boxes and combos, and a click of a section or team
// option, ask for a search (searchRequested); the tab runs it.
class ResultFilterPanel : public QWidget {
    Q_OBJECT
public:
    ResultFilterPanel(ApprovalTab tab, QWidget* parent = nullptr);

    // Presets the boxes: the received period from one month back to today by the server's clock,
    // the JBL job types with "ALL", the combos' lists, "Either" ticked with the other mark boxes
    // unticked and disabled; the team leader box shows the preset (a team leader's own name).
    void load(const QDateTime& serverNow, const QList<MethodChoice>& methods, const QStringList& leaders,
              const QStringList& staff, const QString& leaderPreset);

    // The filters as they stand. A received date that is no real date shows "Date is invalid
    // format date ", takes the focus and gives nothing.
    std::optional<ItemSearch> read() const;
    // The filters as the MRL caution report takes them: the boxes as they show, without a message
    // (the status word is the tab's).
    CautionReport::CautionReportFilter cautionReportFilter() const;

    SectionChoice sectionChoice() const;
    TeamChoice teamChoice() const;
    // The team options and the note of a section manager on the team-leader tab.
    void setTeamOptionsVisible(bool visible);
    // Hides the section options (and the team options and note) for users who are no section managers.
    void hideSectionManagerOptions();

    QLineEdit* msk_FRec;
    QLineEdit* msk_TRec;
    QLineEdit* Msk_sampleID;
    QLineEdit* Msk_batch;
    QComboBox* cbojobtype;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QComboBox* db_method;
    QLineEdit* txt_method;
    QComboBox* db_leader;
    QComboBox* db_analyst;
    QCheckBox* chk_either;
    QCheckBox* chk_caution;
    QCheckBox* chk_first_detection;
    QCheckBox* chk_unit_notice;
    QGroupBox* sectionFrame;
    QRadioButton* opt_own_section;
    QRadioButton* opt_bk_section;
    QGroupBox* teamFrame = nullptr; // team-leader tab only
    QRadioButton* opt_team = nullptr;
    QRadioButton* opt_non_team = nullptr;
    QLabel* lbl_sm_remark = nullptr; // team-leader tab only
    QPushButton* cmd_search;

signals:
    void searchRequested();

private:
    void buildLayout(const ResultTabNames& names);
    void connectEvents();
    void showMethodName();
};

} // namespace pelmora::approval::ui
