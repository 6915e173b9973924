// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told about the program's own widgets, and the events it is sent.
#include "accessibility/accessibility.h"

#include "accessibility/linkaccessible.h"
#include "accessibility/menubaraccessible.h"
#include "accessibility/symptomaccessible.h"
#include "widgets/linklabel.h"
#include "widgets/symptomlist.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char RoleProperty[] = "velunarAccessibleRole";

std::function<void(QAccessibleEvent*)>& eventObserver() {
    static std::function<void(QAccessibleEvent*)> observer;
    return observer;
}

// Qt walks a widget's classes from the most derived one, so this factory sees each widget first.
QAccessibleInterface* createInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("SymptomList"))
        return new SymptomListAccessible(static_cast<SymptomList*>(widget));
    if (className == QLatin1String("LinkLabel"))
        return new LinkAccessible(static_cast<LinkLabel*>(widget));
    if (className == QLatin1String("QMenuBar"))
        return new MenuBarAccessible(static_cast<QMenuBar*>(widget));
    const QVariant role = widget->property(RoleProperty);
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    return nullptr;
}

} // namespace

namespace Accessibility {

void install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(createInterface);
}

void setRole(QWidget* widget, QAccessible::Role role) {
    widget->setProperty(RoleProperty, static_cast<int>(role));
    // Giving a widget a name or a title announces it, which makes its interface before the role
    // is known: that one goes, and the next query makes it with the role.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void enterAtCurrentRow(QAbstractItemView* view, Qt::FocusReason reason) {
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return;
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount(view->rootIndex()) == 0)
        return;
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    const int row = selected.isEmpty() ? 0 : selected.constFirst().row();
    view->selectionModel()->setCurrentIndex(model->index(row, 0, view->rootIndex()),
                                            QItemSelectionModel::NoUpdate);
    tellCurrentItem(view);
}

void tellCurrentItem(QAbstractItemView* view) {
    // Nobody to tell: the view's interfaces are not made, which Qt would then not keep up with
    // the model's changes.
    if (!QAccessible::isActive() && !eventObserver())
        return;
    // Qt tells of the view's own focus once the focus-in handlers are done: the item comes after.
    const QPointer<QAbstractItemView> entered(view);
    QTimer::singleShot(0, view, [entered] {
        if (!entered || !entered->hasFocus())
            return;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(entered.data());
        QAccessibleInterface* current = list ? list->focusChild() : nullptr;
        if (!current)
            return;
        QAccessibleEvent event(entered.data(), QAccessible::Focus);
        event.setChild(list->indexOfChild(current));
        sendEvent(&event);
    });
}

void sendEvent(QAccessibleEvent* event) {
    if (eventObserver())
        eventObserver()(event);
    QAccessible::updateAccessibility(event);
}

void setEventObserver(std::function<void(QAccessibleEvent*)> observer) {
    eventObserver() = std::move(observer);
}

} // namespace Accessibility
