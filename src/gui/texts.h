// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the window shows and the settings it uses.
#pragma once

#include "questionnaire/questionnaire.h"
#include "report/report.h"
#include "resultsfile/otherencodings.h"
#include "resultsfile/resultsfile.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace Texts {

inline const QString AppTitle = QStringLiteral("Велунар");
inline const QString IntroText = QStringLiteral(
    "Данный тест предназначен для выявления авитаминоза и недостающего для Вашего организма "
    "питания с помощью симптоматического анализа.");
inline const QString SymptomsCaption = QStringLiteral("Симптомы:");
inline const QString ReferenceCaption = QStringLiteral("Справка");
// The result shows the same headings as the file it is saved as.
inline const QString& DetectedCaption = ResultsFile::VitaminHeading;
inline const QString& SourcesCaption = ResultsFile::FoodHeading;
inline const QString HintText = QStringLiteral(
    "Для справки выделите элемент списка двойным щелчком. Только для элементов помеченных знаком "
    "\"*\".");
inline const QString& NothingDetectedMessage = QuestionnaireTexts::NothingDetected;
inline const QString LoadFailedMessage = QStringLiteral("Ошибка при загрузке данных!");
inline const QString AlreadyMarkedMessage =
    QStringLiteral("Сегодня уже был отмечен данный элемент!");
inline const QString SaveQuestionPrefix = QStringLiteral("Сохранить изменения в ");
inline const QString SaveCaption = QStringLiteral("Сохранить");
inline const QString SavedCaption = QStringLiteral("Изменения внесены");
inline const QString CompareCaption = QStringLiteral("Сравнить");
inline const QString CompareOkCaption = QStringLiteral("ok");

inline const QStringList SaveDialogFilters = {
    QStringLiteral("doc (*.doc)"), QStringLiteral("txt (*.txt)"), QStringLiteral("odt (*.odt)"),
    QStringLiteral("Все файлы (*)")};
inline const QStringList OpenDialogFilters = {
    QStringLiteral("txt (*.txt)"), QStringLiteral("doc (*.doc)"), QStringLiteral("odt (*.odt)"),
    QStringLiteral("Все файлы (*)")};
inline const QStringList ReportDialogFilters = {QStringLiteral("PDF (*.pdf)"),
                                                QStringLiteral("Все файлы (*)")};
inline const QString SaveReportCommand = QStringLiteral("Сохранить отчёт (PDF)…");
inline const QString HistoryCommand = QStringLiteral("История…");
inline const QString OpenDayCaption = QStringLiteral("Открыть журнал на этот день");
inline QString historyTitle(const QString& fileName) {
    return QStringLiteral("История — ") + fileName;
}
inline QString openDayQuestion(const QString& day) {
    return QStringLiteral("Открыть журнал таким, каким он был в конце дня %1? Он откроется "
                          "несохранённым; «Сохранить» заменит им всё, что отмечено после этого "
                          "дня, а нынешний журнал останется копией сегодняшнего дня.")
        .arg(day);
}
inline const QString SaveDialogInitialName = QStringLiteral("Тест Велунар");

// The diet page's column captions, which the journal's report repeats.
inline const QString& FoodColumnCaption = Report::FoodColumn;
inline const QString& CountColumnCaption = Report::CountColumn;
inline const QString& LastDateColumnCaption = Report::LastDateColumn;
inline const QString& VitaminColumnCaption = Report::VitaminColumn;
inline const QString& StatusColumnCaption = Report::StatusColumn;

inline const QString JournalSettingName = QStringLiteral("путь");

// Our own words for failures the system leaves unexplained.
inline const QString IsFolderReason = QStringLiteral("Это папка, а не файл.");
inline const QString TooLargeReason = QStringLiteral("Файл слишком велик для файла результатов.");
inline const QString CannotOpenReason = QStringLiteral("Файл не удалось открыть.");
inline const QString CannotReadReason = QStringLiteral("Файл не удалось прочитать.");
inline const QString CannotCreateReason = QStringLiteral("Файл не удалось создать.");
inline const QString CannotWriteReason = QStringLiteral("Файл не удалось записать полностью.");
inline const QString SettingNotTextReason =
    QStringLiteral("Значение «путь» в настройках программы не является текстом.");
inline const QString NoFoodSectionReason = QStringLiteral("В журнале нет раздела «Источники:».");
inline const QString NotEventsReason =
    QStringLiteral("Файл отметок рядом с журналом не читается как файл отметок Велунара.");
inline const QString NotRegularFileReason =
    QStringLiteral("Это не обычный файл: устройство, канал или сокет не читаются и не заменяются.");
inline const QString ReadOnlyDiskReason = QStringLiteral("Диск доступен только для чтения.");
inline const QString HeldByOtherProgramReason =
    QStringLiteral("Файл открыт в другой программе. Закройте его там и сохраните снова.");
inline const QString ReadOnlyAttributeReason =
    QStringLiteral("У файла атрибут «только для чтения». Снимите его в свойствах файла.");
inline const QString PlantedLinkReason =
    QStringLiteral("Это ссылка другого пользователя в общей папке: по ней файл не записывается.");
