// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the README's screenshots: drives the real main window through a test and a few days of a
// diet journal on fixed dates, and saves the window as PNG pictures.
#include "appsetup.h"
#include "dietpage.h"
#include "mainwindow.h"
#include "platform/qtedges.h"
#include "questionnairepage.h"
#include "session/recoverystore.h"
#include "texts.h"
#include "widgets/reportlist.h"
#include "widgets/symptomlist.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHelpEvent>
#include <QQueue>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <stdexcept>

namespace {

// Any message means the scene went differently from the script.
class FailingMessages : public Messages {
public:
    void inform(const QString& text) override { fail(text); }
    void error(const QString& text) override { fail(text); }
    bool askYesNo(const QString& text) override {
        fail(text);
        return false;
    }
    bool askAfterError(const QString& text) override {
        fail(text);
        return false;
    }
    Choice askYesNoCancel(const QString& text) override {
        fail(text);
        return Choice::Cancel;
    }

private:
    // Throwing is the only way out, so the return values after each call are never used. The
    // exception ends run, and main prints its text.
    static void fail(const QString& text) {
        throw std::runtime_error("unexpected message: " + text.toStdString());
    }
};

// Answers each file dialog from a queue, so run must enqueue a path before it calls anything that
// asks for one. Both ways of asking for a save path draw on savePaths.
class QueuedDialogs : public FileDialogs {
public:
    QQueue<QString> savePaths;
    QQueue<QString> openPaths;
    QQueue<QString> reportPaths;
    std::optional<QString> askSavePath() override { return next(savePaths); }
    std::optional<QString> askSavePathOffering(const QString&) override { return next(savePaths); }
    std::optional<QString> askOpenPath() override { return next(openPaths); }
    std::optional<QString> askReportPath(const QString&) override { return next(reportPaths); }
    void useFolderOf(const QString&) override {}

private:
    static std::optional<QString> next(QQueue<QString>& queue) {
        if (queue.isEmpty())
            throw std::runtime_error("a file dialog ran that the script did not expect");
        return queue.dequeue();
    }
};

// run sets the date before the window exists and moves it on by hand. The time stays at 9:00, so a
// repeated run sees the same moments.
class SetClock : public Clock {
public:
    QDate date;
    QDate today() const override { return date; }
    QDateTime now() const override { return QDateTime(date, QTime(9, 0)); }
};

class NoWatch : public FileWatch {
public:
    void watch(const QString&) override {}
};

// Keeps a browser from opening while the pictures are made.
class NoWeb : public WebOpener {
public:
    void open(const QUrl&) override {}
};

class NoPause : public Pause {
public:
    void pause(int) override {}
};

// Lets layout and painting settle as they would before a person looks at the window.
void settle() {
    // A nested loop handles layout, paint and timer events for 200 ms, including those that
    // earlier events cause in turn.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
}

// Both the object name and the type must match. The result is never null, so callers use it
// unchecked.
template <typename T> T* child(const QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no widget named ") + name);
    return widget;
}

// Compares the whole text of the first column and takes the first match.
ReportList::Row rowNamed(const ReportList* list, const QString& caption) {
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->row(i)->text(0) == caption)
            return list->row(i);
    throw std::runtime_error("no row " + caption.toStdString());
}

// Rests the pointer on a row of the list, as a person does to read its tooltip.
void hoverRow(ReportList* list, const ReportList::Row& row) {
    // The rectangle is in viewport coordinates, which is why the event goes to the viewport and
    // the screen position is mapped from it. The real pointer does not move.
    const QPoint at = list->visualItemRect(row).center();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
}

QWidget* shownToolTip() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    throw std::runtime_error("no tooltip is shown");
}

