#pragma once
// One running program per user: a later start hands over to the running one and ends.
//
// The first process holds a lock in a folder of this user only (0700: $XDG_RUNTIME_DIR/<name>,
// else /tmp/<name>-<uid>) and listens on a socket beside it. A later start finds the lock taken,
// asks the first process through the socket to come to the front, and ends before it reads or
// writes anything of the user's; when the first one is quitting, it waits for its end and runs. A crashed process leaves the socket but not the lock (the
// system drops it with the process), so the next start takes over normally.
#include <functional>
#include <string>

namespace fw {

class SingleInstance {
public:
    enum class Outcome {
        First,        // this process runs; later starts come to it
        HandedOver,   // another process of this user runs and was asked to come to the front
        Alone,        // no private folder could be had (or it belongs to someone else): run, unshared
    };

    // Claims the place for the program `name`; on HandedOver the caller ends at once.
    static Outcome Claim(const std::string& name);
    // What runs in the first process, on its event loop, when a later start asks for it: true
    // when a window came up. False (quitting, say) lets the later start wait until this process
    // has ended and then run itself. Needs the application object; requests that came before
    // it wait until then.
    static void OnActivate(std::function<bool()> handler);
    // Gives the place up (closes the socket, removes it, drops the lock).
    static void Release();

    // The private folder for `name`, made when missing; "" when none can be had safely.
    static std::string Folder(const std::string& name);
};

} // namespace fw
