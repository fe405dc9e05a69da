#pragma once
// While a SilenceEvents object lives, programmatic changes of controls (rows,
// values, texts, selections, pages) raise no change or action handlers. A dialog
// that shows the current settings when it opens uses one, so that opening it
// changes no setting.
namespace fw {

class SilenceEvents {
public:
    SilenceEvents();
    ~SilenceEvents();
    SilenceEvents(const SilenceEvents&) = delete;
    SilenceEvents& operator=(const SilenceEvents&) = delete;

    static bool Active();
};

} // namespace fw