// The temporary file beside the target could not be made: the folder, not the file, is the cause.
inline QString folderRefusesFilesReason(const QString& folder, const QString& reason) {
    return QStringLiteral("В папке %1 нельзя создавать файлы: %2").arg(folder, reason);
}
// A file shared with others is written in place only after its old bytes are kept.
inline QString keptCopyFailedReason(const QString& reason) {
    return QStringLiteral("Не удалось сохранить копию файла перед записью: %1").arg(reason);
}

inline const QString SaveElsewhereQuestion = QStringLiteral("Сохранить отметки в другой файл?");
inline const QString JournalMergedMessage =
    QStringLiteral("Файл журнала был изменён другой программой после загрузки. Ваши отметки "
                   "добавлены к тому, что в нём записано теперь, и сохранены.");

// A path as a message shows it: on one line, and shortened in the middle when it is longer than a
// line, so that no box grows past the screen whatever a path holds.
inline QString shownPath(const QString& path) {
    constexpr qsizetype MaxShown = 120;
    QString shown = path;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QChar::ReplacementCharacter;
    }
    if (shown.size() <= MaxShown)
        return shown;
    qsizetype head = MaxShown / 2;
    qsizetype tail = shown.size() - MaxShown / 2;
    // A character of two halves is never cut in two.
    if (shown.at(head - 1).isHighSurrogate())
        --head;
    if (shown.at(tail).isLowSurrogate())
        ++tail;
    return shown.left(head) + QChar(0x2026) + shown.mid(tail);
}

// "Не удалось ..." with the path and the reason on lines of their own.
inline QString readFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл\n%1\n\n%2").arg(shownPath(path), reason);
}
inline QString writeFailedMessage(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить файл\n%1\n\n%2").arg(shownPath(path), reason);
}
// A new test's result saved where a journal is: the journal's marks would go with it.
inline QString resultOverOpenJournalQuestion(const QString& path) {
    return QStringLiteral("Файл\n%1\n— это открытый сейчас журнал. Заменить его результатом "
                          "теста? Его отметки будут потеряны.")
        .arg(shownPath(path));
}
inline QString resultOverMarkedJournalQuestion(const QString& path) {
    return QStringLiteral("Файл\n%1\n— это журнал с отметками. Заменить его результатом теста? "
                          "Его отметки будут потеряны.")
        .arg(shownPath(path));
}
// The journal of the last run lies on a drive or in a folder that is not there now.
inline QString rememberedUnreachableMessage(const QString& path) {
    return QStringLiteral("Журнал\n%1\nсейчас недоступен: нет диска или папки, где он сохранён. "
                          "Откройте его снова, когда они появятся.")
        .arg(shownPath(path));
}
// A journal another program saved again in a Unicode encoding, as Notepad does.
inline QString otherEncodingNotice(const QString& fileName, ResultsFile::OtherEncoding encoding) {
    const QString name = encoding == ResultsFile::OtherEncoding::Utf8 ||
                                 encoding == ResultsFile::OtherEncoding::Utf8WithMark
                             ? QStringLiteral("UTF-8")
                             : QStringLiteral("UTF-16");
    return QStringLiteral("Журнал «%1» был сохранён другой программой в кодировке %2. Он прочитан; "
                          "при следующем сохранении он будет записан в кодировке Windows-1251, "
                          "как его пишет Велунар.")
        .arg(fileName, name);
}
inline QString notAJournalAnymoreMessage(const QString& path) {
    return QStringLiteral("Файл\n%1\nбыл изменён другой программой и больше не читается как "
                          "журнал. Он оставлен как есть, ваши отметки в него не записаны.")
        .arg(shownPath(path));
}
// Marks on foods that another program renamed or removed: they have no row to go to.
inline QString unplacedMarksMessage(const QString& path, const QStringList& foods) {
    QStringList named;
    for (const QString& food : foods)
        named.append(u'«' + food + u'»');
    return QStringLiteral("В файле\n%1\nбольше нет продуктов: %2. Их переименовала или удалила "
                          "другая программа. Файл оставлен как есть, ваши отметки в него не "
                          "записаны.")
        .arg(path, named.join(QStringLiteral(", ")));
}
// Records of unsaved marks this version cannot read, moved where the user can find them.
inline QString keptAsideMessage(const QStringList& paths) {
    return QStringLiteral("Несохранённые отметки прошлого запуска не удалось прочитать. Они не "
                          "удалены, а отложены в файл:\n%1")
        .arg(paths.join(u'\n'));
}
// A failure of a save with the way out: the marks written to another file.
inline QString withSaveElsewhere(const QString& failure) {
    return failure + QStringLiteral("\n\n") + SaveElsewhereQuestion;
}
inline QString recoveryQuestion(const QString& madeAt, const QString& path) {
    return QStringLiteral("Найдены несохранённые отметки от %1 для %2. Восстановить?")
        .arg(madeAt, shownPath(path));
}
// "velunar --report JOURNAL OUTPUT.pdf": what goes wrong, on one line each for the terminal.
inline const QString ReportUsage =
    QStringLiteral("Использование: velunar --report ЖУРНАЛ ОТЧЁТ.pdf");
