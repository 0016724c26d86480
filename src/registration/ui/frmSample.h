#pragma once

#include "widgets/PickerDialog.h"

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::registration::ui {

// The sample-type picker: the active sample types with their commodity ("##-" before an inactive
// one), picked by a double click or Enter into PickedSampleTypeId and the four PickedSampleType*
// texts, each cell trimmed.
class frmSample : public widgets::PickerDialog {
    Q_OBJECT
public:
    explicit frmSample(shell::WindowContext& context);

protected:
    void clearResult() override;
    bool takeRow(int row) override;

private:
    common::AppState& m_state;
};

} // namespace pelmora::registration::ui
