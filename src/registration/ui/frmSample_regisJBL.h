#pragma once

#include "registration/JobDeletion.h"
#include "registration/JobModel.h"
#include "registration/JobSave.h"
#include "registration/RegisteredJob.h"
#include "registration/RegistrationState.h"

#include <QWidget>

class QMenu;

namespace pelmora::common {
struct AppState;
struct WindowHandOff;
}
namespace pelmora::shell {
struct WindowContext;
class WindowRegistry;
}

namespace pelmora::registration::ui {

class CustomerPanel;
class InformationPanel;
class JobHeaderBar;
class ReceiptListPanel;
class SampleEntryPanel;
class SamplePrints;
class TermsPanel;
class TotalsPanel;

// The registration window "JBL": the receptionist enters a job of either kind (JBL or JBI) with
// its header, customer, dates, money terms and samples, all held in memory until SAVE. The window
// is a frame of feature panels; it keeps the job (JobModel), the form-level state
// (RegistrationState), and the steps that span panels: opening, the kind switch, NEW, the receipt
// list refresh, loading, copying and deleting a stored job, the moves, the rights and closing.
class frmSample_regisJBL : public QWidget {
    Q_OBJECT
public:
    explicit frmSample_regisJBL(shell::WindowContext& context);

    JobModel& job() { return m_job; }
    RegistrationState& registration() { return m_registration; }

    // The defaults of a blank new job on every panel; the job kind is kept.
    void ClearJobScreen();
    // NEW: refused while a sample ID in memory is not stored, otherwise a blank new job of the
    // current kind.
    void cmd_jbi_new_Click();
    // Puts the stored job of the current kind and that batch number on the window, as the Enter
    // key in the batch box does; SAVE calls it with the number it has saved. Refused (with the
    // window unchanged) while a sample ID in memory is not stored; a number that is not stored
    // clears the window for a new job. Ends with the role's rights. True when the job was loaded.
    bool LoadJob(const QString& batchNo);
    // COPY: the stored job on the window becomes a new, unsaved job of the same kind, with its
    // samples and lines refreshed from today's catalogue. Writes nothing.
    void cmd_copy_job_Click();
    // DELETE: removes the stored job on the window when its batch number is the highest of both
    // kinds and no line has moved past registration, after asking; then a blank new job.
    void cmd_jbi_del_Click();
    // The job pick list: loads the job picked; a cancel changes nothing.
    void Command4_Click();
    // "New Sample" (button and list menu): the sample entry starts a new sample: no listed sample,
    // the sample-ID box and the MRL matrix choice open, every entry field empty.
    void cmd_sam_new_Click();
    // The sample-type picker: a pick makes the entry a new sample of that type.
    void cmd_jbl_sam_Click();
    // Enter in the sample-code box: the sample type of that code, active or not.
    void txt_reg_sam_code_Enter();
    // Empties the entry for a new sample (the MRL matrix choice stays).
    void ClearSampleEntry();
    // Loads the sample of the list's selected row into the entry: its fields, its first chemist and
    // the choices for it, and what the database holds of its sample ID and MRL matrix.
    void LVreceipt_Click();
    // A mouse button released over the list: the right button opens the list's menu on a list with
    // rows, after which a list click loads nothing until the next other release.
    void LVreceipt_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    // Confirms the entry into the job with the lines the analysis picker handed back (when a
    // sample type is chosen and the picker returned lines), then sets the job's status word.
    void cmd_reg_add_Click();
    // The items button: the analyses of the sample in the entry chosen in the Items window and the
    // sample confirmed with them, or the header of a listed sample rewritten from the entry when
    // the entry was edited; then the list, the entry and the job's status word follow.
    void cmd_reg_group_Click();
    // REFRESH: the MRL values of the selected sample's lines from its matrix, in memory.
    void cmd_refresh_mrl_Click();
    // "Delete Sample" (button and list menu).
    void cmd_sam_del_Click();
    // The matrix button: a new sample of the entry's type with a line for every item and group of
    // the chosen country's MRL matrix, appended to the job and shown in the entry.
    void cmd_add_matrix_Click();
    // "Copy Sample" (list menu): appends a copy of the selected sample, refreshed from the catalogue.
    void MnuCopySample_Click();
    // The typed sample ID (Enter in the box, or leaving it): a pending booking of the user for the
    // job's batch or without a batch, shown by no other sample; taken into a listed sample without
    // an ID at once, into a new sample when it is confirmed.
    void mskSampleID_Check();
    // "..." beside the sample ID: a booked sample ID of the user, checked as if typed.
    void cmdSampleID_Click();
    // GSI: sample IDs for the stored samples of the job that have none.
    void cmd_jbi_gsn_Click();
    // The split-certificate button: the sample detail window on the selected sample with its
    // split-sample tab only.
    void cmd_splitcer_Click();
    // Rebuilds the receipt list from the job and the totals from it, then selects the row of that
    // number. An empty exchange rate first chooses "THB" and its rate.
    void RefreshReceiptList(std::optional<int> selectRowNumber = {});
    // Disables the editing buttons that the user's role may not use; enables nothing.
    void ApplyViewOnlyRole();
    // False, after telling the user, while a sample of the job carries a sample ID that no stored
    // line has (NEW, loading a job and closing refuse to go on then).
    bool CheckStoredSampleIds();
    // SAVE: checks the header and the samples, asks about a changed ISO scope, stores the whole
    // job in one transaction and loads it again. True only when the job was stored; a refusal or
    // a failure leaves the window as the user left it, so that the next SAVE starts afresh.
    bool Cmd_jbi_save_Click();
    // "..." beside the batch box: a booked batch number of the kind for the job being entered;
    // no pick changes nothing but the job being entered.
    void cmdBatchno_Click();
    // Records that the job on the window differs from what was cleared, loaded or saved; every
    // handler that changes the job in memory calls it.
    void markChanged();
    // The server's date as dd-mm-yyyy.
    QString ServerToday();

