#pragma once

// A main-window control that a declared handle names but that a later subsystem will create:
// the name test expects it absent and names the work that adds it.
struct PendingControl {
    const char* name;
    const char* issue;
};
