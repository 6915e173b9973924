// SPDX-License-Identifier: GPL-3.0-or-later
// The diet page: loading a journal, marking intake, saving, highlighting, sorting and comparing.
#include "dietpage.h"

#include "accessibility/accessibility.h"
#include "accessibility/announcer.h"
#include "accessibility/outcomes.h"
#include "journal/explanations.h"
#include "journal/unsavedmarks.h"
#include "look.h"
#include "report/report.h"
#include "reportmenu.h"
#include "reportwriter.h"
#include "texts.h"
#include "widgets/reportlist.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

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

// The file name as the label shows it: what follows the last "\", "/" or ":", so that a
// Windows path reads the same on every system.
QString fileNamePart(const QString& path) {
    const qsizetype cut =
        std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
    return path.mid(cut + 1);
}

ReportList* makeReportList(QWidget* parent, const QString& name, const QRect& geometry,
                           const QList<ReportList::Column>& columns, const QString& accessible) {
    auto* list = new ReportList(columns, parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    list->setAccessibleName(accessible);
    return list;
}

} // namespace

DietPage::DietPage(const Platform& platform, QWidget* parent)
    : QFrame(parent), m_platform(platform) {
    Look::makeFramedBox(this, QStringLiteral("Panel2"), {8, 8, 506, 465}, Look::SkyBlue);
    setAccessibleName(QStringLiteral("Рацион питания"));
    Accessibility::setRole(this, QAccessible::Pane);
    buildControls();
    connectControls();
    connectJournal();
}

// The watch may outlive the page; it must not call back into it.
DietPage::~DietPage() {
    m_platform.watch.watch({}, {});
}

// Controls are created bottom to top of the stacking order.
void DietPage::buildControls() {
    m_foodList = makeReportList(this, QStringLiteral("LV"), {8, 48, 489, 153},
                                {{Texts::FoodColumnCaption, 200},
                                 {Texts::CountColumnCaption, 80},
                                 {Texts::LastDateColumnCaption, 180}},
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
    m_vitaminList =
        makeReportList(this, QStringLiteral("LV1"), {8, 248, 489, 160},
                       {{Texts::VitaminColumnCaption, 248}, {Texts::StatusColumnCaption, 218}},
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
    connect(&m_journal, &Journal::loaded, this, &DietPage::showLoadedJournal);
    connect(&m_journal, &Journal::foodsChanged, this, &DietPage::showFoods);
    connect(&m_journal, &Journal::vitaminsChanged, this, &DietPage::showVitamins);
    connect(&m_journal, &Journal::saveStateChanged, this, &DietPage::showSaveState);
    connect(&m_journal, &Journal::comparisonChanged, this, &DietPage::showComparisonState);
}

void DietPage::connectControls() {
    connect(m_loadButton, &QPushButton::clicked, this, &DietPage::loadChosenJournal);
    connect(m_markButton, &QPushButton::clicked, this, &DietPage::markSelectedFood);
    connect(m_unmarkButton, &QPushButton::clicked, this, &DietPage::unmarkSelectedFood);
    connect(m_saveButton, &QPushButton::clicked, this, &DietPage::saveJournal);
    connect(m_sortButton, &QPushButton::clicked, this, &DietPage::sortFoodsByCount);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { window()->close(); });
    connect(m_compareButton, &QPushButton::clicked, this, &DietPage::toggleComparison);
    connect(m_foodList, &QTreeWidget::itemSelectionChanged, this, &DietPage::showMarkButtons);
    // A row that loses its selection highlights its sources as well as one that gains it.
    connect(m_vitaminList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QItemSelection& change : {deselected, selected})
                    for (const QModelIndex& index : change.indexes())
                        if (index.isValid() && index.column() == 0)
                            highlightSourcesOf(index.row());
            });
    m_foodList->setToolTipSource([this](int row) { return Explanations::food(m_journal, row); });
    m_vitaminList->setToolTipSource(
        [this](int row) { return Explanations::vitamin(m_journal, row); });
    m_foodList->setDescriptionSource([this](int row) {
        const bool highlighted = row >= 0 && row < m_journal.foods().size() &&
                                 m_journal.foods().at(row).state == FoodState::Highlighted;
        return Texts::foodDescription(highlighted, Explanations::food(m_journal, row));
    });
    for (ReportList* list : {m_foodList, m_vitaminList})
        ReportMenu::offerOn(
            list, [this] { return canReport(); }, [this] { saveReport(); });
    connect(m_foodList->header(), &QHeaderView::sectionClicked, this, &DietPage::clearHighlights);
    connect(m_vitaminList->header(), &QHeaderView::sectionClicked, this,
            &DietPage::clearHighlights);
}

