#pragma once
// The colour picker: starts from c, shows the prompt as its title; true and c set to
// the colour chosen, false (c unchanged) when cancelled.
#include <string>

#include "platform/framework/Color.h"

namespace fw {

bool SelectColor(Color& c, const std::string& prompt);

} // namespace fw
