// SPDX-License-Identifier: GPL-3.0-or-later
// A status element that tells assistive technology the outcome of a command without taking the
// keyboard focus.
#pragma once

#include <QWidget>

// Where Qt can announce a text (6.8 on) it does; before that the element is a notification that
// shows itself anew with the text as its name, which screen readers speak when it appears. It
// draws nothing and takes neither the focus nor the mouse. Once its page is hidden it hides too,
// so that the page shown again does not bring the last text back as news; a text announced while
// the page is hidden is said once the page shows.
class StatusAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit StatusAnnouncer(QWidget* parent);

    // An empty text says nothing.
    void announce(const QString& text);
    // The last text announced.
    QString lastAnnouncement() const { return accessibleName(); }

signals:
    void announced(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_waitingForPage = false;
};
