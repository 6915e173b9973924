// SPDX-License-Identifier: GPL-3.0-or-later
// The diet page: the user's questions and what the journal's session and the journal announce.
#include "dietpage.h"

#include "accessibility/accessibility.h"
#include "accessibility/announcer.h"
#include "accessibility/outcomes.h"
#include "historywindow.h"
#include "journal/unsavedmarks.h"
#include "look.h"
#include "models/foodlistmodel.h"
#include "models/vitaminlistmodel.h"
#include "report/report.h"
#include "reportmenu.h"
#include "reportwriter.h"
#include "texts.h"
#include "widgets/reportlist.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Columns of the food list after the caption, and of the vitamin list.
constexpr int CountColumn = 1;

// Before another journal replaces the one with marks, the user gets a moment to see that the
// save happened (or that nothing was saved) before the open dialog covers the page. It is a plain
// wait on the window's own thread, as the program has always done it: for that second the window
// neither repaints nor takes a click or a key.
constexpr int LoadPauseMs = 1000;

// A cream box with a centred lime caption that fills it. The box says what it holds, so that the
// caption can be read as it stands.
QLabel* makeStatusBox(QWidget* parent, const QString& boxName, const QString& labelName,
                      const QRect& geometry, const QString& accessible) {
    QFrame* box = Look::makeFramedBox(parent, boxName, geometry, Look::Cream);
    box->setAccessibleName(accessible);
    Accessibility::setRole(box, QAccessible::Grouping);
    QLabel* label = Look::makeLabel(box, labelName, QString(),
                                    {2, 2, geometry.width() - 6, geometry.height() - 6});
    QFont font = Look::timesNewRoman(16);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    Look::setTextColour(label, Look::Lime);
    return label;
}

ReportList* makeReportList(QWidget* parent, const QString& name, const QRect& geometry,
                           QAbstractItemModel* model, const QList<int>& columnWidths,
                           const QString& accessible) {
    auto* list = new ReportList(model, columnWidths, parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    list->setAccessibleName(accessible);
    // A list entered by Tab starts at its selected row, heard as such.
    QObject::connect(list, &ReportList::focusEntered, list, [list](Qt::FocusReason reason) {
        Accessibility::enterAtCurrentRow(list, reason);
    });
    return list;
}

} // namespace

DietPage::DietPage(const Platform& platform, QWidget* parent)
    : QFrame(parent), m_platform(platform), m_session(platform) {
    Look::makeFramedBox(this, QStringLiteral("Panel2"), {8, 8, 506, 465}, Look::SkyBlue);
    setAccessibleName(QStringLiteral("Рацион питания"));
    Accessibility::setRole(this, QAccessible::Pane);
    buildControls();
    connectControls();
    connectJournal();
}

// The history window reads the session, which goes before the page's children do.
DietPage::~DietPage() {
    delete m_historyWindow;
}

