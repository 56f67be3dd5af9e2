#pragma once

// The small icons of the exit and quit dialogs move inside their dialog's
// client area; these are the shapes both motions share.
struct IconPos {
    int left;
    int top;
};

struct IconArea {
    int clientWidth;
    int clientHeight;
    int iconWidth;
    int iconHeight;
};