    SamplePrints* prints;
    JobHeaderBar* header;
    CustomerPanel* customer;
    InformationPanel* information;
    SampleEntryPanel* sampleEntry;
    ReceiptListPanel* receipt;
    QMenu* mnumenu;
    TermsPanel* terms;
    TotalsPanel* totals;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load(const common::WindowHandOff& handOff);
    // The kind options: "L" (Option1) or "I" (Option2); the kind changes, then NEW runs.
    void chooseKind(const QString& regisFlag);
    void cmd_exp_lv_Click();
    void moveSelected(bool up);
    void storeFirstChemist(qint64 staffId, const QString& name);
    // The entry of a new sample, as New Sample gives it, whatever the role (NEW, loading, saving).
    void newSampleEntry();
    // The list's pop-up menu with its entries.
    void buildReceiptMenu();
    // GSI is enabled on a stored job while a sample has no sample ID.
    void applyGsiRule();
    // The sample that the entry edits, when it is a sample of the job.
    SampleRecord* currentSample();
    // The items button's paths: a listed sample, a new one. True when the Items window was shown.
    bool confirmListedSample(SampleRecord& sample, bool matrixFound);
    bool confirmNewSample(bool matrixFound);
    // Opens the Items window for the sample in the entry and keeps what it hands back.
    void chooseAnalyses();
    // True when the entry differs from the listed sample it shows.
    bool entryDiffersFrom(const SampleRecord& sample) const;
    // Writes the entry into the sample's fields (not its lines); false, after telling the user,
    // when the entry cannot be read.
    bool rewriteSampleFromEntry(SampleRecord& sample);
    // The sample ID box as a number: nothing while it is empty.
    std::optional<QString> typedSampleNo() const;
    // True when the user holds a pending booking of the ID, for the job's batch or without a batch.
    std::optional<bool> isOwnBookedSampleId(const QString& sampleNo);
    // Tells the user that a typed sample ID is not one of their pending bookings.
    void tellSampleIdNotBooked(const QString& sampleNo);
    // Enter in the batch box: loads the job whose batch number the box shows.
    void loadJobInBatchBox();
    // Copies a loaded job onto the window (inside the window's own filling).
    void showJob(const RegisteredJob& job);
    // The batch number was not found: the window is cleared for a new job.
    void showBatchNotFound();
    // Tells the user why the job was not deleted.
    void tellDeletionRefused(JobDeletionOutcome outcome, const StoredJobKey& job);
    // Closes the window the way its close box does.
    void closeWindow();
    // Whether the window may close now: asks to save unsaved work (and saves on Yes).
    bool mayClose();
    enum class SaveAnswer { Saved, Discarded, NotSaved };
    // The window's save question about its unsaved work; Yes saves.
    SaveAnswer askToSave();
    // Leaving a job without saving it: the stored job of the batch box gets its status again.
    void rollUpLeftJob();
    void watchForEdits(QWidget* panel, const QList<QWidget*>& skip);
    // The refusals of SAVE that come from the database, told the window's way.
    void tellSaveRefused(const JobSaveOutcome& outcome);
    // The job on the window after a good SAVE: stored, shown as stored.
    void showSavedJob(const JobSaveOutcome& outcome);

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    bool m_receiptMode = false; // opened from the main toolbar's RECEIPT
    JobModel m_job;
    RegistrationState m_registration;
    int m_filling = 0; // above 0 while the window fills its own fields (WindowFilling)
    bool m_checkingSampleId = false; // the sample ID check runs (its messages take the focus)
};

} // namespace pelmora::registration::ui
