// SPDX-License-Identifier: GPL-3.0-or-later
// The context-menu command that saves a report, on the boxes and lists a report is made from.
#pragma once

#include <QList>

#include <functional>

class QAbstractScrollArea;
class QAction;

namespace ReportMenu {

// The area's context menu gains "Сохранить отчёт (PDF)…" after the commands it has of its own,
// and the commands beside it after that; the command is greyed out while available() says there
// is nothing to report.
void offerOn(QAbstractScrollArea* area, std::function<bool()> available, std::function<void()> save,
             const QList<QAction*>& beside = {});

} // namespace ReportMenu
