#pragma once

#include "db/Query.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pelmora::widgets {

class ListPager;

// The rows of a list that a ListPager reads a page at a time (a QueryTableModel, a
// MarkedGridModel): the pager hands it each page and asks for the last row's key values and for
// its marks. The marks are held by the identity fields the pager gives, so that they survive a
// sort, the next page and a refresh.
class PagedRows {
public:
    virtual ~PagedRows() = default;

    // The pager that reads the rows (set by its constructor).
    virtual void setPager(ListPager* pager) = 0;
    // The fields that identify a row; its marks are held by their values.
    virtual void setIdentityFields(const QStringList& fields) = 0;
    // No rows and no marks: a new search.
    virtual void clear() = 0;
    // The rows of a page read whole in place of those shown (the rows shown stay when the result
    // cannot be read), or after them; each returns the rows it read. The marks stay.
    virtual int replaceWithPage(db::Query& query) = 0;
    virtual int appendPage(db::Query& query) = 0;
    // The field of the rows that a column shows; empty for none.
    virtual QString columnField(int column) const = 0;
    // The rows read, and a value of one of them by its field.
    virtual int totalRows() const = 0;
    virtual QVariant valueAt(int row, const QString& field) const = 0;
    // Every row of the search is marked at once, none taken off since; the marked rows read.
    virtual bool allChecked() const = 0;
    virtual int checkedCount() const = 0;
};

} // namespace pelmora::widgets
