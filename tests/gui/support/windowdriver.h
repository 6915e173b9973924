// SPDX-License-Identifier: GPL-3.0-or-later
// One driver for every window test: a main window on scripted edges, driven and read the way a
// user does it.
#pragma once

#include "aboutwindow.h"
#include "dietpage.h"
#include "fixtures.h"
#include "look.h"
#include "mainwindow.h"
#include "questionnairepage.h"
#include "scripted.h"
#include "widgets/reportlist.h"
#include "widgets/symptomlist.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <memory>

// What the window shows, written out here rather than taken from the program, so that a text or a
// colour that changed by mistake fails a test.
namespace Shown {

inline const QString IntroText = QStringLiteral(
    "Данный тест предназначен для выявления авитаминоза и недостающего для Вашего организма "
    "питания с помощью симптоматического анализа.");
inline const QString HintText =
    QStringLiteral("Для справки выделите элемент списка двойным щелчком. Только для элементов "
                   "помеченных знаком \"*\".");
inline const QString NothingDetected = QStringLiteral("Авитаминоз не выявлен!");

inline const QString Needed = QStringLiteral("требуется");
inline const QString InProgress = QStringLiteral("в процессе");
inline const QString NotNeeded = QStringLiteral("не нужно");
inline const QString LoadFailed = QStringLiteral("Ошибка при загрузке данных!");
inline const QString AlreadyMarked = QStringLiteral("Сегодня уже был отмечен данный элемент!");
inline const QString SaveQuestion = QStringLiteral("Сохранить изменения в ");
inline const QString SaveElsewhere = QStringLiteral("Сохранить отметки в другой файл?");
inline const QString SaveCaption = QStringLiteral("Сохранить");
inline const QString SavedCaption = QStringLiteral("Изменения внесены");
inline const QString CompareCaption = QStringLiteral("Сравнить");
inline const QString OkCaption = QStringLiteral("ok");

// Row backgrounds of the diet page's lists.
inline constexpr Look::Rgb White = 0xFFFFFF;
inline constexpr Look::Rgb Lime = 0x00FF00;
inline constexpr Look::Rgb LightRed = 0xFF6666;
inline constexpr Look::Rgb SkyBlue = 0xA6CAF0;
inline constexpr Look::Rgb MoneyGreen = 0xC0DCC0;
inline constexpr Look::Rgb Silver = 0xC0C0C0;
inline constexpr Look::Rgb Unrated = 0x000000;

} // namespace Shown

// The object names of each page's controls in the order the page creates them: the names scripts
// and screen readers see.
namespace Names {

inline const QStringList QuestionnairePageControls = {
    QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Memo1"),
    QStringLiteral("Memo2"),  QStringLiteral("cb"),     QStringLiteral("b1"),
    QStringLiteral("b2"),     QStringLiteral("b3"),     QStringLiteral("Button5")};
inline const QStringList DietPageControls = {
    QStringLiteral("LV"),      QStringLiteral("b4"),      QStringLiteral("b5"),
    QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("b6"),
    QStringLiteral("LV1"),     QStringLiteral("Button4"), QStringLiteral("Button3"),
    QStringLiteral("Panel3"),  QStringLiteral("st2"),     QStringLiteral("Panel4"),
    QStringLiteral("st1")};

} // namespace Names

// A main window with every control of its two pages, its menu and its About window found by
// object name. It clicks buttons, menu commands, list rows and headers with QTest, answers file
// dialogs from the platform's script, and reads the texts and row colours of the lists.
class WindowDriver {
public:
    // A window on a platform of its own.
    WindowDriver();
    // A window on the given platform, which may outlive it and serve the next window.
    explicit WindowDriver(TestPlatform& platform);
    // The same, with files read and written through another store.
    WindowDriver(TestPlatform& platform, FileStore& files);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // True when every control below was found.
    bool complete() const { return m_missing.isEmpty(); }

    // Shows the window and waits until it is on the screen.
    bool show();
    // Shows the window and waits until it is the active one, so that keys reach it.
    bool showActive();
    // Shows the window and opens the diet page through the menu.
    bool showDietPage();
    // Clicks a command of the menu bar; false when the click did not reach the command.
    bool chooseMenu(QAction* command);
    // "о программе", as the menu command's own keys or click would.
    void showAbout();

    // Any control of the window's client area or of the About window by its object name; a
    // missing one ends the run, naming it.
    template <class T = QWidget> T* control(const QString& name) const {
        return need<T>(window.centralWidget(), name, "the main window");
    }
    template <class T = QWidget> T* aboutControl(const QString& name) const {
        return need<T>(aboutWindow, name, "the About window");
    }

    static void click(QPushButton* button);
    // A key typed on the keyboard: it goes to the control with the focus.
    static void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // The object name of the control with the keyboard focus, empty when none has it.
    static QString focusName();

