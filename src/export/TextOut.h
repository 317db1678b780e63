#pragma once

#include "common/AtomicFile.h"

#include <QByteArray>

namespace orbelin {

// Collects text and hands it to the sink in pieces of a few tens of kilobytes; after the sink
// refuses a piece, the rest is dropped and ok() says so.
class TextOut {
public:
    explicit TextOut(const ByteSink& sink) : sink_(sink) { buffer_.reserve(kPiece + 256); }

    TextOut& operator<<(const char* text) { return append(text, qsizetype(qstrlen(text))); }
    TextOut& operator<<(const QByteArray& text) { return append(text.constData(), text.size()); }
    TextOut& operator<<(int value) { return *this << QByteArray::number(value); }
    TextOut& operator<<(qint64 value) { return *this << QByteArray::number(value); }
    TextOut& operator<<(char c) { return append(&c, 1); }
    TextOut& append(const char* bytes, qsizetype length) {
        buffer_.append(bytes, length);
        if (buffer_.size() >= kPiece)
            flush();
        return *this;
    }
    bool flush() {
        if (ok_ && !buffer_.isEmpty())
            ok_ = sink_(buffer_.constData(), buffer_.size());
        buffer_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    static constexpr qsizetype kPiece = 64 * 1024;
    const ByteSink& sink_;
    QByteArray buffer_;
    bool ok_ = true;
};

} // namespace orbelin
