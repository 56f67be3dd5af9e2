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
    // Whether the command interpreter of COMSPEC (or a bare terminal) was
    // started instead of the prompt.
    virtual bool FellBack() const = 0;
    // Starts that interpreter now, for a prompt whose window never came.
    virtual void StartFallback() = 0;
};