void DietPage::showFoods() {
    QList<ReportList::Row> rows;
    rows.reserve(m_journal.foods().size());
    for (const FoodRow& food : m_journal.foods())
        rows.append(
            {{food.name, QString::number(food.count), food.date}, Look::rowColour(food.state)});
    m_foodList->showRows(rows);
}

void DietPage::showVitamins() {
    QList<ReportList::Row> rows;
    rows.reserve(m_journal.vitamins().size());
    for (int i = 0; i < m_journal.vitamins().size(); ++i) {
        const Journal::VitaminRow& vitamin = m_journal.vitamins().at(i);
        rows.append({{vitamin.caption, m_journal.status(i)}, Look::rowColour(vitamin.state)});
    }
    m_vitaminList->showRows(rows);
}

// Rows of another journal, or of the disk's: nothing chosen in the old rows carries over, and no
// old row is taken for a new one.
void DietPage::showLoadedJournal() {
    {
        // A vitamin row losing its selection would light its sources in the new rows.
        const QSignalBlocker quiet(m_vitaminList->selectionModel());
        m_vitaminList->clearSelection();
        m_vitaminList->clear();
    }
    m_foodList->clearSelection();
    m_foodList->clear();
    showFoods();
    showVitamins();
    m_dietDayLabel->setText(m_journal.dayLabel());
}

void DietPage::showSaveState() {
    const Journal::SaveState state = m_journal.saveState();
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
    if (!m_journal.hasFoods()) {
        const JournalSetting::Value remembered = m_platform.setting.read();
        if (!remembered.error.isEmpty()) {
            m_platform.messages.error(Texts::settingFailedMessage(remembered.error));
            return;
        }
        if (m_platform.files.isFile(remembered.path) && !loadJournal(remembered.path))
            return;
    }
    emit showRequested();
}

bool DietPage::maybeSave(Leaving leaving) {
    if (!hasUnsavedMarks())
        return true;
    const QString question = Texts::SaveQuestionPrefix + m_journalPath;
    if (leaving == Leaving::ForAnotherJournal)
        return !m_platform.messages.askYesNo(question) || saveJournal();
    // Unsaved marks are a day of the user's diary: they go only when the user says so.
    switch (m_platform.messages.askYesNoCancel(question + u'?')) {
    case Messages::Choice::Yes:
        return saveJournal();
    case Messages::Choice::No:
        m_platform.recovery.remove(m_journalPath);
        return true;
    case Messages::Choice::Cancel:
        break;
    }
    return false;
}

void DietPage::loadChosenJournal() {
    const bool hadUnsavedMarks = hasUnsavedMarks();
    if (!maybeSave(Leaving::ForAnotherJournal))
        return;
    if (hadUnsavedMarks)
        m_platform.pause.pause(LoadPauseMs);
    if (const std::optional<QString> path = m_platform.dialogs.askOpenPath())
        loadJournal(*path);
}

void DietPage::openJournalFile(const QString& path) {
    loadJournal(path);
    emit showRequested();
}

void DietPage::loadDroppedJournal(const QString& path) {
    if (!maybeSave(Leaving::ForAnotherJournal))
        return;
    openJournalFile(path);
}

// False when the file could not be read; a file that is no journal still counts as read. The path
// becomes the open journal's either way, as the one to save to and to remember.
bool DietPage::loadJournal(const QString& path) {
    const QString previousPath = m_journalPath;
    m_journalPath = path;
    m_fileNameLabel->setText(fileNamePart(path));
    // The dialogs then start where the journal is, whichever way it came.
    m_platform.dialogs.useFolderOf(path);
    const FileStore::ReadResult read = m_platform.files.read(path);
    if (!read.bytes) {
        m_platform.messages.error(Texts::readFailedMessage(path, read.error));
        return false;
    }
    // Marks still unsaved here were declined when the load was asked for: their record goes too.
    if (hasUnsavedMarks())
        m_platform.recovery.remove(previousPath);
    const Journal::LoadOutcome outcome = m_journal.load(*read.bytes, m_platform.clock.today());
    m_announcer->announce(Outcomes::loaded(m_journal, outcome, fileNamePart(path)));
    watchJournal();
    // The message stands over the emptied page: nothing of the unreadable file is shown.
    if (outcome == Journal::LoadOutcome::Unreadable)
        m_platform.messages.inform(Texts::LoadFailedMessage);
    else
        offerRecoveredMarks();
    return true;
}

