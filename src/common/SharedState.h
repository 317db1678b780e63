#pragma once

#include "common/Colour.h"

#include <QString>
#include <QtGlobal>

namespace orbelin {

// What the colour window's Ok applies its colour to; the values are those of the program's state.
enum class ColorTarget : qint32 { Pen = 1, Start = 2, End = 3, Background = 4 };

// The answers given to the slide overwrite question during one drawing.
struct OverwriteReplies {
    bool Yes = false;
    bool YesToAll = false;
    bool No = false;
    bool NoToAll = false;
};

// The state every window of the program shares; one instance lives for the whole run and each
// window is given it by reference. The values here are those a run starts with; the main window's
// load handler sets them again (SlideFolder needs the application folder).
struct SharedState {
    bool Exiting = false;
    double CenterX = 0.0;
    double CenterY = 0.0;
    quint8 SpiralType = 1;     // a SpiralType value: 1 simple, 2 gradient
    QString RedoRecord;        // the record the last Undo took off the list
    quint8 GradientPasses = 0; // passes of the run under way
    QString DocumentName;
    QString SlideFolder;
    bool StopRequested = false;
    bool SlidesOn = false;
    ColorValue PenColor = kBlack;
    orbelin::ColorTarget ColorTarget = orbelin::ColorTarget::Pen;
    ColorValue StartColor = kBlack;
    ColorValue EndColor = kWhite;
    bool Cleared = false;
    bool SettingCenter = false;
    bool Drawn = false;
    bool Saved = false;
    bool HasFile = false;
    bool PhotoMode = false;
    bool ScrollableX = false;
    bool ScrollableY = false;
    qint16 ExampleIndex = 1;
    qint32 ScalePercent = 100;
    quint8 SlideCount = 10;
    qint32 SegmentCount = 0;
    OverwriteReplies OverwriteReply;
};

} // namespace orbelin
