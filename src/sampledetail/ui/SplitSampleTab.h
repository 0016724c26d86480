#pragma once

#include <QWidget>
#include <array>

class QListWidget;
class QPushButton;

namespace pelmora::sampledetail::ui {

// The tab "Split Sample" of the sample detail window: the split report numbers of the sample and
// the sub-certificate prints of the report chosen among them.
class SplitSampleTab : public QWidget {
    Q_OBJECT
public:
    explicit SplitSampleTab(QWidget* parent = nullptr);

    QListWidget* Listno;                          // the sample's split report numbers
    std::array<QPushButton*, 4> subCertificates;  // cmd_sub_cer1 .. cmd_sub_cer4, in print-type order
};

} // namespace pelmora::sampledetail::ui
