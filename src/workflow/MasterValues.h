#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

namespace pelmora::workflow {

// The values of one master-data record as a tab's entry boxes hold them, by field (the column
// name): texts as typed (the table's declaration says how SAVE reads them), ids of chosen list
// entries, dates, numbers. A box whose text is no value of its kind (a date with a prompt left, a
// number that does not read, a text that matches no list entry) holds its typed text as
// "unreadable", so that the checks refuse it in their turn with the screen's own words.
class MasterValues {
public:
    MasterValues() = default;
    MasterValues(std::initializer_list<std::pair<QString, QVariant>> values);

    void set(const QString& field, const QVariant& value);
    void setUnreadable(const QString& field, const QString& typed);

    // The value, or an invalid QVariant when the field has none.
    QVariant value(const QString& field) const { return m_values.value(field); }
    QString text(const QString& field) const { return m_values.value(field).toString(); }
    // The typed text of a field that could not be read.
    std::optional<QString> unreadable(const QString& field) const;
    // True when nothing was given: no value (or an empty text) and nothing unreadable either.
    bool isEmpty(const QString& field) const;

    bool operator==(const MasterValues& other) const = default;

private:
    QHash<QString, QVariant> m_values;
    QHash<QString, QString> m_unreadable;
};

} // namespace pelmora::workflow
