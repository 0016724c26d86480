#pragma once

#include "registration/JobDeletion.h"
#include "registration/JobSave.h"
#include "registration/RegisteredJob.h"
#include "registration/ui/RegistrationDesk.h"

#include <QWidget>

namespace pelmora::common {
struct WindowHandOff;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::registration::ui {

class JobSaving;
class SampleAnalyses;
class SampleEditing;
class SampleIdEditing;

// The registration window "JBL": the receptionist enters a job of either kind (JBL or JBI) with
// its header, customer, dates, money terms and samples, all held in memory until SAVE. The window
// is a frame of panels that own their controls; it keeps the job and the form-level state (its
// RegistrationDesk), hears what the user did through the panels' signals, and coordinates the
// steps of the job: opening, the kind switch, NEW, loading, saving, copying and deleting a stored
// job, the moves, the rights and closing. The samples are the work of SampleEditing,
// SampleAnalyses and SampleIdEditing, which share the desk.
class frmSample_regisJBL : public QWidget {
    Q_OBJECT
public:
    explicit frmSample_regisJBL(shell::WindowContext& context);

    JobModel& job() { return m_desk.job; }
    RegistrationState& registration() { return m_desk.registration; }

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
    // SAVE: checks the header and the samples, asks about a changed ISO scope, stores the whole
    // job in one transaction and loads it again. True only when the job was stored; a refusal or
    // a failure leaves the window as the user left it, so that the next SAVE starts afresh.
    bool Cmd_jbi_save_Click();

    // The sample steps, as the buttons and the list's menu run them (see SampleEditing).
    void cmd_sam_new_Click();
    void cmd_sam_del_Click();
    void cmd_reg_add_Click();
    void LVreceipt_Click();
    void MnuCopySample_Click();
    void RefreshReceiptList(std::optional<int> selectRowNumber = {});
    void markChanged();

    // The panels, which the tests drive by name.
    JobHeaderBar* header;
    CustomerPanel* customer;
    InformationPanel* information;
    SampleEntryPanel* sampleEntry;
    ReceiptListPanel* receipt;
    TermsPanel* terms;
    TotalsPanel* totals;
    SamplePrints* prints;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectPanels();
    void Form_Load(const common::WindowHandOff& handOff);
    // The kind options: "L" (Option1) or "I" (Option2); the kind changes, then NEW runs.
    void chooseKind(const QString& regisFlag);
    // The defaults of a blank new job on every panel; the job kind is kept.
    void ClearJobScreen();
    // The job pick list: loads the job picked; a cancel changes nothing.
    void Command4_Click();
    // "..." beside the batch box: a booked batch number of the kind for the job being entered;
    // no pick changes nothing but the job being entered.
    void cmdBatchno_Click();
    void cmd_exp_lv_Click();
    void moveSelected(bool up);
    // The list's pop-up menu with its entries.
    void buildReceiptMenu();
    // Enter in the batch box: loads the job whose batch number the box shows.
    void loadJobInBatchBox();
    // Copies a loaded job onto the window (inside the window's own filling).
    void showJob(const RegisteredJob& job);
    // The batch number was not found: the window is cleared for a new job.
    void showBatchNotFound();
    // Tells the user why the job was not deleted.
    void tellDeletionRefused(JobDeletionOutcome outcome, const StoredJobKey& job);
    // The job on the window after a good SAVE: stored, shown as stored.
    void showSavedJob(const JobSaveOutcome& outcome);
    // Closes the window the way its close box does.
    void closeWindow();
    // Whether the window may close now: asks to save unsaved work (and saves on Yes).
    bool mayClose();
    enum class SaveAnswer { Saved, Discarded, NotSaved };
    // The window's save question about its unsaved work; Yes saves.
    SaveAnswer askToSave();
    // Leaving a job without saving it: the stored job of the batch box gets its status again.
    void rollUpLeftJob();
    // The server's date as dd-mm-yyyy.
    QString ServerToday();

    RegistrationDesk m_desk;
    bool m_receiptMode = false; // opened from the main toolbar's RECEIPT
    SampleIdEditing* m_sampleIds;
    SampleEditing* m_samples;
    SampleAnalyses* m_analyses;
    JobSaving* m_saving;
};

} // namespace pelmora::registration::ui
