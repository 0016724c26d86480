#pragma once

#include "changes/ui/RequestViewer.h"

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::changes::ui {

// The method request viewer ("Show Change of Request"): the line's method and the requested one
// as name-->code, the notes and the decision, read-only; a window of fixed size.
class Frmmethodshow : public RequestViewer {
    Q_OBJECT
public:
    explicit Frmmethodshow(shell::WindowContext& context);

private:
    void Form_Load(common::AppState& state);

    QLabel* lblold_method;
    QLabel* lblnew_method;
};

} // namespace pelmora::changes::ui
