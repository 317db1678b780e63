/*
 * A spin box whose own range is wide open, 0 to 999,999,999, so no typed digit is ever refused. A
 * narrower allowed range is kept beside it for the form to check. Stepping by the arrows or the
 * arrow keys is clamped to that allowed range. Leaving the box by Tab, click or shortcut is
 * reported, so the form can check the number then.
 */
#include "forms/CheckedSpinBox.h"

#include <QFocusEvent>

#include <algorithm>

namespace orbelin {

namespace {

// What the box takes while typing: any whole number of up to nine digits.
constexpr int kTypedMaximum = 999'999'999;

} // namespace

CheckedSpinBox::CheckedSpinBox(QWidget* parent) : QSpinBox(parent) {
    // The widget's real range is the typing range; the allowed range is enforced only by stepping
    // and by setAllowedRange().
    setRange(0, kTypedMaximum);
    setAllowedRange(allowedMinimum_, allowedMaximum_);
}

void CheckedSpinBox::setAllowedRange(int minimum, int maximum) {
    // A negative minimum becomes 0, and a maximum below the minimum is raised to it:
    // setAllowedRange(10, 5) gives 10 to 10.
    allowedMinimum_ = std::max(minimum, 0);
    allowedMaximum_ = std::clamp(maximum, allowedMinimum_, kTypedMaximum);
    if (!inAllowedRange())
        setValue(std::clamp(value(), allowedMinimum_, allowedMaximum_));
}

bool CheckedSpinBox::inAllowedRange() const {
    return value() >= allowedMinimum_ && value() <= allowedMaximum_;
}

void CheckedSpinBox::stepBy(int steps) {
    // Computed in 64 bits so a step taken from near 999,999,999 cannot overflow int before it is
    // clamped; selecting all afterwards lets the next digit typed replace the number.
    const qint64 stepped = qint64(value()) + qint64(steps) * singleStep();
    setValue(int(std::clamp<qint64>(stepped, allowedMinimum_, allowedMaximum_)));
    selectAll();
}

QAbstractSpinBox::StepEnabled CheckedSpinBox::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (isReadOnly())
        return enabled;
    if (value() < allowedMaximum_)
        enabled |= StepUpEnabled;
    if (value() > allowedMinimum_)
        enabled |= StepDownEnabled;
    return enabled;
}

void CheckedSpinBox::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    // Other reasons, such as the whole window losing activation or a pop-up opening, do not count
    // as leaving the box.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        emit left();
        break;
    default:
        break;
    }
}

} // namespace orbelin
