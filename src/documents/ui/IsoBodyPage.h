#pragma once

#include <QWidget>

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class MasterTabPage;
struct MasterRowSwitch;
}
namespace pelmora::widgets {
class PictureFrame;
}

namespace pelmora::documents::ui {

// "ISO Master": the accreditation bodies on the master-data kit, with the logo frame beside the
// boxes. A logo chosen with Browse is kept as bytes for the next SAVE of the body shown; a row
// change, NEW, SEARCH and SAVE forget it.
class IsoBodyPage : public QWidget {
    Q_OBJECT
public:
    IsoBodyPage(common::AppState& state, shell::MasterRowSwitch* rowSwitch, QWidget* parent = nullptr);

    shell::MasterTabPage* page() const { return m_page; }
    widgets::PictureFrame* logo() const { return m_logo; }

signals:
    // The bodies changed (saved or deleted): the lists of the other tabs are read again.
    void bodiesChanged();

private:
    void showStoredLogo();

    common::AppState& m_state;
    widgets::PictureFrame* m_logo;
    shell::MasterTabPage* m_page;
};

} // namespace pelmora::documents::ui
