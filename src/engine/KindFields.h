#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace orbelin {

// Reads the named fields of a type 3 record into a drawing's parameters. Strictly, a field that is
// missing, not a whole number or out of its range fails with a message naming it ("wheel 200 is
// outside 8-150"); leniently, such a field keeps the value it has, clamped into its range, and
// nothing fails. Every reader returns false only on a strict failure.
class KindFields {
public:
    KindFields(const QHash<QString, QString>& fields, bool strict, QString& error)
        : fields_(fields), strict_(strict), error_(error) {}

    bool has(const QString& name) const { return fields_.contains(name); }
    // A whole number within minimum..maximum.
    bool number(const QString& name, int minimum, int maximum, int& value);
    // The same, but a field that is missing keeps its value even in a strict reading.
    bool optionalNumber(const QString& name, int minimum, int maximum, int& value);
    // "inside" or "outside".
    bool face(const QString& name, bool& outside);
    // One of the words; `index` is its place among them.
    bool word(const QString& name, const QStringList& words, int& index);
    // A failure of the reading as a whole (a curve the kind cannot draw): strictly an error.
    bool fail(const QString& message);

    bool strict() const { return strict_; }

private:
    bool missing(const QString& name);

    const QHash<QString, QString>& fields_;
    bool strict_;
    QString& error_;
};

} // namespace orbelin