// Controls are created bottom to top of the stacking order.
void DietPage::buildControls() {
    m_foodList = makeReportList(this, QStringLiteral("LV"), {8, 48, 489, 153},
                                new FoodListModel(journal(), this), {200, 80, 180},
                                QStringLiteral("Питание"));
    m_loadButton = Look::makeButton(this, QStringLiteral("b4"), QStringLiteral("Загрузить данные"),
                                    {8, 8, 145, 33});
    m_markButton = Look::makeButton(this, QStringLiteral("b5"), QStringLiteral("Отметить"),
                                    {208, 208, 137, 33});
    m_markButton->setFont(Look::msSansSerif(11));
    m_markButton->hide();
    m_saveButton =
        Look::makeButton(this, QStringLiteral("Button1"), Texts::SaveCaption, {160, 416, 185, 33});
    m_saveButton->setEnabled(false);
    m_sortButton = Look::makeButton(this, QStringLiteral("Button2"), QStringLiteral("Сортировать"),
                                    {352, 208, 145, 33});
    m_unmarkButton =
        Look::makeButton(this, QStringLiteral("b6"), QStringLiteral("-1"), {160, 208, 41, 33});
    m_unmarkButton->setFont(Look::msSansSerif(11, true));
    m_unmarkButton->setAccessibleName(QStringLiteral("Отменить отметку"));
    m_unmarkButton->hide();
    m_vitaminList = makeReportList(this, QStringLiteral("LV1"), {8, 248, 489, 160},
                                   new VitaminListModel(journal(), this), {248, 218},
                                   QStringLiteral("Авитаминоз"));
    m_compareButton =
        Look::makeButton(this, QStringLiteral("Button4"), Texts::CompareCaption, {8, 416, 145, 33});
    m_closeButton = Look::makeButton(this, QStringLiteral("Button3"), QStringLiteral("Закрыть"),
                                     {352, 416, 145, 33});
    m_fileNameLabel = makeStatusBox(this, QStringLiteral("Panel3"), QStringLiteral("st2"),
                                    {160, 8, 337, 33}, QStringLiteral("Файл журнала"));
    m_dietDayLabel = makeStatusBox(this, QStringLiteral("Panel4"), QStringLiteral("st1"),
                                   {8, 208, 145, 33}, QStringLiteral("День диеты"));
    m_announcer = new StatusAnnouncer(this);
    m_historyAction = new QAction(Texts::HistoryCommand, this);
    m_historyAction->setObjectName(QStringLiteral("showHistory"));
    m_historyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    m_historyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_historyAction->setEnabled(false);
    addAction(m_historyAction);

    setTabOrder(m_foodList, m_loadButton);
    setTabOrder(m_loadButton, m_markButton);
    setTabOrder(m_markButton, m_saveButton);
    setTabOrder(m_saveButton, m_sortButton);
    setTabOrder(m_sortButton, m_closeButton);
    setTabOrder(m_closeButton, m_unmarkButton);
    setTabOrder(m_unmarkButton, m_vitaminList);
    setTabOrder(m_vitaminList, m_compareButton);
}

// The page follows the journal: whatever changes it, the page shows it.
void DietPage::connectJournal() {
    const Journal* shown = &m_session.journal();
    connect(&m_session, &JournalSession::ownCopyMerged, this, [this](const QDateTime& savedAt) {
        m_platform.messages.inform(Texts::ownCopyMergedMessage(savedAt));
    });
    connect(&m_session, &JournalSession::pathChanged, this,
            [this] { m_fileNameLabel->setText(m_session.fileName()); });
    connect(shown, &Journal::loaded, this, &DietPage::showLoadedJournal);
    connect(shown, &Journal::saveStateChanged, this, &DietPage::showSaveState);
    connect(shown, &Journal::comparisonChanged, this, &DietPage::showComparisonState);
}

void DietPage::connectControls() {
    connect(m_loadButton, &QPushButton::clicked, this, &DietPage::loadChosenJournal);
    connect(m_markButton, &QPushButton::clicked, this, &DietPage::markSelectedFood);
    connect(m_unmarkButton, &QPushButton::clicked, this, &DietPage::unmarkSelectedFood);
    connect(m_saveButton, &QPushButton::clicked, this, &DietPage::saveJournal);
    connect(m_sortButton, &QPushButton::clicked, this, &DietPage::sortFoodsByCount);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(m_compareButton, &QPushButton::clicked, this, &DietPage::toggleComparison);
    connect(m_foodList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DietPage::showMarkButtons);
    // A row that loses its selection highlights its sources as well as one that gains it.
    connect(m_vitaminList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QItemSelection& change : {deselected, selected})
                    for (const QModelIndex& index : change.indexes())
                        if (index.isValid() && index.column() == 0)
                            highlightSourcesOf(index.row());
            });
    for (ReportList* list : {m_foodList, m_vitaminList})
        ReportMenu::offerOn(
            list, [this] { return canReport(); }, [this] { saveReport(); }, {m_historyAction});
    connect(m_historyAction, &QAction::triggered, this, &DietPage::showHistory);
    connect(m_foodList->header(), &QHeaderView::sectionClicked, this, &DietPage::clearHighlights);
    connect(m_vitaminList->header(), &QHeaderView::sectionClicked, this,
            &DietPage::clearHighlights);
}

