/*
 * Replays answers queued by a test in place of the program's real dialogs. Each override first
 * appends the question to asked_, then takes the front of the queue for its kind, so answers are
 * used in the order they were queued. When that queue is empty, unexpected marks the test as
 * failed, and the override returns the cancel-like answer of its kind (Cancel or No, nullopt, or
 * false), so the program carries on along its cancel path. Only message questions also run the
 * one-shot action set by whileNextMessageUp before answering.
 */
#include "ScriptedPrompts.h"

#include <QTest>

namespace orbelin::test {

void ScriptedPrompts::unexpected(const QString& what) {
    // qFail records the failure without leaving the caller, so every override must still return an
    // answer after calling this.
    QTest::qFail(qPrintable(QStringLiteral("unexpected question: ") + what), __FILE__, __LINE__);
}

bool ScriptedPrompts::allAnswered() const {
    // Each of the five answer queues must be empty; the one-shot message action is not counted.
    return messages_.empty() && saves_.empty() && opens_.empty() && colors_.empty() && printers_.empty();
}

QMessageBox::StandardButton ScriptedPrompts::message(QWidget*, const MessageQuestion& question) {
    asked_.push_back({QStringLiteral("message"), question, {}});
    // std::exchange empties the slot before the action runs, so the action serves this one
    // question only, and a message it raises itself does not run it again.
    if (auto action = std::exchange(whileMessageUp_, {}))
        action();
    if (messages_.empty()) {
        unexpected(question.title + QStringLiteral(": ") + question.text);
        // A question that offers Cancel gets Cancel; any other gets No.
        return question.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No;
    }
    const auto answer = messages_.front();
    messages_.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::saveFileName(QWidget*, const FileQuestion& question) {
    asked_.push_back({QStringLiteral("save"), {}, question});
    if (saves_.empty()) {
        unexpected(QStringLiteral("save dialog ") + question.title);
        return std::nullopt;
    }
    const auto [chosen, path] = saves_.front();
    saves_.pop_front();
    // A queued nullopt is stored as chosen false with an empty path, and it comes back here as a
    // cancelled dialog.
    if (!chosen)
        return std::nullopt;
    return path;
}

std::optional<QString> ScriptedPrompts::openFileName(QWidget*, const FileQuestion& question) {
    asked_.push_back({QStringLiteral("open"), {}, question});
    if (opens_.empty()) {
        unexpected(QStringLiteral("open dialog ") + question.title);
        return std::nullopt;
    }
    const auto [chosen, path] = opens_.front();
    opens_.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

std::optional<QColor> ScriptedPrompts::color(QWidget*, const QString& title) {
    // A colour question has only a title, so it is recorded in the file slot with every other
    // field left empty.
    asked_.push_back({QStringLiteral("color"), {}, {title, {}, {}, false, {}, {}}});
    if (colors_.empty()) {
        unexpected(QStringLiteral("colour dialog"));
        return std::nullopt;
    }
    auto answer = colors_.front();
    colors_.pop_front();
    return answer;
}

bool ScriptedPrompts::printer(QWidget*, QPrinter& printer, QWidget* options) {
    asked_.push_back({QStringLiteral("printer"), {}, {}});
    if (printers_.empty()) {
        unexpected(QStringLiteral("printer dialog"));
        return false;
    }
    auto answer = std::move(printers_.front());
    printers_.pop_front();
    // The answer function sets up the caller's printer in place, and its bool result is the
    // dialog's accepted or cancelled result.
    return answer(printer, options);
}

} // namespace orbelin::test
