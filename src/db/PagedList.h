#pragma once

#include "db/Query.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace pelmora::db {

// How the pages of a list continue in one of its orders: after as many rows as were read (the
// statement skips them), or after the last row read, by the values of the reader's key fields
// (the statement walks an index from there).
enum class PageContinuation { Offset, Keyset };

// One order that a list offers: a field of its rows, named by the column that shows it, and how
// its pages continue. A list is ordered only by the fields it declares; the ORDER BY behind each
// is the reader's own text. Empty values sort below every value in every order (first when
// ascending, last when descending): a reader writes that with db::Dialect::directionEmptyLowest,
// or, where it walks an index, orders by whether the value is empty first.
struct ListOrder {
    QString field = {};
    PageContinuation continuation = PageContinuation::Offset;
};

// What a reader declares once for all its searches: its orders (a fixed list), the order of a new
// search (ownOrder, continued as declared; it also serves a header whose field is not an order),
// the fields of the last row that a keyset page continues after, and the fields that identify a
// row (the marks of a list are held by them, so that they survive a sort, the next page and a
// refresh).
struct ListDeclaration {
    QList<ListOrder> orders = {};
    ListOrder ownOrder = {};
    QStringList keyFields = {};
    QStringList identity = {};

    // The declared order of a field; none for a field that is not an order.
    std::optional<ListOrder> order(const QString& field) const;
};

// Which page a list asks for: the order (one of the declared fields; empty for the own order), its
// direction, the rows read so far, of a keyset order the values of the key fields of the last
// row read (empty for the first page), and whether every row left is wanted now (a sort in memory,
// an action on every row), which a reader may give in one page in place of several.
struct PageRequest {
    QString sortField = {};
    bool descending = true;
    int rowsRead = 0;
    QVariantMap lastRow = {};
    bool rest = false;
};

// A page: the executed query of its rows (none: nothing to list), whether more rows may follow
// (a page that adds no row ends the list whatever it says), and of a page of a fixed number of
// rows that number (a page that holds fewer ends the list).
struct ListPage {
    std::optional<Query> rows = {};
    bool more = false;
    int size = 0;
};

// The rows of a list marked for an action: the rows named, or every row of the search but those
// named ("Check All", then some taken off). A row is named by the values of the reader's identity
// fields, in their order.
struct MarkedRows {
    bool allBut = false;
    QList<QVariantList> rows = {};

    bool none() const { return !allBut && rows.isEmpty(); }
};

// A search whose rows a list reads a page at a time (widgets::ListPager): the statements of one
// search, its criteria fixed when it is made. Pages and the count are read on the caller's thread,
// outside any transaction (the list makes them cancellable). A service implements it without
// widgets:
//
//     const ListDeclaration& declaration() const override { return kDeclaration; }   // a static
//     ListPage page(const PageRequest& request) override;     // throws DbError for a field not declared
//     qint64 count() override;                                 // the rows of the whole search
//
// An action that can run on the search itself takes the search and the MarkedRows (see
// information::ExpireSamples), so that "Check All" over years of rows reads none of them into the
// list.
class PagedList {
public:
    virtual ~PagedList() = default;

    virtual const ListDeclaration& declaration() const = 0;
    virtual ListPage page(const PageRequest& request) = 0;
    virtual qint64 count() = 0;
};

} // namespace pelmora::db
