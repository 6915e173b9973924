// SPDX-License-Identifier: GPL-3.0-or-later
// The test page: the controls of each stage of the symptom test, and saving its result.
#include "questionnairepage.h"

#include "accessibility/accessibility.h"
#include "accessibility/announcer.h"
#include "accessibility/symptomaccessible.h"
#include "journal/dailycopies.h"
#include "knowledge/symptoms.h"
#include "look.h"
#include "models/symptomlistmodel.h"
#include "report/report.h"
#include "reportmenu.h"
#include "reportwriter.h"
#include "resultsfile/textlines.h"
#include "session/dailycopystore.h"
#include "texts.h"
#include "widgets/symptomlist.h"
#include "widgets/textboxfont.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr QRect SymptomListGeometry{8, 48, 489, 156};

void setLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

QPlainTextEdit* makeMemo(QWidget* parent, const QString& name, const QRect& geometry) {
    QPlainTextEdit* memo = nullptr;
    {
        const ProgramFontWhileBuilding programFont(parent->font());
        memo = new QPlainTextEdit(parent);
    }
    memo->setObjectName(name);
    memo->setGeometry(geometry);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, Look::colour(Look::Cream));
    memo->setPalette(palette);
    return memo;
}

QLabel* makeCaption(QWidget* parent, const QString& name, const QString& caption, int top) {
    QLabel* label = Look::makeLabel(parent, name, caption, {8, top, 209, 17});
    QFont font = Look::timesNewRoman(16);
    font.setBold(true);
    label->setFont(font);
    Look::setTextColour(label, Look::Grey);
    label->hide();
    return label;
}

} // namespace

QuestionnairePage::QuestionnairePage(const Platform& platform, QWidget* parent)
    : QFrame(parent), m_platform(platform), m_questionnaire(new Questionnaire(this)) {
    Look::makeFramedBox(this, QStringLiteral("Panel1"), {8, 8, 506, 465}, Look::SkyBlue);
    setAccessibleName(QStringLiteral("Тест"));
    Accessibility::setRole(this, QAccessible::Pane);
    buildStartControls();
    m_introAndResult->setPlainText(Texts::IntroText);
    connect(m_questionnaire, &Questionnaire::stageChanged, this, &QuestionnairePage::showStage);
    connect(m_questionnaire, &Questionnaire::nothingDetected, this,
            &QuestionnairePage::reportNothingDetected);
}

// Controls are created bottom to top of the stacking order.
void QuestionnairePage::buildStartControls() {
    m_introAndResult = makeMemo(this, QStringLiteral("Memo1"), {8, 48, 488, 153});
    m_introAndResult->setFont(Look::timesNewRoman(16));
    // As tall as the symptom list that takes its place.
    m_introAndResult->setFixedHeight(SymptomListGeometry.height());
    m_introAndResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_introAndResult->setAccessibleName(QStringLiteral("Результат теста"));
    offerReportOn(m_introAndResult);

    m_reviewButton = Look::makeButton(this, QStringLiteral("b1"), QStringLiteral("Продолжить"),
                                      {128, 416, 113, 33});
    m_confirmButton = Look::makeButton(this, QStringLiteral("b2"), QStringLiteral("Подтвердить"),
                                       {248, 416, 113, 33});
    m_saveButton = Look::makeButton(this, QStringLiteral("b3"), QStringLiteral("Сохранить в файл"),
                                    {368, 416, 129, 33});
    m_startButton = Look::makeButton(this, QStringLiteral("Button5"), QStringLiteral("Начать тест"),
                                     {8, 416, 113, 33});
    m_reviewButton->setEnabled(false);
    m_confirmButton->setEnabled(false);
    m_saveButton->setEnabled(false);
    connect(m_reviewButton, &QPushButton::clicked, this, &QuestionnairePage::reviewTickedSymptoms);
    connect(m_confirmButton, &QPushButton::clicked, this, &QuestionnairePage::confirmSymptoms);
    connect(m_saveButton, &QPushButton::clicked, this, &QuestionnairePage::saveTestResult);
    connect(m_startButton, &QPushButton::clicked, this, &QuestionnairePage::startQuestionnaire);
    m_announcer = new StatusAnnouncer(this);
}

// The captions, the lower box and the symptom list wait hidden until the first test: built then,
// each takes its place in the stacking order under the buttons, and the list its place in the Tab
// order before them, as if built with the page.
void QuestionnairePage::buildTestControls() {
    if (m_symptomList)
        return;
    m_listCaption = makeCaption(this, QStringLiteral("Label1"), Texts::SymptomsCaption, 24);
    m_noteCaption = makeCaption(this, QStringLiteral("Label2"), Texts::ReferenceCaption, 224);
    m_listCaption->stackUnder(m_introAndResult);
    m_noteCaption->stackUnder(m_introAndResult);

    m_noteAndSources = makeMemo(this, QStringLiteral("Memo2"), {8, 248, 488, 160});
    m_noteAndSources->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_noteAndSources->setAccessibleName(QStringLiteral("Справка и источники"));
    m_noteAndSources->hide();
    m_noteAndSources->stackUnder(m_reviewButton);
    offerReportOn(m_noteAndSources);

    // The list's model and reporter follow the questionnaire.
    m_symptomList = new SymptomList(new SymptomListModel(*m_questionnaire, this), this);
    m_symptomList->setObjectName(QStringLiteral("cb"));
    m_symptomList->setFont(Look::timesNewRoman(16));
    // A 2-pixel frame leaves exactly eight whole 19-pixel rows in the 156-pixel list.
    m_symptomList->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_symptomList->setLineWidth(2);
    m_symptomList->setGeometry(SymptomListGeometry);
    m_symptomList->setAccessibleName(QStringLiteral("Симптомы"));
    m_symptomList->hide();
    m_symptomList->stackUnder(m_reviewButton);
    connect(m_symptomList, &SymptomList::noteRequested, this, &QuestionnairePage::showSymptomNote);
    connect(m_symptomList, &SymptomList::focusEntered, m_symptomList,
            [list = m_symptomList](Qt::FocusReason reason) {
                Accessibility::enterAtCurrentRow(list, reason);
            });
    new SymptomStateReporter(m_symptomList);

    setTabOrder(m_symptomList, m_reviewButton);
    setTabOrder(m_reviewButton, m_confirmButton);
    setTabOrder(m_confirmButton, m_saveButton);
    setTabOrder(m_saveButton, m_startButton);
}

