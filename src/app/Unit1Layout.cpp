// The controls of the main window's two pages and its menu, built in code.
#include "Unit1.h"

#include "apptexts.h"
#include "knowledge/symptoms.h"
#include "reportlist.h"
#include "symptomlist.h"
#include "widgetstyle.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Makes a read-only text box that still allows selecting and copying. The parent widget owns it.
QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Focus comes by click only, so the Tab key passes over the memos.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The palette is a copy, so the change takes effect only once it is set again. Base is the
    // role that paints the background of a text area.
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Look::Cream);
    memo->setPalette(palette);
    return memo;
}

// Only the top edge varies, which keeps the page captions in one column. They start hidden, and
// Button5Click shows them when a test begins.
QLabel* makePageLabel(QWidget* parent, const QString& name, const QString& caption, int top) {
    QLabel* label = Look::makeLabel(parent, name, caption, {8, top, 209, 17});
    QFont font = Look::timesNewRoman(16);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Look::Grey);
    label->setPalette(palette);
    label->hide();
    return label;
}

// A cream box with a centred lime caption that fills it.
QLabel* makeStatusBox(QWidget* parent, const QString& boxName, const QString& labelName,
                      const QRect& geometry, QFrame** box) {
    *box = Look::makeFramedBox(parent, boxName, geometry, Look::Cream);
    // The label starts 2 pixels in and is 6 smaller than the box each way. In a box of 145 by 33
    // it measures 139 by 27, leaving 4 pixels at the right and bottom for the frame.
    QLabel* label = Look::makeLabel(*box, labelName, QString(),
                                    {2, 2, geometry.width() - 6, geometry.height() - 6});
    QFont font = Look::timesNewRoman(16);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Look::Lime);
    label->setPalette(palette);
    return label;
}

// The columns are fixed at construction, and their order is what the column constants in the class
// refer to. The accessible name is passed separately because the list has no caption of its own.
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

// The actions sit directly on the menu bar without submenus, so one click on an entry triggers its
// handler.
void TForm1::buildMenu() {
    N1 = menuBar()->addAction(QStringLiteral("Тест   "));
    N1->setObjectName(QStringLiteral("N1"));
    N3 = menuBar()->addAction(QStringLiteral("Рацион питания"));
    N3->setObjectName(QStringLiteral("N3"));
    N2 = menuBar()->addAction(QStringLiteral("о программе"));
    N2->setObjectName(QStringLiteral("N2"));
    // The captions carry no mnemonics, so the pages and About are reached by these keys.
    N1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    // The standard help key depends on the platform; on Windows it is F1.
    N2->setShortcut(QKeySequence::HelpContents);
    // Switching pages only hides or shows Panel2. Panel1 stays in place underneath and needs no
    // handling.
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
}

// Controls are created bottom to top of the stacking order.
void TForm1::buildTestPage(QWidget* client) {
    Panel1 = Look::makeFramedBox(client, QStringLiteral("Panel1"), {8, 8, 506, 465}, Look::SkyBlue);

    // Each label is 17 high and ends 7 pixels above its memo: 24 + 17 = 41 against 48, and 224 +
    // 17 = 241 against 248.
    Label1 = makePageLabel(Panel1, QStringLiteral("Label1"), SymptomsCaption, 24);
    Label2 = makePageLabel(Panel1, QStringLiteral("Label2"), ReferenceCaption, 224);

    // Shares its place with cb, which is created later and so covers it while visible. Hiding the
    // list in b2Click uncovers the result.
    Memo1 = makeMemo(Panel1, QStringLiteral("Memo1"), {8, 48, 488, 153});
    Memo1->setFont(Look::timesNewRoman(16));
    // The introduction is shown without a scroll bar. b2Click turns the bar on when the results
    // arrive.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAccessibleName(QStringLiteral("Результат теста"));

    Memo2 = makeMemo(Panel1, QStringLiteral("Memo2"), {8, 248, 488, 160});
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2->setAccessibleName(QStringLiteral("Справка и источники"));
    Memo2->hide();

    cb = new SymptomList(Panel1);
    cb->setObjectName(QStringLiteral("cb"));
    cb->setFont(Look::timesNewRoman(16));
    // A 2-pixel frame leaves exactly eight whole 19-pixel rows in the 156-pixel list.
    cb->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cb->setLineWidth(2);
    cb->setGeometry(8, 48, 489, 156);
    // From here on a symptom is known by its row position: cbDblClick passes the index to
    // ReferenceNotes, and the ticks are counted as a list of flags. The order of the catalogue
    // must therefore match what those functions expect.
    cb->setSymptoms(SymptomCatalogue());
    cb->setAccessibleName(QStringLiteral("Симптомы"));
    cb->hide();
    connect(cb, &SymptomList::dblClick, this, &TForm1::cbDblClick);

    // The four buttons stand 7 pixels apart: Button5 ends at 8 + 113 = 121 and this one starts at
    // 128. The last one ends at 368 + 129 = 497, level with the right edge of the list.
    b1 = Look::makeButton(Panel1, QStringLiteral("b1"), QStringLiteral("Продолжить"),
                          {128, 416, 113, 33});
    b2 = Look::makeButton(Panel1, QStringLiteral("b2"), QStringLiteral("Подтвердить"),
                          {248, 416, 113, 33});
    b3 = Look::makeButton(Panel1, QStringLiteral("b3"), QStringLiteral("Сохранить в файл"),
                          {368, 416, 129, 33});
    Button5 = Look::makeButton(Panel1, QStringLiteral("Button5"), QStringLiteral("Начать тест"),
                               {8, 416, 113, 33});
    // Only the start button is usable at first. Button5Click enables b1, b1Click enables b2 and
    // b2Click enables b3, so the steps of the test cannot be taken out of order.
    b1->setEnabled(false);
    b2->setEnabled(false);
    b3->setEnabled(false);
    connect(b1, &QPushButton::clicked, this, &TForm1::b1Click);
    connect(b2, &QPushButton::clicked, this, &TForm1::b2Click);
    connect(b3, &QPushButton::clicked, this, &TForm1::b3Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);

    // Each call places its second widget right after its first, so the calls have to follow the
    // chain. Button5 comes last although it stands leftmost.
    setTabOrder(cb, b1);
    setTabOrder(b1, b2);
    setTabOrder(b2, b3);
    setTabOrder(b3, Button5);
}

