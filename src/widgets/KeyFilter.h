#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace pelmora::widgets {

// Lets only some keys reach a text box: the characters given, Backspace and, when asked, Tab.
// Every other key is dropped, Enter included. Keys with Ctrl (copy, paste, undo) and the keys that
// move the cursor still work.
//
//     new KeyFilter(txtVat, QStringLiteral("0123456789"), KeyFilter::KeepTab);
class KeyFilter : public QObject {
    Q_OBJECT
public:
    enum TabHandling { KeepTab, DropTab };

    KeyFilter(QWidget* box, QString characters, TabHandling tab);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_characters;
    TabHandling m_tab;
};

} // namespace pelmora::widgets
