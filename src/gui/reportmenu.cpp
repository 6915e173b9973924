// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of a report's source: the area's own commands and "Сохранить отчёт (PDF)…".
#include "reportmenu.h"

#include "texts.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

namespace ReportMenu {

void offerOn(QAbstractScrollArea* area, std::function<bool()> available, std::function<void()> save,
             const QList<QAction*>& beside) {
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        area, &QWidget::customContextMenuRequested, area,
        [area, available = std::move(available), save = std::move(save), beside](const QPoint& at) {
            auto* text = qobject_cast<QPlainTextEdit*>(area);
            QMenu* menu = text ? text->createStandardContextMenu() : new QMenu(area);
            menu->setParent(area, menu->windowFlags());
            menu->setAttribute(Qt::WA_DeleteOnClose);
            if (!menu->isEmpty())
                menu->addSeparator();
            QAction* command = menu->addAction(Texts::SaveReportCommand);
            command->setObjectName(QStringLiteral("saveReport"));
            command->setEnabled(available());
            // The dialog opens once the menu has closed, not inside its handling of the click.
            QObject::connect(command, &QAction::triggered, area,
                             [area, save] { QTimer::singleShot(0, area, save); });
            menu->addActions(beside);
            menu->popup(area->viewport()->mapToGlobal(at));
        });
}

} // namespace ReportMenu