void DietPage::watchJournal() {
    m_platform.watch.watch(m_journalPath, [this] { reloadIfChangedOutside(); });
}

// Another program changed the journal: with no marks waiting it is shown as it is now; with marks,
// the save merges them into it. A file caught half written, or no journal any more, is left for
// the next change or the save to find.
void DietPage::reloadIfChangedOutside() {
    if (hasUnsavedMarks())
        return;
    const FileStore::ReadResult read = m_platform.files.read(m_journalPath);
    if (!read.bytes || m_journal.matchesDisk(*read.bytes))
        return;
    const QDate today = m_platform.clock.today();
    if (Journal().load(*read.bytes, today) != Journal::LoadOutcome::Loaded)
        return;
    m_journal.load(*read.bytes, today);
}

// Marks left unsaved by an earlier run that ended without a word are offered back once their
// journal is open again.
void DietPage::offerRecoveredMarks() {
    const std::optional<QByteArray> record = m_platform.recovery.read(m_journalPath);
    if (!record)
        return;
    const std::optional<UnsavedMarks> marks = UnsavedMarksRecord::decode(*record);
    if (!marks) {
        m_platform.recovery.remove(m_journalPath);
        return;
    }
    // Another journal whose record happens to share the file name keeps it.
    if (QFileInfo(marks->journalPath) != QFileInfo(m_journalPath))
        return;
    const QString madeAt = marks->madeAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    if (!m_platform.messages.askYesNo(Texts::recoveryQuestion(madeAt, m_journalPath))) {
        m_platform.recovery.remove(m_journalPath);
        return;
    }
    const Journal::MergeOutcome outcome = m_journal.restoreMarks(
        marks->loadedBytes, marks->markedBytes, m_journal.diskBytes(), m_platform.clock.today());
    if (outcome != Journal::MergeOutcome::Merged) {
        m_platform.recovery.remove(m_journalPath);
        return;
    }
    keepUnsavedMarks();
}

// Each change is kept outside the journal at once, so that a crash, a signal or a lost display
// takes no mark with it.
void DietPage::keepUnsavedMarks() {
    const std::optional<QByteArray> marked = m_journal.bytesToSave();
    if (!marked)
        return;
    const UnsavedMarks marks{m_journalPath, m_platform.clock.now(), m_journal.diskBytes(), *marked};
    m_platform.recovery.write(m_journalPath, UnsavedMarksRecord::encode(marks));
}

void DietPage::markSelectedFood() {
    const std::optional<int> row = m_foodList->selectedPosition();
    if (!row)
        return;
    const QList<Outcomes::VitaminStatus> before = Outcomes::vitaminStatuses(m_journal);
    switch (m_journal.markEaten(*row, m_platform.clock.today())) {
    case Journal::MarkOutcome::Marked:
        keepUnsavedMarks();
        m_announcer->announce(Outcomes::intake(m_journal, *row, before));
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
    const QList<Outcomes::VitaminStatus> before = Outcomes::vitaminStatuses(m_journal);
    if (m_journal.takeBack(*row))
        keepUnsavedMarks();
    // Also when there was no mark to take: the count read out says so.
    if (*row < m_journal.foods().size())
        m_announcer->announce(Outcomes::intake(m_journal, *row, before));
    m_foodList->clearSelection();
}

bool DietPage::saveJournal() {
    if (!m_journal.hasFoods())
        return true;
    m_loadButton->setEnabled(false);
    bool merged = false;
    const bool saved = writeJournal(merged);
    m_loadButton->setEnabled(true);
    if (saved && merged)
        m_platform.messages.inform(Texts::JournalMergedMessage);
    if (saved)
        m_announcer->announce(Texts::savedAnnouncement(fileNamePart(m_journalPath)));
    return saved;
}

// The file is read first: bytes another program wrote since this window read or wrote it are
// merged with the marks made here, never written over. merged tells whether that happened.
bool DietPage::writeJournal(bool& merged) {
    const FileStore::ReadResult onDisk = m_platform.files.read(m_journalPath);
    if (onDisk.bytes && !m_journal.matchesDisk(*onDisk.bytes)) {
        if (m_journal.mergeWithDisk(*onDisk.bytes, m_platform.clock.today()) !=
            Journal::MergeOutcome::Merged)
            return offerToSaveElsewhere(Texts::notAJournalAnymoreMessage(m_journalPath));
        merged = true;
    } else if (!onDisk.bytes && m_platform.files.isFile(m_journalPath)) {
        return offerToSaveElsewhere(Texts::readFailedMessage(m_journalPath, onDisk.error));
    }
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes) {
        m_platform.messages.error(
            Texts::writeFailedMessage(m_journalPath, Texts::NoFoodSectionReason));
        return false;
    }
    const QString error = m_platform.files.write(m_journalPath, *bytes);
    if (!error.isEmpty())
        return offerToSaveElsewhere(Texts::writeFailedMessage(m_journalPath, error));
    finishSave();
    return true;
}