// The screen around the window and its tooltip, which lies outside the window.
void saveWithToolTip(QWidget& window, const QDir& folder, const QString& name) {
    settle();
    // Measured only after settling, when the tooltip has its final place. The union is the
    // smallest rectangle around both: a window ending at x = 900 and a tooltip ending at 950 give
    // a picture reaching 950.
    const QRect area = window.frameGeometry().united(shownToolTip()->geometry());
    const QString path = folder.filePath(name);
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (!shot.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
}

void save(QWidget& window, const QDir& folder, const QString& name) {
    settle();
    const QString path = folder.filePath(name);
    // The window paints itself into the picture, so its frame and anything lying over it on the
    // screen stay out.
    if (!window.grab().save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
}

// Symptoms 30 to 37 fill the visible part of the list; these four detect E, K and H.
const QList<int> TickedSymptoms = {32, 34, 35, 36};

// The foods eaten on each day of the diet, the test day first.
const QList<QStringList> DaysEaten = {
    {QStringLiteral("миндаль"), QStringLiteral("зеленый чай")},
    {QStringLiteral("миндаль"), QStringLiteral("растительные масла")},
    {QStringLiteral("миндаль"), QStringLiteral("шиповник")},
};

// Plays one scene from start to end: the questionnaire's result is saved as the journal, the diet
// page fills that file day by day, and the pictures and the report come from what it then holds.
// The folder and the edge objects are declared before the window, so they outlive it.
void run(const QDir& out) {
    QTemporaryDir home;
    FailingMessages messages;
    QueuedDialogs dialogs;
    SetClock clock;
    clock.date = QDate(2012, 3, 5);
    // Settings and unsaved work go into the temporary folder, so the user's own remembered journal
    // is neither read nor changed.
    SettingsJournalSetting setting(home.filePath(QStringLiteral("settings.ini")));
    DiskFileStore files;
    NoWeb web;
    NoPause pause;
    NoWatch watch;
    FolderRecoveryStore recovery(home.filePath(QStringLiteral("unsaved")));
    MainWindow window({messages, dialogs, clock, setting, files, web, pause, watch, recovery});
    window.show();
    settle();

    QuestionnairePage* questionnaire = window.questionnairePage();
    DietPage* diet = window.dietPage();
    questionnaire->startQuestionnaire();
    auto* symptoms = child<SymptomList>(window, "cb");
    for (int index : TickedSymptoms)
        symptoms->model()->setData(symptoms->item(index).index(), Qt::Checked, Qt::CheckStateRole);
    // With item 30 at the top, the ticked items 32 to 36 are in view for the picture.
    symptoms->scrollToItem(symptoms->item(30), QAbstractItemView::PositionAtTop);
    questionnaire->reviewTickedSymptoms();
    save(window, out, QStringLiteral("questionnaire.png"));

    questionnaire->confirmSymptoms();
    save(window, out, QStringLiteral("test-result.png"));

    const QString journal = home.filePath(Texts::SaveDialogInitialName + QStringLiteral(".doc"));
    // saveTestResult takes this path from the queue and writes the file that the diet page loads
    // below.
    dialogs.savePaths.enqueue(journal);
    questionnaire->saveTestResult();

    window.showDietPage();
    auto* foodList = child<ReportList>(window, "LV");
    auto* vitaminList = child<ReportList>(window, "LV1");
    // Each day loads the journal from disk, marks its foods, saves and moves the clock on: 5, 6
    // and 7 March 2012.
    for (const QStringList& foods : DaysEaten) {
        dialogs.openPaths.enqueue(journal);
        diet->loadChosenJournal();
        for (const QString& food : foods) {
            // markSelectedFood works on the current row, so the row is chosen first.
            foodList->setCurrentItem(rowNamed(foodList, food));
            diet->markSelectedFood();
        }
        if (!diet->saveJournal())
            throw std::runtime_error("the journal was not saved");
        clock.date = clock.date.addDays(1);
    }

    // The loop leaves the clock on 8 March, a day with no foods; one step back shows the last day
    // filled in.
    clock.date = clock.date.addDays(-1);
    dialogs.openPaths.enqueue(journal);
    diet->loadChosenJournal();
    vitaminList->setCurrentItem(vitaminList->row(0));
    save(window, out, QStringLiteral("diet-journal.png"));

    hoverRow(vitaminList, rowNamed(vitaminList, QStringLiteral("К (филлохинон)")));
    saveWithToolTip(window, out, QStringLiteral("diet-tooltip.png"));

    // The journal's report as the diet page saves it; scripts/screenshots turns its first page
    // into a picture.
    const QString report = out.filePath(QStringLiteral("journal-report.pdf"));
    dialogs.reportPaths.enqueue(report);
    diet->saveReport();
    std::printf("%s\n", qPrintable(report));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);
    // QApplication has already taken its own options out of argc, so "-style fusion shots" still
    // counts as one argument.
    if (argc != 2) {
        std::fprintf(stderr, "usage: velunar_screenshots <folder for the pictures>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // The folder must exist beforehand, as nothing here creates it. Wrong arguments end with code
    // 2, a scene that failed with 1.
    if (!out.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    try {
        run(out);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velunar_screenshots: %s\n", failure.what());
        return 1;
    }
    return 0;
}
