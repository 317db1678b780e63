#pragma once

#include <QAbstractButton>
#include <QTest>

namespace orbelin::test {

// Clicks a check box or option button on its indicator, as a person does in a wide dialog where
// the middle of the button lies beyond its text.
inline void clickIndicator(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace orbelin::test
