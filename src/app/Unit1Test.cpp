// The test page: starting, narrowing and confirming the symptom test, and saving its result.
#include "Unit1.h"

#include "apptexts.h"
#include "knowledge/symptoms.h"
#include "symptomlist.h"
#include "test/dates.h"
#include "test/testresult.h"
#include "test/textlines.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void setLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(QLatin1Char('\n')));
}

// Reverses setLines. Splitting an empty text would give one empty line, so an empty memo is
// answered with an empty list instead.
QStringList linesOf(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

// Starts or restarts the test from any state: all symptoms are enabled and unticked, the list
// covers the old result, and only b1 is left to continue with.
void TForm1::Button5Click() {
    Label1->setText(SymptomsCaption);
    Label2->setText(ReferenceCaption);
    Label1->show();
    Label2->show();
    setLines(Memo2, {HintText});
    Memo2->show();
    for (int i = 0; i < cb->count(); ++i) {
        cb->setItemEnabled(i, true);
        cb->setTicked(i, false);
    }
    cb->show();
    cb->viewport()->update();
    b1->setEnabled(true);
    b2->setEnabled(false);
    b3->setEnabled(false);
}

void TForm1::CountSymptoms() {
    // The colons call the free function; the member of the same name only stores its result.
    m_scores = ::CountSymptoms(cb->tickedFlags());
}

// Narrows the list to the ticked symptoms by disabling the others. If nothing is detected it
// returns before any button changes, so the user can tick more and try again.
void TForm1::b1Click() {
    CountSymptoms();
    if (!AnyDetected(m_scores)) {
        m_platform.messages.inform(NothingDetectedMessage);
        return;
    }
    b1->setEnabled(false);
    b2->setEnabled(true);
    for (int i = 0; i < cb->count(); ++i)
        if (!cb->isTicked(i))
            cb->setItemEnabled(i, false);
    cb->viewport()->update();
}

void TForm1::b2Click() {
    // Counts again because the ticked rows stayed enabled after b1Click and may have changed
    // since.
    CountSymptoms();
    if (!AnyDetected(m_scores)) {
        m_platform.messages.inform(NothingDetectedMessage);
        return;
    }
    cb->hide();
    Label1->setText(DetectedCaption);
    Label2->setText(SourcesCaption);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The result is collected apart from the work list, which belongs to the open journal.
    const TestResult result = BuildResult(m_scores);
    setLines(Memo1, result.vitamins);
    setLines(Memo2, result.foods);
    b2->setEnabled(false);
    b3->setEnabled(true);
}

void TForm1::cbDblClick() {
    const int index = cb->selectedIndex();
    // A double click without a selected row gives a negative index, which must not reach
    // ReferenceNotes.
    if (index < 0)
        return;
    setLines(Memo2, ReferenceNotes(index));
}

// Saves what the two memos show rather than a stored result. That works because b3 is enabled only
// after b2Click has filled both and hidden the list, whose double click would overwrite Memo2.
// Cancelling the dialog writes nothing.
void TForm1::b3Click() {
    const QStringList lines =
        ResultsFileLines(m_platform.clock.today(), linesOf(Memo1), linesOf(Memo2));
    const std::optional<QString> path = m_platform.dialogs.askSavePath();
    if (!path)
        return;
    const QString error = m_platform.files.write(*path, EncodeLines(lines));
    if (!error.isEmpty())
        m_platform.messages.error(writeFailedMessage(*path, error));
}
