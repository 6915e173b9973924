// SPDX-License-Identifier: GPL-3.0-or-later
// The content of the two reports: a test's ticks, scores and result, and a journal's ratings,
// foods and comparison.
#include "report/report.h"

#include "journal/journal.h"
#include "journal/rating.h"
#include "knowledge/sources.h"
#include "knowledge/symptoms.h"
#include "knowledge/vitamins.h"
#include "questionnaire/questionnaire.h"
#include "resultsfile/resultsfile.h"

#include <algorithm>
#include <cstdint>

namespace Report {

namespace {

using JournalRules::EnoughFrom;
using JournalRules::InProgressFrom;

// Turns a confirmed test or an open journal into a Document of plain rows, with no drawing done
// here. For a test, the ticks become scores, the scores a TestResult, and the section builders
// share both, so their verdicts agree. For a journal, the intake sums and the journal's own states
// fill the tables, and the history and comparison sections follow only when there is something to
// base them on. Each builder returns a finished Section, and most put a sentence in its text when
// there are no rows.
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

QString dateText(const QDate& date) {
    // An invalid date gives an empty string, so a line built from it would keep its label with
    // nothing after it.
    return date.toString(DateFormat);
}

// The symptom as a reader needs it: the star that tells the check list of a note is left out.
QString plainSymptomText(const QString& text) {
    // Trimmed before the test so that trailing spaces can't hide the star, and again afterwards
    // for a space that stood before it: "text * " becomes "text". One star at most is removed.
    QString plain = text.trimmed();
    if (plain.endsWith(u'*'))
        plain.chop(1);
    return plain.trimmed();
}

// The detected vitamins first, then the others, each group in the order a result reports them.
QList<VitaminId> detectedFirst(const ScoreVector& scores) {
    QList<VitaminId> order;
    // Two passes over the same order, rather than a sort, keep ResultOrder within each group.
    for (bool detected : {true, false})
        for (VitaminId id : Knowledge::ResultOrder)
            if (Knowledge::isDetected(scores, id) == detected)
                order.append(id);
    return order;
}

Section detectedVitamins(const TestResult& result) {
    Section section{ResultsFile::VitaminHeading, {}, {}, {}};
    if (result.vitamins.isEmpty())
        section.text = QuestionnaireTexts::NothingDetected;
    for (const QString& vitamin : result.vitamins)
        section.rows.append({{vitamin}, false, std::nullopt, std::nullopt});
    return section;
}

Section tickedSymptoms(const QList<bool>& ticked, const ScoreVector& scores) {
    Section section{QStringLiteral("Отмеченные симптомы"),
                    QStringLiteral("Под каждым витамином — отмеченные симптомы, которые на него "
                                   "указывают, с их весом. Витамин выявлен, когда сумма весов "
                                   "больше его порога."),
                    {QStringLiteral("Симптом"), QStringLiteral("Вес")},
                    {}};
    const QList<Knowledge::Symptom>& symptoms = Knowledge::symptoms();
    // The shorter list sets the limit, so a tick list of another length never indexes past either
    // one; ticks beyond the known symptoms are ignored.
    const int count = std::min<int>(ticked.size(), symptoms.size());
    for (VitaminId id : detectedFirst(scores)) {
        QList<Row> rows;
        for (int index = 0; index < count; ++index) {
            if (!ticked.at(index))
                continue;
            // A symptom with weights for several vitamins is listed again under each of them, with
            // the weight that counts there.
            for (const SymptomWeight& weight : symptoms.at(index).weights)
                if (weight.vitamin == id)
                    rows.append({{plainSymptomText(symptoms.at(index).text),
                                  QStringLiteral("+%1").arg(weight.amount)},
                                 false,
                                 std::nullopt,
                                 std::nullopt});
        }
        // A vitamin that no ticked symptom points to gets no subheading at all, not even one with
        // a zero sum.
        if (rows.isEmpty())
            continue;
        const QString verdict = Knowledge::isDetected(scores, id) ? QStringLiteral("выявлен")
                                                                  : QStringLiteral("не выявлен");
        // The subheading goes in only now, once the rows are known to exist, and must precede them
        // because a subheading names the rows below it.
        section.rows.append(
            {{Knowledge::displayName(id), QStringLiteral("сумма %1, порог %2: %3")
                                              .arg(scores[id])
                                              .arg(Knowledge::detectionThreshold(id))
                                              .arg(verdict)},
             true,
             std::nullopt,
             std::nullopt});
        section.rows += rows;
    }
    if (section.rows.isEmpty())
        section.text = QStringLiteral("Ни один симптом не отмечен.");
    return section;
}

// Each recommended food with the detected vitamins it supplies.
Section recommendedFoods(const TestResult& result, const ScoreVector& scores) {
    Section section{
        ResultsFile::FoodHeading, {}, {QStringLiteral("Продукт"), QStringLiteral("Содержит")}, {}};
    for (const QString& food : result.foods) {
        QStringList vitamins;
        // The detected check is needed besides the source check: a food may also supply vitamins
        // the test did not find lacking, and those stay out of the cell.
        for (VitaminId id : Knowledge::ResultOrder)
            if (Knowledge::isDetected(scores, id) && Knowledge::isSourceOf(food, id))
                vitamins.append(Knowledge::displayName(id));
        section.rows.append(
            {{food, vitamins.join(QStringLiteral(", "))}, false, std::nullopt, std::nullopt});
    }
    return section;
}

QString rangesText() {
    // Each range ends one below the next threshold, so whole sums leave no gap: thresholds of 2
    // and 4 would read 0–1, 2–3, 4 and more. Every arg() fills the lowest marker left, so the
    // calls must follow the numbering.
    return QStringLiteral("Сумма — сколько раз съедены продукты, в которых есть витамин. "
                          "0–%1: «%2», %3–%4: «%5», %6 и больше: «%7».")
        .arg(InProgressFrom - 1)
        .arg(JournalRules::StatusNeeded)
        .arg(InProgressFrom)
        .arg(EnoughFrom - 1)
        .arg(JournalRules::StatusInProgress)
        .arg(EnoughFrom)
        .arg(JournalRules::StatusNotNeeded);
}

Section ratedVitamins(const Journal& journal, const ScoreVector& sums) {
    Section section{QStringLiteral("Витамины"),
                    rangesText(),
                    {VitaminColumn, QStringLiteral("Сумма"), StatusColumn},
                    {}};
    // Counted by index because journal.status() takes the position in the full list, including the
    // rows skipped here.
    for (int i = 0; i < journal.vitamins().size(); ++i) {
        const Journal::VitaminRow& vitamin = journal.vitamins().at(i);
        // These rows came from the other result and are listed by comparedVitamins() instead.
        if (vitamin.state == VitaminState::FromComparison)
            continue;
        const std::optional<VitaminId> id = Knowledge::findVitamin(vitamin.caption);
        // A caption that findVitamin() doesn't know has no sum to look up, so it shares the form
        // of an unrated row: the caption, two empty cells, no colour and no bar.
        if (!id || vitamin.state == VitaminState::NotRated) {
            section.rows.append({{vitamin.caption, {}, {}}, false, std::nullopt, std::nullopt});
            continue;
        }
        const int sum = sums[*id];
        // The number keeps the true sum while the bar stops at its end: a sum of 9 shows "9" with
        // a full bar marked as beyond the scale.
        section.rows.append({{vitamin.caption, QString::number(sum), journal.status(i)},
                             false,
                             vitamin.state,
                             Bar{sum, barPosition(sum), sum > BarScale}});
    }
    if (section.rows.isEmpty())
        section.text = QStringLiteral("В журнале нет витаминов.");
    return section;
}

// Foods eaten first, the most eaten first; the rest in the journal's order.
Section eatenFoods(const Journal& journal) {
    Section section{QStringLiteral("Продукты"), {}, {FoodColumn, CountColumn, LastDateColumn}, {}};
    QList<std::pair<std::uint64_t, const FoodEntry*>> foods;
    for (const FoodEntry& food : journal.foods())
        foods.append({food.count, &food});
    // Only counts are compared, so equal ones, the zeros included, keep the journal's order:
    // counts 0, 3, 1, 3 come out as 3, 3, 1, 0.
    std::stable_sort(foods.begin(), foods.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, food] : foods)
        section.rows.append(
            {{food->name, QString::number(count), food->date}, false, std::nullopt, std::nullopt});
    if (section.rows.isEmpty())
        section.text = QStringLiteral("В журнале нет продуктов.");
    return section;
}

Section comparedVitamins(const Journal& journal) {
    Section section{QStringLiteral("Сравнение с другим результатом"), {}, {}, {}};
    for (const Journal::VitaminRow& vitamin : journal.vitamins())
        if (vitamin.state == VitaminState::FromComparison)
            section.rows.append(
                {{vitamin.caption}, false, VitaminState::FromComparison, std::nullopt});
    // Chosen after the rows are gathered, since the sentence either introduces them or says there
    // are none.
    section.text =
        section.rows.isEmpty()
            ? QStringLiteral("Другой результат не выявил витаминов, которых нет в этом журнале.")
            : QStringLiteral("Другой результат выявил и эти витамины, которых нет в этом журнале:");
    return section;
}

Section historySection(const JournalHistory::History& history) {
    Section section{QStringLiteral("История"), {}, {}, {}};
    const int days = std::min(history.dayCount(), HistoryDays);
    // Checked before history.day() is called, so the grid has at least one day and one vitamin.
    if (history.vitamins.isEmpty() || days == 0) {
        section.text = QStringLiteral("В журнале нет витаминов.");
        return section;
    }
    // The oldest days are dropped: of 75 days the first 15 are skipped and the grid starts at day
    // index 15. Captions and states are appended together, so row n of one belongs to row n of the
    // other.
    const int skipped = history.dayCount() - days;
    Grid grid{history.day(skipped), {}, {}};
    for (const JournalHistory::VitaminHistory& vitamin : history.vitamins) {
        grid.captions.append(vitamin.caption);
        grid.states.append(vitamin.states.mid(skipped));
    }
    section.text = QStringLiteral("Статус каждого витамина в конце дня, с %1 по %2; ниже — с "
                                  "какого дня витамин в каждом статусе.")
                       .arg(dateText(grid.firstDay), dateText(history.lastDay));
    section.grid = grid;
    // The lines come from the whole history, so they can name changes older than the grid's first
    // day.
    for (const QString& line : JournalHistory::changesLines(history))
        section.rows.append({{line}, false, std::nullopt, std::nullopt});
    return section;
}

} // namespace