// The lists follow the journal themselves; the day may be another one now.
void DietPage::showLoadedJournal() {
    m_dietDayLabel->setText(journal().dayLabel());
    m_historyAction->setEnabled(canReport());
}

void DietPage::showSaveState() {
    const Journal::SaveState state = journal().saveState();
    m_saveButton->setText(state == Journal::SaveState::Saved ? Texts::SavedCaption
                                                             : Texts::SaveCaption);
    m_saveButton->setEnabled(state == Journal::SaveState::Modified);
}

// Once shown, the two buttons stay for the rest of the run, also while nothing is selected.
void DietPage::showMarkButtons() {
    m_markButton->show();
    m_unmarkButton->show();
}

void DietPage::openJournalPage() {
    if (!journal().hasFoods() && !showLoadOutcome(m_session.loadRemembered()))
        return;
    emit showRequested();
}

bool DietPage::maybeSave(Leaving leaving) {
    if (!m_session.hasUnsavedMarks())
        return true;
    const QString question = Texts::SaveQuestionPrefix + m_session.path();
    if (leaving == Leaving::ForAnotherJournal)
        return !m_platform.messages.askYesNo(question) || saveJournal();
    // Unsaved marks are a day of the user's diary: they go only when the user says so.
    switch (m_platform.messages.askYesNoCancel(question + u'?')) {
    case Messages::Choice::Yes:
        return saveJournal();
    case Messages::Choice::No:
        m_session.discardMarks();
        return true;
    case Messages::Choice::Cancel:
        break;
    }
    return false;
}

void DietPage::loadChosenJournal() {
    const bool hadUnsavedMarks = m_session.hasUnsavedMarks();
    if (!maybeSave(Leaving::ForAnotherJournal))
        return;
    if (hadUnsavedMarks)
        m_platform.pause.pause(LoadPauseMs);
    if (const std::optional<QString> path = m_platform.dialogs.askOpenPath())
        load(*path);
}

void DietPage::openJournalFile(const QString& path) {
    if (!m_session.isOpen(path))
        load(path);
    emit showRequested();
}

void DietPage::loadDroppedJournal(const QString& path) {
    // The journal already open, opened again: there is nothing to load, and nothing to ask.
    if (!m_session.isOpen(path) && !maybeSave(Leaving::ForAnotherJournal))
        return;
    openJournalFile(path);
}

bool DietPage::load(const QString& path) {
    return showLoadOutcome(m_session.load(path));
}

// False when no file could be read; a file that is no journal still counts as read.
bool DietPage::showLoadOutcome(const JournalSession::LoadOutcome& outcome) {
    switch (outcome.kind) {
    case JournalSession::LoadOutcome::Failed:
        m_platform.messages.error(outcome.failure);
        return false;
    case JournalSession::LoadOutcome::NotAJournal:
        // The message stands over the emptied page: nothing of the unreadable file is shown.
        if (!m_session.dailyCopyDay())
            m_platform.messages.inform(Texts::LoadFailedMessage);
        else
            offerDailyCopy(Texts::LoadFailedMessage);
        break;
    case JournalSession::LoadOutcome::Loaded:
        m_announcer->announce(
            Outcomes::loaded(journal(), Journal::LoadOutcome::Loaded, m_session.fileName()));
        if (!outcome.notice.isEmpty())
            m_platform.messages.inform(outcome.notice);
        offerLeftMarks();
        offerForeignCopies();
        break;
    case JournalSession::LoadOutcome::NothingRemembered:
        if (!outcome.failure.isEmpty())
            m_platform.messages.inform(outcome.failure);
        break;
    }
    return true;
}

