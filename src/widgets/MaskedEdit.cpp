/*
 * Runs line edits that carry an input mask: one function sets the mask, others empty, fill, read
 * and select the box. A focus filter holds each box's own mask, so that SelectMaskedBox can
 * restore it when the focus arrives.
 */
#include "widgets/MaskedEdit.h"

#include "common/DateTexts.h"

#include <QEvent>
#include <QLineEdit>

namespace pelmora::widgets {

namespace {

class SelectOnFocus : public QObject {
public:
    // The box is the filter's parent, so the filter is deleted with it and m_box stays valid as
    // long as the filter runs.
    SelectOnFocus(QLineEdit* box, QString mask) : QObject(box), m_box(box), m_mask(std::move(mask)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusIn)
            SelectMaskedBox(m_box, m_mask);
        // The event goes on, since the box still needs it for its own focus handling.
        return false;
    }

private:
    QLineEdit* m_box;
    QString m_mask;
};

} // namespace

void SetUpMaskedBox(QLineEdit* box, const QString& mask)
{
    box->installEventFilter(new SelectOnFocus(box, mask));
    ClearMaskedBox(box, mask);
}

void ClearMaskedBox(QLineEdit* box, const QString& mask)
{
    box->setInputMask(mask);
    box->setText(QString());
}

QString MaskedText(const QLineEdit* box)
{
    return box->displayText();
}

bool IsMaskedEmpty(const QLineEdit* box)
{
    QString typed = box->text();
    // text() leaves out the blanks but keeps the mask's separators: an empty date box gives "--",
    // which must count as empty.
    typed.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
    return typed.trimmed().isEmpty();
}

void ShowMaskedDate(QLineEdit* box, const std::optional<QDate>& date)
{
    ClearMaskedBox(box, kDateMask);
    if (date)
        box->setText(common::ScreenDate(*date));
}

void SelectMaskedBox(QLineEdit* box, const QString& mask)
{
    if (box->inputMask() != mask) {
        // The text is read before the mask changes and written again after, so that it is fitted
        // to the new mask.
        const QString text = box->text();
        box->setInputMask(mask);
        box->setText(text);
    }
    box->selectAll();
}

} // namespace pelmora::widgets
