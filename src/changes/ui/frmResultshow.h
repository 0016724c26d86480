#pragma once

#include "changes/ui/RequestViewer.h"

class QLineEdit;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::changes::ui {

// The result request viewer ("Show Change of Request"): the line's values in dark red beside the
// requested ones in dark blue, the notes and the decision, read-only.
class frmResultshow : public RequestViewer {
    Q_OBJECT
public:
    explicit frmResultshow(shell::WindowContext& context);

private:
    void Form_Load();

    QLineEdit* txt_result;
    QLabel* lblunit;
    QLabel* lbllod;
    QLabel* lblloq;
    QLabel* lblcomdate;
    QLabel* lblresultdate;
    QLineEdit* txt_new_result;
    QLabel* lblnewunit;
    QLabel* lblnewlod;
    QLabel* lblnewloq;
    QLabel* lblnewcomdate;
    QLabel* lbluvalue;
    QPlainTextEdit* txt_item_remark;
};

} // namespace pelmora::changes::ui
