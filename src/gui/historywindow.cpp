// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's history window: a table of days, the lines of changes and the way back to a day.
#include "historywindow.h"

#include "accessibility/accessibility.h"
#include "journal/rows.h"
#include "models/historymodel.h"
#include "platform/edges.h"
#include "session/journalsession.h"
#include "texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Wide enough for "дд.мм" in the header.
constexpr int DayColumnWidth = 44;

// A cell is its status colour, also when chosen: the chosen cell gets a frame instead of the
// selection's colour, which would hide its own.
class DayCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class is not called, so no text and no selection or focus marks of the style are
    // drawn. An index whose background role yields no brush gives a default QBrush, which fills
    // nothing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            const bool focused = option.state & QStyle::State_HasFocus;
            // One painter serves one cell after another, so the pen and brush set here must not
            // leak into the next.
            painter->save();
            painter->setPen(QPen(Qt::black, focused ? 3 : 2));
            painter->setBrush(Qt::NoBrush);
            // A pen is centred on the outline and drawRect reaches one pixel past the width, hence
            // the uneven insets. In a rect 44 pixels wide the outline runs from 1 to 42, and the
            // pen of 3 covers 0 to 43, so the frame never spills into a neighbour.
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }
};

} // namespace

// Builds the controls and connections only; the table stays empty until showEvent reads the
// history. Qt::Window makes this a window of its own although it is a child of the owner, which
// deletes it.
HistoryWindow::HistoryWindow(JournalSession& session, Messages& messages, QWidget* owner)
    : QWidget(owner, Qt::Window), m_session(session), m_messages(messages) {
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(Texts::historyTitle(m_session.fileName()));
    resize(720, 440);

    m_model = new HistoryModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(QStringLiteral("История по дням"));
    m_table->setModel(m_model);
    // A view does not take ownership of its delegate, so the table is given as its parent.
    m_table->setItemDelegate(new DayCellDelegate(m_table));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrows move through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setDefaultSectionSize(DayColumnWidth);
    // The filter sees the table's keys before the table does, which lets Enter open the chosen
    // day.
    m_table->installEventFilter(this);

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(QStringLiteral("historyLines"));
    m_lines->setAccessibleName(QStringLiteral("Изменения"));
    m_lines->setReadOnly(true);
    m_lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);

    m_openDayButton = new QPushButton(Texts::OpenDayCaption, this);
    m_openDayButton->setObjectName(QStringLiteral("openDay"));
    m_openDayButton->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_openDayButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 3);
    layout->addWidget(m_lines, 2);
    layout->addLayout(buttons);

    connect(m_openDayButton, &QPushButton::clicked, this, &HistoryWindow::openChosenDay);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &HistoryWindow::chooseColumn);
    // setModel gives the view a new selection model, so this connection has to come after it;
    // another setModel call would need it made again.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HistoryWindow::showChosenDay);

    // A load, a save or a merge may bring other copies and another journal; a mark changes today.
    const Journal& journal = m_session.journal();
    connect(&journal, &Journal::loaded, this, &HistoryWindow::reread);
    // The other save states are passed over: only reaching Saved is a reason to read the copies
    // again.
    connect(&journal, &Journal::saveStateChanged, this, [this] {
        if (m_session.journal().saveState() == Journal::SaveState::Saved)
            reread();
    });
    // A mark goes to redraw and not to reread, so the copies are not fetched again for it.
    connect(&journal, &Journal::vitaminsChanged, this, &HistoryWindow::redraw);
    connect(&m_session, &JournalSession::pathChanged, this, &HistoryWindow::reread);
}

// A window already visible stays where it is and is only brought forward; without an owner it is
// not placed at all.
void HistoryWindow::showOver(QWidget* owner) {
    if (!isVisible() && owner) {
        // Centred over the owner, but whole on its screen, so that today's column is in sight.
        const QRect screen = owner->screen()->availableGeometry();
        resize(size().boundedTo(screen.size()));
        QRect placed(QPoint(), frameGeometry().size().boundedTo(screen.size()));
        placed.moveCenter(owner->geometry().center());
        placed.moveLeft(std::clamp(placed.left(), screen.left(), screen.right() - placed.width()));
        placed.moveTop(std::clamp(placed.top(), screen.top(), screen.bottom() - placed.height()));
        move(placed.topLeft());
    }
    // On a hidden window show() runs showEvent, which fills the table and chooses a cell. The
    // focus is therefore given last, when there is a current cell to announce.
    show();
    raise();
    activateWindow();
    m_table->setFocus(Qt::OtherFocusReason);
}