// Marks left unsaved by earlier windows that ended without a word are offered back once their
// journal is open again; Esc or closing the box leaves them for the next time.
void DietPage::offerLeftMarks() {
    const JournalSession::LeftMarks left = m_session.findLeftMarks();
    if (!left.keptAside.isEmpty())
        m_platform.messages.inform(Texts::keptAsideMessage(left.keptAside));
    for (const JournalSession::LeftRecord& record : left.records) {
        switch (m_platform.messages.askYesNoCancel(
            Texts::recoveryQuestion(record.madeAt, m_session.path()))) {
        case Messages::Choice::Yes:
            restoreLeftMarks(record.key);
            break;
        case Messages::Choice::No:
            m_session.dropLeftMarks(record.key);
            break;
        case Messages::Choice::Cancel:
            break;
        }
    }
}

// Marks with no row to go to stay in their record unless the user keeps them in another file.
void DietPage::restoreLeftMarks(const QString& key) {
    const JournalSession::RestoreOutcome outcome = m_session.restore(key);
    if (outcome.kind == JournalSession::RestoreOutcome::KeptAside)
        m_platform.messages.inform(outcome.failure);
    if (outcome.kind != JournalSession::RestoreOutcome::Unplaced)
        return;
    QString failure = outcome.failure;
    while (m_platform.messages.askAfterError(Texts::withSaveElsewhere(failure))) {
        const std::optional<QString> path =
            m_platform.dialogs.askSavePathOffering(m_session.freePathBesideJournal());
        if (!path)
            return;
        failure = m_session.keepLeftMarksIn(key, *path);
        if (failure.isEmpty())
            return;
    }
}

// A copy that another computer's sync program set aside is that computer's to take in; once it
// has waited long enough, the user may take it in here from what it shows.
void DietPage::offerForeignCopies() {
    const QDate today = m_platform.clock.today();
    for (const JournalSession::ForeignCopy& copy : m_session.foreignCopies()) {
        if (copy.madeOn.daysTo(today) < JournalSession::ForeignCopyWaitDays)
            continue;
        if (m_platform.messages.askYesNoCancel(
                Texts::foreignCopyQuestion(copy.path, copy.madeOn)) != Messages::Choice::Yes)
            continue;
        const JournalSession::SaveOutcome outcome = m_session.mergeForeignCopy(copy.path);
        if (outcome.kind == JournalSession::SaveOutcome::Failed)
            m_platform.messages.error(outcome.failure);
    }
}

// True when the user chose the copy: it is the open journal now, waiting to be saved.
bool DietPage::offerDailyCopy(const QString& failure) {
    const std::optional<QDate> day = m_session.dailyCopyDay();
    if (!day || !m_platform.messages.askAfterError(Texts::withDailyCopy(failure, *day)))
        return false;
    return m_session.openDailyCopy();
}

void DietPage::markSelectedFood() {
    const std::optional<int> row = m_foodList->selectedPosition();
    if (!row)
        return;
    const QList<Outcomes::VitaminStatus> before = Outcomes::vitaminStatuses(journal());
    switch (m_session.markEaten(*row)) {
    case Journal::MarkOutcome::Marked:
        m_announcer->announce(Outcomes::intake(journal(), *row, before));
        break;
    case Journal::MarkOutcome::AlreadyMarkedToday:
        m_platform.messages.inform(Texts::AlreadyMarkedMessage);
        break;
    case Journal::MarkOutcome::NoSuchRow:
        break;
    }
    m_foodList->clearSelection();
}

void DietPage::unmarkSelectedFood() {
    const std::optional<int> row = m_foodList->selectedPosition();
    if (!row)
        return;
    const QList<Outcomes::VitaminStatus> before = Outcomes::vitaminStatuses(journal());
    m_session.takeBack(*row);
    // Also when there was no mark to take: the count read out says so.
    if (*row < journal().foods().size())
        m_announcer->announce(Outcomes::intake(journal(), *row, before));
    m_foodList->clearSelection();
}

