#pragma once
// Run once while the application loads, before the first scene starts.

class AndroidInit {
public:
    // Switches the platform's analytics collection off, before anything could start it.
    static void DisableAnalytcs();
};
