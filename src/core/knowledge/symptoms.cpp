// SPDX-License-Identifier: GPL-3.0-or-later
// The symptom texts, their weights, the detection thresholds and the reference notes.
#include "knowledge/symptoms.h"

#include <algorithm>

namespace Knowledge {

namespace {

using V = VitaminId;

const QList<QList<SymptomWeight>>& weightTable() {
    // One row per symptom index, in the order of symptomCatalogue().
    static const QList<QList<SymptomWeight>> table = {
        {{V::B9, 1}},                                                            // 0
        {{V::B2, 1}},                                                            // 1
        {{V::PP, 1}},                                                            // 2
        {{V::K, 1}},                                                             // 3
        {{V::B6, 1}},                                                            // 4
        {{V::H, 1}},                                                             // 5
        {{V::H, 1}},                                                             // 6
        {{V::B2, 1}},                                                            // 7
        {{V::H, 1}, {V::C, 1}, {V::B2, 1}},                                      // 8
        {{V::C, 1}},                                                             // 9
        {{V::H, 1}},                                                             // 10
        {{V::H, 1}},                                                             // 11
        {{V::C, 1}},                                                             // 12
        {{V::B12, 1}},                                                           // 13
        {{V::B12, 1}, {V::B5, 1}, {V::PP, 1}, {V::B2, 1}},                       // 14
        {{V::B12, 1}, {V::PP, 1}, {V::B2, 1}},                                   // 15
        {{V::B12, 1}, {V::H, 1}, {V::B5, 1}, {V::B1, 1}, {V::C, 1}, {V::PP, 1}}, // 16
        {{V::B6, 1}},                                                            // 17
        {{V::B1, 1}},                                                            // 18
        {{V::B5, 2}},                                                            // 19
        {{V::B5, 2}},                                                            // 20
        {{V::B9, 1}, {V::B2, 1}},                                                // 21
        {{V::B6, 1}, {V::B2, 1}},                                                // 22
        {{V::B12, 1}, {V::B1, 1}},                                               // 23
        {{V::B12, 1}, {V::B9, 1}},                                               // 24
        {{V::B12, 1}},                                                           // 25
        {{V::B1, 1}},                                                            // 26
        {{V::B2, 1}},                                                            // 27
        {{V::B12, 1}},                                                           // 28
        {{V::B2, 1}},                                                            // 29
        {{V::B6, 2}},                                                            // 30
        {{V::B9, 1}},                                                            // 31
        {{V::C, 1}, {V::K, 1}},                                                  // 32
        {{V::C, 1}},                                                             // 33
        {{V::E, 1}, {V::H, 1}},                                                  // 34
        {{V::E, 1}},                                                             // 35
        {{V::H, 1}, {V::B5, 1}},                                                 // 36
        {{V::B2, 1}},                                                            // 37
        {{V::B12, 1}},                                                           // 38
        {{V::PP, 1}},                                                            // 39
        {{V::K, 1}},                                                             // 40
        {{V::C, 1}},                                                             // 41
        {{V::B1, 1}},                                                            // 42
        {{V::B1, 1}},                                                            // 43
        {{V::B1, 1}},                                                            // 44
        {{V::D, 1}},                                                             // 45
        {{V::A, 1}},                                                             // 46
        {{V::B1, 1}},                                                            // 47
        {{V::A, 1}},                                                             // 48
        {{V::B1, 1}},                                                            // 49
        {{V::B12, 1}},                                                           // 50
        {{V::C, 1}},                                                             // 51
        {{V::B6, 1}},                                                            // 52
        {{V::B2, 1}},                                                            // 53
        {{V::A, 1}},                                                             // 54
        {{V::B12, 1}, {V::B1, 1}},                                               // 55
        {{V::B5, 1}, {V::B1, 1}},                                                // 56
        {{V::A, 1}},                                                             // 57
        {{V::A, 1}},                                                             // 58
        {{V::B5, 2}},                                                            // 59
        {{V::PP, 1}},                                                            // 60
        {{V::B2, 1}},                                                            // 61
        {{V::B9, 1}},                                                            // 62
        {{V::B1, 1}},                                                            // 63
        {{V::B9, 1}},                                                            // 64
        {{V::PP, 1}},                                                            // 65
        {{V::B12, 1}},                                                           // 66
        {{V::B2, 1}},                                                            // 67
        {{V::B12, 1}},                                                           // 68
        {{V::D, 1}},                                                             // 69
        {{V::B2, 1}},                                                            // 70
        {{V::H, 1}, {V::B6, 1}},                                                 // 71
        {{V::B2, 1}},                                                            // 72
        {{V::A, 1}},                                                             // 73
        {{V::PP, 1}, {V::B2, 1}},                                                // 74
        {{V::PP, 1}},                                                            // 75
        {{V::A, 1}},                                                             // 76
        {{V::D, 1}},                                                             // 77
        {{V::B1, 1}},                                                            // 78
        {{V::B12, 1}},                                                           // 79
        {{V::A, 1}},                                                             // 80
        {{V::B6, 1}},                                                            // 81
        {{V::B6, 1}},                                                            // 82
        {{V::C, 1}, {V::PP, 1}},                                                 // 83
        {{V::B6, 1}},                                                            // 84
        {{V::H, 1}, {V::C, 1}},                                                  // 85
        {{V::H, 1}, {V::B6, 1}, {V::B5, 1}, {V::B1, 1}},                         // 86
        {{V::B6, 1}},                                                            // 87
        {{V::B2, 1}},                                                            // 88
        {{V::PP, 1}},                                                            // 89
        {{V::D, 1}},                                                             // 90
        {{V::B1, 1}},                                                            // 91
        {{V::B1, 1}},                                                            // 92
        {{V::B12, 1}, {V::B9, 1}, {V::B5, 1}},                                   // 93
        {{V::B2, 1}},                                                            // 94
        {{V::B12, 5}},                                                           // 95
    };
    return table;
}

} // namespace

const QStringList& symptomCatalogue() {
    // Trailing blanks and the " *" marks are part of the texts the check list shows.
    static const QStringList texts = {
        QStringLiteral("Беспокойство"),                                              // 0
        QStringLiteral("Болезненность в углах рта и на нижней губе"),                // 1
        QStringLiteral("Быстрая утомляемость"),                                      // 2
        QStringLiteral("Внутрикожные и подкожные кровоизлияния"),                    // 3
        QStringLiteral("Воспаление голосовых связок"),                               // 4
        QStringLiteral("Воспаление или бледность кожи и слизистых оболочек"),        // 5
        QStringLiteral("Воспаление языка"),                                          // 6
        QStringLiteral("Воспаления слизистой рта и языка"),                          // 7
        QStringLiteral("Выпадение волос"),                                           // 8
        QStringLiteral("Выпадение зубов"),                                           // 9
        QStringLiteral("Высокий уровень сахара в крови"),                            // 10
        QStringLiteral("Высокий уровень холестерина"),                               // 11
        QStringLiteral("Вялость"),                                                   // 12
        QStringLiteral("Галлюцинации "),                                             // 13
        QStringLiteral("Головные боли"),                                             // 14
        QStringLiteral("Головокружение"),                                            // 15
        QStringLiteral("Депрессия"),                                                 // 16
        QStringLiteral("Дерматит на лице"),                                          // 17
        QStringLiteral("Диарея"),                                                    // 18
        QStringLiteral("Жгучие, мучительные боли в нижних конечностях"),             // 19
        QStringLiteral("Жжение, покалывание, онемение пальцев ног "),                // 20
        QStringLiteral("Замедление роста"),                                          // 21
        QStringLiteral("Замедленная умственная реакция"),                            // 22
        QStringLiteral("Запоры"),                                                    // 23
        QStringLiteral("Затрудненное дыхание"),                                      // 24
        QStringLiteral("Звон в ушах"),                                               // 25
        QStringLiteral("Зябкость при комнатной температуре"),                        // 26
        QStringLiteral("Изменение роговицы"),                                        // 27
        QStringLiteral("Иммунодефицит "),                                            // 28
        QStringLiteral("Конъюктивит, блефарит (воспаление век)"),                    // 29
        QStringLiteral("Конъюнктивиты, полиневриты верхних и нижних конечностей *"), // 30
        QStringLiteral("Красный язык"),                                              // 31
        QStringLiteral("Кровоточивость десен"),                                      // 32
        QStringLiteral("Легко возникающие синяки"),                                  // 33
        QStringLiteral("Малокровие (анемия) *"),                                     // 34
        QStringLiteral("Мышечная дистрофия"),                                        // 35
        QStringLiteral("Мышечные боли"),                                             // 36
        QStringLiteral("Нарушение сумеречного зрения"),                              // 37
        QStringLiteral("Неврологические расстройства"),                              // 38
        QStringLiteral("Несварение желудка"),                                        // 39
        QStringLiteral("Носовые и желудочно-кишечные кровотечения"),                 // 40
        QStringLiteral("Общая болезненность"),                                       // 41
        QStringLiteral("Онемение рук и ног"),                                        // 42
        QStringLiteral("Отдышка даже при небольшой физической нагрузке"),            // 43
        QStringLiteral("Ощущение внутреннего беспокойства"),                         // 44
        QStringLiteral("Ощущение жжения во рту и в горле"),                          // 45
        QStringLiteral("Ощущение песка в глазах"),                                   // 46
        QStringLiteral("Ощущение тяжести или жжения в подложечной области"),         // 47
        QStringLiteral("Перхоть"),                                                   // 48
        QStringLiteral("Плаксивость"),                                               // 49
        QStringLiteral("Плохая усвояемость пищи"),                                   // 50
        QStringLiteral("Плохое заживление ран"),                                     // 51
        QStringLiteral("Повышение уровня тревожности"),                              // 52
        QStringLiteral("Повышение чувствительности к свету"),                        // 53
        QStringLiteral("Повышенная болевая и температурная чувствительность "),      // 54
        QStringLiteral("Повышенная раздражительность"),                              // 55
        QStringLiteral("Повышенная умственная и физическая утомляемость"),           // 56
        QStringLiteral("Повышенная чувствительность зубной эмали"),                  // 57
        QStringLiteral("Покраснение век"),                                           // 58
        QStringLiteral("Покраснение кожи стоп"),                                     // 59
        QStringLiteral("Пониженное содержание сахара в крови *"),                    // 60
        QStringLiteral("Поражения кожи, дерматиты"),                                 // 61
        QStringLiteral("Поседение"),                                                 // 62
        QStringLiteral("Потеря веса"),                                               // 63
        QStringLiteral("Проблемы с памятью"),                                        // 64
        QStringLiteral("Разъедающие язвы"),                                          // 65
        QStringLiteral("Расстройство зрения"),                                       // 66
        QStringLiteral("Расстройство пищеварения"),                                  // 67
        QStringLiteral("Расширение печени"),                                         // 68
        QStringLiteral("Рахит и размягчение костей (остеомаляция)"),                 // 69
        QStringLiteral("Резь в глазах"),                                             // 70
        QStringLiteral("Себорейный дерматит *"),                                     // 71
        QStringLiteral("Себорейный дерматит носа, губных складок"),                  // 72
        QStringLiteral("Скопление корок и слизи в углах глаз"),                      // 73
        QStringLiteral("Слабость мышц"),                                             // 74
        QStringLiteral("Слабоумие"),                                                 // 75
        QStringLiteral("Слезящиеся на холоде глаза"),                                // 76
        QStringLiteral("Снижение веса"),                                             // 77
        QStringLiteral("Снижение давления"),                                         // 78
        QStringLiteral("Сонливость"),                                                // 79
        QStringLiteral("Старение кожи с образованием морщин"),                       // 80
        QStringLiteral("Стоматит *"),                                                // 81
        QStringLiteral("Судороги"),                                                  // 82
        QStringLiteral("Суставная боль"),                                            // 83
        QStringLiteral("Сухие дерматиты в области носогубной складки"),              // 84
        QStringLiteral("Сухость кожи"),                                              // 85
        QStringLiteral("Тошнота, рвота"),                                            // 86
        QStringLiteral("Трещины губ"),                                               // 87
        QStringLiteral("Трещины и корочки в углах рта (угловой стоматит)"),          // 88
        QStringLiteral("Трещины на коже и воспаления "),                             // 89
        QStringLiteral("Ухудшение зрения"),                                          // 90
        QStringLiteral("Ухудшение координации"),                                     // 91
        QStringLiteral("Учащение сердцебиения"),                                     // 92
        QStringLiteral("Хроническая усталость"),                                     // 93
        QStringLiteral("Чувство жжения кожи"),                                       // 94
        QStringLiteral("Язвенная болезнь желудка и двенадцатиперстной кишки *"),     // 95
    };
    return texts;
}

const QList<SymptomWeight>& symptomWeights(int index) {
    static const QList<SymptomWeight> none;
    const auto& table = weightTable();
    return index >= 0 && index < table.size() ? table[index] : none;
}

quint8 detectionThreshold(VitaminId id) {
    static constexpr std::array<quint8, VitaminCount> thresholds = {
        0, 4, 1, 3, 1, 1, 1, 3, 4, 2, 1, 0, 0,
    };
    return thresholds[indexOf(id)];
}

ScoreVector countSymptoms(const QList<bool>& ticked) {
    ScoreVector scores;
    const int count = std::min<int>(SymptomCount, ticked.size());
    for (int index = 0; index < count; ++index) {
        if (!ticked[index])
            continue;
        for (const SymptomWeight& weight : symptomWeights(index))
            scores.add(weight.vitamin, weight.amount);
    }
    return scores;
}

bool isDetected(const ScoreVector& scores, VitaminId id) {
    return scores[id] > detectionThreshold(id);
}

bool anyDetected(const ScoreVector& scores) {
    return std::any_of(AllVitamins.begin(), AllVitamins.end(),
                       [&scores](VitaminId id) { return isDetected(scores, id); });
}

QStringList referenceNotes(int index) {
    switch (index) {
    case 30:
        return {
            QStringLiteral("В общих случаях отёк век, отёк и гиперемия конъюнктивы, светобоязнь, "
                           "слезотечение, покраснение белка глаза характеризуют конъюктивит."),
            QStringLiteral("Неврит — воспалительное заболевание периферических нервов, при котором "
                           "наряду с болью выявляются симптомы так называемые выпадения, т. е. "
                           "утрата или снижение чувствительности, а также параличи и парезы."),
        };
    case 34:
        return {
            QStringLiteral("При лёгких формах это может быть слабость, быстрая утомляемость, общее "
                           "недомогание, а также снижение концентрации внимания."),
            QStringLiteral(
                "Люди с более выраженной анемией могут жаловаться на отдышку при незначительной "
                "или умеренной нагрузке, сердцебиения, головную боль, шум в ушах."),
            QStringLiteral(
                "Часто встречаемым диагностически важным симптомом анемии является бледность."),
        };
    case 60:
        return {
            QStringLiteral("Пониженное содержание сахара в крови (Гипогликемия) характеризует "
                           "возбуждение и повышенная агрессивность, беспокойство, тревога, страх,"),
            QStringLiteral("избыточная потливость, аритмии (тахикардия), тремор (мышечная дрожь), "
                           "мышечный гипертонус, мидриаз (расширение зрачка), бледность кожных "
                           "покровов, гипертензия (повышение артериального давления)."),
        };
    case 71:
        return {
            QStringLiteral("К признакам себореи можно отнести жирный блеск кожи, шелушение кожи, "
                           "кожный зуд, выпадение волос, обильная перхоть"),
        };
    case 81:
        return {
            QStringLiteral(
                "Основными симптомами стоматита являются: воспаление слизистой оболочки полости "
                "рта, появление на ней болезненных язв или пузырей, повышенное слюноотделение, "
                "боль во рту во время еды, незначительное повышение температуры тела и др."),
        };
    case 95:
        return {
            QStringLiteral("Боль в эпигастральной области является основным симптомом язвы."),
            QStringLiteral("При локализации язвы в желудке боли, как правило, возникают после еды, "
                           "при локализации язвы в двенадцатиперстной кишке, напротив, возникают "
                           "так называемые «голодные боли» при которых боль возникает натощак, а "
                           "принятие пищи приносит облегчение боли."),
            QStringLiteral("Другими симптомами язвенной болезни могут быть: кислая отрыжка или "
                           "изжога, похудание, рвота и тошнота после еды."),
        };
    default:
        return {};
    }
}

} // namespace Knowledge