// A save that cannot be made where the journal is offers another file, which then becomes the
// open and remembered journal: the marks always have a way onto the disk.
bool DietPage::offerToSaveElsewhere(const QString& failure) {
    const std::optional<QByteArray> bytes = m_journal.bytesToSave();
    if (!bytes || !m_platform.messages.askAfterError(Texts::withSaveElsewhere(failure)))
        return false;
    const std::optional<QString> path = m_platform.dialogs.askSavePath();
    if (!path)
        return false;
    const QString error = m_platform.files.write(*path, *bytes);
    if (!error.isEmpty())
        return offerToSaveElsewhere(Texts::writeFailedMessage(*path, error));
    m_platform.recovery.remove(m_journalPath);
    m_journalPath = *path;
    m_fileNameLabel->setText(fileNamePart(*path));
    finishSave();
    watchJournal();
    rememberJournal();
    return true;
}

void DietPage::finishSave() {
    m_journal.markSaved();
    m_platform.recovery.remove(m_journalPath);
}

void DietPage::sortFoodsByCount() {
    m_journal.sortFoodsByCount();
    m_foodList->clearSelection();
    m_announcer->announce(Texts::SortedAnnouncement);
}

void DietPage::toggleComparison() {
    switch (m_journal.comparisonStep()) {
    case Journal::ComparisonStep::Nothing:
        return;
    case Journal::ComparisonStep::End:
        m_journal.endComparison();
        m_announcer->announce(Texts::ComparisonEndedAnnouncement);
        return;
    case Journal::ComparisonStep::ChooseFile:
        break;
    }
    const std::optional<QString> path = m_platform.dialogs.askOpenPath();
    if (!path)
        return;
    const FileStore::ReadResult read = m_platform.files.read(*path);
    if (!read.bytes) {
        m_platform.messages.error(Texts::readFailedMessage(*path, read.error));
        return;
    }
    if (!m_journal.compareWith(*read.bytes)) {
        m_announcer->announce(Texts::NoComparisonAnnouncement);
        return;
    }
    QStringList added;
    for (const Journal::VitaminRow& row : m_journal.vitamins())
        if (row.state == VitaminState::FromComparison)
            added.append(row.caption);
    m_announcer->announce(Texts::comparisonAnnouncement(added));
}

void DietPage::showComparisonState() {
    m_compareButton->setText(m_journal.isComparing() ? Texts::CompareOkCaption
                                                     : Texts::CompareCaption);
}

void DietPage::highlightSourcesOf(int vitaminRow) {
    m_foodList->clearSelection();
    m_journal.highlightSourcesOf(vitaminRow);
}

void DietPage::clearHighlights() {
    m_foodList->clearSelection();
    m_vitaminList->clearSelection();
    m_journal.clearHighlights();
}

void DietPage::rememberJournal() {
    if (m_platform.files.isFile(m_journalPath))
        m_platform.setting.write(m_journalPath);
}

void DietPage::saveReport() {
    if (!canReport())
        return;
    ReportWriter::saveThroughDialog(
        m_platform, Report::forJournal(m_journal, m_platform.clock.today()), m_journalPath);
}