double barPosition(int sum) {
    // Converted to double before dividing, or whole-number division would leave only 0 and 1. With
    // a scale of 6, a sum of 3 gives 0.5, and 9 gives 1.
    return double(std::clamp(sum, 0, BarScale)) / BarScale;
}

Document forTest(const QList<bool>& ticked, const QDate& testDate) {
    const ScoreVector scores = Knowledge::countSymptoms(ticked);
    const TestResult result = Questionnaire::buildResult(scores);
    Document document{TestTitle,
                      {QStringLiteral("Дата теста: %1").arg(dateText(testDate))},
                      {detectedVitamins(result), tickedSymptoms(ticked, scores)},
                      NotADoctor};
    // Without foods the section is left out rather than shown empty.
    if (!result.foods.isEmpty())
        document.sections.append(recommendedFoods(result, scores));
    return document;
}

Document forJournal(const Journal& journal, const QDate& today,
                    const JournalHistory::History* history) {
    Document document{JournalTitle, {}, {}, NotADoctor};
    // The date is taken without looking at ok: readJournal() sets it before it reads the sections,
    // so a journal with a bad food count still shows its test date.
    if (const std::optional<QDate> testDate = ResultsFile::readJournal(journal.lines()).testDate)
        document.facts.append(QStringLiteral("Дата теста: %1").arg(dateText(*testDate)));
    if (!journal.dayLabel().isEmpty())
        document.facts.append(QStringLiteral("День диеты: %1").arg(journal.dayLabel()));
    document.facts.append(QStringLiteral("Дата отчёта: %1").arg(dateText(today)));

    document.sections = {ratedVitamins(journal, JournalRules::sumIntake(journal.foods())),
                         eatenFoods(journal)};
    // A null history means the caller wants no such section, unlike an empty one, which gives a
    // section with a sentence.
    if (history)
        document.sections.append(historySection(*history));
    if (journal.isComparing())
        document.sections.append(comparedVitamins(journal));
    return document;
}

QString fileName(const QDate& today) {
    return QStringLiteral("Отчёт Велунар %1.pdf").arg(dateText(today));
}

} // namespace Report
