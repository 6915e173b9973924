// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a report on A4 pages: title, facts, sections as tables, bars for the vitamins' sums.
#include "reportwriter.h"

#include "journal/rating.h"
#include "look.h"
#include "platform/fileidentity.h"
#include "texts.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace ReportWriter {

namespace {

// Measures text first and paints it second: the same layout code runs once without a painter to
// learn the number of pages, then again to draw them. Positions are device pixels of the PDF
// writer, with sizes given in millimetres and multiplied by m_mm; at 300 dots per inch one
// millimetre is about 11.8 pixels. A running vertical position moves down the page as each block
// is laid out, and a block that would reach into the footer starts a new page. The finished bytes
// are then returned or written to the path the user chose.
constexpr int Resolution = 300;
constexpr double MarginMm = 18;
constexpr double CellPaddingMm = 1.1;
constexpr Look::Rgb RuleGrey = 0x909090;
constexpr Look::Rgb HeaderGrey = 0xE6E6E6;
constexpr Look::Rgb SubheadingGrey = 0xF2F2F2;

// A colour mixed with four times as much white.
QColor paleTint(Look::Rgb rgb) {
    // The pale mix is (channel + 1020) / 5 in whole numbers: 0 becomes 204, 100 becomes 224 and
    // 255 stays 255, so the result never leaves the range of a channel.
    const QColor colour = Look::colour(rgb);
    const auto pale = [](int channel) { return (channel + 4 * 255) / 5; };
    return QColor(pale(colour.red()), pale(colour.green()), pale(colour.blue()));
}

// The size passed to timesNewRoman is replaced at once by points, which may be fractional, such as
// 10.5.
QFont reportFont(double points, bool bold = false) {
    QFont font = Look::timesNewRoman(12);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Lays the report out page by page. Run once without a painter to count the pages, then again
// to paint them, so that every page can say how many there are.
class ReportPainter {
public:
    // The writer must already have its resolution and page size, since the page's edges are worked
    // out here once. On A4 the margins leave a width of 174 mm; the lowest 5 mm inside them belong
    // to the footer, so content runs from 18 mm to 274 mm below the paper's top edge. A null
    // painter means a run that only measures.
    ReportPainter(QPdfWriter& writer, QPainter* painter, int pageCount)
        : m_writer(writer), m_painter(painter), m_pageCount(pageCount),
          m_mm(writer.resolution() / 25.4) {
        const QSizeF page = writer.pageLayout().fullRectPixels(writer.resolution()).size();
        m_left = MarginMm * m_mm;
        m_right = page.width() - MarginMm * m_mm;
        m_top = MarginMm * m_mm;
        m_bottom = page.height() - MarginMm * m_mm;
        m_footerTop = m_bottom - 5 * m_mm;
        m_y = m_top;
    }

    // Returns the number of the last page reached. The first footer is painted here because
    // ensureRoom paints one only for the pages it starts itself.
    int paint(const Report::Document& document) {
        paintFooter();
        paintText(document.title, reportFont(18, true), 2.5);
        for (const QString& fact : document.facts)
            paintText(fact, reportFont(11), 0.5);
        m_y += 4 * m_mm;
        for (const Report::Section& section : document.sections)
            paintSection(section);
        m_y += 3 * m_mm;
        paintText(document.closing, reportFont(10.5, true), 0);
        return m_page;
    }

private:
    double width() const { return m_right - m_left; }

    // The metrics are taken for the writer, so heights come out in its pixels and not in those of
    // a screen. An empty text still counts as one line, which keeps a row of empty cells from
    // collapsing. The height of 1e6 leaves room for any number of wrapped lines.
    double textHeight(const QString& text, const QFont& font, double textWidth) const {
        const QFontMetricsF metrics(font, &m_writer);
        if (text.isEmpty())
            return metrics.height();
        return metrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, text).height();
    }

    // Call this before painting a block and read m_y only afterwards, as it may have moved to the
    // next page. A block that ends exactly at the footer still fits. At the top of a page nothing
    // is done, because a block taller than a page would gain nothing from another one and would
    // leave a blank page behind.
    void ensureRoom(double height) {
        if (m_y + height <= m_footerTop || m_y == m_top)
            return;
        // The measuring run has no page to start but must count it all the same, so the count and
        // m_y change outside this condition.
        if (m_painter)
            m_writer.newPage();
        ++m_page;
        m_y = m_top;
        // This changes the painter's font and pen, so a caller sets its own after ensureRoom, not
        // before.
        paintFooter();
    }

    // Does nothing in the measuring run, which is why that run can be given a page count of 0.
    void paintFooter() {
        if (!m_painter)
            return;
        m_painter->setFont(reportFont(9));
        m_painter->setPen(Look::colour(RuleGrey));
        m_painter->drawText(QRectF(m_left, m_footerTop, width(), m_bottom - m_footerTop),
                            Qt::AlignRight | Qt::AlignBottom,
                            QStringLiteral("%1 · страница %2 из %3")
                                .arg(Texts::AppTitle)
                                .arg(m_page)
                                .arg(m_pageCount));
    }

    // The height is measured with the font and width used for drawing, so the text wraps the same
    // way both times. The text is kept in one piece and is not split between pages.
    void paintText(const QString& text, const QFont& font, double gapMm) {
        const double height = textHeight(text, font, width());
        ensureRoom(height);
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(m_left, m_y, width(), height), Qt::TextWordWrap, text);
        }
        // Moves on in both runs; were this done only when painting, the two runs would break pages
        // at different places and the footer's total would be wrong.
        m_y += height + gapMm * m_mm;
    }

    // Shares of the width by column: the first takes the most; a column of bars gets room for
    // the bar and its number.
    QList<double> columnWidths(const Report::Section& section) const {
        // A section without captions is laid out as one column of the full width.
        const int count = std::max<int>(1, section.columns.size());
        const bool bars = std::any_of(section.rows.begin(), section.rows.end(),
                                      [](const Report::Row& row) { return row.bar.has_value(); });
        QList<double> shares;
        // On the 174 mm of an A4 page this gives about 66, 70 and 38 mm; the bar belongs to the
        // middle column, as paintRow and paintHeader expect.
        if (bars && count == 3)
            shares = {0.38, 0.40, 0.22};
        else if (count == 1)
            shares = {1.0};
        else if (count == 2)
            shares = {0.62, 0.38};
        else {
            // Half for the first column and the other half shared equally: four columns get 0.5
            // and then 0.167 each. There are at least three columns here, so the divisor is not
            // zero.
            shares.append(0.5);
            for (int i = 1; i < count; ++i)
                shares.append(0.5 / (count - 1));
        }
        for (double& share : shares)
            share *= width();
        return shares;
    }

    // The tallest cell sets the height of the row. Each text is measured in the width left between
    // the paddings, the same width paintCellText draws in; change the padding in one and the
    // wrapped text no longer fits the other. Cells beyond the last column are ignored.
    double rowHeight(const QStringList& cells, const QList<double>& widths,
                     const QFont& font) const {
        double height = 0;
        for (int i = 0; i < cells.size() && i < widths.size(); ++i)
            height = std::max(
                height, textHeight(cells.at(i), font, widths.at(i) - 2 * CellPaddingMm * m_mm));
        return height + 2 * CellPaddingMm * m_mm;
    }

    // Lays out the heading, then the text, the grid and the table, each where the section has one.
    // The table may run over several pages, breaking between rows and repeating its captions.
    void paintSection(const Report::Section& section) {
        const QFont headingFont = reportFont(13, true);
        const QFont textFont = reportFont(10.5);
        const QList<double> widths = columnWidths(section);
        const bool bars = std::any_of(section.rows.begin(), section.rows.end(),
                                      [](const Report::Row& row) { return row.bar.has_value(); });
        // A heading stays with what follows it.
        double keep = textHeight(section.heading, headingFont, width()) + 2 * m_mm;
        if (!section.text.isEmpty())
            keep += textHeight(section.text, textFont, width()) + 2 * m_mm;
        // Twice the first row's height stands for the captions and that row, and the 4 mm cover
        // the scale of a bar column, which takes 3.5 mm. This is an estimate for keeping them
        // together; paintHeader and the row loop still check the room themselves.
        if (!section.rows.isEmpty())
            keep +=
                2 * rowHeight(section.rows.first().cells, widths, textFont) + (bars ? 4 * m_mm : 0);
        ensureRoom(keep);
        paintText(section.heading, headingFont, 1.5);
        if (!section.text.isEmpty())
            paintText(section.text, textFont, 1.5);
        if (section.grid)
            paintGrid(*section.grid);
        if (section.rows.isEmpty()) {
            m_y += 3 * m_mm;
            return;
        }
        if (!section.columns.isEmpty())
            paintHeader(section, widths, bars);
        for (const Report::Row& row : section.rows) {
            // A subheading is bold, and bold text may wrap sooner, so the row is measured in the
            // very font it is painted in.
            const QFont font = reportFont(10.5, row.subheading);
            const double height = rowHeight(row.cells, widths, font);
            // The same test as in ensureRoom, made here first because the captions have to be
            // repeated when the page changes. The new page must come before paintHeader, so that
            // they land at its top and the row goes below them.
            if (m_y + height > m_footerTop) {
                ensureRoom(height);
                if (!section.columns.isEmpty())
                    paintHeader(section, widths, bars);
            }
            paintRow(row, widths, font, height);
        }
        m_y += 5 * m_mm;
    }

    // The captions and, for bars, a strip with the scale's numbers form one grey block, which is
    // moved to the next page as a whole.
    void paintHeader(const Report::Section& section, const QList<double>& widths, bool bars) {
        const QFont font = reportFont(10, true);
        const double captionHeight = rowHeight(section.columns, widths, font);
        const double scaleHeight = bars ? 3.5 * m_mm : 0;
        const double height = captionHeight + scaleHeight;
        ensureRoom(height);
        if (m_painter) {
            m_painter->fillRect(QRectF(m_left, m_y, width(), height), Look::colour(HeaderGrey));
            double x = m_left;
            for (int i = 0; i < section.columns.size() && i < widths.size(); ++i) {
                paintCellText(section.columns.at(i), font, x, m_y, widths.at(i), captionHeight);
                // The strip begins 1 mm above the end of the caption's area, inside its 1.1 mm of
                // bottom padding, so the numbers sit close to the caption without touching it.
                // Column 1 is the one in which paintRow draws the bars.
                if (bars && i == 1)
                    paintScale(QRectF(x, m_y + captionHeight - m_mm, widths.at(i), scaleHeight));
                x += widths.at(i);
            }
            m_painter->setPen(QPen(Look::colour(RuleGrey), 0.25 * m_mm));
            m_painter->drawLine(QPointF(m_left, m_y + height), QPointF(m_right, m_y + height));
        }
        m_y += height;
    }

    // A row per vitamin, a cell per day in its status colour, the days under the cells and a
    // legend of the colours below; all on one page.
    void paintGrid(const Report::Grid& grid) {
        const int days = grid.dayCount();
        // Without days there is nothing to draw, and the cell width below would be divided by
        // zero.
        if (days == 0)
            return;
        const QFont captionFont = reportFont(9);
        const QFont dayFont = reportFont(7);
        const double rowHeight = 5.2 * m_mm;
        const double captionWidth = 0.3 * width();
        // Cells are at most 4 mm wide and shrink once the days no longer fit. On A4 about 122 mm
        // remain beside the captions: 30 days still get 4 mm each, 60 days about 2 mm.
        const double cellWidth = std::min(4.0 * m_mm, (width() - captionWidth) / days);
        const double dayRow = 4 * m_mm;
        const double legendRow = 6 * m_mm;
        // Ten rows ask for 52 + 12 = 64 mm. The days, the 1 mm gap and the legend take 11 of those
        // 12 mm; the step at the end adds 1 mm more as space before whatever follows.
        ensureRoom(grid.captions.size() * rowHeight + dayRow + legendRow + 2 * m_mm);
        if (m_painter) {
            const double left = m_left + captionWidth;
            for (int row = 0; row < grid.captions.size(); ++row) {
                const double y = m_y + row * rowHeight;
                paintCellText(grid.captions.at(row), captionFont, m_left, y, captionWidth,
                              rowHeight);
                // Each caption needs its own list in states. A list shorter than the number of
                // days leaves its last cells unpainted.
                for (int day = 0; day < days && day < grid.states.at(row).size(); ++day)
                    m_painter->fillRect(QRectF(left + day * cellWidth, y, cellWidth, rowHeight),
                                        Look::colour(Look::rowColour(grid.states.at(row).at(day))));
            }
            // Thin white lines between the days and the rows, so that each cell reads alone.
            m_painter->setPen(QPen(Qt::white, 0.12 * m_mm));
            // Starts at 1 because the lines go between cells, not along the outer edge.
            for (int day = 1; day < days; ++day)
                m_painter->drawLine(
                    QPointF(left + day * cellWidth, m_y),
                    QPointF(left + day * cellWidth, m_y + grid.captions.size() * rowHeight));
            for (int row = 1; row < grid.captions.size(); ++row)
                m_painter->drawLine(QPointF(left, m_y + row * rowHeight),
                                    QPointF(left + days * cellWidth, m_y + row * rowHeight));
            // The first and the last day, and every seventh before the last.
            m_painter->setFont(dayFont);
            // paintDayLabel sets neither font nor pen, so both must be in place before the labels,
            // and the white pen of the lines has to be replaced.
            m_painter->setPen(Qt::black);
            const double labelsTop = m_y + grid.captions.size() * rowHeight;
            // Counts back from the last day in weeks and leaves out days 1 to 3, whose labels
            // would run into that of the first day. With 30 days the indexes are 29, 22, 15 and 8;
            // 1 is skipped, and the first day is labelled after the loop.
            for (int day = days - 1; day >= 0; day -= 7) {
                if (day != 0 && day < 4)
                    continue;
                paintDayLabel(grid.firstDay.addDays(day), left + (day + 0.5) * cellWidth, labelsTop,
                              dayRow);
            }
            paintDayLabel(grid.firstDay, left + 0.5 * cellWidth, labelsTop, dayRow);
            paintLegend(labelsTop + dayRow + m_mm, legendRow);
        }
        m_y += grid.captions.size() * rowHeight + dayRow + legendRow + 3 * m_mm;
    }

    // The box is 12 mm wide, far wider than a cell, and centred on it, so that a date can reach
    // over the neighbouring days.
    void paintDayLabel(const QDate& day, double centre, double top, double height) {
        m_painter->drawText(QRectF(centre - 6 * m_mm, top, 12 * m_mm, height),
                            Qt::AlignHCenter | Qt::AlignVCenter,
                            day.toString(QStringLiteral("dd.MM")));
    }

    // Runs from left to right from the page's margin, moving x by the measured width of each text,
    // so longer status names push the next box along. The colours come from rowColour, as those of
    // the cells do.
    void paintLegend(double top, double height) {
        double x = m_left;
        const QFont font = reportFont(9);
        const QFontMetricsF metrics(font, &m_writer);
        for (VitaminState state :
             {VitaminState::Needed, VitaminState::InProgress, VitaminState::Enough}) {
            const double box = 3.2 * m_mm;
            m_painter->fillRect(QRectF(x, top + (height - box) / 2, box, box),
                                Look::colour(Look::rowColour(state)));
            x += box + 1.2 * m_mm;
            const QString text = JournalRules::statusText(state);
            m_painter->setFont(font);
            m_painter->setPen(Qt::black);
            m_painter->drawText(QRectF(x, top, metrics.horizontalAdvance(text) + m_mm, height),
                                Qt::AlignLeft | Qt::AlignVCenter, text);
            x += metrics.horizontalAdvance(text) + 6 * m_mm;
        }
    }

    // Where a bar lies inside its cell: room is left on the right for the sum.
    QRectF barTrack(const QRectF& cell) const {
        const double pad = CellPaddingMm * m_mm;
        const double numberRoom = 10 * m_mm;
        const double height = std::min(cell.height() - 2 * pad, 3.2 * m_mm);
        return {cell.left() + pad, cell.center().y() - height / 2,
                cell.width() - 2 * pad - numberRoom, height};
    }

    // The sums at the thresholds and at the end of the bar, under the column's caption.
    void paintScale(const QRectF& area) {
        // Only the left edge and the width of this track are used; the height of 6 mm has no
        // effect on where the numbers go.
        const QRectF track = barTrack(QRectF(area.left(), area.top(), area.width(), 6 * m_mm));
        m_painter->setFont(reportFont(7.5));
        m_painter->setPen(Qt::black);
        for (int sum :
             {0, JournalRules::InProgressFrom, JournalRules::EnoughFrom, Report::BarScale}) {
            // Numbers are centred on the positions that paintBar marks, since both go through
            // barPosition.
            const double x = track.left() + Report::barPosition(sum) * track.width();
            m_painter->drawText(QRectF(x - 5 * m_mm, area.top(), 10 * m_mm, area.height()),
                                Qt::AlignHCenter | Qt::AlignVCenter, QString::number(sum));
        }
    }

    // Needs a painter; callers make sure of that. The text is centred in the height of the row, so
    // a short cell lines up with the middle of a taller neighbour.
    void paintCellText(const QString& text, const QFont& font, double x, double y, double w,
                       double h) {
        const double pad = CellPaddingMm * m_mm;
        m_painter->setFont(font);
        m_painter->setPen(Qt::black);
        m_painter->drawText(QRectF(x + pad, y + pad, w - 2 * pad, h - 2 * pad),
                            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // Backgrounds go first, then the cells, then the rule at the bottom, because each covers what
    // was painted before it. A row with a bar must also have a state, which gives the bar its
    // colour.
    void paintRow(const Report::Row& row, const QList<double>& widths, const QFont& font,
                  double height) {
        if (m_painter) {
            const QRectF whole(m_left, m_y, width(), height);
            if (row.subheading)
                m_painter->fillRect(whole, Look::colour(SubheadingGrey));
            // A row of one colour, as the lists show it; a rated row keeps its colour for the
            // bar and the status.
            if (row.state && !row.bar)
                m_painter->fillRect(whole, Look::colour(Look::rowColour(*row.state)));
            double x = m_left;
            // Goes by columns and not by cells: a row with fewer cells leaves the rest blank. In
            // column 1 a bar takes the place of the cell's text.
            for (int i = 0; i < widths.size(); ++i) {
                const QRectF cell(x, m_y, widths.at(i), height);
                const bool last = i == widths.size() - 1;
                if (row.state && row.bar && last)
                    m_painter->fillRect(cell, Look::colour(Look::rowColour(*row.state)));
                if (row.bar && i == 1)
                    paintBar(*row.bar, *row.state, cell, font);
                else if (i < row.cells.size())
                    paintCellText(row.cells.at(i), font, x, m_y, widths.at(i), height);
                x += widths.at(i);
            }
            m_painter->setPen(QPen(Look::colour(RuleGrey), 0.1 * m_mm));
            m_painter->drawLine(QPointF(m_left, m_y + height), QPointF(m_right, m_y + height));
        }
        m_y += height;
    }

    // The track with the thresholds marked, filled up to the sum in the status colour, and the
    // sum beside it.
    void paintBar(const Report::Bar& bar, VitaminState state, const QRectF& cell,
                  const QFont& font) {
        const QRectF track = barTrack(cell);
        // Each status's stretch of the bar in a pale tint of its colour, so that an empty bar
        // still shows where the sum stands against the thresholds.
        const QList<std::pair<int, VitaminState>> stretches{
            {0, VitaminState::Needed},
            {JournalRules::InProgressFrom, VitaminState::InProgress},
            {JournalRules::EnoughFrom, VitaminState::Enough}};
        for (int i = 0; i < stretches.size(); ++i) {
            const double from = Report::barPosition(stretches.at(i).first);
            // A stretch ends where the next one begins, and the last runs to 1.0, the end of the
            // track, so the tints leave no gap.
            const double to =
                i + 1 < stretches.size() ? Report::barPosition(stretches.at(i + 1).first) : 1.0;
            m_painter->fillRect(QRectF(track.left() + from * track.width(), track.top(),
                                       (to - from) * track.width(), track.height()),
                                paleTint(Look::rowColour(stretches.at(i).second)));
        }
        // The length is a share of the track, not a sum. The fill covers the tints, and the
        // threshold lines and the frame are drawn after it so that they stay visible on a full
        // bar.
        const QRectF filled(track.left(), track.top(), bar.length * track.width(), track.height());
        m_painter->fillRect(filled, Look::colour(Look::rowColour(state)));
        m_painter->setPen(QPen(Look::colour(RuleGrey), 0.15 * m_mm, Qt::DotLine));
        for (int sum : {JournalRules::InProgressFrom, JournalRules::EnoughFrom}) {
            const double x = track.left() + Report::barPosition(sum) * track.width();
            m_painter->drawLine(QPointF(x, track.top()), QPointF(x, track.bottom()));
        }
        m_painter->setPen(QPen(Qt::black, 0.2 * m_mm));
        // drawRect also fills with the current brush, so without this a brush left from elsewhere
        // would cover the finished bar.
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawRect(track);
        if (bar.beyondScale) {
            // The sum lies past the end of the scale: an arrow head on the full bar.
            const double h = track.height();
            // The tip stands out by 0.6 of the track's height, about 1.9 mm for a track of 3.2 mm,
            // into the room kept for the number.
            const QPointF tip(track.right() + 0.6 * h, track.center().y());
            const QPolygonF arrow{QPointF(track.right(), track.top()), tip,
                                  QPointF(track.right(), track.bottom())};
            m_painter->setBrush(Qt::black);
            m_painter->drawPolygon(arrow);
            m_painter->setBrush(Qt::NoBrush);
        }
        m_painter->setFont(font);
        m_painter->setPen(Qt::black);
        const double pad = CellPaddingMm * m_mm;
        // The box takes the 10 mm kept by barTrack less 1.5 mm, so 8.5 mm. The number is aligned
        // to the right, which lines up the sums of all rows and keeps short ones clear of the
        // arrow head.
        m_painter->drawText(QRectF(track.right() + 1.5 * m_mm, cell.top(),
                                   cell.right() - track.right() - pad - 1.5 * m_mm, cell.height()),
                            Qt::AlignRight | Qt::AlignVCenter, QString::number(bar.sum));
    }

    QPdfWriter& m_writer;
    QPainter* m_painter;
    int m_pageCount;
    double m_mm;
    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    double m_bottom = 0;
    double m_footerTop = 0;
    double m_y = 0;
    int m_page = 1;
};

} // namespace

