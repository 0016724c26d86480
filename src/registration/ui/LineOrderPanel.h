#pragma once

#include "registration/WorkLineLayout.h"
#include "workflow/TestLineRecord.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora::registration::ui {

// The row selected in the work-lines grid, as the order and price controls keep it for Change and
// Remove: the grid row, the line it belongs to, and the member's label on a member row. A new
// selection replaces it; list changes leave it as it was until the next selection.
struct WorkLineSelection {
    std::optional<int> row;  // the grid row (0-based)
    std::optional<int> line; // the line of that row, or of the member on it (0-based)
    QString memberLabel;     // "L.j" on a member row, "" on a line row
};

// What "Change" asks of the working list, read from the controls: two members of the selected
// line exchange places, the selected line exchanges places with another, or the selected line is
// priced by hand. Lines and members count from 0.
struct LineChange {
    enum class Kind { Nothing, Members, Lines, Price };
    Kind kind = Kind::Nothing;
    int line = 0;
    int member = 0; // Members: the selected member
    int other = 0;  // Members: the member's new place; Lines: the line's new place
    bool atGroupPrice = false;
    double amount = 0;
};

// The order and price controls under the grid: "Order Item" with the line positions (the member
// positions in their place on a member row), "Change", and the frame with "Group", "Item" and
// "Price of Group" that proposes and shows the price of a group line.
class LineOrderPanel : public QWidget {
    Q_OBJECT
public:
    explicit LineOrderPanel(const QList<workflow::TestLineRecord>& lines, QWidget* parent = nullptr);

    // Loads the controls for the row the user selected.
    void showSelection(int row, const WorkLineRow& at);
    // After Add: both position lists emptied; "Change" offered when there is something to order.
    void resetAfterAdd();

    const WorkLineSelection& selection() const { return m_selection; }
    // The change the controls ask for; empty (after a warning) when the position or price typed is
    // not a number of the list.
    std::optional<LineChange> readChange() const;
    // Forgets the selection and empties both position lists.
    void clearSelection();

signals:
    void changeClicked();

private:
    void showLine(int line);
    void showMember(int line, int member);
    void disablePrice();
    // The selected line, while it is in the list.
    const workflow::TestLineRecord* selectedLine() const;
    void Optgroup_Click();
    void Optitem_Click();

    QGroupBox* Frame3;
    QRadioButton* Optgroup;
    QRadioButton* Optitem;
    QLabel* lblpricegroup;
    QLineEdit* txt_price;
    QLabel* Label1;
    QComboBox* cbo_group_ONGroup;
    QComboBox* cbo_group_ONItem;
    QPushButton* cmd_group_edit;

    const QList<workflow::TestLineRecord>& m_lines;
    WorkLineSelection m_selection;
};

} // namespace pelmora::registration::ui
