#include "platform/ComCtrls.h"

#include <algorithm>
#include <string>

#include <QSpinBox>
#include <QStyle>
#include <QWidget>

#include "platform/Forms.h"

namespace {

// Two arrow buttons, one above the other: a spin box without its entry field.
class UpDownWidget : public QAbstractSpinBox {
public:
    std::function<void(int)> onStep;
    void stepBy(int steps) override
    {
        if (onStep)
            onStep(steps);
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace

TUpDown::TUpDown(TWinControl *AParent) : TControl(new UpDownWidget)
{
    auto *w = static_cast<UpDownWidget *>(Widget());
    w->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    w->setFocusPolicy(Qt::NoFocus);
    w->onStep = [this](int steps) { RunGuarded([this, steps] { Step(steps); }); };
    SetParent(AParent);
}

void TUpDown::SetMin(int v)
{
    min_ = v;
    if (max_ < min_)
        max_ = min_;
    SetPosition(position_);
}

void TUpDown::SetMax(int v)
{
    max_ = v;
    if (min_ > max_)
        min_ = max_;
    SetPosition(position_);
}

void TUpDown::SetPosition(int v)
{
    v = std::clamp(v, min_, max_);
    const bool changed = v != position_;
    position_ = v;
    if (associate_ && (changed || associate_->Text() != std::to_string(v)))
        associate_->SetText(std::to_string(v));
}

void TUpDown::SetAssociate(TEdit *e)
{
    associate_ = e;
    if (!e)
        return;
    SetBounds(e->Left() + e->Width(), e->Bottom(), Width() > 0 ? Width() : 16, e->Height());
    e->SetText(std::to_string(position_));
}

void TUpDown::Step(int delta)
{
    const int before = position_;
    SetPosition(position_ + delta);
    if (position_ != before)
        Click();
}