// The bytes are complete only after the inner block: the painter, declared last, ends first and
// finishes the document, then the writer goes, and only then is the array returned.
QByteArray toPdf(const Report::Document& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With no margins in the writer the painter's origin is the corner of the paper, which is
        // what ReportPainter assumes when it adds its own 18 mm.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(document.title);
        writer.setCreator(Texts::AppTitle);
        // The count is taken with the writer already set up, as its resolution and page size
        // decide where pages break.
        const int pages = ReportPainter(writer, nullptr, 0).paint(document);
        QPainter painter(&writer);
        ReportPainter(writer, &painter, pages).paint(document);
    }
    return bytes;
}

// An empty path means that there is no journal file to protect, and the answer is false without
// asking the system.
bool isTheJournal(const QString& path, const QString& journalPath) {
    // The system tells: a short name, a link or another letter case lead to the journal too.
    return !journalPath.isEmpty() && FileIdentity::same(path, journalPath);
}

void saveThroughDialog(const Platform& platform, const Report::Document& document,
                       const QString& journalPath) {
    const std::optional<QString> path =
        platform.dialogs.askReportPath(Report::fileName(platform.clock.today()));
    // No path means no choice was made, so the report is not painted and no message appears.
    if (!path)
        return;
    // Must come before the write, which would otherwise replace the open journal with the PDF.
    if (isTheJournal(*path, journalPath)) {
        platform.messages.error(Texts::reportOverJournal(*path));
        return;
    }
    // The PDF is complete in memory before the file is written. An empty string means success.
    const QString error = platform.files.write(*path, toPdf(document));
    if (!error.isEmpty())
        platform.messages.error(Texts::writeFailedMessage(*path, error));
}

} // namespace ReportWriter
