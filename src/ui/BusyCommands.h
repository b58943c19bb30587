#pragma once
// The long commands of an entry window (save, navigation, print, copy, memorize...): while one
// runs the hourglass shows and the window's action buttons are off, also when it fails. A command
// started inside another counts once. The window's own ShowStates puts its buttons as they should
// be; it is called when the first command begins and when the last one ends.

#include <functional>

class TBusyCommands {
public:
    explicit TBusyCommands(std::function<void()> showStates) : FShowStates(std::move(showStates)) {}
    TBusyCommands(const TBusyCommands&) = delete;
    TBusyCommands& operator=(const TBusyCommands&) = delete;

    bool Idle() const { return FCount == 0; }

    // One command, from its construction to its end.
    class TScope {
    public:
        explicit TScope(TBusyCommands& commands) : FCommands(commands) { FCommands.Begin(); }
        ~TScope() { FCommands.End(); }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TBusyCommands& FCommands;
    };

    // Runs a step of a long command under the application's exception handler: an error gives the
    // buttons and the cursor back before its message shows. False when the step failed.
    bool Run(const std::function<void()>& step);

private:
    void Begin();
    void End();
    void EndAll();

    int FCount = 0;
    std::function<void()> FShowStates;
};
