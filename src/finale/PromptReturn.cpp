#include "PromptReturn.h"

namespace {

constexpr int32_t kPromptGraceMs = 1500;
// How long a terminal that is still running may take to show its window
// before the next one is tried; a slow terminal on a busy machine still
// gets its prompt.
constexpr int32_t kPromptWindowWaitMs = 30000;

int32_t Since(int32_t now, int32_t then)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(then));
}

} // namespace

bool PromptUserIsBack(GraveScene& scene, bool promptHadFocus, int32_t& triedTick, int32_t now, bool active)
{
    if (scene.TakeClick())
        return true;
    const Platform::PromptWindow window = scene.WatchPrompt();
    if (window == Platform::PromptWindow::Closed)
        return true;
    // A terminal of its own process that ended after it had the focus: its
    // window, which the window system did not show us, has closed.
    if (promptHadFocus)
        return active || window == Platform::PromptWindow::Failed;
    switch (window) {
    case Platform::PromptWindow::Unwatched:
        return active; // only the focus can tell
    case Platform::PromptWindow::Shown:
        return false; // it has not had the focus yet
    default:
        break;
    }
    if (!scene.PromptFellBack()) {
        // One that failed was followed by the next already (KeepThePromptComing).
        if (Since(now, triedTick) > kPromptWindowWaitMs) {
            scene.StartPromptFallback();
            triedTick = now;
        }
        return false;
    }
    // The last way's window never came either: the old rule, from its start.
    return Since(now, triedTick) > kPromptGraceMs && active;
}

void KeepThePromptComing(GraveScene& scene, bool promptHadFocus, int32_t& triedTick, int32_t now)
{
    if (promptHadFocus || scene.PromptFellBack() || scene.WatchPrompt() != Platform::PromptWindow::Failed)
        return;
    scene.StartPromptFallback();
    triedTick = now;
}
