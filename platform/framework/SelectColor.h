#pragma once
// The colour picker: starts from c, shows the prompt as its title; true and c set to
// the colour chosen, false (c unchanged) when cancelled.
#include <functional>
#include <optional>
#include <string>

#include "platform/framework/Color.h"

namespace fw {

bool SelectColor(Color& c, const std::string& prompt);

// Tests answer instead of the user: the colour chosen, or nullopt to cancel; nullptr restores the picker.
void SetSelectColorAnswererForTesting(std::function<std::optional<Color>(Color initial, const std::string& prompt)> answerer);

} // namespace fw
