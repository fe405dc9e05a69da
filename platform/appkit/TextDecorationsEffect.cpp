#include "platform/appkit/TextDecorationsEffect.h"

#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include "platform/appkit/EditorView.h"
#include "platform/appkit/SpellingLayer.h"
#include "platform/appkit/TextFinder.h"
#include "platform/appkit/TextGeometry.h"
#include "platform/appkit/TextViewTools.h"
#include "platform/appkit/VerticalLayout.h"
#include "platform/richtext/QtFormats.h"

namespace appkit {

TextDecorationsEffect::TextDecorationsEffect(TextViewTools* tools) : tools_(tools) {}

void TextDecorationsEffect::draw(QPainter* painter) {
    TextViewTools* tools = tools_.data();
    NSTextView* view = tools ? tools->view() : nullptr;
    EditorView* e = view ? view->editor() : nullptr;
    if (!e) {
        drawSource(painter);
        return;
    }
    QGraphicsTextItem* item = e->item();
    // What is repainted of the item: the effect is not told the exposed part.
    const QRectF visible = e->exposedText();
    const QTextCursor c = item->textCursor();
    // Measured first: the text's drawing then finds the lines with misspellings shaped.
    const auto squiggles = tools->spelling().squiggles(visible, c.hasSelection() || !item->hasFocus() ? -1 : c.position());
    tools->finder().paint(*painter, visible);
    // The text, then what Qt draws short of (second underlines and strikes, strike colours,
    // paragraph borders): in vertical text clipped like the text, so that upright characters,
    // which draw their own lines, get none from here.
    auto paintText = [&] {
        drawSource(painter);
        for (auto* draw : {&rt::DrawBlockFrame, &rt::DrawBlockDecorations})
            TextGeometry::forVisibleBlocks(item->document(), visible, [&](const QTextBlock& b) {
                draw(*painter, b, TextGeometry::blockOrigin(b));
            });
    };
    if (tools->isVertical_) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = visible;
        tools->vertical_->paint(*painter, option, e->viewport(), paintText);
    } else {
        paintText();
    }
    SpellingLayer::draw(*painter, squiggles);
}

} // namespace appkit