bool DietPage::saveJournal() {
    if (!journal().hasFoods())
        return true;
    m_loadButton->setEnabled(false);
    const bool saved = finishSave(m_session.save());
    m_loadButton->setEnabled(true);
    return saved;
}

// A save that cannot be made where the journal is offers another file, which then becomes the
// open and remembered journal: the marks always have a way onto the disk.
bool DietPage::finishSave(JournalSession::SaveOutcome outcome) {
    // A journal damaged by another program: its copy of the last day it was good comes back, and
    // the marks made here with it, to be saved over the damaged file.
    if (outcome.dailyCopyDay && offerDailyCopy(outcome.failure))
        return false;
    while (outcome.kind == JournalSession::SaveOutcome::Failed) {
        if (!outcome.canSaveElsewhere) {
            m_platform.messages.error(outcome.failure);
            return false;
        }
        if (!m_platform.messages.askAfterError(Texts::withSaveElsewhere(outcome.failure)))
            return false;
        const std::optional<QString> path =
            m_platform.dialogs.askSavePathOffering(m_session.freePathBesideJournal());
        if (!path)
            return false;
        // The journal itself, by its name or another (a link, a short name): its own save, which
        // takes in what another program wrote there, never a blind write over it.
        outcome = m_session.isOpen(*path) ? m_session.save() : m_session.saveElsewhere(*path);
    }
    if (outcome.kind == JournalSession::SaveOutcome::Merged)
        m_platform.messages.inform(Texts::JournalMergedMessage);
    m_announcer->announce(Texts::savedAnnouncement(m_session.fileName()));
    return true;
}

void DietPage::sortFoodsByCount() {
    m_session.journal().sortFoodsByCount();
    m_foodList->clearSelection();
    m_announcer->announce(Texts::SortedAnnouncement);
}

void DietPage::toggleComparison() {
    switch (journal().comparisonStep()) {
    case Journal::ComparisonStep::Nothing:
        return;
    case Journal::ComparisonStep::End:
        m_session.journal().endComparison();
        m_announcer->announce(Texts::ComparisonEndedAnnouncement);
        return;
    case Journal::ComparisonStep::ChooseFile:
        break;
    }
    const std::optional<QString> path = m_platform.dialogs.askOpenPath();
    if (!path)
        return;
    const JournalSession::CompareOutcome outcome = m_session.compareWith(*path);
    switch (outcome.kind) {
    case JournalSession::CompareOutcome::Failed:
        m_platform.messages.error(outcome.failure);
        return;
    case JournalSession::CompareOutcome::NoComparison:
        m_announcer->announce(Texts::NoComparisonAnnouncement);
        return;
    case JournalSession::CompareOutcome::Compared:
        break;
    }
    QStringList added;
    for (const Journal::VitaminRow& row : journal().vitamins())
        if (row.state == VitaminState::FromComparison)
            added.append(row.caption);
    m_announcer->announce(Texts::comparisonAnnouncement(added));
}

void DietPage::showComparisonState() {
    m_compareButton->setText(journal().isComparing() ? Texts::CompareOkCaption
                                                     : Texts::CompareCaption);
}

void DietPage::highlightSourcesOf(int vitaminRow) {
    m_foodList->clearSelection();
    m_session.journal().highlightSourcesOf(vitaminRow);
}

void DietPage::clearHighlights() {
    m_foodList->clearSelection();
    m_vitaminList->clearSelection();
    m_session.journal().clearHighlights();
}

void DietPage::rememberJournal() {
    m_session.remember();
}

void DietPage::saveReport() {
    if (!canReport())
        return;
    const JournalHistory::History history = JournalHistory::build(m_session.historySources());
    ReportWriter::saveThroughDialog(
        m_platform, Report::forJournal(journal(), m_platform.clock.today(), &history),
        m_session.path());
}

void DietPage::showHistory() {
    if (!canReport())
        return;
    if (!m_historyWindow)
        m_historyWindow = new HistoryWindow(m_session, m_platform.messages, this);
    m_historyWindow->showOver(window());
}
