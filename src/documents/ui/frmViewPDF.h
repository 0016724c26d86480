#pragma once

#include "common/AppState.h"
#include "documents/DocumentLookups.h"
#include "documents/DocumentStore.h"
#include "widgets/ListViewSorter.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace pelmora::shell {
struct WindowContext;
}
namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::documents::ui {

class DocumentEditPanel;

// Files open in the desktop's PDF reader.
DocumentPlatform DesktopDocumentPlatform();

// "VIEW PDF": finds the filed PDF results of samples by batch, sample, method, type, result,
// creator and filing month, opens them in the desktop's reader, and in the "Edit Document" panel
// relinks a document to other samples or another type (CHANGE) or deletes it. Opened with the
// opener's batch, sample, method and analyst preset; searches at once when a batch or sample is
// preset.
class frmViewPDF : public QWidget {
    Q_OBJECT
public:
    // platform: how files are opened and tested for being open elsewhere.
    explicit frmViewPDF(shell::WindowContext& context, DocumentPlatform platform = DesktopDocumentPlatform());

    void cmd_file_search_Click();
    void cmd_view_Click();
    void cmd_file_delete_Click();
    void cmd_change_Click();
    void cmd_explain_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void loadLists(const common::WindowHandOff& presets);
    void applyPresets(const common::WindowHandOff& presets);
    // Checks the filters in order; false after the refusal's message.
    bool filtersAccepted();
    void runSearch();
    void SearchDocuments();
    void ClearDocumentFields();
    void CheckDocumentDrive();
    void dgHistory_RowColChange(const QModelIndex& current);
    // DELETE with its checks and question; true when the list was refreshed.
    bool deleteDocument();
    // The edit right of the loaded document with the action's words; false after the message.
    bool editAllowed(const QString& verb);
    void refreshAfterDelete();
    void forgetLoadedDocument();
    void setPanelShown(bool shown);
    void centreOnMainWindow();
    QString driveMissingText() const;
    DocumentUser user() const;

    common::AppState& m_state;
    DocumentStore m_store;
    DocumentLookups m_lookups;
    widgets::QueryTableModel* m_model;
    widgets::ListViewSorter m_sorter;
    std::optional<LoadedDocument> m_loaded;
    bool m_formLoading = true;
    bool m_resultsBound = false;
    bool m_searchRunning = false;
    bool m_deleteRefreshRunning = false;

    QLineEdit* Msk_batch_no;
    QLineEdit* Msk_Sample_No;
    QComboBox* db_method_code;
    QComboBox* db_document_type;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QComboBox* db_ST_staff;
    QLineEdit* msk_search_date;
    QPushButton* cmd_file_search;
    QTableView* dgHistory;
    QLineEdit* txt_sample_no;
    QLineEdit* txt_method_code;
    QLineEdit* txt_file_name;
    QPushButton* cmd_view;
    QPushButton* cmd_file_delete;
    QPushButton* cmd_explain;
    DocumentEditPanel* m_panel;
};

} // namespace pelmora::documents::ui
