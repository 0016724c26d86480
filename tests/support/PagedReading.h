#pragma once

#include "db/PagedList.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace pelmora::test {

// How a list reads past its first page: page after page as the view asks, or the rest at once.
enum class AfterFirstPage { PageByPage, RestAtOnce };

// Every row of a search as a list reads it: a widgets::ListPager sorts a list whose columns are the
// reader's orders by the field given (empty: the own order), then reads to the end as told.
// Each row holds every column of the result.
QList<QVariantMap> readEveryPage(const std::shared_ptr<db::PagedList>& reader, const QString& sortField,
                                 bool descending, AfterFirstPage after = AfterFirstPage::PageByPage);

// What a reader promises a list: read in pages of each size given (and of the largest, the whole
// list), page by page or with the rest at once after the first, in every order it declares and its
// own, both ways, it lists the same rows, as many as its count. searchWithPages makes the search with pages of a size;
// a row is told apart by the values of the fields named.
void ExpectEveryPageSizeReadsTheWholeList(
    const std::function<std::shared_ptr<db::PagedList>(int rowsPerPage)>& searchWithPages, const QList<int>& pageSizes,
    const QStringList& rowFields);

} // namespace pelmora::test
