#pragma once
// The spacing panel: line height (a multiple of single spacing) and the space
// before and after each paragraph of the selection, in points.

#include "platform/appkit/ToolPanel.h"

class QDoubleSpinBox;

namespace appkit {

class SpacingPanel : public ToolPanel {
    Q_OBJECT
public:
    struct Answer {
        double lineHeight = 1.0;   // times single spacing
        double before = 0;         // points
        double after = 0;
    };
    static SpacingPanel& Shared();

    void orderFront(NSTextView& view);
    Answer fields() const;
    void setFields(const Answer& a);
    bool applyFields() override;
    static bool Apply(NSTextView& view, const Answer& a);
    // Paragraph spacing in the document's units (pixels at 96 per inch) for points.
    static double PointsToUnits(double points) { return points * 96.0 / 72.0; }

private:
    SpacingPanel();
    QDoubleSpinBox* line_ = nullptr;
    QDoubleSpinBox* before_ = nullptr;
    QDoubleSpinBox* after_ = nullptr;
};

} // namespace appkit
