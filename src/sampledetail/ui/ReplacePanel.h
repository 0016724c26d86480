#pragma once

#include "sampledetail/ReplaceSearch.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class ListPager;
class QueryTableModel;
}

namespace pelmora::sampledetail::ui {

class ReplaceTab;

// Corrects certificate texts of many jobs at once on the tab "Replace": the lists filled on each
// entry, the search (its grid read a page at a time), Replace of the ticked fields onto exactly the
// lines that the search shown finds, Clear, the check boxes that switch the fields, the tool tips and
// the chosen customer's address.
class ReplacePanel : public QObject {
    Q_OBJECT
public:
    ReplacePanel(ReplaceTab* tab, common::AppState& state, QWidget* window);

    // The tab was entered: the masks, and every list read again.
    void enterTab();
    void cmdSearch_Click();
    void cmdreplace_Click();
    void Command6_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The criteria typed; nothing when a received date is refused (after its warning).
    std::optional<ReplaceCriteria> typedCriteria();
    // The values of the ticked fields; nothing when a ticked field has no usable value (after its message).
    std::optional<ReplaceValues> tickedValues();
    void db_customer_Change();

    ReplaceTab* m_tab;
    common::AppState& m_state;
    widgets::QueryTableModel* m_found;
    widgets::ListPager* m_pager;
    std::shared_ptr<ReplaceSearch> m_search; // the search whose lines are shown
    QString m_customerAddressTip;
};

} // namespace pelmora::sampledetail::ui
