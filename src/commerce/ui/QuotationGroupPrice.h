#pragma once

#include "commerce/QuotationRecord.h"

#include <QGroupBox>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelmora::commerce::ui {

// The "Price of Group" of the line chosen in the grid: the group charged at its own price (Group,
// typed in the box) or as the sum of its members (Item, shown). Update hands the choice back; the
// frame is disabled while no group line is chosen.
class QuotationGroupPrice : public QGroupBox {
    Q_OBJECT
public:
    explicit QuotationGroupPrice(QWidget* parent = nullptr);

    // The group line's charge: its price type chosen, its amount in the box, the frame enabled.
    void showLine(const TestLineRecord& line);
    // No group line: the box emptied, the frame disabled.
    void showNoLine();
    // The group's own price is chosen (else the sum of its members).
    bool chargesGroupPrice() const;
    // The amount in the box; none when it holds no number.
    std::optional<double> amount() const;

signals:
    void updateClicked();
    // The user typed a price.
    void edited();

private:
    void showChoice();

    std::optional<TestLineRecord> m_line;
    QLabel* lblpricegroup;
    QRadioButton* Optgroup;
    QRadioButton* Optitem;
    QLineEdit* txt_price;
    QPushButton* cmd_update_price;
};

} // namespace pelmora::commerce::ui
