// The main window: creation, the menu and closing.
#include "Unit1.h"

#include "Unit2.h"
#include "apptexts.h"
#include "reportlist.h"
#include "symptomlist.h"
#include "widgetstyle.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds the window in dependency order. Both pages are parented to the central widget, so that
// comes first, and FormCreate dereferences Memo1 and cb, which exist only after buildTestPage.
TForm1::TForm1(const Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(AppTitle);
    setFont(Look::timesNewRoman(13));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(520, 482);
    Look::setBackground(client, Look::SkyBlue);
    setCentralWidget(client);
    buildMenu();
    buildTestPage(client);
    buildDietPage(client);
    // The layout holds the window at its size hint, so the fixed 520 by 482 client and the menu
    // bar decide the size and the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(525, 139);

    FormCreate();
    m_about = new TForm2(m_platform.web, this);
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // Memo1 is laid out 153 pixels high and cb 156. Taking the list's height makes the two match
    // when one replaces the other.
    Memo1->setFixedHeight(cb->height());
    Memo1->setPlainText(IntroText);
}

void TForm1::N1Click() {
    Panel2->hide();
}

void TForm1::N2Click() {
    m_about->showOver(this);
}

// The question is asked only while Button1 is enabled, and saving runs only after a yes. A no
// closes without saving, while a failed save ignores the event and keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    // Unsaved marks are a day of the user's diary: offer to keep them before they are gone.
    if (Button1->isEnabled() && m_platform.messages.askYesNo(SaveQuestionPrefix + m_journalPath) &&
        !Button1Click()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

// The path is stored only if it still names a file, ready for N3Click to read at the next start.
void TForm1::FormClose() {
    if (m_platform.files.isFile(m_journalPath))
        m_platform.setting.write(m_journalPath);
}