void QuestionnairePage::offerReportOn(QPlainTextEdit* memo) {
    ReportMenu::offerOn(
        memo, [this] { return canReport(); }, [this] { saveReport(); });
}

void QuestionnairePage::startQuestionnaire() {
    buildTestControls();
    m_questionnaire->start();
    m_announcer->announce(Texts::TestStartedAnnouncement);
}

void QuestionnairePage::reviewTickedSymptoms() {
    m_questionnaire->narrow();
}

void QuestionnairePage::confirmSymptoms() {
    m_questionnaire->confirm();
}

void QuestionnairePage::showStage(Questionnaire::Stage stage) {
    switch (stage) {
    case Questionnaire::Stage::Idle:
        break;
    case Questionnaire::Stage::Ticking:
        showTicking();
        break;
    case Questionnaire::Stage::Narrowed:
        showNarrowed();
        break;
    case Questionnaire::Stage::ResultShown:
        showResult();
        break;
    }
}

void QuestionnairePage::showTicking() {
    m_listCaption->setText(Texts::SymptomsCaption);
    m_noteCaption->setText(Texts::ReferenceCaption);
    m_listCaption->show();
    m_noteCaption->show();
    setLines(m_noteAndSources, {Texts::HintText});
    m_noteAndSources->show();
    m_symptomList->show();
    // The list covers the upper box; hidden under it, the box is not reported as showing.
    m_introAndResult->hide();
    m_reviewButton->setEnabled(true);
    m_confirmButton->setEnabled(false);
    m_saveButton->setEnabled(false);
}

void QuestionnairePage::showNarrowed() {
    m_reviewButton->setEnabled(false);
    m_confirmButton->setEnabled(true);
    // The button that had the focus is disabled now; without this the focus would fall to
    // "Начать тест", where the next Space would throw the ticks away.
    m_confirmButton->setFocus();
}

void QuestionnairePage::showResult() {
    m_symptomList->hide();
    m_introAndResult->show();
    m_listCaption->setText(Texts::DetectedCaption);
    m_noteCaption->setText(Texts::SourcesCaption);
    m_introAndResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLines(m_introAndResult, m_questionnaire->result().vitamins);
    setLines(m_noteAndSources, m_questionnaire->result().foods);
    m_confirmButton->setEnabled(false);
    m_saveButton->setEnabled(true);
    m_saveButton->setFocus();
    // The boxes take no focus by Tab: the whole result is said at once.
    m_announcer->announce(Texts::testResultAnnouncement(m_questionnaire->result().vitamins,
                                                        m_questionnaire->result().foods));
}

void QuestionnairePage::reportNothingDetected() {
    m_platform.messages.inform(Texts::NothingDetectedMessage);
}

void QuestionnairePage::showSymptomNote() {
    const std::optional<int> index = m_symptomList->selectedIndex();
    if (!index)
        return;
    const QStringList note = Knowledge::referenceNotes(*index);
    setLines(m_noteAndSources, note);
    // The note appears below the list, where Tab does not go.
    if (!note.isEmpty())
        m_announcer->announce(Texts::symptomNoteAnnouncement(note));
}

void QuestionnairePage::saveTestResult() {
    const QStringList lines = m_questionnaire->resultFileLines(m_platform.clock.today());
    const std::optional<QString> path = m_platform.dialogs.askSavePath();
    if (!path || !mayReplace(*path))
        return;
    const QString error = m_platform.files.write(*path, ResultsFile::encodeLines(lines));
    if (!error.isEmpty()) {
        m_platform.messages.error(Texts::writeFailedMessage(*path, error));
        return;
    }
    // The test is done: the next step is a new one.
    m_startButton->setFocus();
    m_announcer->announce(Texts::testSavedAnnouncement(QFileInfo(*path).fileName()));
}

// A journal's marks are not lost to a new result unasked: the open journal, by whatever name,
// or any file that reads as a journal with marks. The journal replaced is kept as the day's copy.
bool QuestionnairePage::mayReplace(const QString& path) {
    if (!m_platform.files.isFile(path))
        return true;
    const bool open = m_isOpenJournal && m_isOpenJournal(path);
    const FileStore::ReadResult read = m_platform.files.read(path);
    const bool marked = read.bytes && DailyCopies::readsAsMarkedJournal(*read.bytes);
    if (!open && !marked)
        return true;
    if (!m_platform.messages.askYesNo(open ? Texts::resultOverOpenJournalQuestion(path)
                                           : Texts::resultOverMarkedJournalQuestion(path)))
        return false;
    if (read.bytes)
        DailyCopyStore().keepBeforeSave(path, *read.bytes, m_platform.clock.today());
    return true;
}

bool QuestionnairePage::canReport() const {
    return m_questionnaire->stage() == Questionnaire::Stage::ResultShown;
}

void QuestionnairePage::saveReport() {
    if (!canReport())
        return;
    ReportWriter::saveThroughDialog(
        m_platform, Report::forTest(m_questionnaire->confirmedTicks(), m_platform.clock.today()));
}
