#pragma once

#include <QObject>

class QAbstractItemView;
class QHeaderView;

namespace pelmora::widgets {

// The one rule for the widths of list columns, whatever font the program finds: a shown column
// is never narrower than its heading, and a column whose shown values are identifiers (one word
// such as a batch number, a sample ID or a job reference, or a date with or without its time) is
// at least as wide as its widest value in the rows on screen. Columns only ever grow: the widths
// the forms set are kept where they hold, hidden columns stay hidden, and the user may still
// narrow a column by hand until the list is filled again.
//
// install() puts the rule on every list of the program (an application-wide watch of lists being
// shown); a list is fitted when it is first shown and after every fill or sort.
class ColumnFit : public QObject {
    Q_OBJECT
public:
    // Idempotent; the watch lives as long as the application.
    static void install();

    // Fits the columns of the view now.
    static void fit(QAbstractItemView* view);
    // The width that the heading of a section needs.
    static int headingWidth(const QHeaderView* header, int logicalIndex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void watch(QAbstractItemView* view);
};

} // namespace pelmora::widgets
