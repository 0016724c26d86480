#pragma once

#include <QList>
#include <QString>
#include <utility>

class QWidget;

namespace pelmora::catalogue::ui {

// A tab of the screen laid out before it keeps its table: its frame, its buttons, its list and its
// count label, named as the tab names them, so that the screen's rights and commands find them.
struct TabFrameSpec {
    QString caption;
    QList<std::pair<QString, QString>> buttons{};   // objectName, caption
    QString list{};
    QString count{};                                // objectName of the count label; empty: none
    QString countText{};
};

QWidget* makeTabFrame(const TabFrameSpec& spec);

} // namespace pelmora::catalogue::ui
