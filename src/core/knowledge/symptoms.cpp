// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom records, the detection rule and the scoring of the ticked symptoms.
#include "knowledge/symptoms.h"

#include <algorithm>

namespace Knowledge {

// Keeps the symptom records and turns ticks into a verdict per vitamin. A symptom is known by its
// position in symptoms(), and the texts, weights, notes and tick flags all use that same index.
// countSymptoms() adds the weights of the ticked records into a ScoreVector, which isDetected()
// and anyDetected() then compare with the thresholds. The scoring keeps no state between calls;
// the only statics are constant tables built on first use. This assertion stops the build when a
// threshold is out of place, because a threshold is fetched by position without looking at its
// vitamin field.
static_assert(keyedInVitaminOrder(DetectionThresholds),
              "detectionThreshold() looks thresholds up by position");

// A record's position is its identity for the other functions here and for the flags in
// Questionnaire, so inserting or moving a record shifts the meaning of every later index.
// SymptomCount sizes those flag lists and caps countSymptoms(), so it has to change together with
// the number of records. Each weight pair is a vitamin and the points one tick adds to it: most
// are 1, three B5 symptoms and one B6 symptom give 2, and the ulcer record gives B12 5 points at
// once.
const QList<Symptom>& symptoms() {
    using V = VitaminId;
    // In the check list's order (case-insensitive alphabetical). Trailing blanks and the " *"
    // marks are part of the texts the check list shows; the starred symptoms carry the notes.
    static const QList<Symptom> records = {
        {QStringLiteral("Беспокойство"), {{V::B9, 1}}},
        {QStringLiteral("Болезненность в углах рта и на нижней губе"), {{V::B2, 1}}},
        {QStringLiteral("Быстрая утомляемость"), {{V::PP, 1}}},
        {QStringLiteral("Внутрикожные и подкожные кровоизлияния"), {{V::K, 1}}},
        {QStringLiteral("Воспаление голосовых связок"), {{V::B6, 1}}},
        {QStringLiteral("Воспаление или бледность кожи и слизистых оболочек"), {{V::H, 1}}},
        {QStringLiteral("Воспаление языка"), {{V::H, 1}}},
        {QStringLiteral("Воспаления слизистой рта и языка"), {{V::B2, 1}}},
        {QStringLiteral("Выпадение волос"), {{V::H, 1}, {V::C, 1}, {V::B2, 1}}},
        {QStringLiteral("Выпадение зубов"), {{V::C, 1}}},
        {QStringLiteral("Высокий уровень сахара в крови"), {{V::H, 1}}},
        {QStringLiteral("Высокий уровень холестерина"), {{V::H, 1}}},
        {QStringLiteral("Вялость"), {{V::C, 1}}},
        {QStringLiteral("Галлюцинации "), {{V::B12, 1}}},
        {QStringLiteral("Головные боли"), {{V::B12, 1}, {V::B5, 1}, {V::PP, 1}, {V::B2, 1}}},
        {QStringLiteral("Головокружение"), {{V::B12, 1}, {V::PP, 1}, {V::B2, 1}}},
        {QStringLiteral("Депрессия"),
         {{V::B12, 1}, {V::H, 1}, {V::B5, 1}, {V::B1, 1}, {V::C, 1}, {V::PP, 1}}},
        {QStringLiteral("Дерматит на лице"), {{V::B6, 1}}},
        {QStringLiteral("Диарея"), {{V::B1, 1}}},
        {QStringLiteral("Жгучие, мучительные боли в нижних конечностях"), {{V::B5, 2}}},
        {QStringLiteral("Жжение, покалывание, онемение пальцев ног "), {{V::B5, 2}}},
        {QStringLiteral("Замедление роста"), {{V::B9, 1}, {V::B2, 1}}},
        {QStringLiteral("Замедленная умственная реакция"), {{V::B6, 1}, {V::B2, 1}}},
        {QStringLiteral("Запоры"), {{V::B12, 1}, {V::B1, 1}}},
        {QStringLiteral("Затрудненное дыхание"), {{V::B12, 1}, {V::B9, 1}}},
        {QStringLiteral("Звон в ушах"), {{V::B12, 1}}},
        {QStringLiteral("Зябкость при комнатной температуре"), {{V::B1, 1}}},
        {QStringLiteral("Изменение роговицы"), {{V::B2, 1}}},
        {QStringLiteral("Иммунодефицит "), {{V::B12, 1}}},
        {QStringLiteral("Конъюктивит, блефарит (воспаление век)"), {{V::B2, 1}}},
        {QStringLiteral("Конъюнктивиты, полиневриты верхних и нижних конечностей *"),
         {{V::B6, 2}},
         {
             QStringLiteral("В общих случаях отёк век, отёк и гиперемия конъюнктивы, светобоязнь, "
                            "слезотечение, покраснение белка глаза характеризуют конъюктивит."),
             QStringLiteral(
                 "Неврит — воспалительное заболевание периферических нервов, при котором "
                 "наряду с болью выявляются симптомы так называемые выпадения, т. е. "
                 "утрата или снижение чувствительности, а также параличи и парезы."),
         }},
        {QStringLiteral("Красный язык"), {{V::B9, 1}}},
        {QStringLiteral("Кровоточивость десен"), {{V::C, 1}, {V::K, 1}}},
        {QStringLiteral("Легко возникающие синяки"), {{V::C, 1}}},
        {QStringLiteral("Малокровие (анемия) *"),
         {{V::E, 1}, {V::H, 1}},
         {
             QStringLiteral(
                 "При лёгких формах это может быть слабость, быстрая утомляемость, общее "
                 "недомогание, а также снижение концентрации внимания."),
             QStringLiteral(
                 "Люди с более выраженной анемией могут жаловаться на отдышку при незначительной "
                 "или умеренной нагрузке, сердцебиения, головную боль, шум в ушах."),
             QStringLiteral(
                 "Часто встречаемым диагностически важным симптомом анемии является бледность."),
         }},
        {QStringLiteral("Мышечная дистрофия"), {{V::E, 1}}},
        {QStringLiteral("Мышечные боли"), {{V::H, 1}, {V::B5, 1}}},
        {QStringLiteral("Нарушение сумеречного зрения"), {{V::B2, 1}}},
        {QStringLiteral("Неврологические расстройства"), {{V::B12, 1}}},
        {QStringLiteral("Несварение желудка"), {{V::PP, 1}}},
        {QStringLiteral("Носовые и желудочно-кишечные кровотечения"), {{V::K, 1}}},
        {QStringLiteral("Общая болезненность"), {{V::C, 1}}},
        {QStringLiteral("Онемение рук и ног"), {{V::B1, 1}}},
        {QStringLiteral("Отдышка даже при небольшой физической нагрузке"), {{V::B1, 1}}},
        {QStringLiteral("Ощущение внутреннего беспокойства"), {{V::B1, 1}}},
        {QStringLiteral("Ощущение жжения во рту и в горле"), {{V::D, 1}}},
        {QStringLiteral("Ощущение песка в глазах"), {{V::A, 1}}},
        {QStringLiteral("Ощущение тяжести или жжения в подложечной области"), {{V::B1, 1}}},
        {QStringLiteral("Перхоть"), {{V::A, 1}}},
        {QStringLiteral("Плаксивость"), {{V::B1, 1}}},
        {QStringLiteral("Плохая усвояемость пищи"), {{V::B12, 1}}},
        {QStringLiteral("Плохое заживление ран"), {{V::C, 1}}},
        {QStringLiteral("Повышение уровня тревожности"), {{V::B6, 1}}},
        {QStringLiteral("Повышение чувствительности к свету"), {{V::B2, 1}}},
        {QStringLiteral("Повышенная болевая и температурная чувствительность "), {{V::A, 1}}},
        {QStringLiteral("Повышенная раздражительность"), {{V::B12, 1}, {V::B1, 1}}},
        {QStringLiteral("Повышенная умственная и физическая утомляемость"),
         {{V::B5, 1}, {V::B1, 1}}},
        {QStringLiteral("Повышенная чувствительность зубной эмали"), {{V::A, 1}}},
        {QStringLiteral("Покраснение век"), {{V::A, 1}}},
        {QStringLiteral("Покраснение кожи стоп"), {{V::B5, 2}}},
        {QStringLiteral("Пониженное содержание сахара в крови *"),
         {{V::PP, 1}},
         {
             QStringLiteral(
                 "Пониженное содержание сахара в крови (Гипогликемия) характеризует "
                 "возбуждение и повышенная агрессивность, беспокойство, тревога, страх,"),
             QStringLiteral("избыточная потливость, аритмии (тахикардия), тремор (мышечная дрожь), "
                            "мышечный гипертонус, мидриаз (расширение зрачка), бледность кожных "
                            "покровов, гипертензия (повышение артериального давления)."),
         }},
        {QStringLiteral("Поражения кожи, дерматиты"), {{V::B2, 1}}},
        {QStringLiteral("Поседение"), {{V::B9, 1}}},
        {QStringLiteral("Потеря веса"), {{V::B1, 1}}},
        {QStringLiteral("Проблемы с памятью"), {{V::B9, 1}}},
        {QStringLiteral("Разъедающие язвы"), {{V::PP, 1}}},
        {QStringLiteral("Расстройство зрения"), {{V::B12, 1}}},
        {QStringLiteral("Расстройство пищеварения"), {{V::B2, 1}}},
        {QStringLiteral("Расширение печени"), {{V::B12, 1}}},
        {QStringLiteral("Рахит и размягчение костей (остеомаляция)"), {{V::D, 1}}},
        {QStringLiteral("Резь в глазах"), {{V::B2, 1}}},
        {QStringLiteral("Себорейный дерматит *"),
         {{V::H, 1}, {V::B6, 1}},
         {
             QStringLiteral("К признакам себореи можно отнести жирный блеск кожи, шелушение кожи, "
                            "кожный зуд, выпадение волос, обильная перхоть"),
         }},
        {QStringLiteral("Себорейный дерматит носа, губных складок"), {{V::B2, 1}}},
        {QStringLiteral("Скопление корок и слизи в углах глаз"), {{V::A, 1}}},
        {QStringLiteral("Слабость мышц"), {{V::PP, 1}, {V::B2, 1}}},
        {QStringLiteral("Слабоумие"), {{V::PP, 1}}},
        {QStringLiteral("Слезящиеся на холоде глаза"), {{V::A, 1}}},
        {QStringLiteral("Снижение веса"), {{V::D, 1}}},
        {QStringLiteral("Снижение давления"), {{V::B1, 1}}},
        {QStringLiteral("Сонливость"), {{V::B12, 1}}},
        {QStringLiteral("Старение кожи с образованием морщин"), {{V::A, 1}}},
        {QStringLiteral("Стоматит *"),
         {{V::B6, 1}},
         {
             QStringLiteral(
                 "Основными симптомами стоматита являются: воспаление слизистой оболочки полости "
                 "рта, появление на ней болезненных язв или пузырей, повышенное слюноотделение, "
                 "боль во рту во время еды, незначительное повышение температуры тела и др."),
         }},
        {QStringLiteral("Судороги"), {{V::B6, 1}}},
        {QStringLiteral("Суставная боль"), {{V::C, 1}, {V::PP, 1}}},
        {QStringLiteral("Сухие дерматиты в области носогубной складки"), {{V::B6, 1}}},
        {QStringLiteral("Сухость кожи"), {{V::H, 1}, {V::C, 1}}},
        {QStringLiteral("Тошнота, рвота"), {{V::H, 1}, {V::B6, 1}, {V::B5, 1}, {V::B1, 1}}},
        {QStringLiteral("Трещины губ"), {{V::B6, 1}}},
        {QStringLiteral("Трещины и корочки в углах рта (угловой стоматит)"), {{V::B2, 1}}},
        {QStringLiteral("Трещины на коже и воспаления "), {{V::PP, 1}}},
        {QStringLiteral("Ухудшение зрения"), {{V::D, 1}}},
        {QStringLiteral("Ухудшение координации"), {{V::B1, 1}}},
        {QStringLiteral("Учащение сердцебиения"), {{V::B1, 1}}},
        {QStringLiteral("Хроническая усталость"), {{V::B12, 1}, {V::B9, 1}, {V::B5, 1}}},
        {QStringLiteral("Чувство жжения кожи"), {{V::B2, 1}}},
        {QStringLiteral("Язвенная болезнь желудка и двенадцатиперстной кишки *"),
         {{V::B12, 5}},
         {
             QStringLiteral("Боль в эпигастральной области является основным симптомом язвы."),
             QStringLiteral(
                 "При локализации язвы в желудке боли, как правило, возникают после еды, "
                 "при локализации язвы в двенадцатиперстной кишке, напротив, возникают "
                 "так называемые «голодные боли» при которых боль возникает натощак, а "
                 "принятие пищи приносит облегчение боли."),
             QStringLiteral("Другими симптомами язвенной болезни могут быть: кислая отрыжка или "
                            "изжога, похудание, рвота и тошнота после еды."),
         }},
    };
    // Returned by reference to the static, so symptomWeights() can pass on a reference to a
    // record's weights that remains valid after the call.
    return records;
}

// Copies the texts out of symptoms() once, in the same order, so position i here and record i
// there are the same symptom. Deriving the list instead of writing it out a second time keeps the
// two from drifting apart. Marks and trailing blanks are carried over unchanged.
const QStringList& symptomCatalogue() {
    static const QStringList texts = [] {
        QStringList list;
        for (const Symptom& symptom : symptoms())
            list.append(symptom.text);
        return list;
    }();
    return texts;
}

// Lets a caller loop over the weights without checking the index first: a negative index, or one
// at or past the end, gives an empty list and so no points. The bounds come from the records
// themselves, not from SymptomCount.
const QList<SymptomWeight>& symptomWeights(int index) {
    // Static because the function returns a reference; a local empty list would be destroyed on
    // return and leave the caller with a dangling one. Both branches below are const lists of the
    // same type, so the conditional yields a reference to one of them and makes no copy.
    static const QList<SymptomWeight> none;
    return index >= 0 && index < symptoms().size() ? symptoms()[index].weights : none;
}

// The value is the highest counter that still counts as not lacking, so detection starts one point
// above it. For B12 it is 4: the ulcer symptom alone reaches 5 and is enough, whereas symptoms
// worth 1 point each must number five. The id is not range-checked.
quint8 detectionThreshold(VitaminId id) {
    return DetectionThresholds[indexOf(id)].above;
}

// Starts from counters at zero, so the result depends only on the flags passed in and a repeated
// scoring does not pile up. Ticking just "Депрессия" and "Головные боли" gives B12, B5 and PP 2
// points each and H, B1, C and B2 1 point each. Of these only B5 is detected, since 2 is above its
// threshold of 1, while B12 and PP would need 5.
ScoreVector countSymptoms(const QList<bool>& ticked) {
    ScoreVector scores;
    // The smaller of the two sizes keeps ticked[index] in range for a short list and ignores
    // surplus flags in a long one. An empty list gives a count of 0 and leaves all counters at
    // zero. The explicit int is needed because the two arguments have different types.
    const int count = std::min<int>(SymptomCount, ticked.size());
    for (int index = 0; index < count; ++index) {
        if (!ticked[index])
            continue;
        // One symptom may raise several vitamins, each by its own amount. The add saturates at
        // 255, so a counter cannot wrap round to a small value and drop back below its threshold.
        for (const SymptomWeight& weight : symptomWeights(index))
            scores.add(weight.vitamin, weight.amount);
    }
    return scores;
}

// Strictly greater, so a counter equal to its threshold is not a detection. With a threshold of 0,
// as for E, K and A, a single point is enough, yet an untouched counter is still not detected
// because 0 > 0 is false.
bool isDetected(const ScoreVector& scores, VitaminId id) {
    return scores[id] > detectionThreshold(id);
}

// Uses the same test as isDetected(), so a true answer guarantees that
// Questionnaire::buildResult() finds at least one vitamin in the same scores. The search stops at
// the first hit, and counters that are all zero give false.
bool anyDetected(const ScoreVector& scores) {
    return std::any_of(AllVitamins.begin(), AllVitamins.end(),
                       [&scores](VitaminId id) { return isDetected(scores, id); });
}

// Returned by value, unlike the weights, because the fallback is a temporary list; Qt's implicit
// sharing keeps the copy of an existing list cheap. An index out of range and a symptom without
// notes both give an empty list, so the caller cannot tell them apart.
QStringList referenceNotes(int index) {
    return index >= 0 && index < symptoms().size() ? symptoms()[index].notes : QStringList();
}

} // namespace Knowledge
