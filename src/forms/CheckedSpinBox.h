#pragma once

#include <QSpinBox>

namespace orbelin {

// A spin box for a whole number with an allowed range that takes every number typed into it and
// leaves the checking to its form, which does it when the box is left or the form accepted. A
// plain spin box refuses a key that would take its text past the range at once: typing 640 into
// a box that ends at 320 gives 64, the 0 eaten without a word. The arrows and the arrow keys stay
// within the allowed range.
class CheckedSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit CheckedSpinBox(QWidget* parent = nullptr);

    void setAllowedRange(int minimum, int maximum);
    int allowedMinimum() const { return allowedMinimum_; }
    int allowedMaximum() const { return allowedMaximum_; }
    // Whether the number in the box lies within the allowed range.
    bool inAllowedRange() const;

signals:
    // The keyboard focus went from the box to another control of its window (Tab, a click); not
    // sent when the whole window loses the focus to another.
    void left();

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int allowedMinimum_ = 0;
    int allowedMaximum_ = 99;
};

} // namespace orbelin
