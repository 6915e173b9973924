// The diet page: loading a journal, rating its vitamins, marking intake and saving.
#include "Unit1.h"

#include "apptexts.h"
#include "journal/marking.h"
#include "journal/rating.h"
#include "reportlist.h"
#include "test/dates.h"
#include "test/textlines.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// The wait in b4Click between the save question and the file dialog. It follows a yes that saved
// and a no alike.
constexpr int LoadPauseMs = 1000;

} // namespace

// Loads the remembered journal only while the food list is empty. Later visits just show the page,
// so marks already made are not replaced by the file's contents. With no remembered file the page
// opens empty.
void TForm1::N3Click() {
    if (LV->rowCount() == 0) {
        const JournalSetting::Value remembered = m_platform.setting.read();
        if (!remembered.error.isEmpty()) {
            m_platform.messages.error(settingFailedMessage(remembered.error));
            return;
        }
        if (m_platform.files.isFile(remembered.path)) {
            m_journalPath = remembered.path;
            if (!loadJournal(m_journalPath))
                return;
        }
    }
    Panel2->show();
}

void TForm1::b4Click() {
    if (Button1->isEnabled()) {
        const bool save = m_platform.messages.askYesNo(SaveQuestionPrefix + m_journalPath);
        // A failed save keeps the marks on the page rather than loading over them.
        if (save && !Button1Click())
            return;
        m_platform.pause.pause(LoadPauseMs);
    }
    const std::optional<QString> path = m_platform.dialogs.askOpenPath();
    if (!path)
        return;
    m_journalPath = *path;
    loadJournal(m_journalPath);
}

// The steps build on each other: ParseJournal fills the lists from m_workList, and EvaluateIntake
// then rates the vitamins from the rows it finds there. A read failure returns before the lines or
// the lists are touched.
bool TForm1::loadJournal(const QString& path) {
    st2->setText(QFileInfo(path).fileName());
    const FileStore::ReadResult read = m_platform.files.read(path);
    if (!read.bytes) {
        m_platform.messages.error(readFailedMessage(path, read.error));
        return false;
    }
    m_workList = DecodeLines(*read.bytes);
    ParseJournal();
    EvaluateIntake();
    return true;
}

void TForm1::ParseJournal() {
    LV->clear();
    LV1->clear();
    const JournalRead journal = ReadJournal(m_workList);
    // The day of the diet is shown as soon as a test date was found, even if the rest of the
    // journal turns out to be unusable.
    if (journal.testDate)
        st1->setText(DayLabel(DietDay(*journal.testDate, m_platform.clock.today())));
    if (!journal.ok) {
        emptyJournal();
        return;
    }
    // The status column starts empty and is filled by EvaluateIntake.
    for (const QString& vitamin : journal.vitamins)
        LV1->addRow({vitamin, QString()}, RowColours::Black);
    for (const FoodEntry& food : journal.foods)
        LV->addRow({food.name, food.count, food.date}, RowColours::White);
}

// Copies the vitamin rows into plain values, lets the rating function change those in place, and
// writes colour and status back by the same index. It runs after loading and after each change of
// a mark, so the ratings follow the counts on the page.
void TForm1::EvaluateIntake() {
    QList<VitaminRow> vitamins;
    for (int i = 0; i < LV1->rowCount(); ++i) {
        const QTreeWidgetItem* row = LV1->row(i);
        vitamins.append({row->text(0), row->text(StatusColumn), ReportList::rowColour(row)});
    }
    // The leading colons select the free function. Without them the name would find this member,
    // which takes no arguments.
    if (::EvaluateIntake(foodEntries(), vitamins)) {
        for (int i = 0; i < vitamins.size(); ++i) {
            QTreeWidgetItem* row = LV1->row(i);
            ReportList::setRowColour(row, vitamins.at(i).colour);
            row->setText(StatusColumn, vitamins.at(i).status);
        }
    } else {
        emptyJournal();
    }
    LV1->viewport()->update();
}

// The load failure path: the message first, then nothing of the journal stays.
void TForm1::emptyJournal() {
    m_platform.messages.inform(LoadFailedMessage);
    LV->clear();
    LV1->clear();
    m_workList.clear();
}

// Reads the columns in the order in which ParseJournal fills them, so the two must change
// together.
FoodEntry TForm1::foodOf(const QTreeWidgetItem* row) {
    return {row->text(0), row->text(CountColumn), row->text(DateColumn)};
}

QList<FoodEntry> TForm1::foodEntries() const {
    QList<FoodEntry> foods;
    for (int i = 0; i < LV->rowCount(); ++i) {
        foods.append(foodOf(LV->row(i)));
    }
    return foods;
}

// The name is not written back, so a mark can alter only the count and the date of a row.
void TForm1::writeFoodRow(QTreeWidgetItem* row, const FoodEntry& food) {
    row->setText(CountColumn, food.count);
    row->setText(DateColumn, food.date);
}

// Both buttons start hidden and appear at the first change of selection. Clearing the selection
// also counts as a change, so their handlers still have to check for a missing row.
void TForm1::LVSelectItem() {
    b5->show();
    b6->show();
}

// Enabling the save button is what records the change: closeEvent and b4Click ask about saving
// only while it is enabled.
void TForm1::markChanged() {
    Button1->setEnabled(true);
    Button1->setText(SaveCaption);
}

// Works on a copy of the row, which is written back only when the mark was accepted. A repeated
// mark on the same day gets a message, and an unusable count ends quietly, both without changing
// the row.
void TForm1::b5Click() {
    QTreeWidgetItem* row = LV->selectedRow();
    if (!row)
        return;
    FoodEntry food = foodOf(row);
    switch (MarkEaten(food, m_platform.clock.today())) {
    case MarkOutcome::AlreadyToday:
        m_platform.messages.inform(AlreadyMarkedMessage);
        break;
    case MarkOutcome::BadCount:
        break;
    case MarkOutcome::Marked:
        writeFoodRow(row, food);
        // Must follow writeFoodRow, because the rating reads its foods from the list and would
        // otherwise use the old count.
        EvaluateIntake();
        markChanged();
        break;
    }
    // With the selection gone, another click on the button finds no row and does nothing until a
    // food is chosen again.
    LV->clearSelection();
}

// The counterpart of b5Click. If TakeBack refuses, neither the row nor the unsaved state changes.
void TForm1::b6Click() {
    QTreeWidgetItem* row = LV->selectedRow();
    if (!row)
        return;
    FoodEntry food = foodOf(row);
    if (TakeBack(food)) {
        writeFoodRow(row, food);
        EvaluateIntake();
        markChanged();
    }
    LV->clearSelection();
}

bool TForm1::Button1Click() {
    if (LV->rowCount() == 0)
        return true;
    // Loading is disabled while the save runs and enabled again on success and failure alike,
    // since both branches meet below.
    b4->setEnabled(false);
    bool saved = false;
    if (const std::optional<QStringList> lines = RebuildFoodSection(m_workList, foodEntries())) {
        // The rebuilt lines replace the old ones before the write. If the write fails, the button
        // stays enabled and the next attempt rebuilds from these lines and the current rows.
        m_workList = *lines;
        const QString error = m_platform.files.write(m_journalPath, EncodeLines(m_workList));
        if (error.isEmpty()) {
            Button1->setText(SavedCaption);
            Button1->setEnabled(false);
            saved = true;
        } else {
            m_platform.messages.error(writeFailedMessage(m_journalPath, error));
        }
    } else {
        m_platform.messages.error(writeFailedMessage(m_journalPath, NoFoodSectionReason));
    }
    b4->setEnabled(true);
    return saved;
}
