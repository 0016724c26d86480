#pragma once

#include "ApprovalData.h"
#include "approval/ui/frmApprove.h"
#include "approval/ui/frmitemreworks.h"
#include "common/AppState.h"
#include "shell/WindowRegistry.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

#include <QMainWindow>
#include <QMap>
#include <memory>

namespace pelmora::approval::test {

// The approval screen opened through the registry in a main window, on a fresh database, with the
// approval module's windows registered (the remark dialog among them) and stand-ins for the sample
// detail and PDF windows of other modules, which note what they were handed and close at once.
class ApprovalScreenTest : public pelmora::test::DbTest {
protected:
    ApprovalScreenTest();
    ~ApprovalScreenTest() override;

    // Logs in a staff member of the chemistry section with the role and the four flags given as
    // "TL", "SM", "LM", "JP" in the text (e.g. "TL SM"); one staff member per role.
    void logIn(const QString& role, const QString& flags = {});
    ui::frmApprove* open();
    // The approval detail window, as the approval screen's "Detail" opens it (opening the screen first).
    ui::frmitemreworks* openDetail();

    template <typename T>
    T* control(const char* name) const
    {
        return screen->findChild<T*>(QString::fromLatin1(name));
    }

    common::AppState state;
    pelmora::test::RecordingPrompter prompter;
    QMainWindow frame;
    std::unique_ptr<shell::WindowRegistry> registry;
    ui::frmApprove* screen = nullptr;
    QMap<QString, common::WindowHandOff> handedTo; // the stand-ins' form names and what they received
    ApprovalData data{db()};
};

} // namespace pelmora::approval::test
