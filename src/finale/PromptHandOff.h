#pragma once

// The hand-off to a real command prompt at the end of the grave, as the grave
// sees it: started once when the black window covers the screen, ended when
// the user is back in the program.
class PromptHandOff {
public:
    virtual ~PromptHandOff() = default;
    virtual void StartCommandPrompt() = 0;
    virtual void EndCommandPrompt() = 0;
};
