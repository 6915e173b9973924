// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: `app` shows the main window, `bare` an empty window of the same size and
// `bare-text` one with the same menu and a line of text in the program's font; all quit at their
// first painted frame, so timing the whole process times start-up.
#include "appsetup.h"
#include "mainwindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTranslator>

#include <cstdio>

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

// The program's own start: names, icon, Qt's Russian texts, the real edges.
int runApp() {
    QTranslator qtTranslator;
    setUpApplication(qtTranslator);
    RealPlatform real;
    MainWindow window(real.platform());
    real.dialogs.setOwner(&window);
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

// The floor for any window with words: the same three menu commands and one label in Times New
// Roman 13 px, so font matching and text layout are paid as the program pays them.
int runBareText() {
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Тест   "));
    window.menuBar()->addAction(QStringLiteral("Рацион питания"));
    window.menuBar()->addAction(QStringLiteral("о программе"));
    auto* client = new QWidget(&window);
    client->setFixedSize(520, 482);
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(13);
    window.setFont(font);
    auto* label = new QLabel(QStringLiteral("Велунар"), client);
    label->move(8, 8);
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
    if (mode == QLatin1String("bare-text"))
        return runBareText();
    std::fprintf(stderr, "usage: velunar_bench_startup app|bare|bare-text\n");
    return 2;
}
