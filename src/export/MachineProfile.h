#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace orbelin {

// The machines G-code is written for.
enum class MachineKind { Servo, ZAxis, Laser, Custom };

// The profile's name as the export dialog shows it, and its short name on the command line
// ("servo", "z", "laser", "custom").
QString machineKindTitle(MachineKind kind);
QString machineKindName(MachineKind kind);
std::optional<MachineKind> machineKindFromName(const QString& name);

// The named parts of a G-code template, in the order they are listed.
enum class GcodePart { FileStart, LayerStart, PenUp, PenDown, MoveUp, MoveDown, LayerEnd, FileEnd };
inline constexpr int kGcodeParts = 8;
// "file start", "layer start", "pen up", "pen down", "move while up", "move while down", "layer end",
// "file end": the names a template's sections carry.
QString gcodePartName(GcodePart part);

// A machine's G-code as text to fill in: each part a few lines, with the fields {x}, {y}, {feed},
// {layer} and {colour}. A part that is absent is empty.
struct GcodeTemplate {
    std::array<QString, kGcodeParts> parts;
    QString& operator[](GcodePart p) { return parts[std::size_t(p)]; }
    const QString& operator[](GcodePart p) const { return parts[std::size_t(p)]; }
};

inline constexpr double kDefaultDrawFeed = 2400.0;   // mm/min: the plot's 40 mm/s
inline constexpr double kDefaultTravelFeed = 6000.0; // mm/min: 100 mm/s

// A machine's settings: its kind, the values its built-in commands are made of, and for Custom
// the template a person wrote. Feeds are in mm/min, heights in mm, dwells in seconds.
struct MachineProfile {
    MachineKind kind = MachineKind::Servo;
    double drawFeed = kDefaultDrawFeed;
    double travelFeed = kDefaultTravelFeed;
    int servoUp = 30;   // S of M3 with the pen lifted
    int servoDown = 90; // S of M3 with the pen on the paper
    double dwell = 0.15;
    double zUp = 5.0;
    double zDown = 0.0;
    double plungeFeed = 300.0;
    int laserPower = 1000; // S of M4, 0 to 100000
    int passes = 1;        // times the laser runs over each path
    GcodeTemplate custom;
};

inline constexpr int kMaxLaserPower = 100000;
inline constexpr int kMaxServoValue = 100000;
inline constexpr int kMaxLaserPasses = 100;

// The template the writer fills in for the profile: the built-in kinds' commands with the
// profile's values in place, or the custom template as written.
GcodeTemplate machineTemplate(const MachineProfile& profile);

// What is wrong with the profile, in a sentence for the person who set it up; empty when nothing
// is: a feed of 0 or less, a pen-up height not above the pen-down height, a custom template without
// one of the parts a drawing needs (pen up, pen down and both moves, each move with {x} and {y}),
// a field that is misspelt or has no meaning in its part, a brace left open.
QString profileError(const MachineProfile& profile);

// A profile as text, and back: the settings first ("draw feed = 2400"), then the template's parts,
// each under its name in brackets ("[pen down]"); "#" starts a comment line. A built-in kind needs
// only "profile = servo" (or z, laser) and the values that differ; parts make a custom profile.
// Reading fails with a sentence on an unknown setting or part, or a value that is not a number;
// what the values mean is profileError's to judge.
struct ProfileRead {
    std::optional<MachineProfile> profile;
    QString error;
};
ProfileRead readProfileText(const QString& text);
// The custom template's parts as text, each under its name in brackets.
QString templateText(const GcodeTemplate& parts);

// A template's part split into literal text and fields, ready to be filled in quickly.
class FilledPart {
public:
    enum class Field { None, X, Y, Feed, Layer, Colour };
    FilledPart() = default;
    explicit FilledPart(const QString& text);
    bool isEmpty() const { return pieces_.empty(); }
    struct Values {
        QByteArray x, y, feed, layer, colour;
    };
    // Appends the part, fields filled in, each of its lines ended with a line feed.
    void appendTo(QByteArray& out, const Values& values) const;

private:
    struct Piece {
        QByteArray text;
        Field field = Field::None;
    };
    std::vector<Piece> pieces_;
};

} // namespace orbelin
