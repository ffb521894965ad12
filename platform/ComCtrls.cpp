/*
 * Builds the up-down control on a Qt widget of two auto-repeating arrow buttons; a click on either
 * calls onStep with +1 or -1, which the constructor routes through RunGuarded into Step. Step
 * moves the position through SetPosition, which clamps it to Min..Max and mirrors it into the
 * associated edit, and reports Click only when the position actually moved. SetMin and SetMax keep
 * min <= max and then re-clamp the position.
 */
#include "platform/ComCtrls.h"

#include <algorithm>
#include <string>

#include <QToolButton>
#include <QWidget>

#include "platform/Forms.h"

namespace {

// Two arrow buttons, one above the other, that repeat while held.
class UpDownWidget : public QWidget {
public:
    std::function<void(int)> onStep;
    UpDownWidget()
    {
        for (int i = 0; i < 2; ++i) {
            auto *b = new QToolButton(this);
            b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
            QObject::connect(b, &QToolButton::clicked, this, [this, i] {
                if (onStep)
                    onStep(i == 0 ? 1 : -1);
            });
            buttons[i] = b;
        }
    }
    QToolButton *buttons[2];

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int half = height() / 2;
        buttons[0]->setGeometry(0, 0, width(), half);
        // The lower button takes the remainder, so an odd height such as 25 splits into 12 and 13
        // with no gap.
        buttons[1]->setGeometry(0, half, width(), height() - half);
    }
};

} // namespace

TUpDown::TUpDown(TWinControl *AParent) : TControl(new UpDownWidget)
{
    auto *w = static_cast<UpDownWidget *>(Widget());
    SetTabStop(false);
    w->onStep = [this](int steps) { RunGuarded([this, steps] { Step(steps); }); };
    SetBounds(0, 0, 16, 24);
    SetParent(AParent);
}

void TUpDown::SetMin(int v)
{
    min_ = v;
    // Raising Min above Max drags Max along; e.g. Min 150 with Max 100 makes both 150 and clamps
    // the position to 150.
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
    // The edit is also rewritten when the position is unchanged but the edit's text differs from
    // it, so the edit always ends up showing the clamped value.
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
