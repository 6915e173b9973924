// SPDX-License-Identifier: GPL-3.0-or-later
// The diet page: loading a journal, marking intake, saving, highlighting, sorting and comparing.
#include "dietpage.h"

#include "journal/explanations.h"
#include "look.h"
#include "texts.h"
#include "widgets/reportlist.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Columns of the food list after the caption, and of the vitamin list.
constexpr int CountColumn = 1;

// Before another journal replaces the one with marks, the user gets a moment to see that the
// save happened (or that nothing was saved) before the open dialog covers the page.
constexpr int LoadPauseMs = 1000;

// A cream box with a centred lime caption that fills it.
QLabel* makeStatusBox(QWidget* parent, const QString& boxName, const QString& labelName,
                      const QRect& geometry) {
    QFrame* box = Look::makeFramedBox(parent, boxName, geometry, Look::Cream);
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
    buildControls();
    connectControls();
}

// Controls are created bottom to top of the stacking order.
void DietPage::buildControls() {
    m_foodList = makeReportList(this, QStringLiteral("LV"), {8, 48, 489, 153},
                                {{QStringLiteral("Питание"), 200},
                                 {QStringLiteral("Принято"), 80},
                                 {QStringLiteral("Последний прием"), 180}},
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
                       {{QStringLiteral("Авитаминоз"), 248}, {QStringLiteral("Лечение"), 218}},
                       QStringLiteral("Авитаминоз"));
    m_compareButton =
        Look::makeButton(this, QStringLiteral("Button4"), Texts::CompareCaption, {8, 416, 145, 33});
    m_closeButton = Look::makeButton(this, QStringLiteral("Button3"), QStringLiteral("Закрыть"),
                                     {352, 416, 145, 33});
    m_fileNameLabel =
        makeStatusBox(this, QStringLiteral("Panel3"), QStringLiteral("st2"), {160, 8, 337, 33});
    m_fileNameLabel->setAccessibleName(QStringLiteral("Файл журнала"));
    m_dietDayLabel =
        makeStatusBox(this, QStringLiteral("Panel4"), QStringLiteral("st1"), {8, 208, 145, 33});
    m_dietDayLabel->setAccessibleName(QStringLiteral("День диеты"));

    setTabOrder(m_foodList, m_loadButton);
    setTabOrder(m_loadButton, m_markButton);
    setTabOrder(m_markButton, m_saveButton);
    setTabOrder(m_saveButton, m_sortButton);
    setTabOrder(m_sortButton, m_closeButton);
    setTabOrder(m_closeButton, m_unmarkButton);
    setTabOrder(m_unmarkButton, m_vitaminList);
    setTabOrder(m_vitaminList, m_compareButton);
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
    connect(m_foodList->header(), &QHeaderView::sectionClicked, this, &DietPage::clearHighlights);
    connect(m_vitaminList->header(), &QHeaderView::sectionClicked, this,
            &DietPage::clearHighlights);
}

void DietPage::showFoods() {
    QList<ReportList::Row> rows;
    rows.reserve(m_journal.foods().size());
    for (int i = 0; i < m_journal.foods().size(); ++i) {
        const FoodEntry& food = m_journal.foods().at(i);
        rows.append({{food.name, food.count, food.date}, Look::rowColour(m_journal.foodState(i))});
    }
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

void DietPage::showJournal() {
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
        if (m_platform.files.isFile(remembered.path)) {
            m_journalPath = remembered.path;
            if (!loadJournal(m_journalPath))
                return;
        }
    }
    show();
}

// False when the user wanted the marks saved and the save failed: the marks stay on the page.
bool DietPage::offerToSaveMarks() {
    if (!hasUnsavedMarks())
        return true;
    const bool save = m_platform.messages.askYesNo(Texts::SaveQuestionPrefix + m_journalPath);
    return !save || saveJournal();
}

