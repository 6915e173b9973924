// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told about the program's own widgets: roles the toolkit cannot
// guess, the symptom list with its items, the web link, and the events the program sends.
#pragma once

#include <QAccessible>

#include <functional>

class QAbstractItemView;
class QWidget;

namespace Accessibility {

// Installs the program's accessible interfaces; call once before the first window is shown.
// Later calls do nothing.
void install();

// The role assistive technology gets for a plain widget, in place of the one its class implies
// (a page is a pane, not a frame).
void setRole(QWidget* widget, QAccessible::Role role);

// A list entered by Tab or Shift+Tab: its current row becomes the selected one (the first while
// none is), and assistive technology hears that row named after the list. Qt makes the first row
// current unannounced, so the first Down would go on to the second. Call once the view has taken
// the focus (after its focusInEvent).
void enterAtCurrentRow(QAbstractItemView* view, Qt::FocusReason reason);

// Assistive technology hears the view's current item named after the view, once the view has
// taken the focus. Qt tells of an item only as it becomes current in a view that has the focus: a
// view that takes the focus with its item already current (a table opened at today's cell) would
// be heard as a bare table.
void tellCurrentItem(QAbstractItemView* view);

// Tells assistive technology about a change, and the observer below.
void sendEvent(QAccessibleEvent* event);
// Sees every event the program sends itself, also where no screen reader listens (Qt passes
// events on only while one does, and never on the offscreen platform): for tests and tools.
void setEventObserver(std::function<void(QAccessibleEvent*)> observer);

} // namespace Accessibility