    // The symptom list, row by row.
    QModelIndex symptomIndex(int row) const;
    // The item's check box as the style lays it out for the view.
    QRect checkBoxRect(int row) const;
    // A point on the item's text, well clear of its check box.
    QPoint symptomTextPoint(int row) const;
    void clickCheckBox(int row) const;
    void clickSymptom(int row) const;
    // Press, release, double click and release on the item's text, as a mouse sends them.
    void doubleClickSymptom(int row) const;

    // Drags urls from a file manager over the window and lets go: true when the window took the
    // drag and the drop. A refused drag is not dropped, as the drag manager would not drop it.
    bool dropUrls(const QList<QUrl>& urls);
    // The same over any window.
    static bool dropUrlsOn(QWidget& window, const QList<QUrl>& urls);

    // "Загрузить данные" and "Сравнить" with the open dialog answering path.
    void load(const QString& path);
    void compare(const QString& path);

    static void clickRow(ReportList* list, int row);
    static void clickHeader(ReportList* list, int section);
    // The row with that caption, -1 when there is none.
    static int rowOf(const ReportList* list, const QString& caption);
    // Selects the food row with that caption by a click, then presses the button.
    void pressOnFood(const QString& food, QPushButton* button);
    // Selects a food row by a click and presses "Отметить".
    void mark(const QString& food);
    void markRow(int row);

    static QStringList texts(const ReportList* list, int column);
    static QList<Look::Rgb> colours(const ReportList* list);
    // True when every cell of the row is painted on the row's colour.
    static bool paintedInRowColour(const ReportList* list, int row);
    // The captions of the rows painted in colour.
    static QStringList captionsIn(const ReportList* list, Look::Rgb colour);
    QStringList foodsIn(Look::Rgb colour) const { return captionsIn(foodList, colour); }
    QStringList vitaminsIn(Look::Rgb colour) const { return captionsIn(vitaminList, colour); }
    // The food rows as "name|count|date", to compare whole rows at once.
    QStringList foodRows() const;

    // The open journal as the diet page holds it.
    QString journalPath() const;
    QStringList journalLines() const;

private:
    // Declared first: the platform may be this one.
    std::unique_ptr<TestPlatform> m_ownPlatform;

public:
    TestPlatform& platform;
    MainWindow window;

    // The questionnaire page.
    QWidget* questionnairePage = nullptr;     // Panel1
    QLabel* listCaption = nullptr;            // Label1
    QLabel* noteCaption = nullptr;            // Label2
    QPlainTextEdit* introAndResult = nullptr; // Memo1
    QPlainTextEdit* noteAndSources = nullptr; // Memo2
    SymptomList* symptomList = nullptr;       // cb
    QPushButton* reviewButton = nullptr;      // b1
    QPushButton* confirmButton = nullptr;     // b2
    QPushButton* saveResultButton = nullptr;  // b3
    QPushButton* startButton = nullptr;       // Button5

    // The diet page.
    QWidget* dietPage = nullptr;          // Panel2
    ReportList* foodList = nullptr;       // LV
    ReportList* vitaminList = nullptr;    // LV1
    QPushButton* loadButton = nullptr;    // b4
    QPushButton* markButton = nullptr;    // b5
    QPushButton* unmarkButton = nullptr;  // b6
    QPushButton* saveButton = nullptr;    // Button1
    QPushButton* sortButton = nullptr;    // Button2
    QPushButton* closeButton = nullptr;   // Button3
    QPushButton* compareButton = nullptr; // Button4
    QLabel* dayLabel = nullptr;           // st1
    QLabel* fileNameLabel = nullptr;      // st2

    // The menu.
    QAction* testCommand = nullptr;  // N1
    QAction* dietCommand = nullptr;  // N3
    QAction* aboutCommand = nullptr; // N2

    // The About window.
    AboutWindow* aboutWindow = nullptr;   // Form2
    QLabel* aboutPicture = nullptr;       // Image1
    QLabel* creditLine = nullptr;         // St1
    QLabel* websiteLink = nullptr;        // St4
    QPushButton* aboutOkButton = nullptr; // Button1

private:
    void findControls();
    // The child of parent with that name, recorded as missing when there is none.
    template <class T> T* find(const QObject* parent, const QString& name) {
        T* found = parent ? parent->findChild<T*>(name) : nullptr;
        if (!found)
            m_missing.append(name);
        return found;
    }
    template <class T>
    static T* need(const QObject* parent, const QString& name, const char* where) {
        T* found = parent ? parent->findChild<T*>(name) : nullptr;
        if (!found)
            qFatal("%s has no control %s", where, qPrintable(name));
        return found;
    }

    QStringList m_missing;
};
