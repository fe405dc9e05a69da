#pragma once
// Paints what the tools lay over the text item: the find highlights, the text
// itself (its CJK characters stood upright in vertical text) and the spelling
// lines. An effect on the item rather than a paint of its own, so the editor's
// text item stays as it is.
#include <QGraphicsEffect>
#include <QPointer>

namespace appkit {

class TextViewTools;

class TextDecorationsEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit TextDecorationsEffect(TextViewTools* tools);

protected:
    void draw(QPainter* painter) override;

private:
    QPointer<TextViewTools> tools_;
};

} // namespace appkit
