#include "reporting/Paginator.h"

#include "reporting/ReportTextDocument.h"

namespace pelmora::reporting {

namespace {

qreal heightOf(const std::shared_ptr<ReportTextDocument>& doc)
{
    return doc ? doc->size().height() : 0;
}

} // namespace

Paginator::Paginator(std::shared_ptr<ReportTextDocument> tableHeader, FrameOfPage frameOf, PageReady pageReady)
    : m_tableHeader(std::move(tableHeader)), m_frameOf(std::move(frameOf)), m_pageReady(std::move(pageReady))
{
}

void Paginator::add(LayoutBlock block)
{
    m_waiting.push_back(std::move(block));
    placeWaiting(false);
}

void Paginator::finish()
{
    placeWaiting(true);
    if (!m_page)
        startPage(nullptr);
    m_pageReady(std::move(*m_page));
    m_page.reset();
    ++m_pagesDone;
}

bool Paginator::tableFollows(size_t from) const
{
    for (size_t i = from; i < m_waiting.size(); ++i) {
        if (m_waiting[i].inTable)
            return true;
    }
    return false;
}

void Paginator::placeWaiting(bool last)
{
    while (!m_waiting.empty()) {
        const LayoutBlock& block = m_waiting.front();
        const bool tableGoesOn = block.inTable || tableFollows(1);
        // Before the last block has come, a block needs the one after it (to keep a group header
        // with its first row), and one outside the table after the table began needs to know
        // whether the table goes on after it (the table header then repeats on its new page).
        if (!last && (m_waiting.size() < 2 || (m_tableBegun && !tableGoesOn)))
            return;
        placeBlock(block, m_waiting.size() > 1 ? &m_waiting[1] : nullptr, tableGoesOn);
        m_waiting.pop_front();
    }
}

void Paginator::startPage(const std::shared_ptr<const BandData>& data)
{
    if (m_page) {
        m_pageReady(std::move(*m_page));
        ++m_pagesDone;
    }
    m_page.emplace();
    m_page->data = data;
    m_page->frame = m_frameOf(m_pagesDone + 1, data);
    m_y = 0;
}

void Paginator::place(const std::shared_ptr<ReportTextDocument>& doc)
{
    m_page->blocks.append({doc, m_y});
    m_y += heightOf(doc);
}

void Paginator::newPage(const LayoutBlock& block, bool continuesTable)
{
    // The row values of a page's header and footer: those of the last block placed before it, or
    // (at the start) those of the block that begins it.
    startPage(m_lastData ? m_lastData : block.data);
    if (m_tableHeader && continuesTable)
        place(m_tableHeader);
    m_contentStart = m_y;
}

void Paginator::placeInParts(std::shared_ptr<ReportTextDocument> doc, const LayoutBlock& block, bool tableGoesOn)
{
    // A block taller than the room of a whole page, from the top of its page on: each page takes
    // what fits, cut between lines (where one line is taller than the room, where the page ends).
    for (;;) {
        const qreal room = m_y < m_page->frame.height ? m_page->frame.height - m_y : m_page->frame.height;
        const qreal height = heightOf(doc);
        if (height <= room) {
            place(doc);
            return;
        }
        qreal cut = doc->cutBetweenLines(room);
        if (cut <= 0)
            cut = room;
        m_page->blocks.append({doc, m_y, cut});
        auto rest = doc->remainderBelow(cut);
        // What cannot be cut any further (nothing left, or nothing that got shorter) ends here.
        if (heightOf(rest) <= 0 || heightOf(rest) >= height)
            return;
        doc = std::move(rest);
        newPage(block, m_tableBegun && tableGoesOn);
    }
}

void Paginator::placeBlock(const LayoutBlock& block, const LayoutBlock* next, bool tableGoesOn)
{
    if (!m_page)
        startPage(block.data);
    const bool startsTable = block.inTable && !m_tableBegun && m_tableHeader;
    qreal need = heightOf(block.doc) + (startsTable ? heightOf(m_tableHeader) : 0);
    if (block.keepWithNext && next)
        need += heightOf(next->doc);
    const bool pageHasContent = m_y > m_contentStart;
    if (pageHasContent && (block.pageBreakBefore || m_breakAfterPrevious || m_y + need > m_page->frame.height))
        newPage(block, m_tableBegun && tableGoesOn);
    if (block.inTable)
        m_tableBegun = true;
    if (startsTable)
        place(m_tableHeader);
    if (block.data)
        m_lastData = block.data;
    if (m_y + heightOf(block.doc) > m_page->frame.height)
        placeInParts(block.doc, block, tableGoesOn);
    else
        place(block.doc);
    m_breakAfterPrevious = block.pageBreakAfter;
}

} // namespace pelmora::reporting
