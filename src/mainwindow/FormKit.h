#pragma once

// The small pieces every form of the program builds its controls with.
#include "common/Twips.h"

#include <QFont>
#include <QString>
#include <QWidget>

namespace orbelin {

// Gives a new control its object name (tests and the forms' own code find controls by it).
template <class T> T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

// Places a control at a position and size given in twips, as the forms' tables give them.
inline void placeTwips(QWidget* w, const Twips& t, int left, int top, int width, int height) {
    w->setGeometry(t.toPxX(left), t.toPxY(top), t.toPxX(width), t.toPxY(height));
}

// The sans-serif face the forms were laid out for, at the given size, based on `w`'s font.
inline QFont formFont(const QWidget* w, double points, bool bold = false) {
    QFont f = w->font();
    f.setFamily(QStringLiteral("Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace orbelin
