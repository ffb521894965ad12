// The event filter that turns a widget's events into a control's operations; for platform
// code only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class TControl;

class ControlEvents : public QObject {
public:
    enum Role { Plain, FormWindow, FormClient };
    ControlEvents(TControl *c, QWidget *watched, Role role);
    ~ControlEvents() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    TControl *control;

private:
    bool Consume(QEvent *e);
    bool MeantForThis() const;
    QPointer<QWidget> watched_;
    Role role_;
};