inline QString reportReadFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, reason);
}
inline QString reportNotAJournal(const QString& path) {
    return QStringLiteral("Файл %1 не читается как журнал: %2").arg(path, LoadFailedMessage);
}
inline QString reportOverJournal(const QString& path) {
    return QStringLiteral("Отчёт не записан: %1 — это сам журнал.").arg(path);
}
inline QString reportWriteFailed(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить отчёт %1: %2").arg(path, reason);
}

inline QString settingFailedMessage(const QString& reason) {
    return QStringLiteral("Не удалось прочитать запомненный журнал.\n\n%1").arg(reason);
}

// What the diet page tells a screen reader once a command is done, without moving the focus.
// A food row after "Отметить" or "-1": its name, its count and, when there is one, its date.
inline QString intakeAnnouncement(const FoodEntry& food) {
    const QString count = QString::number(food.count);
    if (food.date.isEmpty())
        return QStringLiteral("%1: принято %2").arg(food.name, count);
    return QStringLiteral("%1: принято %2, %3").arg(food.name, count, food.date);
}
inline QString savedAnnouncement(const QString& fileName) {
    return QStringLiteral("Изменения внесены: %1").arg(fileName);
}
inline const QString SortedAnnouncement = QStringLiteral("Продукты отсортированы по числу приёмов");
// The vitamins a comparison added, those of the other file that this journal lacks.
inline QString comparisonAnnouncement(const QStringList& added) {
    if (added.isEmpty())
        return QStringLiteral("Сравнение: других витаминов в файле нет");
    return QStringLiteral("Сравнение, нет в этом журнале: %1")
        .arg(added.join(QStringLiteral(", ")));
}
inline const QString NoComparisonAnnouncement =
    QStringLiteral("Сравнение: в файле нет раздела «Выявлен авитаминоз:»");
inline const QString ComparisonEndedAnnouncement = QStringLiteral("Сравнение снято");

// The accessible description of a food row: whether it supplies the chosen vitamin, then its
// tooltip.
inline const QString HighlightedSourceDescription = QStringLiteral("Источник выбранного витамина.");
inline QString foodDescription(bool highlighted, const QString& explanation) {
    if (!highlighted)
        return explanation;
    return explanation.isEmpty() ? HighlightedSourceDescription
                                 : HighlightedSourceDescription + u'\n' + explanation;
}

// What the test page tells a screen reader once a command is done.
inline const QString TestStartedAnnouncement =
    QStringLiteral("Начат новый тест: отметьте симптомы в списке");
inline QString testSavedAnnouncement(const QString& fileName) {
    return QStringLiteral("Результат сохранён: %1").arg(fileName);
}
// The result as one sentence: the vitamins after their heading, then the foods.
inline QString testResultAnnouncement(const QStringList& vitamins, const QStringList& foods) {
    return QStringLiteral("%1 %2. Продукты: %3.")
        .arg(ResultsFile::VitaminHeading, vitamins.join(QStringLiteral(", ")),
             foods.join(QStringLiteral(", ")));
}
inline QString symptomNoteAnnouncement(const QStringList& lines) {
    return QStringLiteral("%1: %2").arg(ReferenceCaption, lines.join(u' '));
}
// A journal loaded: its file name and the day of the diet.
inline QString loadedAnnouncement(const QString& fileName, const QString& dayLabel) {
    if (dayLabel.isEmpty())
        return fileName;
    return QStringLiteral("%1, %2").arg(fileName, dayLabel);
}
// A vitamin whose status a mark changed, added to what the mark announces.
inline QString vitaminStatusAnnouncement(const QString& vitamin, const QString& status) {
    return QStringLiteral("%1: %2").arg(vitamin, status);
}
inline QString withStatusChanges(const QString& outcome, const QStringList& changes) {
    if (changes.isEmpty())
        return outcome;
    return QStringLiteral("%1. %2").arg(outcome, changes.join(QStringLiteral(". ")));
}

// Journals kept on two computers through a sync folder, and the copies of every day.
inline QString ownCopyMergedMessage(const QDateTime& savedAt) {
    return QStringLiteral("Синхронизация сохранила ваши отметки от %1 отдельной копией; они "
                          "добавлены в журнал, копия удалена.")
        .arg(savedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}
inline QString foreignCopyQuestion(const QString& path, const QDate& madeOn) {
    return QStringLiteral("Программа синхронизации оставила копию журнала от %1, сделанную на "
                          "другом компьютере:\n%2\n\nДобавить её отметки в журнал? Для каждого "
                          "продукта будет взято большее число приёмов и более поздняя дата, "
                          "поэтому число приёмов может оказаться меньше настоящего. Копия будет "
                          "удалена.")
        .arg(madeOn.toString(QStringLiteral("dd.MM.yyyy")), shownPath(path));
}
inline QString withDailyCopy(const QString& failure, const QDate& day) {
    return failure + QStringLiteral("\n\nОткрыть копию от %1?")
                         .arg(day.toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace Texts
