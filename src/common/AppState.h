#pragma once

#include "common/ProgramVersion.h"
#include "common/Roles.h"
#include "db/SiteSettings.h"

#include <QDate>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::common {

// The values that one window hands to the next one it opens (subject, mode, search terms). The
// caller sets them in AppState::handOff, then asks the window registry to open the window; the
// opened window receives a copy as it was at that moment and keeps it, so that another window
// changing AppState later does not move its subject.
struct WindowHandOff {
    bool RegistrationOpenBlank = true;           // the registration window opens empty
    bool ReceiptMode = false;                    // the batch pick list serves the RECEIPT window
    QString SelectedJobNo;                       // "JB" + kind + batch number
    QString CustomerSearchText;                  // the customer picker opens searching for this name
    QString SelectedSampleNo;                    // a sample ID, yy-nnnnn
    QString SelectedTaskStatus;                  // the status word of the job of the selected sample
    std::optional<qint64> SelectedSampleRegisId; // sample_regis.id of the selected sample's job
    std::optional<qint64> SelectedLineId;        // sample_regis_group.id or sample_regis_detail.id
    bool SelectedLineIsGroup = false;            // SelectedLineId names a group line
    QString SelectedItemName;                    // the analysis item of the selected line
    QString SelectedAnalystName;                 // the analyst chosen in the change-request window
    std::optional<qint64> SelectedTestItemId;    // item_maintance.id of the selected line
    // The change-request window's tab that opened a request dialog: 0 the approved lines (a new
    // request), 1 the waiting requests, 2 the denied requests.
    int ChangeRequestTab = 0;
    // The values of the line chosen for a change request, as its list shows them; the status also
    // as its code. Limits and U value are number texts without trailing zeros.
    QString EditLineResult;
    QString EditLineUnit;
    QString EditLineLod;
    QString EditLineLoq;
    std::optional<QDate> EditLineCommenceDate;
    std::optional<QDate> EditLineResultDate;
    QString EditLineUValue;
    QString EditLineRemarks;
    QString EditLineStatus;     // the status word shown
    QString EditLineStatusCode; // the line's status code
    QString EditLineMethod;
    std::optional<qint64> EditLineMethodId;
    // The values of the change request chosen in a request list (limits as number texts).
    QString RequestNewResult;
    QString RequestNewUnit;
    QString RequestNewLod;
    QString RequestNewLoq;
    std::optional<QDate> RequestNewCommenceDate;
    QString RequestOldResult;
    QString RequestOldUnit;
    QString RequestOldLod;
    QString RequestOldLoq;
    QString RequestStaffNote;              // the requester's note
    QString ResultShowAgmNote;             // the decider's note of a result request
    QString RequestAgmNote;                // the decider's note of a method request
    std::optional<qint64> ResultRequestId; // t_rull.id
    std::optional<qint64> MethodRequestId; // t_method.id
    std::optional<qint64> RequestNewMethodId;
    std::optional<qint64> RequestOldMethodId;
    QString RequestLmStatus;  // the lab manager's stage (code)
    QString RequestNewStatus; // the request's state as its word ("Not Approved")
    // The sample detail window opens on its "Split Sample" tab alone (the registration's split
    // certificate). A one-shot mode: the window that reads it clears it in AppState.
    bool SampleDetailSplitOnly = false;
    int DraftCertificateKind = 0; // the drafts of frmSamSplit: 0 Normal, 1 MDL, 2 With LOQ, 3 With U value
    QString PdfSearchBatchNo;
    QString PdfSearchMethod;
    QString PdfSearchAnalyst;
    QString RemarksIsoText;
    bool OpenedFromApproval = false;
    bool DialogAccepted = false; // the last modal window was accepted
    // What the registration's pickers read.
    QString CurrentRegisFlag = QStringLiteral("L"); // the registration's job kind, for the job pick list
    QString BookingRegisFlag = QStringLiteral("L"); // the series of the booked-number pick lists
    QString RegistrationBatchText;                  // the registration's batch box as shown ("__/_____" when empty)
};

// The program-wide variables of the session, under their old names. One instance lives in the
// program (owned by main); screens receive it by reference, tests make their own.
struct AppState {
    // Start-up and connection.
    db::SiteSettings Site; // the settings file of this installation
    QString ProgramVersion = programVersionDate();
    QString ServerName;
    QString DatabaseName = QStringLiteral("pelmora");
    QString DocumentFolder = QStringLiteral("LIMs_V2");
    QString MonthFolder; // "yyyymm" of the client's clock when the connection opened
    QString ReportFolder;
    bool GridEventsEnabled = true;
    bool PrintWithESignature = false;
    db::Database* DbConnection = nullptr;

    // The logged-in user.
    qint64 CurrentStaffId = 0;
    QString CurrentStaffName;
    QString CurrentSectionName;
    qint64 CurrentSectionId = 0;
    Role CurrentRoleCode;
    bool TeamLeaderFlag = false;
    bool SectionManagerFlag = false;
    bool LabManagerFlag = false;
    bool JapanManagerFlag = false;
    bool ManagerFlag = false;       // section, lab or Japan manager
    bool ExtractsFlag = false;      // set once a user with only the extracts flag logged in
    bool IsCertificateRole = false; // set by every load of the main window

    // Window hand-over: what the next window opened by name receives (a copy of it).
    WindowHandOff handOff;

    // What the modal pickers hand back on acceptance. A picker empties its optional value when it
    // opens and sets it only on a pick, so that it is empty after a Cancel, the close box or an
    // empty list; the plain values beside it are written with it and keep the last pick.
    std::optional<qint64> PickedCustomerId;
    QString PickedCustomerCode;
    QString PickedCustomerName;
    QString PickedCustomerAddress;
    QString PickedCustomerTel;
    QString PickedCustomerContactName;
    QString PickedCustomerFax;
    QString PickedCustomerMobile;
    std::optional<double> PickedCustomerSpecialDiscount; // percent; empty when the customer has none
    QString PickedCustomerAddress2;
    QString PickedCustomerName2;
    QString PickedCustomerContactName2;
    std::optional<qint64> PickedSampleTypeId;
    QString PickedSampleTypeCode;
    QString PickedSampleTypeName;
    QString PickedSampleTypeDescription;
    QString PickedSampleTypeCommodity; // "##-" before the code of an inactive commodity
    std::optional<QString> PickedReservedBatchNo;
    std::optional<QString> PickedReservedSampleId;
    std::optional<QString> PickedJobBatchNo;
    std::optional<QString> PickedQuotationRef;

    db::Database& db() const { return *DbConnection; }
};

} // namespace pelmora::common
