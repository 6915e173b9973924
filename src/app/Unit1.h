// The main window: the test page, the diet page and the menu.
#pragma once

#include "edges.h"
#include "knowledge/scorevector.h"
#include "test/resultsfile.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidgetItem;
class ReportList;
class SymptomList;
class TForm2;

// The rows of LV and LV1 are the live data of the diet page: handlers read entries out of the
// rows, change them and write them back. The enabled state of Button1 doubles as the flag for
// unsaved marks.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const Platform& platform, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm2* about() const { return m_about; }
    QString journalPath() const { return m_journalPath; }
    const QStringList& workList() const { return m_workList; }

    // Test page
    void Button5Click();
    void b1Click();
    void b2Click();
    void b3Click();
    void cbDblClick();

    // Menu
    void N1Click();
    void N2Click();
    void N3Click();

    // Diet page
    void b4Click();
    void b5Click();
    void b6Click();
    // Returns false only when a save was attempted and failed. An empty food list counts as
    // success, so closing and loading can go on.
    bool Button1Click();
    void Button2Click();
    void Button4Click();
    void LVSelectItem();
    void LV1SelectItem(QTreeWidgetItem* row);
    void ClearHighlights();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildTestPage(QWidget* client);
    void buildDietPage(QWidget* client);
    void FormCreate();

    void CountSymptoms();
    void ParseJournal();
    void EvaluateIntake();
    void FormClose();
    // Returns false only when the file cannot be read. A file that is read but not understood is
    // reported by emptyJournal and still gives true.
    bool loadJournal(const QString& path);
    // Columns of the food list after the caption, and of the vitamin list.
    static constexpr int CountColumn = 1;
    static constexpr int DateColumn = 2;
    static constexpr int StatusColumn = 1;

    static FoodEntry foodOf(const QTreeWidgetItem* row);
    QList<FoodEntry> foodEntries() const;
    void writeFoodRow(QTreeWidgetItem* row, const FoodEntry& food);
    void emptyJournal();
    void markChanged();

    Platform m_platform;
    // Recounted from the ticks by both b1Click and b2Click before they use it.
    ScoreVector m_scores;
    // The decoded lines of the open journal. Saving replaces their food section and writes them
    // all back, so the other lines survive.
    QStringList m_workList;
    // The lines of the second journal chosen in Button4Click, refilled for each comparison.
    QStringList m_compareList;
    QString m_journalPath;
    // Created last in the constructor and owned through its Qt parent, as the controls below are,
    // which is why the destructor deletes nothing.
    TForm2* m_about = nullptr;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    SymptomList* cb = nullptr;
    QPushButton* b1 = nullptr;
    QPushButton* b2 = nullptr;
    QPushButton* b3 = nullptr;
    QPushButton* Button5 = nullptr;

    ReportList* LV = nullptr;
    QPushButton* b4 = nullptr;
    QPushButton* b5 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* b6 = nullptr;
    ReportList* LV1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button3 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* st2 = nullptr;
    QFrame* Panel4 = nullptr;
    QLabel* st1 = nullptr;

    QAction* N1 = nullptr;
    QAction* N3 = nullptr;
    QAction* N2 = nullptr;
};
