#pragma once

#include "common/SharedState.h"
#include "forms/Services.h"

#include <QObject>

#include <functional>

class QListWidget;
class QWidget;

namespace orbelin {

class PictureBox;

// Add example: the drawing on a 320 x 240 canvas, with the records of its spirals, added to the
// examples library beside the program, then the example browser shown afresh on it. A photo, a
// canvas of another size or a canvas with nothing drawn is turned down with a question or a
// warning; a write that fails is told with the system's reason and leaves the library as it was.
class ExampleAdder : public QObject {
    Q_OBJECT
public:
    // Everything adding touches.
    struct Parts {
        SharedState& state;
        Services& services;
        const PictureBox& canvas;
        // The records of the spirals drawn on the canvas.
        const QListWidget& records;
        // The owner of the questions.
        QWidget& window;
        // Offers a new image (the New command), when the user wants one for the example.
        std::function<void()> newImage;
        // Shows the example browser afresh, reading the examples file again.
        std::function<void()> showBrowser;
    };

    explicit ExampleAdder(Parts parts, QObject* parent = nullptr);

    void add();

private:
    Parts p_;
};

} // namespace orbelin
