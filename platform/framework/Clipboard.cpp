/*
 * Reads and writes the system clipboard's text through Qt, fetching the clipboard anew on each
 * call and keeping no copy.
 */
#include "platform/framework/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace fw {

namespace {

// Without an application object there is no clipboard: queries then answer false or empty text,
// and SetText does nothing.
QClipboard* board() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

} // namespace

bool Clipboard::TextAvailable() const {
    QClipboard* cb = board();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasText();
}

std::string Clipboard::Text() const {
    QClipboard* cb = board();
    return cb ? cb->text().toStdString() : std::string();
}

void Clipboard::SetText(const std::string& text) {
    if (QClipboard* cb = board()) cb->setText(QString::fromStdString(text));
}

bool Clipboard::IsSecret() const {
    QClipboard* cb = board();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    // Trimming lets a value with a trailing line break still match.
    return data && data->data(QStringLiteral("x-kde-passwordManagerHint")).trimmed() == "secret";
}

} // namespace fw
