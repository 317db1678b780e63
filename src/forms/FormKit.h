#pragma once

// The small pieces every form of the program builds its controls with.
#include "common/Twips.h"

#include <QDialog>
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

// Places a form's controls in twips on one screen: a form keeps one as its `place` member.
class TwipsPlacer {
public:
    explicit TwipsPlacer(const Twips& twips) : twips_(twips) {}
    void operator()(QWidget* w, int left, int top, int width, int height) const {
        placeTwips(w, twips_, left, top, width, height);
    }

private:
    const Twips& twips_;
};

// The sans-serif face the forms were laid out for, at the given size, based on `w`'s font.
inline QFont formFont(const QWidget* w, double points, bool bold = false) {
    QFont f = w->font();
    f.setFamily(QStringLiteral("Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The set-up every fixed-size dialog of the program shares: object name and title, a title bar
// with only the close button, the forms' face at `points`, and the size given in twips.
inline void setUpFixedDialog(QDialog* d, const QString& name, const QString& title, const Twips& t,
                             int widthTwips, int heightTwips, bool modal = true, double points = 8) {
    d->setObjectName(name);
    d->setWindowTitle(title);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    d->setModal(modal);
    d->setFont(formFont(d, points));
    d->setFixedSize(t.toPxX(widthTwips), t.toPxY(heightTwips));
}

} // namespace orbelin
