#pragma once

#include <QWidget>
#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace pelmora::sampledetail::ui {

class SplitLineList;

// The tab "Split Sample" of the sample detail window: the sample's lines in no split report, its
// split report numbers, the lines and revision text of the split report shown, the buttons that
// keep them, and the sub-certificate prints and drafts of the split report shown. The window sets
// what is shown and enabled; SplitReportsPanel and CertificatePrints handle the controls.
class SplitSampleTab : public QWidget {
    Q_OBJECT
public:
    explicit SplitSampleTab(QWidget* parent = nullptr);

    SplitLineList* ListView1;                    // lines in no split report
    QCheckBox* Check2;                           // "Check All" of ListView1
    QListWidget* Listno;                         // the sample's split report numbers
    QLabel* lblsample_no;                        // the split report shown
    QLineEdit* txtrevise;                        // its revision text
    SplitLineList* ListView2;                    // its lines
    QCheckBox* Check1;                           // "Check All" of ListView2
    QPushButton* cmdsplitnew;                    // "New"
    QPushButton* cmdsplitadd;                    // "Save"
    QPushButton* cmdsplitdel;                    // "Delete"
    QPushButton* Command12;                      // "..": renumbers the split reports
    QCheckBox* chk_eSigSplit;                    // "e-Signature" of the sub-certificates
    std::array<QPushButton*, 4> subCertificates; // cmd_sub_cer1 .. cmd_sub_cer4, in print-type order
    QMenu* mnureport;                            // "Report": the split drafts
    std::array<QAction*, 4> splitDrafts;         // mnunormal, mnuMDL, mnuLOQ, mnuwithvalue

signals:
    // The right button was released over Listno.
    void listnoRightReleased(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pelmora::sampledetail::ui
