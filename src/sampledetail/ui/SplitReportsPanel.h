#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::sampledetail::ui {

class SplitSampleTab;
class frmShowSampleDetail;

// Keeps the split reports of the window's sample on the tab "Split Sample": the lists, New, Save,
// Delete, ".." and the "Check All" boxes. Numbers that New offers live in the list only until a
// Save stores lines under them; every change is one transaction of SplitReports, and the lists are
// read again after it.
class SplitReportsPanel : public QObject {
    Q_OBJECT
public:
    SplitReportsPanel(frmShowSampleDetail& window, common::AppState& state);

    // Fills ListView1 with the sample's lines in no split report, then the report numbers.
    void ListUnsplitItems();
    // Fills Listno with the stored report numbers, the tab's caption and the state of Delete.
    void ListSplitReports();
    // Shows the split report selected in Listno: its lines, revision text and number.
    void Listno_Click();
    void RefreshSplitLists();

    // The split report shown when it is stored and has lines: what its prints and drafts act on.
    std::optional<QString> shownReport() const;

    void cmdsplitnew_Click();
    void cmdsplitadd_Click();
    void cmdsplitdel_Click();
    void Command12_Click();

private:
    bool mayChange() const;
    const QString& sampleNo() const;
    void selectRow(int row);
    void untickAll();
    void showMenu(const QPoint& globalPos);

    frmShowSampleDetail& m_window;
    common::AppState& m_state;
    SplitSampleTab* m_tab;
    QSet<QString> m_unsaved; // numbers offered by New and not stored yet
};

} // namespace pelmora::sampledetail::ui
