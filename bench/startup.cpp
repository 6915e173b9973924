// Start-up benchmark: `app` shows the main window, `bare` an empty window of the same size; both
// quit at their first painted frame, so timing the whole process times start-up.
#include "Unit1.h"
#include "apptexts.h"
#include "qtedges.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include <cstdio>

// Outside any namespace, as the macro requires; the resources live in the static app library.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

// Quits the event loop once any widget of the window has been painted; the quit is queued so the
// frame is finished and flushed first.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* window) : m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            m_painted = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_painted = false;
};

int showUntilPainted(QWidget& window) {
    FirstFrame watcher(&window);
    qApp->installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// The same set-up as the program's own start: names, icon, Qt's Russian texts, the real edges.
int runApp() {
    initResources();
    QApplication::setApplicationName(AppTitle);
    QApplication::setApplicationDisplayName(AppTitle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velunar48.png")));
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QtMessages messages;
    SystemClock clock;
    SettingsJournalSetting setting;
    DiskFileStore files;
    DesktopWebOpener web;
    ThreadPause pause;
    QtFileDialogs dialogs;
    TForm1 window({messages, dialogs, clock, setting, files, web, pause});
    dialogs.setOwner(&window);
    return showUntilPainted(window);
}

// The main window's client area with nothing in it: what any Qt window costs.
int runBare() {
    QMainWindow window;
    auto* client = new QWidget(&window);
    client->setFixedSize(520, 482);
    window.setCentralWidget(client);
    return showUntilPainted(window);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const QString mode = arguments.size() == 2 ? arguments.at(1) : QString();
    if (mode == QLatin1String("app"))
        return runApp();
    if (mode == QLatin1String("bare"))
        return runBare();
    std::fprintf(stderr, "usage: velunar_bench_startup app|bare\n");
    return 2;
}
