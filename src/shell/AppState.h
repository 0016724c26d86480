#pragma once

#include "db/SiteSettings.h"
#include "shell/ProgramVersion.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::shell {

// The program-wide variables of the session, under their old names. One instance lives in the
// program (owned by main); screens receive it by reference, tests make their own.
struct AppState {
    // Start-up and connection.
    db::SiteSettings Site;             // the settings file of this installation
    QString ProgramVersion = programVersionDate();
    QString ServerName;
    QString DatabaseName = QStringLiteral("pelmora");
    QString DocumentFolder = QStringLiteral("LIMs_V2");
    QString MonthFolder;               // "yyyymm" of the client's clock when the connection opened
    QString ReportFolder;
    bool GridEventsEnabled = true;
    bool PrintWithESignature = false;
    db::Database* DbConnection = nullptr;

    // The logged-in user.
    qint64 CurrentStaffId = 0;
    QString CurrentStaffName;
    QString CurrentSectionName;
    qint64 CurrentSectionId = 0;
    QString CurrentRoleCode;
    QString TeamLeaderFlag = QStringLiteral("N");
    QString SectionManagerFlag = QStringLiteral("N");
    QString LabManagerFlag = QStringLiteral("N");
    QString JapanManagerFlag = QStringLiteral("N");
    QString ManagerFlag = QStringLiteral("N");
    QString ExtractsFlag;              // "Y" once a user with only the extracts flag logged in
    bool IsCertificateRole = false;    // set by every load of the main window

    // Window hand-over.
    bool RegistrationOpenBlank = true;
    bool ReceiptMode = false;
    QString SelectedJobNo;

    db::Database& db() const { return *DbConnection; }
};

} // namespace pelmora::shell
