#pragma once

#include <QListWidget>

namespace pelmora::documents::ui {

// A list of sample IDs with a check box before each, which trades entries with one partner list:
// a drag from the partner dropped here asks to move the partner's current entry.
class SampleCheckList : public QListWidget {
    Q_OBJECT
public:
    explicit SampleCheckList(QWidget* parent = nullptr);

    void setPartner(SampleCheckList* partner) { m_partner = partner; }
    // The tooltip shows the current entry while the mouse moves over the list.
    void setTipShowsCurrent(bool shows) { m_tipShowsCurrent = shows; }
    void append(const QString& sampleNo);
    bool holds(const QString& sampleNo) const;
    QStringList samples() const;
    QStringList checkedSamples() const;
    // Takes out the checked entries, the last first.
    void removeChecked();

signals:
    // The partner's current entry was dropped here.
    void droppedFromPartner();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool fromPartner(const QDropEvent* event) const;

    SampleCheckList* m_partner = nullptr;
    bool m_tipShowsCurrent = false;
};

} // namespace pelmora::documents::ui