void DietPage::loadChosenJournal() {
    const bool hadUnsavedMarks = hasUnsavedMarks();
    if (!offerToSaveMarks())
        return;
    if (hadUnsavedMarks)
        m_platform.pause.pause(LoadPauseMs);
    const std::optional<QString> path = m_platform.dialogs.askOpenPath();
    if (!path)
        return;
    m_journalPath = *path;
    loadJournal(m_journalPath);
}

void DietPage::openJournalFile(const QString& path) {
    m_journalPath = path;
    loadJournal(m_journalPath);
    show();
}

void DietPage::loadDroppedJournal(const QString& path) {
    if (!offerToSaveMarks())
        return;
    openJournalFile(path);
}

// False when the file could not be read; a file that is no journal still counts as read.
bool DietPage::loadJournal(const QString& path) {
    m_fileNameLabel->setText(fileNamePart(path));
    // The dialogs then start where the journal is, whichever way it came.
    m_platform.dialogs.useFolderOf(path);
    const FileStore::ReadResult read = m_platform.files.read(path);
    if (!read.bytes) {
        m_platform.messages.error(Texts::readFailedMessage(path, read.error));
        return false;
    }
    const Journal::LoadOutcome outcome = m_journal.load(*read.bytes, m_platform.clock.today());
    // The message stands over the emptied page: nothing of the unreadable file is shown.
    showJournal();
    if (outcome == Journal::LoadOutcome::Unreadable)
        m_platform.messages.inform(Texts::LoadFailedMessage);
    return true;
}

void DietPage::markSelectedFood() {
    const int row = m_foodList->selectedPosition();
    const Journal::MarkOutcome outcome = m_journal.markEaten(row, m_platform.clock.today());
    if (outcome == Journal::MarkOutcome::NothingSelected)
        return;
    if (outcome == Journal::MarkOutcome::AlreadyMarkedToday) {
        m_platform.messages.inform(Texts::AlreadyMarkedMessage);
    } else {
        showJournal();
        showSaveState();
    }
    m_foodList->clearSelection();
}

void DietPage::unmarkSelectedFood() {
    const int row = m_foodList->selectedPosition();
    if (row < 0)
        return;
    if (m_journal.takeBack(row)) {
        showJournal();
        showSaveState();
    }
    m_foodList->clearSelection();
}

bool DietPage::saveJournal() {
    if (!m_journal.hasFoods())
        return true;
    m_loadButton->setEnabled(false);
    bool saved = false;
    if (const std::optional<QByteArray> bytes = m_journal.bytesToSave()) {
        const QString error = m_platform.files.write(m_journalPath, *bytes);
        if (error.isEmpty()) {
            m_journal.markSaved();
            showSaveState();
            saved = true;
        } else {
            m_platform.messages.error(Texts::writeFailedMessage(m_journalPath, error));
        }
    } else {
        m_platform.messages.error(
            Texts::writeFailedMessage(m_journalPath, Texts::NoFoodSectionReason));
    }
    m_loadButton->setEnabled(true);
    return saved;
}

void DietPage::sortFoodsByCount() {
    m_journal.sortFoodsByCount();
    showFoods();
    m_foodList->clearSelection();
}

void DietPage::toggleComparison() {
    switch (m_journal.comparisonStep()) {
    case Journal::ComparisonStep::Nothing:
        return;
    case Journal::ComparisonStep::End:
        m_journal.endComparison();
        showVitamins();
        showComparisonState();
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
    if (!m_journal.compareWith(*read.bytes))
        return;
    showVitamins();
    showComparisonState();
}

void DietPage::showComparisonState() {
    m_compareButton->setText(m_journal.isComparing() ? Texts::CompareOkCaption
                                                     : Texts::CompareCaption);
}

void DietPage::highlightSourcesOf(int vitaminRow) {
    m_foodList->clearSelection();
    m_journal.highlightSourcesOf(vitaminRow);
    showFoods();
}

void DietPage::clearHighlights() {
    m_foodList->clearSelection();
    m_vitaminList->clearSelection();
    m_journal.clearHighlights();
    showFoods();
}

void DietPage::rememberJournal() {
    if (m_platform.files.isFile(m_journalPath))
        m_platform.setting.write(m_journalPath);
}
