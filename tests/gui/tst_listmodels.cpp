// SPDX-License-Identifier: GPL-3.0-or-later
// The lists' models as views and screen readers see them: rows that come and go around a
// selection, and the changes of the symptoms named by their role.
#include "journal/journal.h"
#include "journalfiles.h"
#include "knowledge/symptoms.h"
#include "models/symptomlistmodel.h"
#include "models/vitaminlistmodel.h"
#include "questionnaire/questionnaire.h"
#include "resultsfile/textlines.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

using namespace JournalFiles;

namespace {

constexpr int Ulcer = 95;      // B12 +5
constexpr int Depression = 16; // not enough alone

QByteArray bytesOf(const QStringList& lines) {
    return ResultsFile::encodeLines(lines);
}

// The roles of every dataChanged the model sent, by row.
QList<QPair<int, QList<int>>> changesOf(const QSignalSpy& spy) {
    QList<QPair<int, QList<int>>> changes;
    for (const QList<QVariant>& arguments : spy) {
        const auto first = arguments.at(0).value<QModelIndex>();
        const auto last = arguments.at(1).value<QModelIndex>();
        for (int row = first.row(); row <= last.row(); ++row)
            changes.append({row, arguments.at(2).value<QList<int>>()});
    }
    return changes;
}

} // namespace

class TestListModels : public QObject {
    Q_OBJECT

private slots:
    void comparedVitaminsComeAndGoBelowASelectedRow();
    void aLoadResetsTheVitaminRows();
    void symptomChangesAreNamedByTheirRole();
    void aGreyedSymptomTakesNoTick();
};

void TestListModels::comparedVitaminsComeAndGoBelowASelectedRow() {
    Journal journal;
    QCOMPARE(journal.load(bytesOf(exampleJournal()), QDate(2012, 3, 6)),
             Journal::LoadOutcome::Loaded);
    VitaminListModel model(journal);
    QItemSelectionModel selection(&model);
    QCOMPARE(model.rowCount(), 2);
    selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QVERIFY(journal.compareWith(bytesOf(journalLines({VitaminE, VitaminD, VitaminK}, {}))));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.index(2, VitaminListModel::VitaminColumn).data().toString(), VitaminD);
    QCOMPARE(model.index(3, VitaminListModel::VitaminColumn).data().toString(), VitaminK);
    QVERIFY(selection.isRowSelected(1));

    journal.endComparison();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
    QVERIFY(selection.isRowSelected(1));
    QVERIFY(!model.index(3, 0).isValid());
}

void TestListModels::aLoadResetsTheVitaminRows() {
    Journal journal;
    VitaminListModel model(journal);
    QItemSelectionModel selection(&model);
    QCOMPARE(model.rowCount(), 0);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    journal.load(bytesOf(exampleJournal()), QDate(2012, 3, 6));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // Another journal: nothing chosen in the old rows carries over.
    journal.load(bytesOf(journalLines({VitaminD}, {intakeLine(QStringLiteral("рыба"),
                                                              QStringLiteral("0"), QString())})),
                 QDate(2012, 3, 6));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!selection.hasSelection());
}

// A tick and a greying each arrive as a change of one row with its own role: what the symptom
// list's reporter tells a screen reader from.
void TestListModels::symptomChangesAreNamedByTheirRole() {
    Questionnaire questionnaire;
    SymptomListModel model(questionnaire);
    QCOMPARE(model.rowCount(), Knowledge::SymptomCount);
    QCOMPARE(model.index(Ulcer).data().toString(), Knowledge::symptomCatalogue().at(Ulcer));
    questionnaire.start();

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(Ulcer), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(changesOf(changed), (QList<QPair<int, QList<int>>>{{Ulcer, {Qt::CheckStateRole}}}));
    QCOMPARE(model.index(Ulcer).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    changed.clear();
    questionnaire.narrow();
    const QList<QPair<int, QList<int>>> greyings = changesOf(changed);
    QCOMPARE(greyings.size(), Knowledge::SymptomCount - 1);
    for (const auto& [row, roles] : greyings) {
        QVERIFY(row != Ulcer);
        QCOMPARE(roles, QList<int>{SymptomListModel::GreyedRole});
    }
}

void TestListModels::aGreyedSymptomTakesNoTick() {
    Questionnaire questionnaire;
    SymptomListModel model(questionnaire);
    questionnaire.start();
    QVERIFY(model.setData(model.index(Ulcer), Qt::Checked, Qt::CheckStateRole));
    questionnaire.narrow();

    const QModelIndex greyed = model.index(Depression);
    QVERIFY(greyed.data(SymptomListModel::GreyedRole).toBool());
    QVERIFY(!greyed.flags().testFlag(Qt::ItemIsUserCheckable));
    // Still selectable and enabled, so that its note can be read.
    QVERIFY(greyed.flags().testFlag(Qt::ItemIsSelectable));
    QVERIFY(greyed.flags().testFlag(Qt::ItemIsEnabled));
    QVERIFY(!model.setData(greyed, Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(greyed.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // The ticked one stays in use: it can be taken back.
    QVERIFY(model.index(Ulcer).flags().testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(model.setData(model.index(Ulcer), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!questionnaire.isTicked(Ulcer));
}

QTEST_MAIN(TestListModels)
#include "tst_listmodels.moc"
