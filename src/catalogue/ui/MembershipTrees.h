#pragma once

#include "catalogue/Membership.h"
#include "widgets/Prompter.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelmora::db {
class Database;
}

namespace pelmora::widgets {
class GroupCheckTree;
}

namespace pelmora::catalogue::ui {

// The two trees of a matrix's membership with the candidate search above them: `tv_item` ("Item
// List") offers what the matrix does not hold, by the option ("Item", "Group", "Item In Group")
// and the patterns `txt_search_code` ("Method Code") and `txt_search_name` ("Item Name") as typed;
// `tv_mtx` ("Item in Matrix") holds the members. Ticked nodes move by ">>" and "<<" (a group's
// ticked members join the group's node on the other side; a group's node leaves only with its last
// member); "Check All" ticks or clears a tree; the totals count every node ("Total : n Items").
// Nothing is written: the screen saves what members() gives.
class MembershipTrees : public QWidget {
    Q_OBJECT
public:
    // The refusal to clear the last ticked member of a group, in each tree.
    struct Refusals {
        widgets::MessageBoxRequest candidates;
        widgets::MessageBoxRequest members;
    };

    MembershipTrees(db::Database& db, const Refusals& refusals, QWidget* parent = nullptr);

    // Both trees emptied, totals "Total : 0 Items ".
    void clear();
    // Empties the two pattern boxes (the option stays).
    void clearSearch();
    // Shows the members of a matrix (tv_mtx emptied first), then the candidates.
    void showMatrix(const MatrixContent& members);
    // Refills the candidate tree from the search boxes, leaving out the members.
    void fillCandidates();
    // What the matrix tree holds, whatever its ticks.
    MatrixAssignment members() const;

private:
    void layOut(const Refusals& refusals);
    void cmd_mtx_isearch_Click();
    void move(widgets::GroupCheckTree* source, widgets::GroupCheckTree* destination);
    CandidateKind candidateKind() const;
    static void show(widgets::GroupCheckTree* tree, const MatrixContent& content);
    static void showTotal(QLabel* total, const widgets::GroupCheckTree* tree, bool trailingBlank);

    db::Database& m_db;
    QLineEdit* txt_search_code = nullptr;
    QLineEdit* txt_search_name = nullptr;
    widgets::GroupCheckTree* tv_item = nullptr;
    widgets::GroupCheckTree* tv_mtx = nullptr;
    QCheckBox* chk_all_item = nullptr;
    QCheckBox* chk_all_mtx = nullptr;
    QLabel* lbl_tot_item = nullptr;
    QLabel* lbl_tot_mtx = nullptr;
};

} // namespace pelmora::catalogue::ui