// The window already counts as visible here, so the guards in reread and redraw let the work
// through. Qt also sends this event when a minimised window is restored, and the last column is
// then chosen again.
void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reread();
    // redraw keeps an earlier choice of day, so the last column is chosen after it. With no
    // columns the argument is -1 and chooseColumn does nothing.
    chooseColumn(m_model->columnCount() - 1);
}

void HistoryWindow::reread() {
    // Nothing is read while the window is not shown; showing it reads everything.
    if (!isVisible())
        return;
    // Kept in a member so that redraw can build the history again from the same copies.
    m_sources = m_session.historySources();
    redraw();
}

void HistoryWindow::redraw() {
    if (!isVisible())
        return;
    // The choice is taken before the model changes, as a date and not as a column: with another
    // first day the same column would mean another day. The row is -1 when nothing is chosen,
    // which becomes 0.
    const std::optional<QDate> chosen = chosenDay();
    const int chosenRow = std::max(0, m_table->currentIndex().row());
    // The open journal's lines and foods replace those in the stored sources, so marks not yet
    // saved count too.
    m_sources.journalLines = m_session.journal().lines();
    m_sources.todaysFoods = JournalRules::entriesOf(m_session.journal().foods());
    m_model->setHistory(JournalHistory::build(m_sources));
    setWindowTitle(Texts::historyTitle(m_session.fileName()));
    m_lines->setPlainText(JournalHistory::changesLines(m_model->history()).join(u'\n'));
    const JournalHistory::History& history = m_model->history();
    const bool shown = chosen && *chosen >= history.firstDay && *chosen <= history.lastDay;
    // Columns count days from firstDay: with 1 March first, 4 March is column 3. A day outside the
    // new range, or none, falls back to the last column; an empty history gives -1, which the
    // check below skips.
    const int column = shown ? int(history.firstDay.daysTo(*chosen)) : history.dayCount() - 1;
    if (column >= 0 && m_model->rowCount() > 0) {
        // The new history may have fewer rows: row 12 of a table now holding 10 becomes row 9.
        const QModelIndex cell =
            m_model->index(std::min(chosenRow, m_model->rowCount() - 1), column);
        m_table->setCurrentIndex(cell);
        m_table->scrollTo(cell);
    }
    // Called directly because the current cell may not have changed, and then no signal comes,
    // while lastDay may have moved.
    showChosenDay();
}

std::optional<QDate> HistoryWindow::chosenDay() const {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return m_model->history().day(current.column());
}

// Today's journal is the open one already: only an earlier day can be opened.
void HistoryWindow::showChosenDay() {
    const std::optional<QDate> day = chosenDay();
    // With 10 March as the last day, 9 March enables the button and 10 March does not.
    m_openDayButton->setEnabled(day && *day < m_model->history().lastDay);
}

// Also the slot for a click on a day's header. It keeps the current row, or takes the first when
// there is none.
void HistoryWindow::chooseColumn(int column) {
    if (column < 0 || column >= m_model->columnCount() || m_model->rowCount() == 0)
        return;
    const QModelIndex cell = m_model->index(std::max(0, m_table->currentIndex().row()), column);
    m_table->setCurrentIndex(cell);
    m_table->scrollTo(cell);
}

void HistoryWindow::openChosenDay() {
    const std::optional<QDate> day = chosenDay();
    // Enter in the table comes here without passing the button, so the button's condition is
    // checked again.
    if (!day || *day >= m_model->history().lastDay)
        return;
    if (!m_messages.askYesNo(Texts::openDayQuestion(JournalHistory::dayText(*day))))
        return;
    // The day is a local copy, so the one named in the question is the one opened. Nothing is
    // redrawn here; that is left to the signals connected in the constructor.
    m_session.openAsOf(*day);
}

// A plain QWidget does not close on Esc as a dialog does. Closing only hides the window, and
// reread and redraw then do nothing until it is shown again.
void HistoryWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The table takes the focus at the chosen cell, which a screen reader reads first.
    if (watched == m_table && event->type() == QEvent::FocusIn)
        Accessibility::tellCurrentItem(m_table);
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openChosenDay();
            // True keeps the key from the table. The focus event above is not swallowed, so the
            // table still handles it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
