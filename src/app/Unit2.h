// The About window: a picture, a credit line, the link to the program's web page and "ok".
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class WebOpener;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(WebOpener& web, QWidget* owner);

    // Shows the window in front; centred over the owner the first time, where it was later.
    void showOver(QWidget* owner);

    void Button1Click();
    void St4Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WebOpener& m_web;
    bool m_placed = false;
    QLabel* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* St1 = nullptr;
    QLabel* St4 = nullptr;
};