// Uses the same rectangle as Panel1 and is created after it, so it covers the test page whenever
// it is shown. It starts hidden, which makes the test page the first one seen.
void TForm1::buildDietPage(QWidget* client) {
    Panel2 = Look::makeFramedBox(client, QStringLiteral("Panel2"), {8, 8, 506, 465}, Look::SkyBlue);
    Panel2->hide();

    // The column order must agree with CountColumn and DateColumn. The widths add up to 200 + 80 +
    // 180 = 460, leaving 29 of the 489 pixels for the frame and a scroll bar.
    LV = makeReportList(Panel2, QStringLiteral("LV"), {8, 48, 489, 153},
                        {{QStringLiteral("Питание"), 200},
                         {QStringLiteral("Принято"), 80},
                         {QStringLiteral("Последний прием"), 180}},
                        QStringLiteral("Питание"));
    b4 = Look::makeButton(Panel2, QStringLiteral("b4"), QStringLiteral("Загрузить данные"),
                          {8, 8, 145, 33});
    b5 = Look::makeButton(Panel2, QStringLiteral("b5"), QStringLiteral("Отметить"),
                          {208, 208, 137, 33});
    b5->setFont(Look::msSansSerif(11));
    b5->hide();
    Button1 = Look::makeButton(Panel2, QStringLiteral("Button1"), SaveCaption, {160, 416, 185, 33});
    // Disabled means that there is nothing to save; markChanged enables it.
    Button1->setEnabled(false);
    Button2 = Look::makeButton(Panel2, QStringLiteral("Button2"), QStringLiteral("Сортировать"),
                               {352, 208, 145, 33});
    b6 = Look::makeButton(Panel2, QStringLiteral("b6"), QStringLiteral("-1"), {160, 208, 41, 33});
    b6->setFont(Look::msSansSerif(11, true));
    b6->setAccessibleName(QStringLiteral("Отменить отметку"));
    b6->hide();
    // The second column is the one StatusColumn points to. Its text comes from the rating, not
    // from the journal's vitamin list.
    LV1 = makeReportList(Panel2, QStringLiteral("LV1"), {8, 248, 489, 160},
                         {{QStringLiteral("Авитаминоз"), 248}, {QStringLiteral("Лечение"), 218}},
                         QStringLiteral("Авитаминоз"));
    // Button4Click tells its two states apart by this caption, so it must start as CompareCaption.
    Button4 =
        Look::makeButton(Panel2, QStringLiteral("Button4"), CompareCaption, {8, 416, 145, 33});
    Button3 = Look::makeButton(Panel2, QStringLiteral("Button3"), QStringLiteral("Закрыть"),
                               {352, 416, 145, 33});
    // The helper returns the label and stores the surrounding box through its last argument, so
    // one call sets both members.
    st2 = makeStatusBox(Panel2, QStringLiteral("Panel3"), QStringLiteral("st2"), {160, 8, 337, 33},
                        &Panel3);
    st2->setAccessibleName(QStringLiteral("Файл журнала"));
    st1 = makeStatusBox(Panel2, QStringLiteral("Panel4"), QStringLiteral("st1"), {8, 208, 145, 33},
                        &Panel4);
    st1->setAccessibleName(QStringLiteral("День диеты"));

    connect(b4, &QPushButton::clicked, this, &TForm1::b4Click);
    connect(b5, &QPushButton::clicked, this, &TForm1::b5Click);
    connect(b6, &QPushButton::clicked, this, &TForm1::b6Click);
    // The connection drops the returned bool. A failed save reaches the user through the message
    // shown inside the handler.
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // Goes through the normal close, so closeEvent still gets to ask about unsaved marks.
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(LV, &QTreeWidget::itemSelectionChanged, this, &TForm1::LVSelectItem);
    // The selection model is used because its signal says which rows changed. Deselected rows are
    // handled first, so the row just selected has the last word on the colours. A row selected
    // across both columns gives two indexes, and the test for column 0 reduces them to one call.
    connect(LV1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                for (const QModelIndex& index : deselected.indexes())
                    if (index.isValid() && index.column() == 0)
                        LV1SelectItem(LV1->rowOf(index));
                for (const QModelIndex& index : selected.indexes())
                    if (index.isValid() && index.column() == 0)
                        LV1SelectItem(LV1->rowOf(index));
            });
    // A click on either header removes the highlighting; sorting has its own button.
    connect(LV->header(), &QHeaderView::sectionClicked, this, &TForm1::ClearHighlights);
    connect(LV1->header(), &QHeaderView::sectionClicked, this, &TForm1::ClearHighlights);

    // Buttons that are hidden or disabled keep their place in this chain but are skipped by the
    // Tab key until they become usable.
    setTabOrder(LV, b4);
    setTabOrder(b4, b5);
    setTabOrder(b5, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, b6);
    setTabOrder(b6, LV1);
    setTabOrder(LV1, Button4);
}
