#pragma once

#include "platform/system/TerminalWatch.h"

// The hand-off to a real command prompt at the end of the grave, as the grave
// sees it: started once when the black window covers the screen, ended when
// the user is back in the program.
class PromptHandOff {
public:
    virtual ~PromptHandOff() = default;
    virtual void StartCommandPrompt() = 0;
    virtual void EndCommandPrompt() = 0;

    // What became of the prompt's window, as far as the window system shows.
    virtual Platform::PromptWindow WatchPrompt() = 0;
    // Whether every way to a prompt has been started: no terminal is left to
    // try, and the interpreter of COMSPEC (or a bare terminal) has had its
    // turn where it had one.
    virtual bool FellBack() const = 0;
    // For a prompt whose window never came: starts the next way, the next
    // terminal of the list and after the last one that interpreter.
    virtual void StartFallback() = 0;
};
