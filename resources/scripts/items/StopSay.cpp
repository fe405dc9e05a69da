// StopSay: stops the speech that Say started, if it still runs; nothing else.
#include "resources/scripts/SpeechState.h"

int main() {
    vmscript::SpeechState::Stop();
    return 0;
}
